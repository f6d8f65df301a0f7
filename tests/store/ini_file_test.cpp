// The plain INI file: reading and writing keys, the text it writes, what counts as
// damaged, and the backup.
#include "runtime/store/ini_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.hpp"

namespace {

// Starts from a file that isn't there, so the defaults come first. Then it writes two sections,
// saves them and loads them into a second object, so that what is read there comes from the disk.
TEST(IniFile, ReadsWritesAndSavesAsPlainText) {
    store_test::temp_dir dir;
    const std::string path = dir.file("music.ini");
    rt::ini_file f;
    EXPECT_FALSE(f.load(path));  // missing: empty, every read gives its default
    EXPECT_EQ(f.read_real("save1", "sfx volume", 1), 1);
    EXPECT_EQ(f.read_string("save1", "sfx volume", "d"), "d");
    f.write_real("save1", "sfx volume", 0);
    f.write_real("save1", "master volume", 0.25);
    f.write_string("other", "name", "Snow Rider");
    f.write_real("save1", "sfx volume", 1);  // replaces, keeps its place
    ASSERT_TRUE(f.save(path));
    // The exact text fixes the layout: sections and keys in the order first written, a blank line
    // between sections, 1 without decimals, and the inner space of Snow Rider left unquoted.
    EXPECT_EQ(store_test::read_bytes(path),
              "[save1]\nsfx volume=1\nmaster volume=0.25\n\n[other]\nname=Snow Rider\n");
    rt::ini_file g;
    ASSERT_TRUE(g.load(path));
    EXPECT_EQ(g, f);
    EXPECT_EQ(g.read_real("save1", "master volume", 1), 0.25);
    EXPECT_EQ(g.read_real("other", "name", 3), 3);  // not a number: the default
}

// One text mixes a byte order mark, both line endings, both comment signs, a quoted number and
// spaces around names and values.
TEST(IniFile, ParsesHandWrittenText) {
    rt::ini_file f;
    ASSERT_TRUE(
        f.parse("\xEF\xBB\xBF; settings\r\n[save1]\r\n  sfx volume = 0.5 \r\n"
                "# comment\n\n[ save1 ]\nmusic volume=\"1\"\nsfx volume=0\n"));
    EXPECT_EQ(f.read_real("save1", "sfx volume", 1), 0);  // a later line wins
    EXPECT_EQ(f.read_real("save1", "music volume", 0), 1);
    // "[ save1 ]" is trimmed to "save1", so the second header continues the first section instead
    // of adding another.
    EXPECT_EQ(f.sections().size(), 1u);
}

TEST(IniFile, DamagedTextIsRejected) {
    // In order: a line without "=", a key before any section, an unclosed header, an empty key, an
    // unknown escape, an unclosed quote and a stray "]". A text must also end in a newline:
    // "k=0.7" could be the start of "k=0.75".
    const char* cases[] = {"[save1]\njunk line\n",
                           "sfx volume=1\n",
                           "[save1\nk=v\n",
                           "[save1]\n=v\n",
                           "[save1]\nk=\"a\\q\"\n",
                           "[save1]\nk=\"open\n",
                           "[a]b]\n",
                           "[save1]\nk=0.7",
                           "[save1]\r\nk=v\r",
                           "[save1]"};  // the last three cut short
    for (const char* text : cases) {
        rt::ini_file f;
        // The key written beforehand shows that a failed parse empties the object, keeping neither
        // the old content nor the lines read before the damage.
        f.write_string("keep", "k", "v");
        EXPECT_FALSE(f.parse(text)) << text;
        EXPECT_TRUE(f.sections().empty()) << text;
    }
    rt::ini_file f;
    EXPECT_FALSE(f.parse(std::string("[a]\nk=v\0w\n", 11)));
}

TEST(IniFile, ValuesNeedingQuotesRoundTrip) {
    // Written bare, the outer spaces would be trimmed and the newline would end the line. The
    // explicit length 8 keeps the zero byte, where a plain literal would stop at "nul".
    const std::string values[] = {"",
                                  " lead",
                                  "trail ",
                                  "\"quoted\"",
                                  "two\nlines",
                                  "a\\b",
                                  std::string("nul\0byte", 8),
                                  "x=y;z#w[q]"};
    rt::ini_file f;
    for (size_t i = 0; i < std::size(values); ++i)
        ASSERT_TRUE(f.write_string("s", "k" + std::to_string(i), values[i]));
    rt::ini_file g;
    ASSERT_TRUE(g.parse(f.text())) << f.text();
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(g.read_string("s", "k" + std::to_string(i), "?"), values[i]);
}

TEST(IniFile, RefusesNamesTheFormatCannotHold) {
    const std::pair<const char*, const char*> bad[] = {{"a]", "k"}, {"a\nb", "k"}, {" a", "k"},
                                                       {"s", ""},   {"s", "a=b"},  {"s", "[k"},
                                                       {"s", ";k"}, {"s", "k "},   {"s", "k\n"}};
    for (auto [sec, key] : bad) {
        rt::ini_file f;
        EXPECT_FALSE(f.write_string(sec, key, "v")) << sec << "/" << key;
        // A good section with a bad key, such as "s" with "a=b", must not leave an empty "s"
        // behind.
        EXPECT_TRUE(f.sections().empty());
    }
}

TEST(IniFile, DamagedFileLoadsItsBackupAndIsKept) {
    store_test::temp_dir dir;
    const std::string path = dir.file("music.ini");
    rt::ini_file f;
    f.write_real("save1", "sfx volume", 0);
    ASSERT_TRUE(f.save(path));
    f.write_real("save1", "sfx volume", 1);
    ASSERT_TRUE(f.save(path));
    // The line has no "=", so the file counts as damaged. The backup holds the first save, so the
    // read below gives 0, not the 1 of the lost file or the default 7.
    store_test::write_bytes(path, "[save1]\nsfx volume\n");
    rt::ini_file g;
    ASSERT_TRUE(g.load(path));
    EXPECT_EQ(g.read_real("save1", "sfx volume", 7), 0);
    EXPECT_EQ(store_test::read_bytes(path + ".damaged-1"), "[save1]\nsfx volume\n");
    // Section and key tests and deletes.
    EXPECT_TRUE(g.section_exists("save1"));
    g.key_delete("save1", "sfx volume");
    EXPECT_FALSE(g.key_exists("save1", "sfx volume"));
    g.section_delete("save1");
    EXPECT_FALSE(g.section_exists("save1"));
}

}  // namespace
