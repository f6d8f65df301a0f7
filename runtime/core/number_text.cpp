/*
 * Turns text into whole numbers, reals and WxH sizes, accepting only a strict spelling within the
 * caller's bounds. Each parser checks the shape of the text first, then the value, and writes its
 * result only on success. On failure it returns false and sets an error that names the subject,
 * the accepted range and an excerpt of the text. The two whole-number parsers share one digit
 * reader that keeps sign and magnitude apart, and parse_size is built on the signed one.
 */
#include "runtime/core/number_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/core/excerpt.hpp"

namespace rt {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The digits after an optional '-': their value, or false when there are none, when
// anything else follows, or when the value does not fit 64 bits.
bool read_magnitude(std::string_view text, bool& negative, std::uint64_t& magnitude,
                    bool& overflow) {
    // The sign is only noted here; each caller decides which negative values it takes. A lone "-"
    // fails below for want of digits.
    negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return false;
    magnitude = 0;
    overflow = false;
    for (char c : text) {
        if (!is_digit(c)) return false;
        const unsigned d = static_cast<unsigned>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. At magnitude
        // 1844674407370955161 a next digit 5 just fits, giving UINT64_MAX, while 6 lowers the
        // limit to 1844674407370955160 and sets overflow.
        if (magnitude > (UINT64_MAX - d) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + d;
    }
    return true;
}

// The shape strtod would read, and no more: -?D+(.D+)?([eE][-+]?D+)?
bool is_plain_real(std::string_view t) {
    size_t i = 0;
    // Steps i over a run of digits and tells whether there was at least one, which is why ".5",
    // "5." and "1e" are refused.
    auto digits = [&] {
        const size_t start = i;
        while (i < t.size() && is_digit(t[i])) ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (!digits()) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        if (!digits()) return false;
    }
    // Anything left over, such as the "x" in "1.5x", fails the whole text.
    return i == t.size();
}

// Tries growing precision until the text reads back as the same double, so 0.1 gives "0.1" and not
// a long tail. 17 significant digits are enough for every finite double.
std::string shortest(double d) {
    char text[40];
    for (int p = 1; p <= 17; ++p) {
        std::snprintf(text, sizeof text, "%.*g", p, d);
        if (std::strtod(text, nullptr) == d) break;
    }
    return text;
}

std::string needs(std::string_view what, const std::string& kind, std::string_view text) {
    return std::string(what) + " needs " + kind + ", not " + quote_excerpt(text);
}

std::string whole_kind(const std::string& min, const std::string& max) {
    return "a whole number from " + min + " to " + max;
}

}  // namespace

bool parse_whole(std::string_view what, std::string_view text, long long min, long long max,
                 long long& out, std::string& error) {
    bool negative = false, overflow = false;
    std::uint64_t m = 0;
    if (read_magnitude(text, negative, m, overflow) && !overflow) {
        // 2^63, the magnitude of INT64_MIN, one more than the largest positive value.
        const std::uint64_t most_negative = static_cast<std::uint64_t>(INT64_MAX) + 1;
        if (negative ? m <= most_negative : m <= static_cast<std::uint64_t>(INT64_MAX)) {
            // INT64_MIN is chosen by name because 2^63 has no positive long long to negate.
            const long long v = negative
                                    ? (m == most_negative ? INT64_MIN : -static_cast<long long>(m))
                                    : static_cast<long long>(m);
            if (v >= min && v <= max) {
                out = v;
                return true;
            }
        }
    }
    error = needs(what, whole_kind(std::to_string(min), std::to_string(max)), text);
    return false;
}

bool parse_whole(std::string_view what, std::string_view text, std::uint64_t max,
                 std::uint64_t& out, std::string& error) {
    bool negative = false, overflow = false;
    std::uint64_t m = 0;
    // "-0" passes as 0; any other negative is refused.
    if (read_magnitude(text, negative, m, overflow) && !overflow && m <= max &&
        (!negative || m == 0)) {
        out = m;
        return true;
    }
    error = needs(what, whole_kind("0", std::to_string(max)), text);
    return false;
}

bool parse_real(std::string_view what, std::string_view text, const real_bounds& b, double& out,
                std::string& error) {
    // strtod alone would also take leading blanks, hex, "inf" and "nan", and would stop quietly at
    // trailing text.
    if (is_plain_real(text)) {
        const std::string copy(text);  // strtod wants a terminated string
        errno = 0;
        const double v = std::strtod(copy.c_str(), nullptr);
        // The finite test refuses input such as "1e999", which strtod turns into infinity.
        const bool in_range =
            std::isfinite(v) && (b.above_min ? v > b.min : v >= b.min) && v <= b.max;
        if (in_range) {
            out = v;
            return true;
        }
    }
    // A bound at the double's extreme means no limit on that side, so the message leaves it out.
    // With min 0, above_min set and max 1 it reads "a number above 0 and up to 1".
    const bool low = b.min > -std::numeric_limits<double>::max();
    const bool high = b.max < std::numeric_limits<double>::max();
    std::string kind = "a number";
    if (low && high)
        kind += (b.above_min ? " above " + shortest(b.min) + " and up to "
                             : " from " + shortest(b.min) + " to ") +
                shortest(b.max);
    else if (low)
        kind += (b.above_min ? " above " : " from ") + shortest(b.min);
    else if (high)
        kind += " up to " + shortest(b.max);
    error = needs(what, kind, text);
    return false;
}

bool parse_size(std::string_view what, std::string_view text, int min, int max, int& w, int& h,
                std::string& error) {
    const size_t x = text.find('x');
    long long a = 0, b = 0;
    std::string ignored;
    // Splits at the first x, so "640x480x2" fails on "480x2". The halves' own errors are dropped
    // in favour of one message about the whole text.
    if (x != std::string_view::npos && parse_whole(what, text.substr(0, x), min, max, a, ignored) &&
        parse_whole(what, text.substr(x + 1), min, max, b, ignored)) {
        // The casts lose nothing, as both values lie between two int bounds.
        w = static_cast<int>(a);
        h = static_cast<int>(b);
        return true;
    }
    error = needs(
        what, "WxH, each a whole number from " + std::to_string(min) + " to " + std::to_string(max),
        text);
    return false;
}

}  // namespace rt
