// The saved files' numbers as text, and the strict reading back. Saves written by one
// build are read by every later one, so the texts are held to the letter.
#include "runtime/store/number_text.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace rt {
namespace {

// The tests in these lines pin two number writers and one reader. One writer gives two decimals
// unless the value is whole, the other gives a compact form of at most fifteen significant digits.
// The first test compares both texts with a table, the second feeds the compact text back through
// the reader, and the third gives the reader hand-written texts. The values below are the ends of
// the double range, where the writers and the reader have their own rules.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double denormal = std::numeric_limits<double>::denorm_min();

TEST(number_text, writes_each_form_to_the_letter) {
    struct row {
        double value;
        const char* two_dp;
        const char* shortest;
    };
    const row rows[] = {
        {0.0, "0", "0"},
        {-0.0, "0", "0"},  // never "-0"
        {250, "250", "250"},
        {-3, "-3", "-3"},
        {0.1, "0.10", "0.1"},
        {0.5, "0.50", "0.5"},
        {-0.25, "-0.25", "-0.25"},
        {12.345, "12.35", "12.345"},  // 12.3450000000000006394884621841 in binary
        {2.675, "2.67", "2.675"},     // 2.67499999999999982236431605997 in binary
        {-0.004, "-0.00", "-0.004"},
        {1.0 / 3, "0.33", "0.333333333333333"},
        {2.0 / 3, "0.67", "0.666666666666667"},
        {123456789012, "123456789012", "123456789012"},
        {123456.789, "123456.79", "123456.789"},
        {1e-5, "0.00", "1e-05"},
        {2.5e-7, "0.00", "2.5e-07"},
        {999999999999999, "999999999999999", "999999999999999"},
        {1e15, "1000000000000000", "1e+15"},
        {-1e15, "-1000000000000000", "-1e+15"},
        {1e300, nullptr, "1e+300"},  // whole: every digit, checked below
        {denormal, "0.00", "4.94065645841247e-324"},
        {DBL_MAX, nullptr, "1.79769313486232e+308"},
        {inf, "inf", "inf"},
        {-inf, "-inf", "-inf"},
    };
    // One pass checks both writers. The compact text doubles as the failure label, since it is the
    // one column that is set in every row.
    for (const row& r : rows) {
        EXPECT_EQ(number_text_short(r.value), r.shortest) << r.shortest;
        // A null two_dp sends the row to the digit checks below, so such a row must hold a
        // positive whole number: the logarithm there has no use for zero or a negative.
        if (r.two_dp) {
            EXPECT_EQ(number_text_2dp(r.value), r.two_dp) << r.shortest;
            continue;
        }
        // A whole number past 1e15 in the two-place form: all its digits, exactly the
        // double's value, with neither a point nor an exponent.
        const std::string whole = number_text_2dp(r.value);
        // The digit count comes from the logarithm: 1e300 gives 300 + 1 = 301 digits, and DBL_MAX,
        // whose logarithm is about 308.25, gives 309.
        EXPECT_EQ(whole.size(), static_cast<size_t>(std::floor(std::log10(r.value))) + 1);
        EXPECT_EQ(whole.find_first_not_of("0123456789"), std::string::npos) << whole;
        EXPECT_EQ(std::strtod(whole.c_str(), nullptr), r.value) << whole;
    }
}

TEST(number_text, every_short_text_reads_back_as_the_number_it_came_from) {
    // These values survive fifteen digits. A third would not: its text 0.333333333333333 is a
    // different double. DBL_MAX is written rounded up, past the largest double, and comes back
    // equal only because the reader clamps overflow to DBL_MAX.
    for (double v : {0.0, 1.0, -7.0, 0.1, 0.5, 1e-5, 123456789012.0, 1e15, 1e300, -1e300, denormal,
                     1.5e-310, DBL_MAX, 1e-300, 6.02214076e23}) {
        const std::optional<double> back = parse_number(number_text_short(v));
        ASSERT_TRUE(back.has_value()) << v;
        EXPECT_EQ(*back, v) << number_text_short(v);
    }
}

TEST(parse_number, takes_plain_decimals_and_refuses_everything_else) {
    struct row {
        const char* text;
        std::optional<double> value;  // none: refused
    };
    const row rows[] = {
        {"0", 0.0},
        {"-0", -0.0},
        {"42", 42.0},
        {"+3", 3.0},
        {"-2.5", -2.5},
        {" \t12.5\r\n", 12.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"2.5e-3", 0.0025},
        {"0.1", 0.1},
        {"123456789012", 123456789012.0},
        {"1e300", 1e300},
        {"4.94065645841247e-324", denormal},
        {"1e-400", 0.0},     // under the smallest denormal
        {"1e400", DBL_MAX},  // over the largest: the largest
        {"-1e400", -DBL_MAX},
        {"", {}},
        {"   ", {}},
        {"-", {}},
        {"+", {}},
        {".", {}},
        {"e5", {}},
        {"1e", {}},
        {"1e+", {}},
        {"+-1", {}},
        {"--1", {}},
        {"1.2.3", {}},
        {"1 2", {}},
        {"12px", {}},
        {"0x10", {}},
        {"inf", {}},
        {"nan", {}},
        {"1,5", {}},
    };
    for (const row& r : rows) {
        const std::optional<double> v = parse_number(r.text);
        // A mismatch ends the test here, so the dereferences below can't touch an empty optional.
        ASSERT_EQ(v.has_value(), r.value.has_value()) << "'" << r.text << "'";
        if (r.value) {
            EXPECT_EQ(*v, *r.value) << "'" << r.text << "'";
            // Equality can't tell -0.0 from 0.0, so the sign bit is compared as well. It is what
            // makes the "-0" row differ from the "0" row.
            EXPECT_EQ(std::signbit(*v), std::signbit(*r.value)) << "'" << r.text << "'";
        }
    }
}

}  // namespace
}  // namespace rt
