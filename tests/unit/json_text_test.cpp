// JSON text of strings that may hold any bytes (saved values, log lines): valid UTF-8 stands
// as it is, and each byte that is not part of it is written as \u00XX.
#include <gtest/gtest.h>

#include "runtime/core/field_access.hpp"

namespace rt {
namespace {

TEST(json_quote, valid_utf8_stands_and_every_other_byte_is_escaped) {
    struct row {
        const char* why;
        std::string text, json;
    };
    const row rows[] = {
        {"plain", "abc", "\"abc\""},
        {"escapes", "a\"b\\c\nd\te\r\x01", "\"a\\\"b\\\\c\\nd\\te\\r\\u0001\""},
        {"two bytes", "\xc3\xa9", "\"\xc3\xa9\""},
        {"three bytes", "\xe2\x82\xac", "\"\xe2\x82\xac\""},
        {"four bytes", "\xf0\x9f\x8f\x82", "\"\xf0\x9f\x8f\x82\""},
        {"largest code point", "\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},
        {"a lone Latin-1 byte", "\xe9", "\"\\u00e9\""},
        {"a stray continuation", "\x80x", "\"\\u0080x\""},
        {"a cut sequence at the end", "\xe2\x82", "\"\\u00e2\\u0082\""},
        {"a cut sequence before ASCII", "\xc3(", "\"\\u00c3(\""},
        {"overlong two bytes", "\xc0\x80", "\"\\u00c0\\u0080\""},
        {"overlong three bytes", "\xe0\x80\xaf", "\"\\u00e0\\u0080\\u00af\""},
        {"overlong four bytes", "\xf0\x8f\xbf\xbf", "\"\\u00f0\\u008f\\u00bf\\u00bf\""},
        {"a surrogate", "\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},
        {"never in UTF-8", "\xf5\xff\xfe", "\"\\u00f5\\u00ff\\u00fe\""},
        {"valid after invalid", "\xff\xc3\xa9", "\"\\u00ff\xc3\xa9\""},
        {"a NUL", std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const row& r : rows) EXPECT_EQ(json_quote(r.text), r.json) << r.why;
}

}  // namespace
}  // namespace rt
