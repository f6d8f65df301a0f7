// A short, printable excerpt of text someone gave us, for messages: a script line or an
// option may be megabytes long or binary, and a message must stay one short line of
// plain ASCII whatever it quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// The text in single quotes: at most `limit` bytes of it, then "..." when cut; bytes
// outside printable ASCII, the quote and the backslash written as escapes (\xNN, \', \\).
std::string quote_excerpt(std::string_view text, std::size_t limit = 40);

}  // namespace rt
