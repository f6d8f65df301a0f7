// The desktop program for real, in this process: SDL's offscreen video driver, a GL
// context, the game drawn by the GL renderer. A screenshot is checked pixel by pixel, and
// a session driven through the backend's own event path is recorded and replayed in sim.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "app/desktop/desktop_app.hpp"
#include "game/globals.hpp"
#include "runtime/core/field_access.hpp"
#include "runtime/gfx/atlas.hpp"
#include "runtime/platform/sdl/sdl_platform.hpp"
#include "tests/support/gl_driver_leaks.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

using snow::desktop::desktop_app;
using snow::desktop::desktop_options;

// Runs a desktop_app, calling `before` ahead of each frame with the frame's number and
// the host, and reading the game's state at the end, before the app cleans up.
class scripted_app final : public rt::platform::app {
  public:
    scripted_app(desktop_app& inner, std::function<void(long, rt::platform::host&)> before)
        : inner_(inner), before_(std::move(before)) {}

    bool init(rt::platform::host& h, rt::platform::gl_proc_loader loader) override {
        host_ = &h;
        return inner_.init(h, loader);
    }
    void event(const rt::input_event& e) override { inner_.event(e); }
    void frame() override {
        if (before_) before_(inner_.running_game()->world().frame(), *host_);
        inner_.frame();
    }
    void present(int w, int h) override {
        const bool grown = grow_from >= 0 && inner_.running_game()->world().frame() >= grow_from;
        inner_.present(grown ? w * grow : w, grown ? h * grow : h);
    }
    void cleanup() override {
        if (snow::game* g = inner_.running_game()) final_state = state_of(*g);
        atlas_bytes = inner_.atlas_texture_bytes();
        inner_.cleanup();
    }
    // From this frame on the presents are told of a drawable `grow` times the window's,
    // as a window made fullscreen on a larger monitor would give.
    long grow_from = -1;
    int grow = 1;
    std::size_t atlas_bytes = 0;  // at the end
    rt::platform::picture_shape shape() const override { return inner_.shape(); }

    struct state {
        std::string world_y, game_over, pause, room;
        long frame = 0;
        int titles = 0;
    } final_state;

  private:
    static state state_of(snow::game& g) {
        state s;
        s.frame = g.world().frame();
        s.game_over = g.globals().game_over ? "true" : "false";
        s.pause = g.globals().pause ? "true" : "false";
        s.room = g.world().room().name;
        g.world().for_each([&](rt::Instance& i) {
            s.titles += std::string_view(i.object().name) == "obTitle";
            rt::field_value v;
            if (std::string_view(i.object().name) == "objControl" &&
                rt::get_field(rt::fields_of(i), "world_y", v))
                s.world_y = rt::field_to_json(v);
        });
        return s;
    }

    desktop_app& inner_;
    std::function<void(long, rt::platform::host&)> before_;
    rt::platform::host* host_ = nullptr;
};

std::string read_text(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

class desktop_run : public ::testing::Test {
  protected:
    test_support::driver_allocations_ignored ignore_driver_;
    test::temp_folder data_;
    test::temp_folder out_;

    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    desktop_options options(long frames) const {
        desktop_options o;
        o.config.assets_dir = SNOW_ASSETS_DIR;
        o.config.sounds_dir = std::string(SNOW_BUILD_ASSETS_DIR) + "/sounds";
        o.config.data_dir = data_.path();
        o.config.seed = 5;
        o.config.now = {2026, 12, 23, 9, 15, 0, 3};
        o.atlas_dir = std::string(SNOW_BUILD_ASSETS_DIR) + "/gfx";
        o.atlas_2x_dir = std::string(SNOW_BUILD_ASSETS_DIR) + "/gfx-2x";
        o.first_room = "rm_mountain";
        o.frames = frames;
        o.sound = false;
        return o;
    }

    // Replays a recording in the sim and returns its dump, "" (with a failure) if the
    // sim did not run.
    std::string replay_dump(const std::string& recording, const std::string& name) const {
        const std::string dump = out_.path() + "/" + name;
        const std::string command = std::string(SNOW_SIM) + " --assets " + SNOW_ASSETS_DIR +
                                    " --dump " + dump + " " + recording;
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << command;
            return "";
        }
        return read_text(dump);
    }

    // Runs the app in a 450 x 800 window on SDL; returns false (and skips) when this
    // machine can make no window or GL context.
    bool run(scripted_app& a, double scale = 1) {
        rt::debug_log log;
        rt::platform::sdl_platform platform(log);
        if (!platform.ok()) {
            skip(platform.error());
            return false;
        }
        rt::platform::window_desc d;
        d.logical_w = 450;
        d.logical_h = 800;
        d.scale = scale;  // at 1 the picture's pixels are the interface's
        d.lockstep = true;
        const int status = platform.run(a, d);
        if (status != 0) {
            skip("no window or GL context");
            return false;
        }
        return true;
    }
    void skip(const std::string& why) {
        std::printf("desktop test skipped: %s\n", why.c_str());
        GTEST_SKIP() << why;
    }
};

struct image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    bool load(const std::string& path) {
        int n = 0;
        std::uint8_t* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!data) return false;
        px.assign(data, data + static_cast<size_t>(w) * h * 4);
        stbi_image_free(data);
        return true;
    }
    int channel(int x, int y, int c) const { return px[(static_cast<size_t>(y) * w + x) * 4 + c]; }
    int brightness(int x, int y) const {
        return (channel(x, y, 0) + channel(x, y, 1) + channel(x, y, 2)) / 3;
    }
};

TEST_F(desktop_run, screenshot_shows_the_hud_disc_and_score) {
    desktop_options o = options(30);
    o.screenshot = out_.path() + "/shot.png";
    desktop_app app(o);
    scripted_app a(app, nullptr);
    if (!run(a)) return;
    ASSERT_TRUE(app.error().empty()) << app.error();
    EXPECT_EQ(a.final_state.frame, 30);

    image img;
    ASSERT_TRUE(img.load(o.screenshot));
    ASSERT_EQ(img.w, 450);
    ASSERT_EQ(img.h, 800);
    // The disc: 32 pixels round (225, 40), dark grey at 30% over the snow. Its rim, away
    // from the digits, is darker than the snow beside it; a snowflake may cover a point.
    const int snow = img.brightness(225 + 45, 40);
    EXPECT_GT(snow, 220);
    int rim_dark = 0;
    const int rim[][2] = {{225 - 27, 40},      {225 + 27, 40},      {225, 40 - 27},
                          {225, 40 + 27},      {225 - 19, 40 - 19}, {225 + 19, 40 - 19},
                          {225 - 19, 40 + 19}, {225 + 19, 40 + 19}};
    for (const auto& p : rim) rim_dark += img.brightness(p[0], p[1]) < snow - 30;
    EXPECT_GE(rim_dark, 6) << "the disc is not where the score sits";
    // The score in white on the disc: bright pixels in its middle, far brighter than the
    // disc. The font's dark rim darkens the digits' edges, so "bright" is near-white.
    int white = 0;
    for (int y = 26; y < 56; ++y)
        for (int x = 213; x < 238; ++x) white += img.brightness(x, y) > 235;
    EXPECT_GT(white, 15) << "no score drawn on the disc";
    // The wallet's coin left of the coin count.
    EXPECT_LT(img.brightness(30, 38), snow - 30);
}

// The texture memory of an atlas's pages with their mipmaps, from its metrics.
std::size_t atlas_bytes_with_mipmaps(const std::string& dir) {
    rt::gfx::atlas a;
    std::string error;
    EXPECT_TRUE(a.load_file(dir + "/atlas.txt", error)) << error;
    std::size_t bytes = 0;
    for (const rt::gfx::atlas_page& p : a.pages())
        bytes += static_cast<std::size_t>(p.width) * p.height * 4 * 4 / 3;
    return bytes;
}

// The 2x atlas while the window shows a logical pixel on at most 2 physical ones, the 3x
// one past that: from the first frame, or from the frame after the window grew past it,
// whether or not the atlas was read ahead for the window's size, rightly or not. The 2x
// pages keep the desktop's texture memory within 48 MiB, mipmaps included.
TEST_F(desktop_run, the_window_draws_from_the_atlas_its_size_needs) {
    struct row {
        const char* window;
        double scale;
        int grow;       // from frame 10 on
        int preload_h;  // the window's height the atlas was read ahead for; 0: none
        bool fine;
    };
    const row rows[] = {{"450 x 800", 1, 1, 0, false},
                        {"450 x 800, read ahead for it", 1, 1, 800, false},
                        {"900 x 1600", 2, 1, 0, false},
                        {"1125 x 2000", 2.5, 1, 0, true},
                        {"1125 x 2000, read ahead for it", 2.5, 1, 2000, true},
                        {"1125 x 2000, read ahead for 450 x 800", 2.5, 1, 800, true},
                        {"450 x 800, read ahead, then 1350 x 2400", 1, 3, 800, true}};
    const std::string fine = std::string(SNOW_BUILD_ASSETS_DIR) + "/gfx";
    const std::string light = std::string(SNOW_BUILD_ASSETS_DIR) + "/gfx-2x";
    const std::size_t light_bytes = atlas_bytes_with_mipmaps(light);
    EXPECT_LE(light_bytes, 48u << 20);
    EXPECT_LT(light_bytes, atlas_bytes_with_mipmaps(fine));
    for (const row& r : rows) {
        desktop_app app(options(20));
        if (r.preload_h) app.preload_atlas(r.preload_h * 450 / 800, r.preload_h);
        scripted_app a(app, nullptr);
        a.grow_from = 10;
        a.grow = r.grow;
        if (!run(a, r.scale)) return;
        ASSERT_TRUE(app.error().empty()) << app.error();
        EXPECT_EQ(a.final_state.frame, 20) << r.window;
        EXPECT_EQ(a.atlas_bytes, atlas_bytes_with_mipmaps(r.fine ? fine : light)) << r.window;
    }
}

// Playing as a phone, the simulated ad network's banner lies across the bottom of the
// menu as a plain bar; on the desktop's own platform there is none.
TEST_F(desktop_run, a_phone_shows_the_banners_space_at_the_bottom) {
    struct row {
        rt::os_type os;
        bool bar;
    };
    for (const row r : {row{rt::os_type::android, true}, row{rt::os_type::other, false}}) {
        desktop_options o = options(10);
        o.first_room = "rm_menu";
        o.config.os = r.os;
        o.screenshot = out_.path() + "/banner.png";
        desktop_app app(o);
        scripted_app a(app, nullptr);
        if (!run(a)) return;
        image img;
        ASSERT_TRUE(img.load(o.screenshot));
        // The bar is 50/411 of the width high: 54 pixels of 800 on a 450-wide picture.
        int bar = 0;
        for (int x = 10; x < 440; x += 20) {
            bar += img.channel(x, 790, 0) == 72 && img.channel(x, 790, 2) == 80;
            EXPECT_GT(img.brightness(x, 740), 150) << "above the bar, at " << x;
        }
        EXPECT_EQ(bar > 18, r.bar) << rt::os_name(r.os) << ": " << bar << " of 22 points";
    }
}

// Started as scripts/play starts it, with no room named, the game passes through its
// first room and opens on the title and the main menu, drawn in the window.
TEST_F(desktop_run, with_no_room_named_the_game_opens_on_the_title_and_the_menu) {
    desktop_options o = options(130);  // every entrance of the menu has ended
    o.first_room.clear();
    o.screenshot = out_.path() + "/menu.png";
    desktop_app app(o);
    scripted_app a(app, nullptr);
    if (!run(a)) return;
    ASSERT_TRUE(app.error().empty()) << app.error();
    EXPECT_EQ(a.final_state.room, "rm_menu");
    EXPECT_EQ(a.final_state.titles, 1);
    EXPECT_EQ(a.final_state.world_y, "0") << "no run was started";
    image img;
    ASSERT_TRUE(img.load(o.screenshot));
    // Play, the green square 150 wide in the middle of the 450-wide view, at y 415.
    for (const auto& [x, y] : {std::pair{165, 380}, {285, 450}}) {
        EXPECT_GT(img.channel(x, y, 1), img.channel(x, y, 0) + 40) << x << "," << y;
        EXPECT_GT(img.channel(x, y, 1), img.channel(x, y, 2) + 40) << x << "," << y;
    }
}

TEST_F(desktop_run, picture_and_window_take_the_size_the_game_gives_the_view) {
    // A forced ratio makes the menu's view 400 wide on this 450-wide window: the game's
    // sizing, one frame after the room starts, reaches the render surface and the window.
    desktop_options o = options(10);
    o.first_room = "rm_menu";
    o.screenshot = out_.path() + "/shot.png";
    desktop_app app(o);
    scripted_app a(app, [&](long frame, rt::platform::host&) {
        if (frame == 0) app.running_game()->globals().force_ratio = 0.5;
    });
    if (!run(a)) return;
    ASSERT_TRUE(app.error().empty()) << app.error();
    EXPECT_EQ(app.logical_w(), 400);
    EXPECT_EQ(app.shape().target_w, 400);
    image img;
    ASSERT_TRUE(img.load(o.screenshot));
    EXPECT_EQ(img.w, 400);
    EXPECT_EQ(img.h, 800);
}

TEST_F(desktop_run, recorded_session_replays_exactly_in_sim) {
    desktop_options o = options(300);
    o.record = out_.path() + "/session.sim";
    desktop_app app(o);
    // Taps, a long hold and the space bar, all through SDL's own event queue.
    using ev = rt::input_event::kind;
    scripted_app a(app, [](long frame, rt::platform::host& h) {
        switch (frame) {
            case 20:
                h.synthesize({ev::touch_down, 0, 120.5, 500.25});
                break;
            case 24:
                h.synthesize({ev::touch_up, 0});
                break;
            case 60:
                h.synthesize({ev::touch_down, 0, 300, 650});
                break;
            case 70:
                h.synthesize({ev::touch_move, 0, 310, 640});
                break;
            case 110:
                h.synthesize({ev::touch_up, 0});
                break;
            case 140:
                h.synthesize({ev::key_down, static_cast<int>(rt::key::space)});
                break;
            case 143:
                h.synthesize({ev::key_up, static_cast<int>(rt::key::space)});
                break;
            case 200:
                h.synthesize({ev::touch_down, 0, 80, 400});
                break;
            case 203:
                h.synthesize({ev::touch_up, 0});
                break;
            default:
                break;
        }
    });
    if (!run(a)) return;
    ASSERT_TRUE(app.error().empty()) << app.error();
    ASSERT_EQ(a.final_state.frame, 300);
    ASSERT_FALSE(a.final_state.world_y.empty());

    const std::string json = replay_dump(o.record, "dump.json");
    ASSERT_FALSE(json.empty());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"frame\": (\\d+)")));
    EXPECT_EQ(m[1], "300");
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"game_over\": (true|false)")));
    EXPECT_EQ(m[1], a.final_state.game_over);
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"world_y\": ([-0-9.e+]+)")));
    EXPECT_EQ(m[1], a.final_state.world_y);
    // The session moved the rider at all, or the comparison proves little.
    EXPECT_NE(a.final_state.world_y, "0");
}

// The window losing its focus in the middle of a run pauses it through the overlay, and
// it stays paused when the focus comes back; the loss is recorded like any input, so the
// replay pauses at the same frame.
TEST_F(desktop_run, a_lost_focus_pauses_the_run_and_the_replay_pauses_where_it_did) {
    desktop_options o = options(150);
    o.record = out_.path() + "/focus.sim";
    desktop_app app(o);
    using ev = rt::input_event::kind;
    scripted_app a(app, [](long frame, rt::platform::host& h) {
        if (frame == 40) h.synthesize({ev::focus_lost});
        if (frame == 80) h.synthesize({ev::focus_gained});
    });
    if (!run(a)) return;
    ASSERT_TRUE(app.error().empty()) << app.error();
    EXPECT_EQ(a.final_state.pause, "true");
    EXPECT_EQ(a.final_state.game_over, "false");
    ASSERT_NE(a.final_state.world_y, "0");

    std::ifstream recorded(o.record);
    std::stringstream text;
    text << recorded.rdbuf();
    EXPECT_NE(text.str().find("\nfocus lost\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nfocus gained\n"), std::string::npos) << text.str();

    const std::string json = replay_dump(o.record, "focus.json");
    ASSERT_FALSE(json.empty());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"pause\": (true|false)")));
    EXPECT_EQ(m[1], "true");
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"world_y\": ([-0-9.e+]+)")));
    EXPECT_EQ(m[1], a.final_state.world_y);
}

// A session can start far down the slope: settings made once the first room is entered
// are recorded as the sim's set lines, so the replay starts from the same place.
TEST_F(desktop_run, settings_start_the_run_where_they_say_and_replay) {
    desktop_options o = options(60);
    o.record = out_.path() + "/far.sim";
    o.settings = {"objControl.world_y=30000", "global.score=7"};
    desktop_app app(o);
    scripted_app a(app, nullptr);
    if (!run(a)) return;
    ASSERT_TRUE(app.error().empty()) << app.error();
    const std::string recording = read_text(o.record);
    EXPECT_NE(
        recording.find("\ngoto rm_mountain\nset objControl.world_y 30000\nset global.score 7\n"),
        std::string::npos)
        << recording;
    ASSERT_GT(std::stod(a.final_state.world_y), 30000);

    const std::string json = replay_dump(o.record, "far.json");
    ASSERT_FALSE(json.empty());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"world_y\": ([-0-9.e+]+)")));
    EXPECT_EQ(m[1], a.final_state.world_y);
}

}  // namespace
