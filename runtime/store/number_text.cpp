// Number formatting and strict parsing for saved files. printf and strtod in the C
// locale, which the game never leaves: the same texts as the stream library gave, without
// carrying it into the browser build.
#include "runtime/store/number_text.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {

namespace {

bool is_whole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

// printf's text of v in format, which takes one double. The longest is the largest
// double's 309 digits, with a sign.
std::string printed(const char* format, double v) {
    char text[400];
    const int n = std::snprintf(text, sizeof text, format, v);
    return std::string(text, n > 0 ? std::min(static_cast<size_t>(n), sizeof text - 1) : 0);
}

std::string whole_text(double v) {
    if (v == 0) return "0";  // no "-0"
    return printed("%.0f", v);
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string number_text_2dp(double value) {
    if (is_whole(value)) return whole_text(value);
    return printed("%.2f", value);
}

std::string number_text_short(double value) {
    if (is_whole(value) && std::abs(value) < 1e15) return whole_text(value);
    return printed("%.15g", value);
}

std::optional<double> parse_number(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && is_blank(text[b])) ++b;
    while (e > b && is_blank(text[e - 1])) --e;
    const std::string_view t = text.substr(b, e - b);
    // Check the grammar first, so that strtod only ever sees a plain decimal.
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exp_digits = 0;
        while (i < t.size() && is_digit(t[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    const std::string copy(t);  // strtod wants a terminated string
    const double v = std::strtod(copy.c_str(), nullptr);
    // Past the largest double, the largest; under the smallest, 0 (strtod's own).
    if (std::isinf(v)) return std::signbit(v) ? -DBL_MAX : DBL_MAX;
    return v;
}

}  // namespace rt
