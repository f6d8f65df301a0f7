// Locale-independent number formatting and strict parsing for saved files.
#include "runtime/store/number_text.hpp"

#include <cmath>
#include <locale>
#include <sstream>

namespace rt {

namespace {

bool is_whole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

std::string whole_text(double v) {
    if (v == 0) return "0";  // no "-0"
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.setf(std::ios::fixed);
    os.precision(0);
    os << v;
    return os.str();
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
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.setf(std::ios::fixed);
    os.precision(2);
    os << value;
    return os.str();
}

std::string number_text_short(double value) {
    if (is_whole(value) && std::abs(value) < 1e15) return whole_text(value);
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.precision(15);
    os << value;
    return os.str();
}

std::optional<double> parse_number(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && is_blank(text[b])) ++b;
    while (e > b && is_blank(text[e - 1])) --e;
    const std::string_view t = text.substr(b, e - b);
    // Check the grammar first, so that the stream only ever sees a plain decimal.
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
    std::istringstream is{std::string(t[0] == '+' ? t.substr(1) : t)};
    is.imbue(std::locale::classic());
    double v = 0;
    // The grammar is already checked: a failure here is only a range error, for which
    // the stream leaves the saturated value (or 0 on underflow).
    is >> v;
    return v;
}

}  // namespace rt
