// The obscured map file: round trips, and that no torn or altered file loads as a map.
#include "runtime/store/map_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.hpp"

namespace {

rt::string_map sample() {
    return {{"KELSAVE:ENCODING", "1"},
            {"save1:coins", "M09uKg=="},
            {"save1:empty", ""},
            {std::string("bin\0ary", 7), std::string("\xff\x00\x01", 3)}};
}

TEST(MapFile, RoundTripsAndIsNotPlainText) {
    for (const rt::string_map& m : {rt::string_map{}, sample()}) {
        const std::string bytes = rt::encode_map_file(m);
        EXPECT_EQ(rt::decode_map_file(bytes), m);
        for (const auto& [k, v] : m) {
            if (k.size() > 3) {
                EXPECT_EQ(bytes.find(k), std::string::npos) << k;
            }
        }
    }
}

TEST(MapFile, EveryTruncationAndEveryFlippedByteIsRejected) {
    const std::string bytes = rt::encode_map_file(sample());
    for (size_t len = 0; len < bytes.size(); ++len)
        EXPECT_FALSE(rt::decode_map_file(bytes.substr(0, len))) << "length " << len;
    EXPECT_FALSE(rt::decode_map_file(bytes + "x"));
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (unsigned char bit : {0x01, 0x80}) {
            std::string b = bytes;
            b[i] = static_cast<char>(b[i] ^ bit);
            EXPECT_FALSE(rt::decode_map_file(b)) << "byte " << i << " bit " << int(bit);
        }
    }
}

TEST(MapFile, SaveKeepsThePreviousFileAsBackup) {
    store_test::temp_dir dir;
    const std::string path = dir.file("gamedata.ini");
    const rt::string_map a = {{"k", "a"}}, b = {{"k", "b"}};
    ASSERT_TRUE(rt::save_map_file(path, a));
    ASSERT_TRUE(rt::save_map_file(path, b));
    EXPECT_EQ(rt::load_map_file(path), b);
    EXPECT_EQ(rt::decode_map_file(store_test::read_bytes(rt::backup_path(path))), a);
    // A missing main file loads its backup.
    std::filesystem::remove(path);
    rt::load_report report;
    rt::load_options o;
    o.report = &report;
    EXPECT_EQ(rt::load_map_file(path, o), a);
    EXPECT_EQ(report.source, rt::backup_path(path));
    EXPECT_FALSE(rt::load_map_file(dir.file("none")));
}

// A save over a damaged main file must not rotate it into the backup: the backup is the
// last good copy, and the damaged bytes are kept aside.
TEST(MapFile, SaveOverDamagedFileKeepsTheGoodBackup) {
    store_test::temp_dir dir;
    const std::string path = dir.file("gamedata.ini");
    const rt::string_map a = {{"k", "a"}}, b = {{"k", "b"}}, c = {{"k", "c"}};
    ASSERT_TRUE(rt::save_map_file(path, a));
    ASSERT_TRUE(rt::save_map_file(path, b));
    store_test::write_bytes(path, "garbage");
    ASSERT_TRUE(rt::save_map_file(path, c));
    EXPECT_EQ(rt::load_map_file(path), c);
    EXPECT_EQ(rt::decode_map_file(store_test::read_bytes(rt::backup_path(path))), a);
    EXPECT_EQ(store_test::read_bytes(path + ".damaged-1"), "garbage");
}

// Inspection leaves a damaged folder exactly as it was.
TEST(MapFile, ReadOnlyLoadMovesNothing) {
    store_test::temp_dir dir;
    const std::string path = dir.file("gamedata.ini");
    store_test::write_bytes(path, "garbage");
    rt::load_report report;
    rt::load_options o;
    o.set_aside_damaged = false;
    o.report = &report;
    EXPECT_FALSE(rt::load_map_file(path, o));
    EXPECT_TRUE(report.found);
    EXPECT_EQ(report.rejected, std::vector<std::string>{path});
    EXPECT_EQ(dir.names(), std::vector<std::string>{"gamedata.ini"});
}

}  // namespace
