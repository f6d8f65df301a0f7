// The one strict reading of numbers that options, scripts and field values share.
#include "runtime/core/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "runtime/core/excerpt.hpp"

namespace rt {
namespace {

// Both bounds are inclusive: with 0 to 10, "10" is taken and "11" refused. Leading zeros are
// allowed, but a plus sign, a blank on either side, a point or an exponent refuses the whole text.
TEST(parse_whole, takes_plain_decimal_in_range_only) {
    struct row {
        std::string_view text;
        long long min, max;
        std::optional<long long> value;  // none: refused
    };
    const row rows[] = {
        {"0", 0, 10, 0},
        {"10", 0, 10, 10},
        {"007", 0, 10, 7},
        {"-5", -5, 5, -5},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, INT64_MIN},
        {"9223372036854775807", INT64_MIN, INT64_MAX, INT64_MAX},
        {"9223372036854775808", INT64_MIN, INT64_MAX, {}},   // one past the largest
        {"-9223372036854775809", INT64_MIN, INT64_MAX, {}},  // one past the smallest
        {"99999999999999999999999", 0, 2147483647, {}},
        {"11", 0, 10, {}},
        {"-1", 0, 10, {}},
        {"", 0, 10, {}},
        {"-", 0, 10, {}},
        {"+1", 0, 10, {}},
        {" 1", 0, 10, {}},
        {"1 ", 0, 10, {}},
        {"1e3", 0, 10000, {}},
        {"1.0", 0, 10, {}},
        {"0x1", 0, 10, {}},
        {std::string_view("1\0junk", 6), 0, 10, {}},  // a NUL ends nothing
    };
    for (const row& r : rows) {
        // No row expects -42, so a refused text that still wrote to v would show.
        long long v = -42;
        std::string error;
        const bool ok = parse_whole("N", r.text, r.min, r.max, v, error);
        EXPECT_EQ(ok, r.value.has_value()) << quote_excerpt(r.text);
        if (r.value) {
            EXPECT_EQ(v, *r.value) << quote_excerpt(r.text);
        } else {
            EXPECT_EQ(v, -42) << "a refused text must not change the value";
        }
    }
}

// This overload takes no lower bound and starts at 0. The largest value, 2^64 - 1, is taken; the
// next number is refused rather than wrapped to 0, and "-1" is refused rather than turned into the
// largest value.
TEST(parse_whole, sixty_four_bits_unsigned) {
    std::uint64_t v = 0;
    std::string error;
    EXPECT_TRUE(parse_whole("--seed", "18446744073709551615", UINT64_MAX, v, error));
    EXPECT_EQ(v, UINT64_MAX);
    EXPECT_FALSE(parse_whole("--seed", "18446744073709551616", UINT64_MAX, v, error));
    EXPECT_FALSE(parse_whole("--seed", "99999999999999999999", UINT64_MAX, v, error));
    EXPECT_FALSE(parse_whole("--seed", "-1", UINT64_MAX, v, error));
    // The message comes from the last call, so it quotes -1.
    EXPECT_EQ(error, "--seed needs a whole number from 0 to 18446744073709551615, not '-1'");
}

TEST(parse_real, finite_plain_numbers_within_bounds) {
    struct row {
        std::string_view text;
        real_bounds b;
        std::optional<double> value;
    };
    const real_bounds any;
    // The third field makes the lower bound exclusive while the upper one stays inclusive: 8 is
    // taken, 0 is refused.
    const real_bounds scale{0, 8, true};
    // 1e400 exceeds the largest double, about 1.8e308, and is refused instead of becoming
    // infinity. A point needs digits on both sides, an exponent needs digits after the e, and a
    // comma is no decimal point.
    const row rows[] = {
        {"0.5", any, 0.5},     {"-2", any, -2.0},  {"1e-3", any, 1e-3}, {"2E+2", any, 200.0},
        {"1e300", any, 1e300}, {"1e400", any, {}}, {"-1e400", any, {}}, {"nan", any, {}},
        {"inf", any, {}},      {"-inf", any, {}},  {"0x10", any, {}},   {".5", any, {}},
        {"5.", any, {}},       {"1e", any, {}},    {"", any, {}},       {"+1", any, {}},
        {"1,5", any, {}},      {"8", scale, 8.0},  {"0", scale, {}},    {"8.01", scale, {}},
        {"0.25", scale, 0.25},
    };
    for (const row& r : rows) {
        double v = -42;
        std::string error;
        const bool ok = parse_real("R", r.text, r.b, v, error);
        EXPECT_EQ(ok, r.value.has_value()) << quote_excerpt(r.text);
        if (r.value) {
            EXPECT_EQ(v, *r.value) << quote_excerpt(r.text);
        }
    }
}

TEST(parse_messages, name_the_option_the_range_and_a_short_excerpt) {
    std::string error;
    long long n = 0;
    double d = 0;
    int w = 0, h = 0;
    // Only the message matters in this call and the next. The 23 digits are quoted whole because
    // they stay below the excerpt's default length of 40.
    parse_whole("--frames", "99999999999999999999999", 0, 2147483647, n, error);
    EXPECT_EQ(error,
              "--frames needs a whole number from 0 to 2147483647, not '99999999999999999999999'");
    parse_real("--scale", "9", {0, 8, true}, d, error);
    EXPECT_EQ(error, "--scale needs a number above 0 and up to 8, not '9'");
    EXPECT_FALSE(parse_size("--display", "99999999999x5", 1, 16384, w, h, error));
    EXPECT_EQ(error,
              "--display needs WxH, each a whole number from 1 to 16384, not '99999999999x5'");
    EXPECT_TRUE(parse_size("--display", "1080x1920", 1, 16384, w, h, error));
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    // A missing half, a third part or a capital X refuses the text; "0x5" fails as a width of 0,
    // below the minimum of 1.
    for (std::string_view bad : {"x5", "5x", "5x5x5", "5X5", "0x5", "-5x5"})
        EXPECT_FALSE(parse_size("--display", bad, 1, 16384, w, h, error)) << bad;
}

TEST(quote_excerpt, short_escaped_and_ascii) {
    struct row {
        std::string_view text;
        std::string quoted;
    };
    // Bytes outside printable ASCII become \x and two hex digits each, so the two UTF-8 bytes of
    // one letter give two escapes. A quote or backslash in the text gets a backslash, which keeps
    // the closing quote unambiguous.
    const row rows[] = {
        {"wait 1", "'wait 1'"},
        {std::string_view("a\0b", 3), "'a\\x00b'"},
        {"\x1b[31m\xff", "'\\x1b[31m\\xff'"},
        {"it's a\\b", "'it\\'s a\\\\b'"},
        {"\xc3\xa9", "'\\xc3\\xa9'"},
    };
    for (const row& r : rows) EXPECT_EQ(quote_excerpt(r.text), r.quoted);
    const std::string huge(5'000'000, 'a');
    EXPECT_EQ(quote_excerpt(huge, 10), "'aaaaaaaaaa...'");
    // By default 40 characters of the text, plus two quotes and three dots.
    EXPECT_EQ(quote_excerpt(huge).size(), 40u + 5u);
}

}  // namespace
}  // namespace rt
