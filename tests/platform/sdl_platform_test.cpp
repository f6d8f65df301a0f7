// The SDL backend for real, under the offscreen video driver: a scripted app runs in
// lockstep, synthesizes input and pushes raw SDL events from inside its frames, and
// records what comes back through event() and after which frame. Skipped, saying so, only
// when SDL can make no window with a GL context here.
#include "runtime/platform/sdl/sdl_platform.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "runtime/platform/window_fit.hpp"
#include "tests/support/gl_driver_leaks.hpp"

namespace {

using namespace rt::platform;
using kind = rt::input_event::kind;

struct arrival {
    int after_frame;  // frames run before the event came
    rt::input_event e;
};

class scripted_app final : public app {
  public:
    // Runs inside the given frame (counted from 1), with the context current.
    std::map<int, std::function<void(host&)>> script;
    int quit_at = 1;
    bool init_result = true;
    // A picture wider than the window's shape, so it is letterboxed, and an interface
    // layer of another size than the picture.
    picture_shape picture{600, 800, 300, 400};

    int inits = 0, frames = 0, presents = 0, cleanups = 0;
    int present_w = 0, present_h = 0;
    bool gl_loaded = false;
    std::vector<arrival> arrivals;

    bool init(host& h, gl_proc_loader loader) override {
        ++inits;
        host_ = &h;
        gl_loaded = loader("glClear") != nullptr;
        return init_result;
    }
    void event(const rt::input_event& e) override { arrivals.push_back({frames, e}); }
    void frame() override {
        ++frames;
        if (const auto it = script.find(frames); it != script.end()) it->second(*host_);
        if (frames == quit_at) host_->request_quit();
    }
    void present(int w, int h) override {
        ++presents;
        present_w = w;
        present_h = h;
    }
    void cleanup() override { ++cleanups; }
    picture_shape shape() const override { return picture; }

  private:
    host* host_ = nullptr;
};

struct expected {
    int after_frame;
    kind type;
    int index;
    double x = 0, y = 0;
};

// Mouse positions are whole window points: half a point is about 0.4 interface units in
// this window. Finger positions keep their fraction.
constexpr double mouse_tolerance = 0.5, finger_tolerance = 0.01;

void expect_arrivals(const std::vector<arrival>& got, const std::vector<expected>& want) {
    ASSERT_EQ(got.size(), want.size()) << "events that arrived";
    for (size_t i = 0; i < want.size(); ++i) {
        const arrival& a = got[i];
        const expected& w = want[i];
        EXPECT_EQ(a.after_frame, w.after_frame) << "event " << i;
        EXPECT_EQ(a.e.type, w.type) << "event " << i;
        EXPECT_EQ(a.e.index, w.index) << "event " << i;
        if (w.type == kind::key_down || w.type == kind::key_up) continue;
        const double tolerance = w.index == 0 ? mouse_tolerance : finger_tolerance;
        EXPECT_NEAR(a.e.x, w.x, tolerance) << "event " << i;
        EXPECT_NEAR(a.e.y, w.y, tolerance) << "event " << i;
    }
}

rt::input_event touch(kind k, int index, double x, double y) {
    return {k, index, x, y};
}
rt::input_event key(kind k, rt::key which) {
    return {k, static_cast<int>(which)};
}

// --- Raw SDL events, as the devices would send them ---

SDL_Window* our_window() {
    return SDL_GL_GetCurrentWindow();
}

void push_mouse_button(Uint32 type, Uint32 which, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.button.type = type;
    e.button.windowID = SDL_GetWindowID(our_window());
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void push_mouse_motion(Uint32 which, Uint32 state, int x, int y) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(our_window());
    e.motion.which = which;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void push_finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    e.tfinger.windowID = SDL_GetWindowID(our_window());
    SDL_PushEvent(&e);
}

void push_key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key.type = type;
    e.key.windowID = SDL_GetWindowID(our_window());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void push_window_event(Uint8 what) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(our_window());
    e.window.event = what;
    SDL_PushEvent(&e);
}

// Where a point of the window lies in the interface layer, from the window's own sizes.
void window_point_to_gui(const picture_shape& s, double px, double py, double& gx, double& gy) {
    window_metrics m;
    SDL_GetWindowSize(our_window(), &m.win_w, &m.win_h);
    SDL_GL_GetDrawableSize(our_window(), &m.dw, &m.dh);
    window_to_gui(m, s, px, py, gx, gy);
}

class sdl_backend : public ::testing::Test {
  protected:
    test_support::driver_allocations_ignored ignore_driver_;
    rt::debug_log log;
    std::unique_ptr<sdl_platform> platform;

    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform = std::make_unique<sdl_platform>(log);
        if (!platform->ok()) skip(platform->error());
    }
    void TearDown() override { platform.reset(); }

    static window_desc lockstep() {
        window_desc d;
        d.title = "platform_tests";
        d.lockstep = true;
        return d;
    }
    void skip(const std::string& why) {
        std::printf("SDL backend test skipped: no window with a GL context (%s)\n", why.c_str());
        GTEST_SKIP() << "no window with a GL context: " << why;
    }
};

TEST_F(sdl_backend, synthesized_input_comes_back_in_interface_coordinates_before_the_next_frame) {
    scripted_app a;
    a.script[1] = [](host& h) {
        h.synthesize(touch(kind::touch_down, 0, 100, 200));
        h.synthesize(key(kind::key_down, rt::key::space));
    };
    a.script[2] = [](host& h) {
        h.synthesize(touch(kind::touch_move, 0, 150, 260.5));
        h.synthesize(key(kind::key_up, rt::key::space));
    };
    // A second point while the mouse holds point 0: it comes as a finger and takes 1.
    a.script[3] = [](host& h) { h.synthesize(touch(kind::touch_down, 1, 250.25, 350.75)); };
    a.script[4] = [](host& h) {
        h.synthesize(touch(kind::touch_up, 1, 250.25, 350.75));
        h.synthesize(touch(kind::touch_up, 0, 150, 260.5));
        h.synthesize(key(kind::key_down, rt::key::enter));
        h.synthesize(key(kind::key_up, rt::key::enter));
        h.synthesize(key(kind::key_down, rt::key::p));
        h.synthesize(key(kind::key_up, rt::key::p));
        // Nothing is held any more, so the lost focus releases nothing.
        h.synthesize({kind::focus_lost});
        h.synthesize({kind::focus_gained});
    };
    a.quit_at = 6;
    const int result = platform->run(a, lockstep());
    if (a.inits == 0) return skip(platform->error());
    std::printf("GL context: %s\n", platform->context_description().c_str());

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(a.gl_loaded) << "the loader finds GL entry points";
    EXPECT_FALSE(platform->context_description().empty());
    EXPECT_EQ(a.frames, 6) << "one step per picture until the quit";
    EXPECT_EQ(a.presents, 6);
    EXPECT_EQ(a.cleanups, 1);
    // The window's size came from the monitor's usable area (no HiDPI offscreen).
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    const int_size want = window_for(450, 800, usable.w, usable.h);
    EXPECT_EQ(a.present_w, want.w);
    EXPECT_EQ(a.present_h, want.h);

    expect_arrivals(a.arrivals, {
                                    {1, kind::touch_down, 0, 100, 200},
                                    {1, kind::key_down, static_cast<int>(rt::key::space)},
                                    {2, kind::touch_move, 0, 150, 260.5},
                                    {2, kind::key_up, static_cast<int>(rt::key::space)},
                                    {3, kind::touch_down, 1, 250.25, 350.75},
                                    {4, kind::touch_up, 1, 250.25, 350.75},
                                    {4, kind::touch_up, 0, 150, 260.5},
                                    {4, kind::key_down, static_cast<int>(rt::key::enter)},
                                    {4, kind::key_up, static_cast<int>(rt::key::enter)},
                                    {4, kind::key_down, static_cast<int>(rt::key::p)},
                                    {4, kind::key_up, static_cast<int>(rt::key::p)},
                                    {4, kind::focus_lost, 0},
                                    {4, kind::focus_gained, 0},
                                });
}

TEST_F(sdl_backend, raw_events_translate_and_focus_loss_releases_what_is_held) {
    scripted_app a;
    double second_x = 0, second_y = 0;
    bool fullscreen_after_f11 = false, fullscreen_after_alt_enter = true;
    a.script[1] = [&](host&) {
        // SDL's mouse made from a touch, and a motion with no button held: nothing.
        push_mouse_button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 100);
        push_mouse_motion(SDL_TOUCH_MOUSEID, SDL_BUTTON_LMASK, 120, 120);
        push_mouse_motion(0, 0, 130, 130);
        // Touches made from the mouse: nothing either.
        push_finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f);
        // Real fingers take points 0 and 1 in the order they land.
        push_finger(SDL_FINGERDOWN, 7, 3, 0.5f, 0.5f);
        push_finger(SDL_FINGERDOWN, 7, 9, 0.25f, 0.75f);
        int w = 0, h = 0;
        SDL_GetWindowSize(our_window(), &w, &h);
        window_point_to_gui(a.picture, 0.25 * w, 0.75 * h, second_x, second_y);
    };
    a.script[2] = [](host& h) {
        h.synthesize(key(kind::key_down, rt::key::left));
        push_key(SDL_KEYDOWN, SDLK_UP, 0, 1);  // a repeat: ignored
        push_key(SDL_KEYDOWN, SDLK_F11);       // toggles fullscreen, not passed on
    };
    a.script[3] = [&](host& h) {
        fullscreen_after_f11 = h.fullscreen();
        push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    };
    a.script[4] = [](host& h) {
        push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
        // Their releases come after the focus came back: already released, so nothing.
        push_finger(SDL_FINGERUP, 7, 3, 0.5f, 0.5f);
        push_finger(SDL_FINGERUP, 7, 9, 0.25f, 0.75f);
        h.synthesize(key(kind::key_up, rt::key::left));
        push_key(SDL_KEYDOWN, SDLK_BACKSPACE);
        push_key(SDL_KEYDOWN, SDLK_KP_ENTER);
        push_key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);  // back to a window
        push_key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    };
    a.script[5] = [&](host& h) { fullscreen_after_alt_enter = h.fullscreen(); };
    a.quit_at = 5;
    const int result = platform->run(a, lockstep());
    if (a.inits == 0) return skip(platform->error());

    EXPECT_EQ(result, 0);
    EXPECT_EQ(a.frames, 5);
    EXPECT_EQ(a.cleanups, 1);
    EXPECT_TRUE(fullscreen_after_f11);
    EXPECT_FALSE(fullscreen_after_alt_enter);
    // The window's centre is the interface layer's centre, bars or not.
    expect_arrivals(a.arrivals, {
                                    {1, kind::touch_down, 0, 150, 200},
                                    {1, kind::touch_down, 1, second_x, second_y},
                                    {2, kind::key_down, static_cast<int>(rt::key::left)},
                                    {3, kind::touch_up, 0, 150, 200},
                                    {3, kind::touch_up, 1, second_x, second_y},
                                    {3, kind::key_up, static_cast<int>(rt::key::left)},
                                    // The game hears of the loss after the releases.
                                    {3, kind::focus_lost, 0},
                                    {4, kind::focus_gained, 0},
                                    {4, kind::key_down, static_cast<int>(rt::key::del)},
                                    {4, kind::key_down, static_cast<int>(rt::key::enter)},
                                });
}

TEST_F(sdl_backend, any_mouse_button_touches_and_buttons_held_together_are_one_touch) {
    scripted_app a;
    int x = 0, y = 0;
    const auto press = [&](Uint32 type, Uint8 button) { push_mouse_button(type, 0, x, y, button); };
    a.script[1] = [&](host&) {
        int w = 0, h = 0;
        SDL_GetWindowSize(our_window(), &w, &h);
        x = w / 2;
        y = h / 2;
        press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    };
    a.script[2] = [&](host&) { press(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT); };
    a.script[3] = [&](host&) {
        press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
        press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);  // a second button: the same touch
        press(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE);  // one still held: no release yet
    };
    a.script[4] = [&](host&) {
        press(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
        press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1);
    };
    a.script[5] = [&](host&) {
        press(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2);  // never pressed: nothing
        press(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1);
    };
    a.quit_at = 6;
    const int result = platform->run(a, lockstep());
    if (a.inits == 0) return skip(platform->error());
    EXPECT_EQ(result, 0);
    // The window's centre is the interface layer's centre.
    expect_arrivals(a.arrivals, {
                                    {1, kind::touch_down, 0, 150, 200},
                                    {2, kind::touch_up, 0, 150, 200},
                                    {3, kind::touch_down, 0, 150, 200},
                                    {4, kind::touch_up, 0, 150, 200},
                                    {4, kind::touch_down, 0, 150, 200},
                                    {5, kind::touch_up, 0, 150, 200},
                                });
}

TEST_F(sdl_backend, a_game_controller_is_opened_when_it_comes_and_its_buttons_are_keys) {
    scripted_app a;
    int device = -1;
    SDL_Joystick* stick = nullptr;  // the test's own handle, to move the virtual buttons
    // SDL's virtual controller: a as button 0, the d-pad as buttons 11..14.
    constexpr int button_a = 0, dpad_left = 13, button_b = 1;
    a.script[1] = [&](host&) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = 6;
        d.nbuttons = 15;
        d.name = "test pad";
        device = SDL_JoystickAttachVirtualEx(&d);
    };
    a.script[2] = [&](host&) {
        stick = SDL_JoystickOpen(device);
        SDL_JoystickSetVirtualButton(stick, button_a, SDL_PRESSED);
        SDL_JoystickSetVirtualButton(stick, dpad_left, SDL_PRESSED);
        SDL_JoystickSetVirtualButton(stick, button_b, SDL_PRESSED);  // not one of ours
    };
    a.script[3] = [&](host&) { SDL_JoystickSetVirtualButton(stick, button_a, SDL_RELEASED); };
    a.script[4] = [&](host&) {
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(device);
    };
    a.quit_at = 5;
    // SDL drops controller input while no window of ours has the keyboard focus, and an
    // offscreen window never gets it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int result = platform->run(a, lockstep());
    if (a.inits == 0) return skip(platform->error());
    if (device < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    EXPECT_EQ(result, 0);
    bool opened = false;
    for (const std::string& line : log.lines()) opened |= line == "sdl: game controller test pad";
    EXPECT_TRUE(opened) << "the controller was opened when it came";
    expect_arrivals(a.arrivals, {
                                    {2, kind::key_down, static_cast<int>(rt::key::space)},
                                    {2, kind::key_down, static_cast<int>(rt::key::left)},
                                    {3, kind::key_up, static_cast<int>(rt::key::space)},
                                    // Unplugged with the d-pad held: SDL lets it go.
                                    {4, kind::key_up, static_cast<int>(rt::key::left)},
                                });
}

TEST_F(sdl_backend, failed_init_ends_the_run_before_any_frame_and_still_cleans_up) {
    scripted_app a;
    a.init_result = false;
    const int result = platform->run(a, lockstep());
    if (a.inits == 0) return skip(platform->error());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(a.frames, 0);
    EXPECT_EQ(a.presents, 0);
    EXPECT_EQ(a.cleanups, 1);
}

}  // namespace
