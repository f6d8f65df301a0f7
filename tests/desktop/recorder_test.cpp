// The recording is a sim script: what the desktop saw must read back as the same inputs,
// at the same frames, with the same settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/desktop/session_recorder.hpp"
#include "app/sim/script.hpp"

namespace {

using snow::desktop::session_recorder;
using ev = rt::input_event::kind;

std::string read_all(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Records a short session to a temporary file, parses it with the sim's own script reader, then
// compares the settings and each command in order.
TEST(session_recorder, reads_back_as_the_same_inputs_frames_and_settings) {
    const auto path = std::filesystem::temp_directory_path() / "recorder_test.sim";
    snow::desktop::session_settings s;
    s.seed = 18446744073709551615ull;  // seeds use the whole 64 bits
    // The seventh field, 4, has no counterpart in the date and time text expected back below.
    s.now = {2026, 12, 24, 18, 30, 5, 4};
    s.display_w = 1440;
    s.display_h = 3200;
    s.os = rt::os_type::android;
    s.fps_real = 144;
    {
        // The recorder lives only in this block, so it is destroyed before the file is read back.
        session_recorder r(path.string(), s);
        ASSERT_TRUE(r.ok());
        r.room(0, "rm_mountain");
        r.input(0, {ev::key_down, static_cast<int>(rt::key::space)});
        r.input(3, {ev::touch_down, 0, 0.1 + 0.2, 1.0 / 3.0});  // no exact decimal form
        r.input(3, {ev::touch_move, 0, 224.5, 799.999});
        // Given ahead of frame 10's inputs, so the script must hold it after the wait that reaches
        // frame 10 and before the touch_up.
        r.fps_real(10, 57);  // the figure the frame numbered 10 reads
        r.input(10, {ev::touch_up, 0});
        r.input(10, {ev::key_up, static_cast<int>(rt::key::space)});
        r.input(12, {ev::focus_lost});
        r.input(12, {ev::key_down, static_cast<int>(rt::key::p)});
        r.input(20, {ev::focus_gained});
        // The last input is at frame 20, so ending at 25 must leave a closing wait of 5.
        r.finish(25);
    }
    std::vector<sim::command> script;
    sim::script_settings settings;
    std::string error;
    ASSERT_TRUE(sim::parse_script(read_all(path), script, settings, error)) << error;
    std::filesystem::remove(path);

    EXPECT_EQ(settings.seed, s.seed);
    EXPECT_EQ(settings.now, "2026-12-24T18:30:05");
    EXPECT_EQ(settings.display_w, 1440);
    EXPECT_EQ(settings.display_h, 3200);
    EXPECT_EQ(settings.platform, "android");
    EXPECT_EQ(settings.fps_real, 144);

    using k = sim::command::kind;
    // What n means depends on the type: a key code, a touch id, a number of frames to wait or a
    // frame rate.
    struct expected {
        k type;
        long n;
        double x, y;
    };
    // Waits are the gaps between recorded frame numbers: 0 to 3 gives 3, 3 to 10 gives 7, and 3 +
    // 7 + 2 + 8 + 5 = 25. Inputs on the same frame have no wait between them.
    const expected want[] = {
        {k::go, 0, 0, 0},
        {k::key_down, static_cast<long>(rt::key::space), 0, 0},
        {k::wait, 3, 0, 0},
        {k::touch_down, 0, 0.1 + 0.2, 1.0 / 3.0},
        {k::touch_move, 0, 224.5, 799.999},
        {k::wait, 7, 0, 0},
        {k::fps_real, 57, 0, 0},
        {k::touch_up, 0, 0, 0},
        {k::key_up, static_cast<long>(rt::key::space), 0, 0},
        {k::wait, 2, 0, 0},
        {k::focus_lost, 0, 0, 0},
        {k::key_down, static_cast<long>(rt::key::p), 0, 0},
        {k::wait, 8, 0, 0},
        {k::focus_gained, 0, 0, 0},
        {k::wait, 5, 0, 0},
    };
    // This must stop the test on a mismatch, because the loop indexes want by the script's length.
    ASSERT_EQ(script.size(), std::size(want));
    for (size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE(script[i].text);
        EXPECT_EQ(script[i].type, want[i].type);
        // A go command is identified by its room name, checked after the loop, so its n is not
        // compared.
        if (want[i].type != k::go) {
            EXPECT_EQ(script[i].n, want[i].n);
        }
        // Bit-exact: a replay must touch where the mouse was.
        EXPECT_EQ(script[i].x, want[i].x);
        EXPECT_EQ(script[i].y, want[i].y);
    }
    EXPECT_EQ(script[0].name, "rm_mountain");
}

TEST(session_recorder, an_unwritable_path_is_reported) {
    // The parent folder is missing, so the file cannot be created.
    session_recorder r("/nonexistent-folder/x.sim", {});
    EXPECT_FALSE(r.ok());
    r.input(1, {ev::touch_up, 0});  // harmless once failed
    r.finish(2);
}

}  // namespace
