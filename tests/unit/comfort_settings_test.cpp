// music.ini's settings beside the volumes: a file of an earlier build (the volumes only)
// loads as it stands and keeps its lines when a new setting is written; the motion
// follows the device until the file says; a bad value damages the file as a bad volume
// does. And the steps the settings screen moves a level by.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/audio/comfort.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/save/save_keys.hpp"
#include "game/settings/objSettingRow.hpp"
#include "runtime/platform/headless/recorded_device_feel.hpp"
#include "runtime/store/ini_file.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;

std::string music_ini(const std::string& dir) {
    return dir + "/" + std::string(keys::music_file);
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What an earlier build wrote: the volumes only, each through the same INI writer.
std::string earlier_file() {
    rt::ini_file f;
    f.write_real(keys::section, keys::master_volume.name, 1);
    f.write_real(keys::section, keys::sfx_volume.name, 0);
    f.write_real(keys::section, keys::music_volume.name, 0.5);
    return f.text();
}

// The line a file holds for a key, as the INI writer puts it.
std::string line_of(std::string_view key, double v) {
    rt::ini_file f;
    f.write_real(keys::section, key, v);
    const std::string t = f.text();
    return t.substr(t.find('\n') + 1);
}

TEST(comfort_settings, a_file_of_an_earlier_build_loads_unchanged_and_keeps_its_lines) {
    test::temp_folder dir;
    write_text(music_ini(dir.path()), earlier_file());
    snow::volume_settings v(dir.path());
    EXPECT_EQ(v.master(), 1);
    EXPECT_EQ(v.sfx(), 0);
    EXPECT_EQ(v.music(), 0.5);
    EXPECT_FALSE(v.screen_motion().has_value());
    EXPECT_TRUE(v.vibration());
    EXPECT_EQ(read_text(music_ini(dir.path())), earlier_file());  // reading writes nothing

    ASSERT_TRUE(v.write_screen_motion(false));
    ASSERT_TRUE(v.write_vibration(false));
    snow::volume_settings again(dir.path());
    EXPECT_EQ(again.sfx(), 0);
    EXPECT_EQ(again.music(), 0.5);
    EXPECT_EQ(again.screen_motion(), std::optional<bool>(false));
    EXPECT_FALSE(again.vibration());
    const std::string text = read_text(music_ini(dir.path()));
    for (const std::string& line :
         {line_of(keys::master_volume.name, 1), line_of(keys::sfx_volume.name, 0),
          line_of(keys::music_volume.name, 0.5)})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // The earlier build reads the new file: its own keys, the new ones passed over.
    rt::ini_file parsed;
    EXPECT_TRUE(parsed.parse(text));
    EXPECT_EQ(parsed.read_real(keys::section, keys::music_volume.name, -1), 0.5);
}

TEST(comfort_settings, the_motion_follows_the_device_until_the_file_says) {
    struct row {
        const char* file;  // music.ini's motion line, or none
        bool device_prefers_less;
        bool reduced;
    };
    const row rows[] = {
        {nullptr, false, false},
        {nullptr, true, true},
        {"screen motion=\"1\"\n", true, false},
        {"screen motion=\"0\"\n", false, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.file ? r.file : "no line") +
                     (r.device_prefers_less ? " less" : ""));
        test::running_game run;
        if (r.file) write_text(music_ini(run.data.path()), std::string("[save1]\n") + r.file);
        run.restart();
        rt::platform::recorded_device_feel device;
        device.reduced_motion = r.device_prefers_less;
        run.g->context().device = &device;
        EXPECT_EQ(snow::screen_motion_reduced(run.g->context()), r.reduced);
    }
}

TEST(comfort_settings, a_setting_that_is_not_a_number_damages_the_file) {
    for (const char* line : {"screen motion=\"on\"\n", "vibration=\"yes\"\n"}) {
        SCOPED_TRACE(line);
        std::string bytes = std::string("[save1]\nmusic volume=\"0.250000\"\n") + line;
        rt::ini_file parsed;
        EXPECT_FALSE(snow::volume_settings::good_file(bytes, parsed));
    }
}

TEST(comfort_settings, a_level_steps_by_a_quarter_within_off_and_full) {
    struct row {
        double from;
        int direction;
        double to;
    };
    const row rows[] = {
        {1, 1, 1},    {1, -1, 0.75},  {0.75, -1, 0.5}, {0.25, -1, 0},   {0, -1, 0},
        {0, 1, 0.25}, {0.5, 1, 0.75}, {0.3, 1, 0.5},   {0.3, -1, 0.25}, {0.9, 1, 1},
        {0.1, -1, 0}, {2, -1, 1},     {-1, 1, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.from);
        SCOPED_TRACE(r.direction);
        EXPECT_DOUBLE_EQ(snow::next_level(r.from, r.direction), r.to);
    }
}

}  // namespace
