// The decoded JSON view of a data folder, and the key table it is read with.
#include "game/save/save_dump.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "runtime/store/ini_file.hpp"
#include "temp_dir.hpp"

namespace {

namespace keys = snow::save_keys;

// The expected text is compared whole, so the order of files and keys counts as much as the
// values.
TEST(SaveDump, ShowsEveryFileDecodedByFullKey) {
    store_test::temp_dir dir;
    // A folder with no saves gives an empty object, not null.
    EXPECT_EQ(snow::save_files_json(dir.path()), "{}");
    rt::debug_log log;
    snow::kelsave_state s{dir.path(), log};
    snow::kelsave_open(s, std::string(keys::gamedata_file));
    snow::kelsave_write_real(s, keys::section, keys::coins.name, 250);
    // Reals are kept to two decimals, so 12.3456 reads back as "12.35", while the whole 250 shows
    // no decimals.
    snow::kelsave_write_real(s, keys::section, keys::total_meters.name, 12.3456);
    // A two-byte UTF-8 letter, a quote and a newline: the letter must pass through as it is, the
    // other two must be escaped.
    snow::kelsave_write_string(s, keys::section, keys::item_key(4, 0), "\xc3\xa9\"\n");
    ASSERT_TRUE(snow::kelsave_close(s));
    rt::ini_file music;
    music.write_real(keys::section, keys::sfx_volume.name, 0);
    ASSERT_TRUE(music.save(dir.file(std::string(keys::music_file))));

    // KELSAVE:ENCODING is not written by the test but comes with the store's own save; music.ini,
    // saved through ini_file, has none.
    EXPECT_EQ(snow::save_files_json(dir.path()),
              "{\"gamedata.ini\":{\"KELSAVE:ENCODING\":\"1\",\"save1:coins\":\"250\","
              "\"save1:head_item0\":\"\xc3\xa9\\\"\\n\",\"save1:total meters\":\"12.35\"},"
              "\"music.ini\":{\"save1:sfx volume\":\"0\"}}");
    // As stored, the store's values are not the plain text.
    const auto raw = snow::save_file_map(dir.file("gamedata.ini"), false);
    // raw is dereferenced below, so a failed read has to end the test here.
    ASSERT_TRUE(raw);
    EXPECT_NE(raw->at("save1:coins"), "250");
    EXPECT_EQ(raw->at("KELSAVE:ENCODING"), "1");
}

TEST(SaveDump, DamagedFileIsNullAndLeftInPlace) {
    store_test::temp_dir dir;
    store_test::write_bytes(dir.file("gamedata.ini"), "garbage");
    // null keeps a file that does not parse apart from one that is absent, which has no entry.
    EXPECT_EQ(snow::save_files_json(dir.path()), "{\"gamedata.ini\":null}");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"gamedata.ini"});
}

// Bytes that are not UTF-8 (a damaged value decodes to anything) still give valid JSON.
TEST(SaveDump, AnyBytesGiveValidJson) {
    store_test::temp_dir dir;
    // There is no KELSAVE:ENCODING entry here, yet the base64 value must still be decoded.
    rt::string_map old_file = {{"save1:x", snow::kelsave_bytes_to_b64("\xff\x01z")}};
    ASSERT_TRUE(rt::save_map_file(dir.file("gamedata.ini"), old_file));
    EXPECT_EQ(snow::save_files_json(dir.path()),
              "{\"gamedata.ini\":{\"save1:x\":\"\\u00ff\\u0001z\"}}");
}

TEST(SaveKeys, TableHoldsEveryKeyOnce) {
    const auto all = keys::all_gamedata_keys();
    // 210 is 7 categories of 30 items, the limits that item_key(7, 0) and item_key(0, 30) step
    // just past below.
    EXPECT_EQ(all.size(), 16u + 7u + 7u + 210u);
    // A set drops repeats, so equal sizes mean that no key is listed twice.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
    EXPECT_EQ(keys::buy_key(0), "buy character");
    EXPECT_EQ(keys::index_key(6), "board_index");
    EXPECT_EQ(keys::item_key(3, 29), "gloves_item29");
    EXPECT_EQ(keys::item_key(4, 0), "head_item0");
    EXPECT_EQ(keys::item_key(7, 0), "");
    EXPECT_EQ(keys::item_key(0, 30), "");
    EXPECT_EQ(keys::first_game.def, 1);
}

}  // namespace
