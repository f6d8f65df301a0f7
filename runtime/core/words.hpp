// The lines of a text table and the blank-separated words of a line (sprites, rooms,
// fonts, the atlas metrics, the sound list, the services' ids). Numbers are read from
// whole words only. No stream library: the browser build would carry all of it, locales
// and all, for these few tables.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

// One line after another, without its '\n'. A last line without one still counts; a text
// that ends in '\n' has no empty line after it.
class line_reader {
  public:
    explicit line_reader(std::string_view text) : rest_(text) {}
    bool next(std::string_view& line);

  private:
    std::string_view rest_;
};

// The text before the first '#', if any.
std::string_view before_comment(std::string_view line);

// A whole word as a number: "-12" as an int, "0.5" or "1e3" as a double; nothing else
// ("12px", "+1" for an int, "0x10", "inf", a value out of the type's range). False leaves
// out as it was.
bool number_from(std::string_view word, double& out);
bool number_from(std::string_view word, float& out);  // strtof's rounding, not a double's
bool number_from(std::string_view word, std::int64_t& out, std::int64_t min, std::int64_t max);
bool number_from(std::string_view word, std::uint64_t& out, std::uint64_t max);
template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
bool number_from(std::string_view word, T& out) {
    using limits = std::numeric_limits<T>;
    bool ok = false;
    if constexpr (std::is_signed_v<T>) {
        std::int64_t v = 0;
        ok = number_from(word, v, limits::min(), limits::max());
        if (ok) out = static_cast<T>(v);
    } else {
        std::uint64_t v = 0;
        ok = number_from(word, v, limits::max());
        if (ok) out = static_cast<T>(v);
    }
    return ok;
}

// Numbers joined by the literal text around them, read whole: pattern "%x%" reads "12x30",
// "%..%:%..%" reads "0..3:4..7". Each % is a number up to the next literal (or the end).
template <class... T>
bool read_joined(std::string_view text, std::string_view pattern, T&... out);

// Words separated by blanks (space, tab, '\r', '\v', '\f'). A word read as a number must be
// one wholly (number_from), and a failed read fails every read after it.
class word_reader {
  public:
    explicit word_reader(std::string_view line) : rest_(line) {}

    template <class... T>
    bool read(T&... out) {
        return (read_one(out) && ...);
    }
    // False, and nothing moves, when only blanks are left.
    bool next(std::string_view& word);
    // Only blanks left.
    bool at_end() const;

  private:
    bool read_one(std::string_view& out) { return !failed_ && keep(next(out)); }
    bool read_one(std::string& out);
    template <class T>
    bool read_one(T& out) {
        std::string_view w;
        return read_one(w) && keep(number_from(w, out));
    }
    bool keep(bool ok) {
        failed_ |= !ok;
        return ok;
    }

    std::string_view rest_;
    bool failed_ = false;
};

namespace detail {
// The next field of a joined text: up to the literal that follows its % in the pattern.
bool next_joined(std::string_view& text, std::string_view& pattern, std::string_view& field);
}  // namespace detail

template <class... T>
bool read_joined(std::string_view text, std::string_view pattern, T&... out) {
    std::string_view field;
    const bool ok = ((detail::next_joined(text, pattern, field) && number_from(field, out)) && ...);
    return ok && text.empty() && pattern.empty();
}

}  // namespace rt
