/*
 * Runs the game in one SDL window: run() opens the window and its GL context, lets the app set
 * itself up, then loops over events, steps and a picture until quit is set, and closes down again.
 * Presses, moves and touches share one path: handle() picks a handler, the slot table ties a mouse
 * or finger to a touch point, touch() converts the position, and deliver() asks held_inputs before
 * the app hears of it. synthesize() joins that path at its very start by pushing SDL events. The
 * state they share sits in impl, where the running pointer says whether there is an app to talk
 * to.
 */
#include "runtime/platform/sdl/sdl_platform.hpp"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/platform/sdl/held_inputs.hpp"
#include "runtime/platform/sdl/step_pacer.hpp"
#include "runtime/platform/sdl/touch_slots.hpp"
#include "runtime/platform/window_fit.hpp"

namespace rt::platform {
namespace {

using kind = input_event::kind;

// The mouse's touches are its own device in the slot table: SDL's id for touches made up
// from the mouse, which are never taken from SDL (see the hints below).
constexpr touch_owner mouse_owner{SDL_MOUSE_TOUCHID, 0};
// The touch device synthesize() lands the extra fingers (points 1..3) from.
constexpr SDL_TouchID synthetic_touch = -2;

// Handed to the app's init, which run() calls with the context current; on some systems the
// addresses hold for that context alone.
void* load_gl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// --- The clock and the seed ---

date_time local_time(std::time_t now) {
    std::tm t{};
#ifdef _WIN32
    // The two variants take their arguments in opposite order. Both fill the caller's own struct
    // instead of a shared static one.
    localtime_s(&t, &now);
#else
    localtime_r(&now, &t);
#endif
    date_time d;
    // tm counts years from 1900 and months from 0, so a tm_year of 100 and a tm_mon of 1 become
    // 2000 and 2. The weekday is passed on as it is, with 0 for Sunday.
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = std::min(t.tm_sec, 59);  // a leap second reads as its minute's last
    d.weekday = t.tm_wday;
    return d;
}

// The product is formed before the ^ and wraps modulo 2^64, which is well defined for an unsigned
// type. The counter lets two runs started within the same second still differ.
std::uint64_t entropy(std::time_t now) {
    // The seconds spread over the high bits, the counter's fast-changing low bits below.
    return static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15ull ^ SDL_GetPerformanceCounter();
}

// --- Keys ---

std::optional<key> key_for(SDL_Keycode k) {
    // Goes by keycode, which follows the keyboard's layout and not the key's place. Several
    // physical keys may share one game key; a key without a match gives nothing, and on_key drops
    // it.
    switch (k) {
        case SDLK_SPACE:
            return key::space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return key::enter;
        case SDLK_ESCAPE:
            return key::escape;
        case SDLK_DELETE:
        case SDLK_BACKSPACE:
            return key::del;
        case SDLK_LEFT:
            return key::left;
        case SDLK_RIGHT:
            return key::right;
        case SDLK_UP:
            return key::up;
        case SDLK_DOWN:
            return key::down;
        case SDLK_p:
            return key::p;
        default:
            return std::nullopt;
    }
}

// The way back from key_for(), for synthesize(). Where key_for() accepts several keycodes one is
// enough here, as long as it maps back to the same key. A game key added there needs a case here
// too, or its synthesized press arrives as SDLK_UNKNOWN and is dropped.
SDL_Keycode keycode_for(key k) {
    switch (k) {
        case key::space:
            return SDLK_SPACE;
        case key::enter:
            return SDLK_RETURN;
        case key::escape:
            return SDLK_ESCAPE;
        case key::del:
            return SDLK_DELETE;
        case key::left:
            return SDLK_LEFT;
        case key::right:
            return SDLK_RIGHT;
        case key::up:
            return SDLK_UP;
        case key::down:
            return SDLK_DOWN;
        case key::p:
            return SDLK_p;
        default:
            return SDLK_UNKNOWN;
    }
}

// Gives the same game keys as the keyboard does, so held_inputs can see that both hold the same
// one. handle() ignores a button that gives nothing.
std::optional<key> key_for_button(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return key::space;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return key::left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return key::right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return key::up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return key::down;
        default:
            return std::nullopt;
    }
}

// on_key() asks this before key_for(), since Return is also the game's enter key and Alt+Enter
// must not reach the game as that. KMOD_ALT covers the left and the right Alt.
bool is_fullscreen_toggle(const SDL_Keysym& k) {
    const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
    return k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT) != 0);
}

// --- The display ---

bool same_name(std::string_view a, std::string_view b) {
    // The loop below indexes b by a's length, so the lengths must match first.
    if (a.size() != b.size()) return false;
    // tolower() is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A null driver, which SDL reports while its video is not running, counts as not being one of
// these.
bool shows_nothing(const char* driver) {
    return driver && (same_name(driver, "offscreen") || same_name(driver, "dummy"));
}

// requested: SDL_VIDEODRIVER's value, a name or a comma-separated list of names.
bool asked_for(const char* driver, const char* requested) {
    if (!driver || !requested) return false;
    std::string_view rest = requested;
    // With "x11,offscreen" the first round compares "x11" and cuts four characters; the second
    // finds no comma, compares "offscreen" and ends. Spaces are not trimmed, so a name with one
    // beside it does not match.
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        if (same_name(rest.substr(0, comma), driver)) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

// --- The GL context ---

// ES 2 first: the renderer's own feature set. Where the driver has no ES, a desktop
// context the same shaders run on (GLSL 1.20).
struct gl_choice {
    // The first three go to SDL as context attributes; the name serves the messages about failed
    // choices.
    int profile, major, minor;
    const char* name;
};
// In order of preference: open_window() goes down the list and stops at the first that gives a
// context.
constexpr gl_choice gl_choices[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 2, 0, "OpenGL ES 2.0"},
    {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1, "OpenGL 2.1"},
};

std::string describe_context() {
    using get_string = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up at run time like the app's own GL functions. The context must already be current,
    // which open_window() sees to before calling this.
    const auto gl_get_string = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
    if (!gl_get_string) return "unknown GL context";
    const auto text = [&](GLenum what) {
        // glGetString returns null on an error, and a std::string must not be built from null.
        const GLubyte* s = gl_get_string(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

}  // namespace

// Lives as long as the platform, but window, context and running are set just for the span of a
// run(). Opened controllers and the last error outlast it.
struct sdl_platform::impl {
    explicit impl(debug_log& l) : log(l) {}

    debug_log& log;
    // Set as the constructor's last act, so each early return there leaves it false. The
    // destructor relies on it to know whether SDL's video is still to be shut down.
    bool ok = false;
    std::string error;
    date_time start;
    std::uint64_t start_entropy = 0;
    std::string context_description;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Not owned. Set from before the app's init until after its cleanup, null otherwise.
    app* running = nullptr;
    // run() clears it before the app's init: a request made during init ends the loop before its
    // first step, while one made before run() is forgotten.
    bool quit = false;
    // Shared by the mouse and the fingers, so that two of them cannot hold the same touch point.
    touch_slots slots;
    std::uint32_t mouse_buttons = 0;  // held, bit n - 1 for SDL's button n
    held_inputs held;
    // Owned: each is closed when it is unplugged or, failing that, by the destructor.
    std::vector<SDL_GameController*> controllers;

    // The desktop vibrates through a connected controller's rumble; it has no motion
    // preference to tell.
    struct controller_rumble final : device_feel {
        // A reference to the impl's own list, so controllers plugged in later count without
        // further ado.
        const std::vector<SDL_GameController*>& controllers;
        explicit controller_rumble(const std::vector<SDL_GameController*>& c) : controllers(c) {}
        bool can_vibrate() const override {
            return std::any_of(controllers.begin(), controllers.end(), [](SDL_GameController* c) {
                return SDL_GameControllerHasRumble(c);
            });
        }
        void vibrate(int milliseconds, double strength) override {
            // Both motors get the same level: a strength of 0.5 gives 32767 of 65535, and anything
            // above 1 gives the full 65535. A new pulse replaces one still running on that
            // controller.
            const auto level = static_cast<Uint16>(std::clamp(strength, 0.0, 1.0) * 0xFFFF);
            for (SDL_GameController* c : controllers)
                if (SDL_GameControllerHasRumble(c))
                    SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(milliseconds));
        }
    };
    controller_rumble rumble{controllers};

    void write(const std::string& line) { log.write("sdl: " + line); }
    double scale = 0;  // the window's scale as asked for at opening

    bool open_window(const window_desc& d);
    int_size window_size(const window_desc& d) const;  // as it opens, not fullscreen
    void close_window();
    void loop(app& a, bool lockstep, bool vsync);
    void rest(const step_pacer& pacer, Uint64 since) const;

    window_metrics metrics() const;
    void deliver(const input_event& e);
    void touch(kind k, int point, double px, double py);
    void handle(const SDL_Event& e);
    void on_button(const SDL_MouseButtonEvent& b);
    void on_motion(const SDL_MouseMotionEvent& m);
    void on_finger(const SDL_TouchFingerEvent& f);
    void on_key(const SDL_KeyboardEvent& k);
    void on_window(const SDL_WindowEvent& w);
    void on_controller_added(int device_index);
    void on_controller_removed(SDL_JoystickID id);
    void toggle_fullscreen();
};

// --- Starting and stopping ---

sdl_platform::sdl_platform(debug_log& log) : impl_(std::make_unique<impl>(log)) {
    impl& m = *impl_;
    // Read before anything can fail, so start_time() and start_entropy() hold real values even
    // when ok() is false.
    const std::time_t now = std::time(nullptr);
    m.start = local_time(now);
    m.start_entropy = entropy(now);
    // The game sees touches once: as touches, never also as the mouse SDL would make of
    // them (nor the other way round).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m.error = std::string("cannot start SDL's video: ") + SDL_GetError();
        m.write(m.error);
        return;
    }
    // With no display SDL falls back to a driver that shows nothing, and the game would
    // run unseen for ever. Only a run that asked for it (tests, screenshots) gets one.
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL_GetHint also looks at the environment variable of the hint's name. With neither set it
    // returns null, and asked_for() answers no.
    if (shows_nothing(driver) && !asked_for(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        // Undone here because the destructor leaves SDL alone when ok is false.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        m.error =
            "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or "
            "unreachable); SDL_VIDEODRIVER=offscreen runs the game without one, unseen";
        m.write(m.error);
        return;
    }
    // Controllers are a nicety: the game runs without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        m.write(std::string("no game controllers: ") + SDL_GetError());
    m.ok = true;
}

sdl_platform::~sdl_platform() {
    impl& m = *impl_;
    // The context, the window and the controllers go first, while the subsystems they belong to
    // are still up.
    m.close_window();
    for (SDL_GameController* c : m.controllers) SDL_GameControllerClose(c);
    m.controllers.clear();
    if (!m.ok) return;
    // Asked for separately, as the controllers may have failed to start while ok is true.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The sound output may still hold the audio subsystem; SDL itself goes with the last.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool sdl_platform::ok() const {
    return impl_->ok;
}
const std::string& sdl_platform::error() const {
    return impl_->error;
}
const date_time& sdl_platform::start_time() const {
    return impl_->start;
}
std::uint64_t sdl_platform::start_entropy() const {
    return impl_->start_entropy;
}
const std::string& sdl_platform::context_description() const {
    return impl_->context_description;
}

bool sdl_platform::monitor_size(int& w, int& h) const {
    SDL_DisplayMode mode{};
    if (!impl_->ok || SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
        return false;
    // Written on success alone; a caller's values survive a false return.
    w = mode.w;
    h = mode.h;
    return true;
}

std::string sdl_platform::user_data_folder(const char* application) {
    // An empty organisation leaves out its level of folders.
    char* path = SDL_GetPrefPath("", application);
    if (!path) return {};
    // SDL allocated the path and leaves freeing it to the caller, so it is copied first.
    // executable_folder() does the same.
    std::string out(path);
    SDL_free(path);
    return out;
}

std::string sdl_platform::executable_folder() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::string out(path);
    SDL_free(path);
    return out;
}

// --- The window ---

int_size sdl_platform::impl::window_size(const window_desc& d) const {
    // The usable bounds leave out what the desktop keeps for itself, such as a taskbar. When they
    // cannot be read, window_for() gets 0 x 0.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    // A display that shows nothing has no edges to keep a given scale within: screenshots
    // get exactly the size asked for.
    if (d.scale > 0 && shows_nothing(SDL_GetCurrentVideoDriver())) usable = {};
    return window_for(d.logical_w, d.logical_h, usable.w, usable.h, d.scale);
}

int_size sdl_platform::window_size(const window_desc& d) const {
    if (!impl_->ok) return {};
    SDL_Rect whole{};
    // If the display's bounds cannot be read, the answer falls through to the size of an ordinary
    // window.
    if (d.fullscreen && SDL_GetDisplayBounds(0, &whole) == 0) return {whole.w, whole.h};
    return impl_->window_size(d);
}

bool sdl_platform::impl::open_window(const window_desc& d) {
    // Kept because set_picture_size() has to size the window by the same scale later in the run.
    scale = d.scale;
    const int_size size = window_size(d);
    // Hidden until its context exists, so a failed first choice does not flash a window.
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    // This kind of fullscreen covers the desktop without changing the monitor's video mode.
    if (d.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string failures;
    for (const gl_choice& c : gl_choices) {
        // SDL picks the GL library (EGL or GLX) when the window is made, from these.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, c.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, c.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, c.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow(d.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.w, size.h, flags);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) break;
        // The error is read before the window is destroyed, as that call could replace it. Two
        // failures read "OpenGL ES 2.0: reason; OpenGL 2.1: reason".
        failures += std::string(failures.empty() ? "" : "; ") + c.name + ": " + SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    // Past the loop the window and the context are either both there or both null, so testing one
    // is enough and nothing is left to close.
    if (!context) {
        error = "no window with a GL context (" + failures + ")";
        write(error);
        return false;
    }
    if (!failures.empty()) write("fell back past " + failures);
    SDL_GL_MakeCurrent(window, context);
    context_description = describe_context();
    write("GL context " + context_description);
    SDL_ShowWindow(window);
    return true;
}

void sdl_platform::impl::close_window() {
    // The context goes before the window it was made for. Nulling both lets the destructor call
    // this again after run() has, and tells the host methods that the window is gone.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

void sdl_platform::impl::toggle_fullscreen() {
    if (!window) return;
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so this test finds it. The
    // state is read from the window each time, with no copy of it that could fall out of step.
    const bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        write(std::string("cannot change to or from fullscreen: ") + SDL_GetError());
}

void sdl_platform::set_fullscreen(bool on) {
    // toggle_fullscreen() can only flip the state, so it is called just when the wish differs from
    // it.
    if (fullscreen() != on) impl_->toggle_fullscreen();
}

void sdl_platform::set_picture_size(int logical_w, int logical_h) {
    SDL_Window* w = impl_->window;
    if (!w || fullscreen() || logical_w <= 0 || logical_h <= 0) return;
    SDL_Rect usable{};
    // Goes by the display the window is on now, whereas the opening size goes by the first
    // display.
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(w), &usable) != 0) usable = {};
    // The same exception as in impl::window_size(); the two must stay alike, or a resized picture
    // would follow other rules than the first one.
    if (impl_->scale > 0 && shows_nothing(SDL_GetCurrentVideoDriver())) usable = {};
    const int_size size = window_for(logical_w, logical_h, usable.w, usable.h, impl_->scale);
    SDL_SetWindowSize(w, size.w, size.h);
}

void sdl_platform::centre_window() {
    SDL_Window* w = impl_->window;
    if (!w || fullscreen()) return;
    const int display = SDL_GetWindowDisplayIndex(w);
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

bool sdl_platform::drawable_size(int& w, int& h) const {
    if (!impl_->window) return false;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    // With a window, w and h are overwritten even when the result is false; without one they are
    // left alone.
    return w > 0 && h > 0;
}

bool sdl_platform::fullscreen() const {
    SDL_Window* w = impl_->window;
    return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
}

// --- The loop ---

int sdl_platform::run(app& a, const window_desc& d) {
    impl& m = *impl_;
    // On failure here the app has seen neither init nor cleanup.
    if (!m.ok || !m.open_window(d)) return 1;
    // Lockstep runs as fast as it can; otherwise the display's refresh paces the pictures
    // (a failure just means the loop paces itself).
    const bool vsync = !d.lockstep && SDL_GL_SetSwapInterval(1) == 0;
    if (d.lockstep) SDL_GL_SetSwapInterval(0);
    // Set before init so that synthesize(), which needs a running app, already works there; the
    // events wait for the loop's first poll.
    m.running = &a;
    m.quit = false;
    // The platform can run more than once. A button or finger held when the last run ended must
    // not count as held in this one.
    m.slots.clear();
    m.mouse_buttons = 0;
    m.held = held_inputs{};
    int result = 0;
    if (a.init(*this, load_gl)) {
        m.loop(a, d.lockstep, vsync);
    } else {
        m.write("the program did not start");
        result = 1;
    }
    // cleanup() also follows a failed init, so an app must cope with being only partly set up. The
    // context is made current again in case the app left another in its place, and it must outlive
    // cleanup().
    SDL_GL_MakeCurrent(m.window, m.context);
    a.cleanup();
    m.running = nullptr;
    m.close_window();
    return result;
}

device_feel& sdl_platform::device() {
    return impl_->rumble;
}

void sdl_platform::request_quit() {
    // The loop looks at this at the top of a round, so the round under way still finishes its
    // steps and its picture.
    impl_->quit = true;
}

void sdl_platform::impl::loop(app& a, bool lockstep, bool vsync) {
    step_pacer pacer(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        const Uint64 now = SDL_GetPerformanceCounter();
        // The pacer turns elapsed counter ticks into whole steps. On a 144 Hz display with 60
        // steps a second, many rounds have none and show the same state again.
        const int steps = lockstep ? 1 : pacer.advance(now - last);
        // Taken from before the steps and the drawing, so the time these cost counts towards the
        // next round's steps.
        last = now;
        for (int i = 0; i < steps; ++i) a.frame();
        int dw = 0, dh = 0;
        // Asked for in each round, since the window may have been resized or moved to a screen of
        // another density.
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        a.present(dw, dh);
        SDL_GL_SwapWindow(window);
        // Without vsync (or while nothing is shown) the swap returns at once: wait for the
        // next step instead of drawing the same picture over and over.
        const bool unseen =
            (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
        if (!lockstep && !quit && (!vsync || unseen)) rest(pacer, last);
    }
}

void sdl_platform::impl::rest(const step_pacer& pacer, Uint64 since) const {
    const Uint64 spent = SDL_GetPerformanceCounter() - since;
    const Uint64 due = pacer.ticks_to_next();
    // Both numbers are unsigned: without this return, a wait already over would make the
    // subtraction wrap to a huge one.
    if (spent >= due) return;
    // Rounded down so as not to ask for more than is left. With 10,000,000 ticks a second, 166,667
    // due and 50,000 spent, 116,667 remain and give 11 ms. Below one millisecond the loop simply
    // goes round again.
    const Uint64 ms = (due - spent) * 1000 / SDL_GetPerformanceFrequency();
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

// --- Input ---

window_metrics sdl_platform::impl::metrics() const {
    window_metrics m;
    // Window size in points, drawable size in pixels: a 450 x 800 window on a screen of double
    // density has 900 x 1600.
    SDL_GetWindowSize(window, &m.win_w, &m.win_h);
    SDL_GL_GetDrawableSize(window, &m.dw, &m.dh);
    return m;
}

void sdl_platform::impl::deliver(const input_event& e) {
    // pass() records the event as well as judging it, so it must be called once for each, and not
    // at all when no app is there to receive it.
    if (running && held.pass(e)) running->event(e);
}

void sdl_platform::impl::touch(kind k, int point, double px, double py) {
    if (!running) return;
    input_event e{k, point};
    // Takes window points from mouse and fingers alike; the app's current shape decides where they
    // fall in its picture.
    window_to_gui(metrics(), running->shape(), px, py, e.x, e.y);
    deliver(e);
}

void sdl_platform::impl::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            on_window(e.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            on_button(e.button);
            break;
        case SDL_MOUSEMOTION:
            on_motion(e.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            on_finger(e.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            on_key(e.key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            on_controller_added(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            on_controller_removed(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto k = key_for_button(e.cbutton.button))
                deliver({e.type == SDL_CONTROLLERBUTTONDOWN ? kind::key_down : kind::key_up,
                         static_cast<int>(*k)});
            break;
        default:
            break;
    }
}

void sdl_platform::impl::on_button(const SDL_MouseButtonEvent& b) {
    // Button numbers start at 1, and the limit of 32 keeps the shift below within the mask's
    // width.
    if (b.which == SDL_TOUCH_MOUSEID || b.button < 1 || b.button > 32) return;
    // Any button touches, as a finger would; held together they are one touch, from the
    // first pressed to the last let go.
    const std::uint32_t bit = 1u << (b.button - 1);
    // Left down takes the mask from 0 to 1 and touches; right down makes it 5, left up makes it 4,
    // both silently; right up makes it 0 and lifts.
    const std::uint32_t before = mouse_buttons;
    if (b.type == SDL_MOUSEBUTTONDOWN) {
        // When point 0 is refused, the button is not recorded either, so its release later finds
        // an empty mask and sends nothing.
        if (before == 0 && !slots.take(mouse_owner, 0)) return;
        mouse_buttons |= bit;
        if (before == 0) touch(kind::touch_down, 0, b.x, b.y);
    } else {
        mouse_buttons &= ~bit;
        if (before != 0 && mouse_buttons == 0 && slots.lift(mouse_owner) == 0)
            touch(kind::touch_up, 0, b.x, b.y);
    }
}

void sdl_platform::impl::on_motion(const SDL_MouseMotionEvent& m) {
    // The mouse moves a touch just while it holds point 0; plain hovering does not reach the app.
    if (m.which == SDL_TOUCH_MOUSEID || slots.find(mouse_owner) != 0) return;
    touch(kind::touch_move, 0, m.x, m.y);
}

void sdl_platform::impl::on_finger(const SDL_TouchFingerEvent& f) {
    if (f.touchId == SDL_MOUSE_TOUCHID || !window) return;
    // Device and finger together name the owner, as two touch devices may use the same finger
    // number.
    const touch_owner o{f.touchId, f.fingerId};
    int point = -1;
    kind k = kind::touch_move;
    if (f.type == SDL_FINGERDOWN) {
        point = slots.land(o);
        k = kind::touch_down;
    } else if (f.type == SDL_FINGERUP) {
        // Frees the slot yet still returns its point, which the release needs.
        point = slots.lift(o);
        k = kind::touch_up;
    } else {
        point = slots.find(o);
    }
    // No point for this finger, for instance because it found none free when it landed; its moves
    // and its lift then end here too.
    if (point < 0) return;
    // Finger positions are 0..1 across the window.
    const window_metrics m = metrics();
    // Scaled to points to match the mouse's positions: 0.5 across a 450-point window is 225.
    touch(k, point, f.x * m.win_w, f.y * m.win_h);
}

void sdl_platform::impl::on_key(const SDL_KeyboardEvent& k) {
    // Auto-repeat would otherwise flip fullscreen back and forth while its keys are held.
    if (k.repeat) return;
    if (is_fullscreen_toggle(k.keysym)) {
        // The press toggles; the release is swallowed as well, so the game sees neither.
        if (k.type == SDL_KEYDOWN) toggle_fullscreen();
        return;
    }
    if (const auto game_key = key_for(k.keysym.sym))
        deliver(
            {k.type == SDL_KEYDOWN ? kind::key_down : kind::key_up, static_cast<int>(*game_key)});
}

void sdl_platform::impl::on_window(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_CLOSE) quit = true;
    if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED && running) running->event({kind::focus_gained});
    if (w.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
    // The releases would go to another window now: let go of everything here.
    slots.clear();
    // With the slots and the mask emptied, a real release that still arrives finds no owner and
    // sends no second touch_up.
    mouse_buttons = 0;
    for (const input_event& e : held.release_all())
        if (running) running->event(e);
    // Comes after the releases, so the app has nothing held by the time it hears of the loss.
    if (running) running->event({kind::focus_lost});
}

void sdl_platform::impl::on_controller_added(int device_index) {
    // For an added controller SDL's event carries a device index, for a removed one an instance
    // id. The index can shift as devices come and go, so the id is what identifies it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (SDL_GameControllerFromInstanceID(id)) return;  // already open
    if (SDL_GameController* c = SDL_GameControllerOpen(device_index)) {
        controllers.push_back(c);
        const char* name = SDL_GameControllerName(c);
        write(std::string("game controller ") + (name ? name : "(unnamed)"));
    }
}

void sdl_platform::impl::on_controller_removed(SDL_JoystickID id) {
    SDL_GameController* c = SDL_GameControllerFromInstanceID(id);
    const auto it = std::find(controllers.begin(), controllers.end(), c);
    // Null means that SDL has no open controller by that id, as when opening it failed.
    if (!c || it == controllers.end()) return;
    SDL_GameControllerClose(c);
    // The handle is dead once closed, and the rumble goes through this list, so it must leave it
    // at once.
    controllers.erase(it);
}

// --- Synthesized input ---

void sdl_platform::synthesize(const input_event& e) {
    impl& m = *impl_;
    if (!m.window || !m.running) return;
    // Zeroed, so the handlers see no key repeat and no mouse made from touches, both of which they
    // would ignore.
    SDL_Event ev{};
    const Uint32 window_id = SDL_GetWindowID(m.window);
    if (e.type == kind::focus_lost || e.type == kind::focus_gained) {
        ev.window.type = SDL_WINDOWEVENT;
        ev.window.windowID = window_id;
        ev.window.event =
            e.type == kind::focus_lost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&ev);
        return;
    }
    if (e.type == kind::key_down || e.type == kind::key_up) {
        // The index becomes a key below, so it must lie within the enum.
        if (e.index < 0 || e.index >= static_cast<int>(key::count)) return;
        const bool down = e.type == kind::key_down;
        ev.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.windowID = window_id;
        ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        // The modifiers stay 0, so a synthesized enter is not taken for Alt+Enter even while a
        // real Alt is held.
        ev.key.keysym.sym = keycode_for(static_cast<key>(e.index));
        ev.key.keysym.scancode = SDL_GetScancodeFromKey(ev.key.keysym.sym);
        SDL_PushEvent(&ev);
        return;
    }
    if (e.index < 0 || e.index >= touch_slots::count) return;
    const window_metrics wm = m.metrics();
    double px = 0, py = 0;
    // Undoes the conversion that touch() will make when the event comes back through the loop, so
    // the app gets its own position again, up to rounding.
    gui_to_window(wm, m.running->shape(), e.x, e.y, px, py);
    if (e.index == 0) {
        // Point 0 is the mouse's: the same path a real click takes, in whole points.
        const int x = static_cast<int>(std::lround(px)), y = static_cast<int>(std::lround(py));
        if (e.type == kind::touch_move) {
            ev.motion.type = SDL_MOUSEMOTION;
            ev.motion.windowID = window_id;
            ev.motion.state = SDL_BUTTON_LMASK;
            ev.motion.x = x;
            ev.motion.y = y;
        } else {
            const bool down = e.type == kind::touch_down;
            ev.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            ev.button.windowID = window_id;
            // The button chosen does not matter to on_button(), but press and release must name
            // the same one for the mask to return to 0.
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            ev.button.clicks = 1;
            ev.button.x = x;
            ev.button.y = y;
        }
    } else {
        // Further points are fingers; they take the lowest free points as real ones do.
        ev.tfinger.type = e.type == kind::touch_down ? SDL_FINGERDOWN
                          : e.type == kind::touch_up ? SDL_FINGERUP
                                                     : SDL_FINGERMOTION;
        ev.tfinger.touchId = synthetic_touch;
        // The index serves as finger number, so later moves and the lift find the slot that the
        // press took.
        ev.tfinger.fingerId = e.index;
        // on_finger() multiplies by the same size again. The lower bound of 1 avoids dividing by
        // zero when the window reports no width.
        ev.tfinger.x = static_cast<float>(px / std::max(wm.win_w, 1));
        ev.tfinger.y = static_cast<float>(py / std::max(wm.win_h, 1));
        ev.tfinger.pressure = 1;
        ev.tfinger.windowID = window_id;
    }
    SDL_PushEvent(&ev);
}

}  // namespace rt::platform
