// The sounds the game's code asks for, against the assets: each one listed, built and
// loadable with a length, and no listed sound that nothing plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/audio/sounds.hpp"
#include "runtime/audio/sound_table.hpp"

namespace {

TEST(sound_assets, every_sound_the_game_asks_for_is_built_and_every_built_sound_is_played) {
    const std::string list = std::string(SNOW_ASSETS_DIR) + "/sounds/sounds.txt";
    const std::string built = std::string(SNOW_BUILD_ASSETS_DIR) + "/sounds";
    ASSERT_TRUE(std::filesystem::is_directory(built)) << "the build made no sounds at " << built;
    rt::debug_log log;
    const std::vector<std::string> names = rt::sound_table::read_list(list, log);
    rt::sound_table table;
    table.load(built, names, log, rt::sound_loading::lengths);
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;

    snow::game_sounds sounds;
    std::set<std::string> asked;
    sounds.for_each([&](const std::string& name, rt::sound_id&) {
        EXPECT_TRUE(asked.insert(name).second) << name << " asked for twice";
        const rt::sound_id id = table.find(name);
        EXPECT_NE(id, rt::sound_id::none) << name << " is not in " << list;
        EXPECT_GT(table.length(id), 0) << name << " has no file in " << built;
    });
    for (const std::string& name : names)
        EXPECT_EQ(asked.count(name), 1u) << name << " is listed but the game never plays it";

    std::string error;
    EXPECT_TRUE(sounds.resolve(table, error)) << error;
    std::set<rt::sound_id> ids;
    sounds.for_each([&](const std::string& name, rt::sound_id& slot) {
        EXPECT_TRUE(table.valid(slot)) << name;
        ids.insert(slot);
    });
    EXPECT_EQ(ids.size(), asked.size()) << "two names share one sound";
}

}  // namespace
