// The desktop's measure of the frame rate it could reach, for real: a session of no set
// length under SDL's offscreen driver records each figure, and the sim replays them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/desktop/desktop_app.hpp"
#include "runtime/platform/sdl/sdl_platform.hpp"
#include "tests/support/gl_driver_leaks.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using snow::desktop::desktop_app;

// Quits after a number of frames and keeps the game's last figure.
class quitting_app final : public rt::platform::app {
  public:
    quitting_app(desktop_app& inner, long frames) : inner_(inner), frames_(frames) {}
    bool init(rt::platform::host& h, rt::platform::gl_proc_loader loader) override {
        host_ = &h;
        return inner_.init(h, loader);
    }
    void event(const rt::input_event& e) override { inner_.event(e); }
    void frame() override {
        if (inner_.running_game()->world().frame() == frames_) host_->request_quit();
        inner_.frame();
    }
    void present(int w, int h) override { inner_.present(w, h); }
    void cleanup() override {
        if (snow::game* g = inner_.running_game()) last_fps_real = g->world().fps_real;
        inner_.cleanup();
    }
    rt::platform::picture_shape shape() const override { return inner_.shape(); }
    int last_fps_real = 0;

  private:
    desktop_app& inner_;
    rt::platform::host* host_ = nullptr;
    long frames_;
};

std::string read_all(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(desktop_measure, the_measured_frame_rate_is_recorded_and_replayed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test_support::driver_allocations_ignored ignore_driver;
    test_support::temp_folder data, out;
    snow::desktop::desktop_options o;
    o.config.assets_dir = SNOW_ASSETS_DIR;
    o.config.data_dir = data.path();
    o.atlas_dir = std::string(SNOW_BUILD_ASSETS_DIR) + "/gfx";
    o.first_room = "rm_mountain";
    o.sound = false;
    o.record = out.path() + "/measured.sim";  // and no set length: the rate is measured
    desktop_app app(o);
    quitting_app a(app, 3 * snow::desktop::frame_rate_meter::steps_per_report + 10);
    rt::debug_log log;
    rt::platform::sdl_platform platform(log);
    if (!platform.ok()) GTEST_SKIP() << platform.error();
    rt::platform::window_desc d;
    d.logical_w = 450;
    d.logical_h = 800;
    d.scale = 1;
    d.lockstep = true;
    if (platform.run(a, d) != 0) GTEST_SKIP() << "no window or GL context";
    ASSERT_TRUE(app.error().empty()) << app.error();

    const std::string recording = read_all(o.record);
    EXPECT_NE(recording.find("\nfps_real 60\n"), std::string::npos) << "the starting figure";
    // Each later figure is recorded at a report, a whole number of seconds of steps in; the
    // last one recorded is the game's last figure. (The figure itself depends on the
    // machine's load: it may even come out as the starting 60 again.) Other lines, such as a
    // focus change the window system sends while the session runs, may come between.
    std::istringstream lines(recording);
    std::string line;
    long frame = 0;
    std::string last_recorded = "60";
    while (std::getline(lines, line)) {
        if (line.rfind("wait ", 0) == 0) frame += std::stol(line.substr(5));
        if (line.rfind("fps_real ", 0) != 0 || frame == 0) continue;
        EXPECT_EQ(frame % snow::desktop::frame_rate_meter::steps_per_report, 0) << recording;
        last_recorded = line.substr(9);
    }
    EXPECT_EQ(last_recorded, std::to_string(a.last_fps_real)) << recording;

    const std::string dump = out.path() + "/measured.json";
    const std::string command =
        std::string(SNOW_SIM) + " --assets " + SNOW_ASSETS_DIR + " --dump " + dump + " " + o.record;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::smatch m;
    const std::string json = read_all(dump);
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"fps_real\": (\\d+)")));
    EXPECT_EQ(m[1], std::to_string(a.last_fps_real));
}

}  // namespace
