// The game's own trophies and records: what each row says, read from the statistics
// and flags the game already keeps, and the list's record of every achievement.
#include "game/ui/trophy_screens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/services/achievement_text.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

TEST(trophies, progress_reads_as_a_player_expects) {
    auto rule = [](std::string_view id) {
        return *std::find_if(snow::achievement_rules.begin(), snow::achievement_rules.end(),
                             [&](const snow::achievement_rule& r) { return r.name == id; });
    };
    snow::achievement_progress p;
    p.max_meters = 212;
    p.trees_touched = 999;
    p.total_meters = 99999.9;
    p.total_spins = 1;
    struct row {
        const char* id;
        const char* ask;
        const char* progress;
    };
    for (const row r :
         {row{"ach_max_meters_300", "Ride 300 m in one run", "212 / 300 m"},
          row{"ach_max_meters_200", "Ride 200 m in one run", "Done"},
          row{"ach_trees_touched_1000", "Brush 1,000 trees", "999 / 1,000 trees"},
          row{"ach_total_meters_100000", "Ride 100,000 m in all", "99,999 / 100,000 m"},
          row{"ach_total_spins_1", "Spin the prize wheel", "Done"},
          row{"ach_total_spins_10", "Spin the prize wheel 10 times", "1 / 10 spins"},
          row{"ach_revive", "Revive a run", "Not yet"}}) {
        const snow::achievement_rule& ru = rule(r.id);
        EXPECT_EQ(snow::achievement_ask(ru), r.ask) << r.id;
        EXPECT_EQ(snow::achievement_progress_text(ru, snow::standing_of(ru, p)), r.progress)
            << r.id;
    }
    // Every achievement has a name of its own.
    std::vector<std::string_view> titles;
    for (const auto& r : snow::achievement_rules) titles.push_back(snow::achievement_title(r));
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(std::unique(titles.begin(), titles.end()), titles.end());
    for (const auto t : titles) EXPECT_NE(t.substr(0, 4), "ach_") << t;
}

TEST(records, figures_read_in_a_players_units) {
    EXPECT_EQ(snow::readable_distance(9999.9), "9,999 m");
    EXPECT_EQ(snow::readable_distance(48213.6), "48.2 km");
    EXPECT_EQ(snow::readable_duration(45), "45 s");
    EXPECT_EQ(snow::readable_duration(725), "12 min 5 s");
    EXPECT_EQ(snow::readable_duration(9131), "2 h 32 min");
}

// The list's record names each achievement by its identifier, in the table's order, with
// its state and progress, from the statistics and the save file's buy flags.
TEST(trophies, the_list_records_every_achievement_from_what_the_game_keeps) {
    test::running_game run;
    run.g->globals().max_meters = 212;
    run.g->globals().total_games = 10;
    run.enter("rm_achievements");
    run.frame();
    const auto* list = run.w().first<snow::objTrophies>();
    ASSERT_NE(list, nullptr);
    const std::string& s = list->standings;
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), snow::achievement_count);
    EXPECT_EQ(s.rfind("ach_revive no 0/1\n", 0), 0u) << s;
    EXPECT_NE(s.find("\nach_max_meters_200 reached 212/200\n"), std::string::npos);
    EXPECT_NE(s.find("\nach_max_meters_300 no 212/300\n"), std::string::npos);
    EXPECT_NE(s.find("\nach_total_games_10 reached 10/10\n"), std::string::npos);
    EXPECT_EQ(list->reached, 5);  // 100, 150, 200 m; 1 and 10 runs
}

}  // namespace
