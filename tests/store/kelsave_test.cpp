// The encoded store: both encodings, the text form of numbers, the closed state, the log
// lines, and how a damaged or old file is treated.
#include "game/save/kelsave.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/save/save_keys.hpp"
#include "game/save/save_notices.hpp"
#include "runtime/store/map_file.hpp"
#include "temp_dir.hpp"

namespace {

using snow::kelsave_state;
using strings = std::vector<std::string>;

// Gives each test a fresh temporary folder, an empty log and a store that is not yet open. Tests
// drive the store through its open, read, write and close functions, then look at three places:
// the map in memory, the log lines, and the file on disk. Nothing reaches the disk before a close,
// so a test that checks the file has to close first.
class Kelsave : public ::testing::Test {
  protected:
    store_test::temp_dir dir;
    rt::debug_log log;
    // Built from dir and log, so it has to stay declared after both: members are initialised in
    // the order of declaration and destroyed in reverse.
    kelsave_state s{dir.path(), log};
    std::string gamedata() const { return dir.file("gamedata.ini"); }
    // Starts an old-encoding file: a map without "KELSAVE:ENCODING".
    void make_old_file(const rt::string_map& m) { ASSERT_TRUE(rt::save_map_file(gamedata(), m)); }
    // Reads the file apart from the store, so tests see the stored text still encoded. If no map
    // loads, the result is empty and a later at() throws, which fails the test.
    rt::string_map on_disk() const {
        return rt::load_map_file(gamedata()).value_or(rt::string_map{});
    }
};

// --- The encoding's parts ---

TEST(KelsaveCodec, Base64MatchesStandardVectors) {
    // Lengths 0 to 6 cover each remainder of a division by three: one byte left over gives "==",
    // two give "=", none gives no padding.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (auto [plain, b64] : cases) {
        EXPECT_EQ(snow::kelsave_bytes_to_b64(plain), b64);
        EXPECT_EQ(snow::kelsave_b64_to_bytes(b64), plain);
    }
    // Missing padding is accepted.
    EXPECT_EQ(snow::kelsave_b64_to_bytes("Zg"), "f");
    EXPECT_EQ(snow::kelsave_b64_to_bytes("Zm8"), "fo");
    std::string all;
    // The counter is an int because a char could not reach 256 and the loop would not end. The 256
    // bytes include zero and those above 127, which a signed char would hold as negative numbers.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(snow::kelsave_b64_to_bytes(snow::kelsave_bytes_to_b64(all)), all);
}

TEST(KelsaveCodec, ShiftOverPrintableAscii) {
    // 'A' (33) + 'B' (34) = 67 -> 'c'; the key repeats; the sum wraps at 95.
    EXPECT_EQ(snow::kelsave_vigenere_ascii("A", "B", true), "c");
    // Position 1 uses '!' (1): 33 + 1 = 34, which is 'B'. Position 2 is back at the key's 'B' and
    // gives 'c' again.
    EXPECT_EQ(snow::kelsave_vigenere_ascii("AAA", "B!", true), "cBc");
    // '~' is 94, and 94 + 1 = 95 wraps to 0, the space.
    EXPECT_EQ(snow::kelsave_vigenere_ascii("~", "!", true), " ");
    // The way back: 0 - 1 has to wrap to 94. A bare % in C++ would leave -1 here, a code below the
    // printable range.
    EXPECT_EQ(snow::kelsave_vigenere_ascii(" ", "!", false), "~");
    // Codes outside 32..126 are clamped first.
    EXPECT_EQ(snow::kelsave_vigenere_ascii(std::string("\x01\xff", 2), " ", true), " ~");
    // No key: nothing to shift by (and no division by zero).
    EXPECT_EQ(snow::kelsave_vigenere_ascii("abc", "", true), "abc");
    std::string printable;
    for (char c = 32; c < 127; ++c) printable += c;
    // The 40 characters that the next test expects as the hash of "save1:coins". With 95
    // characters to shift, the key runs through twice and then 15 characters more.
    const std::string key = "ed924b636e5423ed47626ab5b00cff5eefe9a217";
    EXPECT_EQ(snow::kelsave_vigenere_ascii(snow::kelsave_vigenere_ascii(printable, key, true), key,
                                           false),
              printable);
}

// Values computed outside this code base: base64(shift(base64(P), SHA-1 of the UTF-16LE
// full key + extra key)).
TEST(KelsaveCodec, CurrentEncodingMatchesIndependentVectors) {
    struct vec {
        const char *plain, *full, *stored;
    };
    // The first case by hand: "250" is "MjUw" in base64, and the hash of its full key starts with
    // "ed92". 'M' (45) + 'e' (69) = 114, less 95 is 19, which is '3'. The other three give 'O',
    // 'n' and '*', and "3On*" in base64 is "M09uKg==".
    const vec cases[] = {{"250", "save1:coins", "M09uKg=="},
                         {"hello world", "save1:last day", "cl9qVnoqTyF1QiAzRl1iTQ=="},
                         {"\xc3\xa9", "1:x", "K09QVA=="}};
    // The hashed text enters SHA-1 as UTF-16 little-endian: a two-byte UTF-8 letter, a
    // letter beyond 16 bits (a surrogate pair) and a stray byte (U+FFFD).
    const std::pair<const char*, const char*> hashes[] = {
        {"save1:coins", "ed924b636e5423ed47626ab5b00cff5eefe9a217"},
        {"save1:\xc3\xb1", "7fc03b12b0d1187097f58b077c987aa520706bee"},
        {"save1:\xf0\x9f\x8f\x82", "a0de46587dba85bb99338987e4a6af5e87950f02"},
        {"s\xff", "1504b5bf00362a1ca5d02cb0fa7b6ba3c294cbf8"}};
    // The extra key is passed in as a fixed text, so these expected values do not depend on the
    // one the build supplies.
    for (auto [full, hex] : hashes) EXPECT_EQ(snow::kelsave_hash_key(full, "abcdefg"), hex);
    for (const auto& c : cases) {
        EXPECT_EQ(snow::kelsave_encode_current(c.plain, c.full, "abcdefg"), c.stored);
        EXPECT_EQ(snow::kelsave_decode_current(c.stored, c.full, "abcdefg"), c.plain);
    }
}

TEST(KelsaveCodec, BuildExtraKeyIsSevenPrintableCharacters) {
    const std::string k = snow::kelsave_build_extra_key();
    ASSERT_EQ(k.size(), 7u);
    for (char c : k) EXPECT_TRUE(c >= 32 && c <= 126) << int(c);
}

// --- The store ---

TEST_F(Kelsave, RoundTripsUnderBothEncodings) {
    // The values hold the ":" that joins section and key, signs with a meaning in INI text, and
    // UTF-8 letters. The 300 letters become 400 base64 characters, so the 40-character hash
    // repeats ten times.
    const strings values = {"250",          "hello world",       "a:b=c;[x]",
                            "~`!@#$%^&*()", "\xc3\xa9t\xc3\xa9", std::string(300, 'z')};
    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "old encoding" : "current encoding");
        std::filesystem::remove(gamedata());
        // The backup has to go too. A load falls back to it when the main file is missing, so the
        // second round would otherwise open what the first one left.
        std::filesystem::remove(rt::backup_path(gamedata()));
        // One entry without the flag is enough to make the open choose encoding 0. With no file at
        // all it chooses 1.
        if (old) make_old_file({{"save1:other", snow::kelsave_bytes_to_b64("x")}});
        snow::kelsave_open(s, "gamedata.ini");
        EXPECT_EQ(s.kelsave_encoding, old ? 0 : 1);
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string key = "k" + std::to_string(i);
            snow::kelsave_write_string(s, "save1", key, values[i]);
            EXPECT_EQ(snow::kelsave_read_string(s, "save1", key, "def"), values[i]);
            const std::string& stored = s.kelsave_map->at("save1:" + key);
            if (old) {
                EXPECT_EQ(stored, snow::kelsave_bytes_to_b64(values[i]));
            } else {
                // The current encoding shifts the base64 text before encoding it again, so plain
                // base64 here would mean that the shift was left out.
                EXPECT_NE(stored, snow::kelsave_bytes_to_b64(values[i]));
            }
        }
        // Closing writes the map and releases it, so the reads after the next open are served from
        // the disk.
        ASSERT_TRUE(snow::kelsave_close(s));
        snow::kelsave_open(s, "gamedata.ini");
        EXPECT_EQ(s.kelsave_encoding, old ? 0 : 1);
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(snow::kelsave_read_string(s, "save1", "k" + std::to_string(i), "def"),
                      values[i]);
        snow::kelsave_close(s);
        // The flag is written back unchanged at every close, as plain text.
        EXPECT_EQ(on_disk().at("KELSAVE:ENCODING"), old ? "0" : "1");
    }
}

TEST_F(Kelsave, EmptyValueIsStoredEmptyAndReadAsEmpty) {
    snow::kelsave_open(s, "gamedata.ini");
    snow::kelsave_write_string(s, "save1", "name", "");
    EXPECT_EQ(s.kelsave_map->at("save1:name"), "");
    // "def" does not come back, because a key that is present with an empty value differs from a
    // missing one. Read as a number, the same empty text gives the default, since it holds no
    // number.
    EXPECT_EQ(snow::kelsave_read_string(s, "save1", "name", "def"), "");
    EXPECT_EQ(snow::kelsave_read_real(s, "save1", "name", 7), 7);  // our choice: the default
    EXPECT_EQ(snow::kelsave_read_string(s, "save1", "missing", "def"), "def");
    snow::kelsave_close(s);
    EXPECT_EQ(on_disk().at("save1:name"), "");
}

TEST_F(Kelsave, NumbersUseTheirTextForm) {
    struct num {
        double value;
        const char* text;
        double back;
    };
    // Whole numbers are written without decimals or exponent, others with exactly two. The form
    // loses digits: 12.3456 is stored as "12.35" and comes back as 12.35, which is why each case
    // names its own value to expect back.
    const num cases[] = {
        {12.3456, "12.35", 12.35}, {250, "250", 250},    {0, "0", 0}, {-3, "-3", -3},
        {0.5, "0.50", 0.5},        {1e6, "1000000", 1e6}};
    snow::kelsave_open(s, "gamedata.ini");
    for (const auto& c : cases) {
        snow::kelsave_write_real(s, "save1", "n", c.value);
        EXPECT_EQ(snow::kelsave_read_string(s, "save1", "n", ""), c.text);
        EXPECT_DOUBLE_EQ(snow::kelsave_read_real(s, "save1", "n", -1), c.back);
    }
    // Defaults follow the same rule; true is 1.
    EXPECT_EQ(snow::kelsave_read_real(s, "save1", "missing", true), 1);
    // A number given as the default of a string read is turned into text by the same rule as a
    // written value, hence two decimals.
    EXPECT_EQ(snow::kelsave_read_string(s, "save1", "missing", 2.5), "2.50");
    // A stored text that is not a number reads as the default.
    snow::kelsave_write_string(s, "save1", "bad", "twelve");
    EXPECT_EQ(snow::kelsave_read_real(s, "save1", "bad", 4), 4);
    // Sections and keys may be numbers.
    snow::kelsave_write_real(s, 7, 3, 1);
    // The numbers 7 and 3 became the texts "7" and "3", so the entry is found again by strings.
    EXPECT_TRUE(snow::kelsave_key_exists(s, "7", "3"));
    snow::kelsave_close(s);
}

// Before any open, reads give their default, writes and deletes do nothing, the tests answer
// false, and close returns false. Neither a file nor a log line may appear.
TEST_F(Kelsave, ClosedStoreChangesNothing) {
    EXPECT_EQ(snow::kelsave_read_string(s, "save1", "coins", "def"), "def");
    EXPECT_EQ(snow::kelsave_read_real(s, "save1", "coins", 5), 5);
    snow::kelsave_write_string(s, "save1", "coins", "9");
    snow::kelsave_key_delete(s, "save1", "coins");
    snow::kelsave_section_delete(s, "save1");
    EXPECT_FALSE(snow::kelsave_key_exists(s, "save1", "coins"));
    EXPECT_FALSE(snow::kelsave_section_exists(s, "save1"));
    EXPECT_FALSE(snow::kelsave_close(s));
    EXPECT_TRUE(dir.names().empty());
    EXPECT_TRUE(log.lines().empty());
    // Also after a close: the store is released.
    snow::kelsave_open(s, "gamedata.ini");
    snow::kelsave_write_string(s, "save1", "coins", "9");
    ASSERT_TRUE(snow::kelsave_close(s));
    // This write comes after the close and must be dropped. The last open proves it by reading "9"
    // from the file, not "10".
    snow::kelsave_write_string(s, "save1", "coins", "10");
    EXPECT_EQ(snow::kelsave_read_string(s, "save1", "coins", "def"), "def");
    EXPECT_FALSE(snow::kelsave_close(s));
    snow::kelsave_open(s, "gamedata.ini");
    EXPECT_EQ(snow::kelsave_read_string(s, "save1", "coins", "def"), "9");
}

TEST_F(Kelsave, SectionTestsMatchAnywhereButDeleteOnlyTheSection) {
    snow::kelsave_open(s, "gamedata.ini");
    // The number 1 is looked for as the text "1:", which the still empty store does not contain.
    EXPECT_FALSE(snow::kelsave_section_exists(s, 1));
    snow::kelsave_write_real(s, "save1", "coins", 5);
    // "save1:coins" contains "1:".
    EXPECT_TRUE(snow::kelsave_section_exists(s, 1));
    EXPECT_TRUE(snow::kelsave_section_exists(s, "save1"));
    EXPECT_FALSE(snow::kelsave_section_exists(s, "save2"));
    snow::kelsave_write_real(s, "other", "x", 1);
    // Deleting section "1" must not take "save1" with it.
    snow::kelsave_section_delete(s, 1);
    EXPECT_TRUE(snow::kelsave_key_exists(s, "save1", "coins"));
    snow::kelsave_section_delete(s, "save1");
    EXPECT_FALSE(snow::kelsave_key_exists(s, "save1", "coins"));
    EXPECT_TRUE(snow::kelsave_key_exists(s, "other", "x"));
    snow::kelsave_key_delete(s, "other", "x");
    EXPECT_FALSE(snow::kelsave_key_exists(s, "other", "x"));
}

TEST_F(Kelsave, LogsEveryStepWithTheExactLines) {
    snow::kelsave_open(s, "gamedata.ini");
    snow::kelsave_write_real(s, "save1", "coins", 250);
    snow::kelsave_write_string(s, "save1", "empty", "");
    const std::string enc = s.kelsave_map->at("save1:coins");
    snow::kelsave_close(s);
    snow::kelsave_open(s, "gamedata.ini");
    snow::kelsave_read_real(s, "save1", "coins", 0);
    snow::kelsave_read_string(s, "save1", "empty", "x");
    snow::kelsave_close(s);
    const strings expected = {"OPEN INI NOT FOUND: gamedata.ini",
                              "WRITE VAL: save1:coins=250",
                              "WRITE ENCODED VAL: save1:coins=" + enc,
                              "WRITE KELSAVE: KELSAVE:ENCODING=1",
                              "CLOSE INI: ",
                              "READ KELSAVE: KELSAVE:ENCODING=1",
                              "OPEN INI FOUND: gamedata.ini",
                              "READ ENCODED: save1:coins=" + enc,
                              "READ DECODED: save1:coins=250",
                              "WRITE KELSAVE: KELSAVE:ENCODING=1",
                              "SAVE UNCHANGED: gamedata.ini",
                              "CLOSE INI: "};
    EXPECT_EQ(std::vector<std::string>(log.lines().begin(), log.lines().end()), expected);
}

TEST_F(Kelsave, FileWithoutEncodingFlagKeepsTheOldEncoding) {
    make_old_file({{"save1:coins", "NDI="}});  // base64 of "42"
    snow::kelsave_open(s, "gamedata.ini");
    EXPECT_EQ(s.kelsave_encoding, 0);
    EXPECT_EQ(snow::kelsave_read_real(s, "save1", "coins", 0), 42);
    snow::kelsave_write_real(s, "save1", "coins", 43);
    // "43" in base64 alone, with no shift: a store opened in the old encoding also writes in it,
    // so one file does not mix the two.
    EXPECT_EQ(s.kelsave_map->at("save1:coins"), "NDM=");
    snow::kelsave_close(s);
    // The open logs no "READ KELSAVE" line, because this file has no flag. The line marked "OLD
    // WRITE VAL DECODED" carries the encoded text "NDM=". Whoever reads or changes these labels
    // should go by the text after them.
    const strings expected = {"OPEN INI FOUND: gamedata.ini",
                              "OLD READ ENCODED: save1:coins=NDI=",
                              "OLD READ DECODED: save1:coins=42",
                              "OLD WRITE VAL: save1:coins=43",
                              "OLD WRITE VAL DECODED: save1:coins=NDM=",
                              "WRITE KELSAVE: KELSAVE:ENCODING=0",
                              "CLOSE INI: "};
    EXPECT_EQ(std::vector<std::string>(log.lines().begin(), log.lines().end()), expected);
    snow::kelsave_open(s, "gamedata.ini");
    // This time the 0 comes from the flag that the close wrote, not from its absence. Both ways
    // have to lead to the old encoding.
    EXPECT_EQ(s.kelsave_encoding, 0);
    EXPECT_EQ(snow::kelsave_read_real(s, "save1", "coins", 0), 43);
}

TEST_F(Kelsave, ReopeningDropsAnUnclosedBatch) {
    snow::kelsave_open(s, "gamedata.ini");
    snow::kelsave_write_real(s, "save1", "coins", 1);
    // Opening again without a close throws away the map in memory and loads from the disk, where
    // nothing has been saved yet, so the coins are gone.
    snow::kelsave_open(s, "gamedata.ini");
    EXPECT_FALSE(snow::kelsave_key_exists(s, "save1", "coins"));
    EXPECT_TRUE(dir.names().empty());
}

TEST_F(Kelsave, TwoStoresLiveSideBySide) {
    store_test::temp_dir other;
    rt::debug_log other_log;
    kelsave_state t{other.path(), other_log};
    snow::kelsave_open(s, "gamedata.ini");
    snow::kelsave_open(t, "gamedata.ini");
    snow::kelsave_write_real(s, "save1", "coins", 1);
    snow::kelsave_write_real(t, "save1", "coins", 2);
    // Both stores use the same file name, section and key, and close in the reverse order of their
    // opening. Any state shared between them would mix up the 1 and the 2.
    snow::kelsave_close(t);
    snow::kelsave_close(s);
    snow::kelsave_open(s, "gamedata.ini");
    snow::kelsave_open(t, "gamedata.ini");
    EXPECT_EQ(snow::kelsave_read_real(s, "save1", "coins", 0), 1);
    EXPECT_EQ(snow::kelsave_read_real(t, "save1", "coins", 0), 2);
    EXPECT_NE(log.lines(), other_log.lines());
}

TEST_F(Kelsave, ExtraKeyTiesAFileToItsBuild) {
    snow::kelsave_open(s, "gamedata.ini");
    snow::kelsave_write_real(s, "save1", "coins", 250);
    snow::kelsave_close(s);
    rt::debug_log l2;
    // A second store over the same folder, so its open finds the file that the first one has just
    // saved.
    kelsave_state other_build{dir.path(), l2};
    other_build.fixed_extra_key = "0000000";
    snow::kelsave_open(other_build, "gamedata.ini");
    // The test only asks that 250 does not come back. It does not fix which text a store with
    // another extra key reads instead.
    EXPECT_NE(snow::kelsave_read_string(other_build, "save1", "coins", ""), "250");
}

// A damaged gamedata.ini: the last good save (the backup) loads, the damaged bytes are kept
// under a name of their own, and the game sees an ordinary open.
TEST_F(Kelsave, DamagedFileFallsBackToItsBackup) {
    for (int v : {100, 200}) {  // two saves: the first becomes the backup
        snow::kelsave_open(s, "gamedata.ini");
        snow::kelsave_write_real(s, "save1", "coins", v);
        ASSERT_TRUE(snow::kelsave_close(s));
    }
    std::string bytes = store_test::read_bytes(gamedata());
    // Flips a single bit in the middle. The length stays the same, so the damage has to be noticed
    // from the content.
    bytes[bytes.size() / 2] ^= 0x40;
    store_test::write_bytes(gamedata(), bytes);
    // Assigns into the same log object, which the store goes on writing to. The two saves above
    // drop out, and the next check sees the lines of the coming open alone.
    log = rt::debug_log{};

    snow::kelsave_open(s, "gamedata.ini");
    const strings opened = {"READ KELSAVE: KELSAVE:ENCODING=1", "OPEN INI FOUND: gamedata.ini"};
    EXPECT_EQ(strings(log.lines().begin(), log.lines().end()), opened);
    EXPECT_EQ(s.kelsave_encoding, 1);
    // 100 is the first save, taken from the backup. The 200 was in the file that is now damaged.
    EXPECT_EQ(snow::kelsave_read_real(s, "save1", "coins", 0), 100);
    EXPECT_EQ(store_test::read_bytes(dir.file("gamedata.ini.damaged-1")), bytes);
    // The damaged file has been moved aside, so this save finds no main file to turn into a
    // backup. The backup keeps 100, and that is why the second damage below leads back to 100 and
    // not to 150.
    snow::kelsave_write_real(s, "save1", "coins", 150);
    ASSERT_TRUE(snow::kelsave_close(s));

    // Damaged again: a second copy, the first one untouched.
    std::string again = store_test::read_bytes(gamedata());
    // The other kind of damage, a file cut short by three bytes, as a write that broke off would
    // leave it.
    again.resize(again.size() - 3);
    store_test::write_bytes(gamedata(), again);
    snow::kelsave_open(s, "gamedata.ini");
    EXPECT_EQ(snow::kelsave_read_real(s, "save1", "coins", 0), 100);
    EXPECT_EQ(store_test::read_bytes(dir.file("gamedata.ini.damaged-1")), bytes);
    EXPECT_EQ(store_test::read_bytes(dir.file("gamedata.ini.damaged-2")), again);
}

// Found means loaded: with no good copy (the file, its backup or both damaged, the other
// missing) the store starts as a new one, in the current encoding, and keeps it; the
// damaged bytes stay aside.
TEST_F(Kelsave, NoGoodCopyStartsANewStoreInTheCurrentEncoding) {
    struct case_t {
        const char* name;
        const char* main;    // the bytes of gamedata.ini; nullptr: missing
        const char* backup;  // of gamedata.ini.bak
    };
    const case_t cases[] = {
        {"damaged file, no backup", "not a map file", nullptr},
        {"no file, damaged backup", nullptr, "nor this"},
        {"both damaged", "not a map file", "nor this"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder, log and store of its own, so that a file or backup left by one
        // case cannot serve as the good copy of the next.
        store_test::temp_dir folder;
        rt::debug_log lines;
        kelsave_state st{folder.path(), lines};
        const std::string path = folder.file("gamedata.ini");
        if (c.main) store_test::write_bytes(path, c.main);
        if (c.backup) store_test::write_bytes(rt::backup_path(path), c.backup);
        snow::kelsave_open(st, "gamedata.ini");
        // A damaged file is announced as not found, and with no flag read. Only a file or backup
        // that really loaded counts as found.
        EXPECT_EQ(strings(lines.lines().begin(), lines.lines().end()),
                  strings{"OPEN INI NOT FOUND: gamedata.ini"});
        // An intact file without a flag means the old encoding. A file that could not be loaded
        // must not be taken for one, or the new store would stay in the old encoding from then on.
        EXPECT_EQ(st.kelsave_encoding, 1);
        EXPECT_TRUE(st.kelsave_map->empty());
        snow::kelsave_write_real(st, "save1", "coins", 5);
        ASSERT_TRUE(snow::kelsave_close(st));
        const rt::string_map disk = rt::load_map_file(path).value_or(rt::string_map{});
        EXPECT_EQ(disk.at("KELSAVE:ENCODING"), "1");
        // The expected text is worked out from the full key and the extra key this store used,
        // which can still be read from the state after the close.
        EXPECT_EQ(disk.at("save1:coins"),
                  snow::kelsave_encode_current("5", "save1:coins", st.kelsave_extra_key));
        if (c.main) {
            EXPECT_EQ(store_test::read_bytes(path + ".damaged-1"), c.main);
        }
        if (c.backup) {
            // The damaged backup is set aside under its own name, "gamedata.ini.bak.damaged-1", so
            // when both are damaged neither copy overwrites the other.
            EXPECT_EQ(store_test::read_bytes(path + ".bak.damaged-1"), c.backup);
        }
        // And at the next open the file is an ordinary one of the current encoding.
        snow::kelsave_open(st, "gamedata.ini");
        EXPECT_EQ(st.kelsave_encoding, 1);
        EXPECT_EQ(snow::kelsave_read_real(st, "save1", "coins", 0), 5);
    }
}

}  // namespace

// The player hears once of a damaged file set aside, and of what plays instead. A file of
// a newer version is not damage: it stays as it is, nothing loads in its place, nothing is
// saved over it, and the notice says that this game is the older one.
TEST(KelsaveNotices, DamageIsToldOnceAndANewerFileIsKept) {
    enum class copy { missing, good, damaged, newer };
    struct case_t {
        const char* name;
        copy main, backup;
        std::vector<std::string> aside;  // names set aside, told in one notice
        snow::aside_outcome outcome;
        double coins;  // what the open reads; -1: nothing loaded
    };
    using o = snow::aside_outcome;
    const case_t cases[] = {
        {"damaged file, good backup",
         copy::damaged,
         copy::good,
         {"gamedata.ini.damaged-1"},
         o::backup_loaded,
         100},
        {"damaged file, no backup",
         copy::damaged,
         copy::missing,
         {"gamedata.ini.damaged-1"},
         o::new_game,
         -1},
        {"both damaged",
         copy::damaged,
         copy::damaged,
         {"gamedata.ini.damaged-1", "gamedata.ini.bak.damaged-1"},
         o::new_game,
         -1},
        {"newer file, good backup", copy::newer, copy::good, {}, o::new_game, -1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        store_test::temp_dir dir;
        rt::debug_log log;
        kelsave_state s{dir.path(), log};
        for (int coins : {100, 200}) {  // the second save leaves the first as the backup
            snow::kelsave_open(s, "gamedata.ini");
            snow::kelsave_write_real(s, "save1", "coins", coins);
            ASSERT_TRUE(snow::kelsave_close(s));
        }
        const std::string main = dir.file("gamedata.ini"), bak = rt::backup_path(main);
        auto lay = [](const std::string& path, copy k) {
            std::string bytes = store_test::read_bytes(path);
            if (k == copy::missing) std::filesystem::remove(path);
            if (k == copy::damaged) store_test::write_bytes(path, bytes.substr(0, 12));
            if (k == copy::newer) store_test::write_bytes(path, bytes.replace(4, 1, "\x02"));
        };
        lay(main, c.main);
        lay(bak, c.backup);
        std::map<std::string, std::string> before;
        for (const auto& n : dir.names()) before[n] = store_test::read_bytes(dir.file(n));

        snow::save_notices notices;
        kelsave_state launch{dir.path(), log};
        launch.notices = &notices;
        for (int batch = 0; batch < 2; ++batch) {
            snow::kelsave_open(launch, "gamedata.ini");
            // The second batch reads what the first saved, where it could save.
            const double saved = c.main == copy::newer ? -1 : 300;
            EXPECT_EQ(snow::kelsave_read_real(launch, "save1", "coins", -1),
                      batch == 0 ? c.coins : saved);
            snow::kelsave_write_real(launch, "save1", "coins", 300);
            EXPECT_EQ(snow::kelsave_close(launch), c.main != copy::newer);
        }
        std::vector<std::string> aside;
        for (const auto& n : c.aside) aside.push_back(dir.file(n));
        const std::string expected = c.main == copy::newer
                                         ? snow::notice_newer_save(main)
                                         : snow::notice_set_aside(aside, c.outcome);
        EXPECT_EQ(notices.told(), std::vector<std::string>{expected});
        if (c.main == copy::newer) {
            EXPECT_NE(expected.find("newer version of the game than this one"), std::string::npos);
            std::map<std::string, std::string> after;
            for (const auto& n : dir.names()) after[n] = store_test::read_bytes(dir.file(n));
            EXPECT_EQ(after, before);  // not a byte moved or changed
        }
        for (const auto& n : c.aside)
            EXPECT_EQ(store_test::read_bytes(dir.file(n)), before[n.substr(0, n.find(".damaged"))]);
    }
}

// A batch that changes nothing in a file it read writes nothing: the file is the same
// either way. One that changes a value, or that read the backup (the file itself is
// missing), or that starts a new file, writes it.
TEST(KelsaveWrites, OnlyABatchThatChangesTheFileWritesIt) {
    struct counting_ops : rt::posix_file_ops {
        int writes = 0;
        bool write(const std::string& path, std::string_view bytes) override {
            ++writes;
            return rt::posix_file_ops::write(path, bytes);
        }
    };
    struct case_t {
        const char* name;
        bool remove_main;      // only the backup is there to read
        bool fresh;            // no file at all
        const char* write_to;  // the value the batch writes; nullptr: it only reads
        int writes;
    };
    const case_t cases[] = {
        {"reads only", false, false, nullptr, 0},
        {"writes the value it holds", false, false, "200", 0},
        {"changes a value", false, false, "201", 1},
        {"reads the backup", true, false, nullptr, 1},
        {"starts a new file", false, true, nullptr, 1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        store_test::temp_dir dir;
        rt::debug_log log;
        counting_ops ops;
        kelsave_state s{dir.path(), log, &ops};
        const std::string main = dir.file("gamedata.ini");
        if (!c.fresh) {
            for (int coins : {100, 200}) {
                snow::kelsave_open(s, "gamedata.ini");
                snow::kelsave_write_real(s, "save1", "coins", coins);
                ASSERT_TRUE(snow::kelsave_close(s));
            }
        }
        if (c.remove_main) std::filesystem::remove(main);
        ops.writes = 0;
        snow::kelsave_open(s, "gamedata.ini");
        snow::kelsave_read_real(s, "save1", "coins", 0);
        if (c.write_to) snow::kelsave_write_real(s, "save1", "coins", c.write_to);
        EXPECT_TRUE(snow::kelsave_close(s));
        EXPECT_EQ(ops.writes, c.writes);
        snow::kelsave_open(s, "gamedata.ini");
        EXPECT_EQ(s.last_load.source, main);  // the file itself holds the batch's map
        const double want = c.write_to      ? std::stod(c.write_to)
                            : c.fresh       ? -1
                            : c.remove_main ? 100
                                            : 200;
        EXPECT_EQ(snow::kelsave_read_real(s, "save1", "coins", -1), want);
    }
}
