// The controller's batch at launch: every statistic read from the save file with its
// default, "first game" written once, and a damaged file falling back to its backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/control/objControl.hpp"
#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/globals.hpp"
#include "game/save/gamedata_batch.hpp"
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

// A file edited by hand or moved between builds: counters read wide, whole, never
// negative and at most max_counter; metres keep their fraction but never go negative.
TEST(launch_save, out_of_range_and_fractional_counters_read_by_a_defined_rule) {
    struct row {
        const char* stored;  // the text in the file
        std::int64_t coins;  // the wallet read from it
        double metres;       // "total meters" read from the same text
    };
    const row rows[] = {
        {"3000000000", 3000000000, 3000000000},
        {"12.7", 12, 12.7},  // a fraction is rounded down
        {"-5", 0, 0},
        {"-0.5", 0, 0},
        {"1e300", keys::max_counter, static_cast<double>(keys::max_counter)},
        {"-1e300", 0, 0},
        {"lots", 0, 0},  // not a number: the key's default
    };
    for (const row& r : rows) {
        test::running_game run;
        snow::kelsave_state& s = store(run);
        snow::kelsave_open(s, std::string(keys::gamedata_file));
        snow::kelsave_write_string(s, keys::section, keys::coins.name, r.stored);
        snow::kelsave_write_string(s, keys::section, keys::total_meters.name, r.stored);
        snow::kelsave_close(s);
        run.restart();
        EXPECT_EQ(run.g->globals().total_coins, r.coins) << r.stored;
        EXPECT_DOUBLE_EQ(run.g->globals().total_meters, r.metres) << r.stored;
    }
}

// The level-end panel's batch and the launch load go through the same table: whatever
// one writes, the other reads back into the same global.
TEST(launch_save, every_saved_global_comes_back_through_the_one_table) {
    test::running_game run;
    snow::Globals written;
    std::int64_t n = 3000000001;
    for (const keys::saved_global& e : keys::saved_globals) {
        if (e.counter) written.*e.counter = n++;
        if (e.real) written.*e.real = 1234.5;
    }
    snow::kelsave_state& s = store(run);
    {
        snow::gamedata_batch b(s);
        keys::write_saved_globals(b, written);
    }
    run.restart();
    const snow::Globals& g = run.g->globals();
    EXPECT_EQ(g.total_coins, 3000000001);
    EXPECT_EQ(g.highscore, 3000000002);
    EXPECT_EQ(g.coins_collected, 3000000003);
    EXPECT_EQ(g.trees_touched, 3000000004);
    EXPECT_EQ(g.total_meters, 1234.5);
    EXPECT_EQ(g.total_games, 3000000005);
    EXPECT_EQ(g.play_time, 3000000006);
    EXPECT_EQ(g.total_spins, 3000000007);
    EXPECT_EQ(g.max_meters, 3000000008);
}

}  // namespace
