// The text tables' lines and words, and the numbers read from whole words.
#include "runtime/core/words.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/core/excerpt.hpp"

namespace rt {
namespace {

// The result holds views, not copies, so the characters behind text must stay alive while the list
// is compared.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> out;
    line_reader in(text);
    std::string_view line;
    while (in.next(line)) out.push_back(line);
    return out;
}

// As with lines_of, the words are views. They are collected until next returns false, so blanks at
// the end of a line must not yield one more empty word.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> out;
    word_reader w(line);
    std::string_view word;
    while (w.next(word)) out.push_back(word);
    return out;
}

using list = std::vector<std::string_view>;

TEST(line_reader, splits_at_newlines_and_keeps_a_last_line_without_one) {
    struct row {
        std::string_view text;
        list lines;
    };
    // A newline ends a line rather than opening another, so "a" and "a\n" both give one line. An
    // empty text gives none, while a lone "\n" gives one empty line.
    const row rows[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a\r", "b\r"}},  // the '\r' is a blank to the word reader
    };
    for (const row& r : rows) EXPECT_EQ(lines_of(r.text), r.lines) << quote_excerpt(r.text);
}

TEST(word_reader, splits_at_any_blank_and_stops_at_a_comment_only_when_asked) {
    struct row {
        std::string_view line;
        list words;
    };
    // The word reader itself gives '#' no meaning: "a#b" stays one word. Comments go only where
    // the line is first passed through before_comment, as in the last three rows.
    const row rows[] = {
        {"", {}},
        {" \t\r\v\f", {}},
        {"room  menu\t1080 1920\r", {"room", "menu", "1080", "1920"}},
        {"  lead", {"lead"}},
        {"a#b c", {"a#b", "c"}},
        {before_comment("a b # c d"), {"a", "b"}},
        {before_comment("# all comment"), {}},
        {before_comment("no comment"), {"no", "comment"}},
    };
    for (const row& r : rows) EXPECT_EQ(words_of(r.line), r.words) << quote_excerpt(r.line);
}

// Each text read as one word into an int, a 64-bit and an unsigned 8-bit number and a
// double: the value, or none where the word is refused.
TEST(word_reader, reads_numbers_only_from_whole_words) {
    // An empty optional means that the word must be refused for that type, so one row can hold a
    // different outcome for each type.
    struct row {
        std::string_view word;
        std::optional<int> as_int;
        std::optional<std::int64_t> as_64;
        std::optional<std::uint8_t> as_u8;
        std::optional<double> as_double;
    };
    // The rows sit at the edges of the types: 2147483648 is one too many for int but fits 64 bits,
    // and 256 is one too many for 8 bits. The unsigned read refuses any minus sign, even in "-0".
    // A leading '+' is taken for a double and refused for the integers.
    const row rows[] = {
        {"0", 0, 0, 0, 0.0},
        {"-0", 0, 0, {}, -0.0},
        {"42", 42, 42, 42, 42.0},
        {"007", 7, 7, 7, 7.0},
        {"-17", -17, -17, {}, -17.0},
        {"255", 255, 255, 255, 255.0},
        {"256", 256, 256, {}, 256.0},
        {"2147483647", 2147483647, 2147483647, {}, 2147483647.0},
        {"2147483648", {}, 2147483648, {}, 2147483648.0},
        {"-2147483648", INT32_MIN, -2147483648LL, {}, -2147483648.0},
        {"-2147483649", {}, -2147483649LL, {}, -2147483649.0},
        {"9223372036854775808", {}, {}, {}, 9223372036854775808.0},
        {"+5", {}, {}, {}, 5.0},
        {"0.5", {}, {}, {}, 0.5},
        {".5", {}, {}, {}, 0.5},
        {"5.", {}, {}, {}, 5.0},
        {"-2.25e2", {}, {}, {}, -225.0},
        {"1E-3", {}, {}, {}, 1e-3},
        {"1e300", {}, {}, {}, 1e300},
        {"1e400", {}, {}, {}, {}},  // past the largest double
        {"12px", {}, {}, {}, {}},
        {"1e", {}, {}, {}, {}},
        {".", {}, {}, {}, {}},
        {"-", {}, {}, {}, {}},
        {"0x10", {}, {}, {}, {}},
        {"inf", {}, {}, {}, {}},
        {"nan", {}, {}, {}, {}},
        {"1,5", {}, {}, {}, {}},
    };
    for (const row& r : rows) {
        // A second word follows each number, so a read succeeds only if the number takes up its
        // whole word. With "12px next" a reader that stopped at the 'p' would store 12 and hand
        // "px" to after; the row demands a refusal instead.
        const std::string line = std::string(r.word) + " next";
        // The starting values appear in no row, so a refused read that still wrote something shows
        // up below. The 8-bit number starts at 99 because it cannot hold -99.
        int i = -99;
        std::int64_t l = -99;
        std::uint8_t u = 99;
        double d = -99;
        std::string after;
        // Each type gets a reader of its own, since one failed read would make the later reads on
        // the same reader fail too.
        word_reader wi(line), wl(line), wu(line), wd(line);
        EXPECT_EQ(wi.read(i, after), r.as_int.has_value()) << r.word;
        EXPECT_EQ(wl.read(l, after), r.as_64.has_value()) << r.word;
        EXPECT_EQ(wu.read(u, after), r.as_u8.has_value()) << r.word;
        EXPECT_EQ(wd.read(d, after), r.as_double.has_value()) << r.word;
        EXPECT_EQ(i, r.as_int.value_or(-99)) << r.word << ": a refused word leaves the value";
        EXPECT_EQ(l, r.as_64.value_or(-99)) << r.word;
        EXPECT_EQ(u, r.as_u8.value_or(99)) << r.word;
        EXPECT_EQ(d, r.as_double.value_or(-99)) << r.word;
        // -0.0 == 0.0 holds, so the comparison above cannot tell them apart; the sign bit can.
        if (r.as_double) {
            EXPECT_EQ(std::signbit(d), std::signbit(*r.as_double)) << r.word;
        }
    }
}

// Sizes, origins, frame ranges and clock times: numbers joined by literals, read whole.
TEST(read_joined, reads_numbers_between_the_literals_and_nothing_more) {
    struct row {
        std::string_view text, pattern;
        bool ok;
        int a, b, c, d;  // what was read where ok
    };
    // Each '%' in a pattern stands for a number and the other characters must match exactly, so
    // "12X30" fails against "%x%". Text left over, as in "12x30x4", or missing, as in "12x", also
    // fails.
    const row rows[] = {
        {"12x30", "%x%", true, 12, 30, 0, 0},
        {"-4x0", "%x%", true, -4, 0, 0, 0},
        {"0..3:4..7", "%..%:%..%", true, 0, 3, 4, 7},
        {"10..12", "%..%", true, 10, 12, 0, 0},
        {"12x", "%x%", false, 0, 0, 0, 0},
        {"x30", "%x%", false, 0, 0, 0, 0},
        {"12x30x4", "%x%", false, 0, 0, 0, 0},
        {"12 x30", "%x%", false, 0, 0, 0, 0},
        {"12X30", "%x%", false, 0, 0, 0, 0},
        {"1.5x2", "%x%", false, 0, 0, 0, 0},
        {"0..3:4..", "%..%:%..%", false, 0, 0, 0, 0},
        {"0..3", "%..%:%..%", false, 0, 0, 0, 0},
        {"", "%x%", false, 0, 0, 0, 0},
    };
    for (const row& r : rows) {
        int a = 0, b = 0, c = 0, d = 0;
        // The pattern's length picks the call: "%x%" and "%..%" have 3 and 4 characters and two
        // numbers, "%..%:%..%" has 9 and four. A two-number pattern longer than 4 characters would
        // need another test here.
        const bool four = r.pattern.size() > 4;
        const bool ok = four ? read_joined(r.text, r.pattern, a, b, c, d)
                             : read_joined(r.text, r.pattern, a, b);
        EXPECT_EQ(ok, r.ok) << r.text;
        // Values are compared only after a success, so the table promises nothing about what a
        // failed read leaves behind. In two-number rows c and d keep their 0, which is what those
        // rows list.
        if (r.ok) {
            EXPECT_EQ(a, r.a) << r.text;
            EXPECT_EQ(b, r.b) << r.text;
            EXPECT_EQ(c, r.c) << r.text;
            EXPECT_EQ(d, r.d) << r.text;
        }
    }
    // The same call reads doubles, and the type of the arguments decides: "1.5x2" is refused for
    // ints above, while fractions pass here.
    double x = 0, y = 0;
    EXPECT_TRUE(read_joined("0.5,-2.25", "%,%", x, y));
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, -2.25);
    EXPECT_FALSE(read_joined("0.5;1", "%,%", x, y));
}

TEST(word_reader, a_failed_read_fails_every_read_after_it) {
    word_reader w("room menu x 1920 tail");
    std::string name, kind;
    int width = 0, height = 0;
    // "x" is no int, so the read fails at its third argument. The two names before it are already
    // stored by then, and height is not tried although "1920" would fit it.
    EXPECT_FALSE(w.read(name, kind, width, height));
    EXPECT_EQ(name, "room");
    EXPECT_EQ(kind, "menu");
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0) << "read on past the failed word";
    std::string more;
    // Words are still left on the line and any of them would do as a string, so this can fail only
    // because the reader remembers the earlier failure.
    EXPECT_FALSE(w.read(more)) << "read on after a failure";
    EXPECT_EQ(more, "");
}

TEST(word_reader, reads_to_the_end_and_tells_what_is_left) {
    // The blanks in front, between and behind the words must not count as words, and '=' does not
    // split one: "loop=0" comes back whole.
    word_reader w("  sndCoin  loop=0 \t");
    std::string name, loop, past;
    EXPECT_FALSE(w.at_end());
    EXPECT_TRUE(w.read(name));
    EXPECT_FALSE(w.at_end());
    EXPECT_TRUE(w.read(loop));
    EXPECT_TRUE(w.at_end()) << "only blanks are left";
    // Reading past the end fails and leaves the string as it was.
    EXPECT_FALSE(w.read(past));
    EXPECT_EQ(name, "sndCoin");
    EXPECT_EQ(loop, "loop=0");
    EXPECT_EQ(past, "");
}

}  // namespace
}  // namespace rt
