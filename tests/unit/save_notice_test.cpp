// A data folder that cannot be written: the game starts and plays on, and the player is
// told once, on screen (a message box drawn over the interface for a while) and on the
// console, however many saves fail after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/audio/volume_settings.hpp"
#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;

int boxes_showing(const rt::gfx::draw_recorder& canvas, const std::string& text) {
    return static_cast<int>(
        std::count_if(canvas.records.begin(), canvas.records.end(), [&](const auto& r) {
            return r.gui && r.what == rt::gfx::draw_record::kind::text && r.text == text;
        }));
}

TEST(save_notice, a_folder_that_cannot_be_written_is_told_once_and_the_game_goes_on) {
    struct case_t {
        const char* name;
        const char* folder;  // inside a fresh temporary folder
        const char* reason;
    };
    const case_t cases[] = {
        {"missing folder", "gone", "No such file or directory"},
        {"missing parent", "gone/snowrider", "No such file or directory"},
        {"a file in the way", "a file", "Not a directory"},
        {"a file in the way of the parent", "a file/snowrider", "Not a directory"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        test::temp_folder root;
        std::ofstream(root.path() + "/a file") << "not a folder";
        const std::string folder = root.path() + "/" + c.folder;
        snow::game_config config = test::config_for(folder);
        std::vector<std::string> console;
        config.on_notice = [&](const std::string& t) { console.push_back(t); };
        snow::game g(config);
        g.start();  // the launch batch saves, and fails
        rt::world& w = g.world();
        const std::string expected = snow::notice_cannot_save(folder, c.reason);
        ASSERT_EQ(w.messages, std::vector<std::string>{expected});
        EXPECT_EQ(console, std::vector<std::string>{expected});

        rt::gfx::draw_recorder canvas;
        g.frame(canvas, 1080, 1920);
        EXPECT_EQ(boxes_showing(canvas, expected), 1);
        // More batches fail the same way: nothing more is told.
        auto& save = g.context().save;
        for (int i = 0; i < 3; ++i) {
            snow::kelsave_open(save, std::string(keys::gamedata_file));
            snow::kelsave_write_real(save, keys::section, keys::coins.name, i);
            EXPECT_FALSE(snow::kelsave_close(save));
        }
        w.room_goto("rm_mountain");
        for (long f = 1; f < rt::world::message_frames; ++f) g.frame(canvas, 1080, 1920);
        EXPECT_EQ(w.room_name(), "rm_mountain");  // played on beneath the box
        EXPECT_EQ(boxes_showing(canvas, expected), 1);
        g.frame(canvas, 1080, 1920);
        EXPECT_EQ(boxes_showing(canvas, expected), 0);  // its time is up
        EXPECT_EQ(w.messages.size(), 1u);
        EXPECT_EQ(console.size(), 1u);
    }
}

// A launch on a damaged gamedata.ini, or on one a newer version wrote, tells the player
// once, on screen and on the console, what happened and what the game plays from; the
// newer file is never saved over, however many batches the launch runs.
TEST(save_notice, a_damaged_or_newer_save_is_told_at_launch) {
    struct case_t {
        const char* name;
        bool newer;  // else damaged
    };
    for (const case_t& c :
         {case_t{"damaged, the backup loads", false}, case_t{"from a newer version", true}}) {
        SCOPED_TRACE(c.name);
        test::temp_folder root;
        const std::string file = root.path() + "/gamedata.ini";
        {
            rt::debug_log log;
            snow::kelsave_state s{root.path(), log};
            for (int coins : {70, 80}) {
                snow::kelsave_open(s, std::string(keys::gamedata_file));
                snow::kelsave_write_real(s, keys::section, keys::coins.name, coins);
                ASSERT_TRUE(snow::kelsave_close(s));
            }
        }
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::string spoilt = bytes;
        if (c.newer)
            spoilt[4] = 2;  // the format's version
        else
            spoilt.resize(spoilt.size() / 2);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << spoilt;

        snow::game_config config = test::config_for(root.path());
        std::vector<std::string> console;
        config.on_notice = [&](const std::string& t) { console.push_back(t); };
        snow::game g(config);
        g.start();
        auto& save = g.context().save;
        for (int i = 0; i < 3; ++i) {
            snow::kelsave_open(save, std::string(keys::gamedata_file));
            snow::kelsave_write_real(save, keys::section, keys::coins.name, 90 + i);
            snow::kelsave_close(save);
        }
        const std::string expected =
            c.newer
                ? snow::notice_newer_save(file)
                : snow::notice_set_aside({file + ".damaged-1"}, snow::aside_outcome::backup_loaded);
        EXPECT_EQ(g.world().messages, std::vector<std::string>{expected});
        EXPECT_EQ(console, std::vector<std::string>{expected});
        if (c.newer) {
            std::ifstream in(file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), spoilt);
        }
    }
}

// Saves that work, of both files, tell nothing.
TEST(save_notice, a_folder_that_saves_tells_nothing) {
    test::running_game run;
    auto& ctx = run.g->context();
    EXPECT_TRUE(ctx.volumes.write_sfx(0));
    snow::kelsave_open(ctx.save, std::string(keys::gamedata_file));
    EXPECT_TRUE(snow::kelsave_close(ctx.save));
    run.frame(3);
    EXPECT_TRUE(run.w().messages.empty());
}

}  // namespace
