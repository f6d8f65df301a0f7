// Saves get past whatever stands where the temporary file or the backup goes (a folder
// left by hand, a stale temporary file) and never remove it: the next save, and the one
// after, land and load, and the obstacle is still there as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/save/kelsave.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(SaveObstacles, TemporaryOrBackupInTheWayDoesNotStopSaves) {
    struct case_t {
        const char* name;
        const char* folder;      // a folder made at this name; nullptr: none
        bool with_content;       // the folder holds a file
        const char* stale_file;  // a file left at this name; nullptr: none
    };
    const case_t cases[] = {
        {"temporary is an empty folder", "gamedata.ini.tmp", false, nullptr},
        {"temporary is a folder with a file", "gamedata.ini.tmp", true, nullptr},
        {"backup is an empty folder", "gamedata.ini.bak", false, nullptr},
        {"backup is a folder with a file", "gamedata.ini.bak", true, nullptr},
        {"temporary is a stale half file", nullptr, false, "gamedata.ini.tmp"},
        {"backup folder and stale temporary", "gamedata.ini.bak", true, "gamedata.ini.tmp"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        store_test::temp_dir dir;
        rt::debug_log log;
        snow::kelsave_state s{dir.path(), log};
        auto save = [&](int coins) {
            snow::kelsave_open(s, "gamedata.ini");
            snow::kelsave_write_real(s, "save1", "coins", coins);
            return snow::kelsave_close(s);
        };
        auto loaded = [&] {
            snow::kelsave_open(s, "gamedata.ini");
            const double v = snow::kelsave_read_real(s, "save1", "coins", -1);
            s.kelsave_map.reset();  // an inspection, dropped unsaved
            return v;
        };
        ASSERT_TRUE(save(100));
        if (c.folder) {
            fs::create_directory(dir.file(c.folder));
            if (c.with_content) store_test::write_bytes(dir.file(c.folder) + "/keep", "mine");
        }
        if (c.stale_file) store_test::write_bytes(dir.file(c.stale_file), "RTKV\1half");
        for (int coins : {200, 300}) {
            EXPECT_TRUE(save(coins)) << coins;
            EXPECT_EQ(loaded(), coins);
        }
        if (c.folder) {
            EXPECT_TRUE(fs::is_directory(dir.file(c.folder)));
            if (c.with_content) {
                EXPECT_EQ(store_test::read_bytes(dir.file(c.folder) + "/keep"), "mine");
            }
        }
        for (const auto& n : dir.names()) EXPECT_EQ(n.find("damaged"), std::string::npos) << n;
    }
}

}  // namespace
