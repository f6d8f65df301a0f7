/*
 * Builds the excerpt byte by byte, escaping as it goes; the limit counts bytes read, not
 * characters written.
 */
#include "runtime/core/excerpt.hpp"

#include <cstdio>

namespace rt {

std::string quote_excerpt(std::string_view text, std::size_t limit) {
    std::string out = "'";
    const std::size_t n = text.size() < limit ? text.size() : limit;
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, since a byte such as 0xe9 may be negative as char and would not print as two
        // hex digits.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (n < text.size()) out += "...";
    return out + "'";
}

}  // namespace rt
