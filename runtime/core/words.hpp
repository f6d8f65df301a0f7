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

// Words separated by blanks (space, tab, '\r', '\v', '\f'). A word read as a number must be
// one wholly: "12" is an int, "12px" is not, and a failed read fails every read after it.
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
    bool read_one(double& out);
    bool read_one(float& out);  // strtof's own rounding, not a double's rounded again
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    bool read_one(T& out) {
        std::string_view w;
        if (!read_one(w)) return false;
        if (is_integer(w, std::is_signed_v<T>)) {
            std::int64_t s = 0;
            std::uint64_t u = 0;
            if (std::is_signed_v<T> ? whole(w, s, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                            static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                                    : whole(w, u, static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
                out = std::is_signed_v<T> ? static_cast<T>(s) : static_cast<T>(u);
                return true;
            }
        }
        return keep(false);
    }
    static bool is_integer(std::string_view w, bool sign);
    static bool whole(std::string_view w, std::int64_t& out, std::int64_t min, std::int64_t max);
    static bool whole(std::string_view w, std::uint64_t& out, std::uint64_t max);
    bool keep(bool ok) {
        failed_ |= !ok;
        return ok;
    }

    std::string_view rest_;
    bool failed_ = false;
};

}  // namespace rt
