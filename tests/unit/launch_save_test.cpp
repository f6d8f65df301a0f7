// The controller's batch at launch: every statistic read from the save file with its
// default, "first game" written once, and a damaged file falling back to its backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/control/globals.hpp"
#include "game/control/objControl.hpp"
#include "game/game_object.hpp"
#include "game/save/save_keys.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;

snow::kelsave_state& store(test::running_game& run) {
    return run.g->context().save;
}

TEST(launch_save, a_fresh_install_reads_every_default_and_marks_the_first_game) {
    test::running_game run;
    const snow::Globals& g = run.g->globals();
    EXPECT_EQ(g.total_coins, 0);
    EXPECT_EQ(g.highscore, 0);
    EXPECT_EQ(g.total_meters, 0);
    EXPECT_TRUE(run.w().first<snow::objControl>()->first_game);
    // Written as 0, so the next launch sees a returning player.
    snow::kelsave_state& s = store(run);
    snow::kelsave_open(s, std::string(keys::gamedata_file));
    EXPECT_EQ(snow::kelsave_read_string(s, keys::section, keys::first_game.name, "?"), "0");
    snow::kelsave_close(s);
    run.restart();
    EXPECT_FALSE(run.w().first<snow::objControl>()->first_game);
}

TEST(launch_save, statistics_come_back_on_the_next_launch) {
    test::running_game run;
    snow::kelsave_state& s = store(run);
    snow::kelsave_open(s, std::string(keys::gamedata_file));
    snow::kelsave_write_real(s, keys::section, keys::coins.name, 250);
    snow::kelsave_write_real(s, keys::section, keys::total_meters.name, 12.3456);
    snow::kelsave_write_real(s, keys::section, keys::max_meters.name, 123);
    snow::kelsave_write_real(s, keys::section, keys::total_games.name, 30);
    snow::kelsave_close(s);
    run.restart();
    const snow::Globals& g = run.g->globals();
    EXPECT_EQ(g.total_coins, 250);
    EXPECT_DOUBLE_EQ(g.total_meters, 12.35);  // saved with two decimals
    EXPECT_EQ(g.max_meters, 123);
    EXPECT_EQ(g.total_games, 30);
}

TEST(launch_save, a_damaged_file_falls_back_to_its_backup_and_is_kept_aside) {
    test::running_game run;
    snow::kelsave_state& s = store(run);
    for (int coins : {100, 200}) {  // two saves: the second leaves the first as the backup
        snow::kelsave_open(s, std::string(keys::gamedata_file));
        snow::kelsave_write_real(s, keys::section, keys::coins.name, coins);
        snow::kelsave_close(s);
    }
    const std::string main_file = run.data.path() + "/" + std::string(keys::gamedata_file);
    std::ofstream(main_file, std::ios::binary | std::ios::trunc) << "not a save file at all";
    run.restart();
    EXPECT_EQ(run.g->globals().total_coins, 100);
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(run.data.path()))
        if (e.path().filename().string().find("damaged") != std::string::npos) ++kept;
    EXPECT_EQ(kept, 1);
}

}  // namespace
