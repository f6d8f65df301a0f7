/*
 * Cuts table text into lines and words and turns words into numbers. line_reader and word_reader
 * each keep a view of what is still unread and shorten it from the front, so the views they hand
 * out point into the caller's text and last only as long as it does. The number_from functions
 * check the spelling of the whole word before they convert it, then check the range, and write out
 * only on success.
 */
#include "runtime/core/words.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rt {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A plain decimal with an optional exponent: what strtod reads, without its hexadecimal,
// infinities and not-a-numbers. ".5" and "5." are numbers too.
bool is_plain_decimal(std::string_view w) {
    size_t i = 0, digits = 0;
    if (i < w.size() && (w[i] == '-' || w[i] == '+')) ++i;
    while (i < w.size() && is_digit(w[i])) ++i, ++digits;
    if (i < w.size() && w[i] == '.') {
        ++i;
        while (i < w.size() && is_digit(w[i])) ++i, ++digits;
    }
    // An empty word, a lone sign and a lone point all stop here.
    if (digits == 0) return false;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < w.size() && (w[i] == '-' || w[i] == '+')) ++i;
        size_t exp_digits = 0;
        while (i < w.size() && is_digit(w[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == w.size();
}

bool is_integer(std::string_view w, bool sign) {
    if (sign && !w.empty() && w[0] == '-') w.remove_prefix(1);
    if (w.empty()) return false;
    for (char c : w)
        if (!is_digit(c)) return false;
    return true;
}

}  // namespace

bool line_reader::next(std::string_view& line) {
    if (rest_.empty()) return false;
    const size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    // With no '\n' left the rest is used up whole, and the next call returns false.
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return true;
}

std::string_view before_comment(std::string_view line) {
    // With no '#' find gives npos, and substr then takes the whole line.
    return line.substr(0, line.find('#'));
}

bool word_reader::next(std::string_view& word) {
    size_t b = 0;
    while (b < rest_.size() && is_blank(rest_[b])) ++b;
    if (b == rest_.size()) return false;
    size_t e = b;
    while (e < rest_.size() && !is_blank(rest_[e])) ++e;
    word = rest_.substr(b, e - b);
    rest_.remove_prefix(e);
    return true;
}

bool word_reader::at_end() const {
    for (char c : rest_)
        if (!is_blank(c)) return false;
    return true;
}

bool word_reader::read_one(std::string& out) {
    std::string_view w;
    if (!read_one(w)) return false;
    out.assign(w);
    return true;
}

bool number_from(std::string_view w, double& out) {
    if (!is_plain_decimal(w)) return false;
    const std::string copy(w);  // strtod wants a terminated string
    const double v = std::strtod(copy.c_str(), nullptr);
    // A value too large for a double, such as 1e999, comes back from strtod as infinity and is
    // refused here.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool number_from(std::string_view w, float& out) {
    if (!is_plain_decimal(w)) return false;
    const std::string copy(w);
    const float v = std::strtof(copy.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool number_from(std::string_view w, std::int64_t& out, std::int64_t min, std::int64_t max) {
    if (!is_integer(w, true)) return false;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // A value beyond 64 bits shows in ec. min and max then narrow the range, which is how the
    // template in the header serves the smaller integer types.
    if (ec != std::errc() || end != w.data() + w.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool number_from(std::string_view w, std::uint64_t& out, std::uint64_t max) {
    if (!is_integer(w, false)) return false;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v > max) return false;
    out = v;
    return true;
}

namespace detail {

// With "12x30" and "%x%" the first call yields "12" and leaves "30" and "%". The second finds no
// literal after its %, so it yields all of "30" and leaves both empty, as read_joined requires at
// the end.
bool next_joined(std::string_view& text, std::string_view& pattern, std::string_view& field) {
    if (pattern.empty() || pattern[0] != '%') return false;
    pattern.remove_prefix(1);
    const std::string_view literal = pattern.substr(0, pattern.find('%'));
    const size_t end = literal.empty() ? text.size() : text.find(literal);
    if (end == std::string_view::npos) return false;
    field = text.substr(0, end);
    text.remove_prefix(end + literal.size());
    pattern.remove_prefix(literal.size());
    return true;
}

}  // namespace detail

}  // namespace rt
