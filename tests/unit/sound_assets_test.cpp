// The sounds the game's code asks for, against the assets: each one listed, built and
// loadable with a length, no listed sound that nothing plays, and the game starting each
// at the gain its file is mastered for (the list's gain=), and a held slide as heard.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/audio/sounds.hpp"
#include "game/rider/objPlayer.hpp"
#include "runtime/audio/sound_table.hpp"
#include "runtime/audio/voice_manager.hpp"
#include "tests/unit/game_fixture.hpp"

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

// gain= of every line of the sound list.
std::map<std::string, double> listed_gains() {
    std::map<std::string, double> out;
    std::ifstream f(std::string(SNOW_ASSETS_DIR) + "/sounds/sounds.txt");
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string name, word;
        if (!(in >> name) || name[0] == '#') continue;
        while (in >> word)
            if (word.rfind("gain=", 0) == 0) out[name] = std::stod(word.substr(5));
    }
    return out;
}

// A run with taps and holds: the rider's own sounds start at exactly their listed gain
// (the rider is at distance 0), and nothing the run starts is louder than its file is
// mastered for, but for a carve from a swaying tree (1).
TEST(sound_assets, the_run_starts_each_sound_at_the_gain_its_file_is_mastered_for) {
    const std::map<std::string, double> gains = listed_gains();
    test::running_game run;
    run.g->voices().set_recording(true);
    run.enter("rm_mountain");
    run.w().first<snow::objPlayer>()->target_hsp = 0;  // stay on the slope
    run.w().first<snow::objPlayer>()->hsp = 0;
    using kind = rt::input_event::kind;
    for (int i = 0; i < 3; ++i) {
        run.w().input.queue({kind::touch_down, 0, 200, 600});  // below the top band: a tap
        run.frame(12);
        run.w().input.queue({kind::touch_up, 0});
        run.frame(6);
    }
    std::set<std::string> heard;
    for (const rt::sound_record& r : run.g->voices().records()) {
        const auto listed = gains.find(r.name);
        ASSERT_NE(listed, gains.end()) << r.name << " has no gain= in the list";
        const bool carve = r.name.rfind("sndCarve", 0) == 0;
        EXPECT_LE(r.gain, (carve ? 1 : listed->second) + 1e-9) << r.name;
        if (r.name == "sndSnowSlide" || carve) {
            EXPECT_NEAR(r.gain, listed->second, 1e-9) << r.name << " from the rider";
            heard.insert(carve ? "carve" : r.name);
        }
    }
    EXPECT_EQ(heard, (std::set<std::string>{"carve", "sndSnowSlide"}));
}

// Holding the finger starts a copy of the slide nearly every frame. Copies that all begin
// at the file's start sum to a signal that repeats every frame (735 samples): a 60 Hz
// buzz, whatever the file holds. As heard, the held slide must not repeat by the frame.
TEST(sound_assets, a_held_slide_is_hiss_not_a_buzz_at_the_frame_rate) {
    test::running_game run;
    run.enter("rm_mountain");
    snow::objPlayer* rider = run.w().first<snow::objPlayer>();
    ASSERT_NE(rider, nullptr);
    rider->target_hsp = 0;  // stay on the slope
    rider->hsp = 0;
    run.frame();
    run.g->voices().stop_everything();  // the music and the wind; only the slide is heard
    constexpr int per_frame = 735, frames = 90, settled = 30;
    rt::mixer& device = run.g->voices().output_mixer();
    std::vector<float> heard;  // the left channel from the settled frames on
    std::vector<float> buffer(2 * per_frame);
    run.w().input.queue({rt::input_event::kind::touch_down, 0, 200, 600});
    for (int f = 0; f < frames; ++f) {
        run.frame();
        device.mix(buffer.data(), per_frame);
        if (f >= settled)
            for (int i = 0; i < per_frame; ++i) heard.push_back(buffer[2 * i]);
    }
    double cross = 0, a = 0, b = 0;
    for (std::size_t i = 0; i + per_frame < heard.size(); ++i) {
        cross += heard[i] * heard[i + per_frame];
        a += heard[i] * heard[i];
        b += heard[i + per_frame] * heard[i + per_frame];
    }
    ASSERT_GT(a, 0) << "the slide was not heard";
    const double alike = cross / std::sqrt(a * b);
    EXPECT_LT(alike, 0.5) << "one frame apart, the held slide is alike: " << alike;
}

}  // namespace
