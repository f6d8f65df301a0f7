/*
 * Runs an app in a browser page, with the browser calling in instead of a loop of its own. start()
 * makes the WebGL context, initialises the app, then registers the page callbacks and the
 * animation-frame loop. Each animation frame turns elapsed time into fixed steps and then draws
 * one picture. Touches and the mouse get a point from the slot table, are mapped to interface
 * coordinates and join the keys in deliver(), the path synthesize() uses too. finish() takes it
 * all down, from the loop after a quit request or from the destructor.
 */
#include "runtime/platform/web/web_platform.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>

#include "runtime/platform/sdl/held_inputs.hpp"
#include "runtime/platform/sdl/step_pacer.hpp"
#include "runtime/platform/sdl/touch_slots.hpp"
#include "runtime/platform/web/web_device.hpp"
#include "runtime/platform/window_fit.hpp"

namespace rt::platform {
namespace {

using kind = input_event::kind;

// The mouse is its own device in the slot table; the page's fingers are another, and
// synthesize() lands its extra fingers from a third.
constexpr touch_owner mouse_owner{0, 0};
// A device number other than the mouse's 0 matters: a browser finger with identifier 0 would
// otherwise compare equal to mouse_owner.
constexpr std::int64_t page_touches = 1;
constexpr std::int64_t synthetic_touches = 2;
// The pacer counts in microseconds of the animation frames' clock.
constexpr std::uint64_t ticks_per_second = 1000000;

// Handed to the app at init() and again after a lost context, when it has to set up its drawing
// anew.
void* load_gl(const char* name) {
    return emscripten_webgl_get_proc_address(name);
}

// std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
date_time local_time(std::time_t now) {
    std::tm t{};
    localtime_r(&now, &t);
    date_time d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    // tm_sec may be 60 in a leap second; the result stays within 0..59.
    d.second = std::min(t.tm_sec, 59);
    d.weekday = t.tm_wday;
    return d;
}

// Finds the game's key for a browser key event, or nothing, which on_key() takes as leave it to
// the page. The key at the KeyP position is key::p whatever the layout prints on it, and a key
// elsewhere that types p is key::p as well.
std::optional<key> key_for(const char* code, const char* name) {
    struct entry {
        const char* code;
        key k;
    };
    // By the key's position first (a layout never moves Space), then by its meaning.
    static constexpr entry codes[] = {
        {"Space", key::space},    {"Enter", key::enter},      {"NumpadEnter", key::enter},
        {"Escape", key::escape},  {"Delete", key::del},       {"Backspace", key::del},
        {"ArrowLeft", key::left}, {"ArrowRight", key::right}, {"ArrowUp", key::up},
        {"ArrowDown", key::down}, {"KeyP", key::p},
    };
    for (const entry& e : codes)
        if (std::strcmp(code, e.code) == 0) return e.k;
    // Space and P need tests of their own, since the browser's names for their meaning, " " and
    // "p" or "P", differ from the position names in the table.
    if (std::strcmp(name, " ") == 0) return key::space;
    if (std::strcmp(name, "p") == 0 || std::strcmp(name, "P") == 0) return key::p;
    // Names such as Enter, Escape and ArrowLeft are spelled alike as position and as meaning, so
    // the same table serves for both passes.
    for (const entry& e : codes)
        if (std::strcmp(name, e.code) == 0) return e.k;
    return std::nullopt;
}

// The canvas's box on the page, in CSS pixels: mouse events that land outside it (a
// release over the page's margin) are mapped through it.
EM_JS(void, canvas_origin, (const char* selector, double* x, double* y), {
    var c = document.querySelector(UTF8ToString(selector));
    var r = c ? c.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[x >> 3] = r.left;
    HEAPF64[y >> 3] = r.top;
});

}  // namespace

// The platform's whole state. Its address is the `self` pointer that the page callbacks and the
// frame loop get back.
struct web_platform::impl {
    impl(debug_log& l, std::string s) : log(l), selector(std::move(s)) {}

    debug_log& log;
    std::string selector;
    std::string error;
    date_time start;
    std::uint64_t start_entropy = 0;

    // The app from start() until finish(), not owned. Null means nothing runs, and the handlers
    // then pass no events on.
    app* running = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    // False while the context is lost or could not be set up again: pictures are skipped, but
    // steps go on.
    bool context_ok = false;
    // Only a request: the loop acts on it at its next animation frame.
    bool quit = false;
    bool hidden = false;
    // The animation frames' clock in whole microseconds: differences of rounded times add
    // up to the real time elapsed, where rounding each difference would drift.
    std::optional<std::int64_t> last_time;
    step_pacer pacer{ticks_per_second};
    long steps = 0;
    touch_slots slots;
    held_inputs held;

    void write(const std::string& line) { log.write("web: " + line); }

    bool make_context();
    void install_callbacks();
    void remove_callbacks();
    bool animation_frame(double now_ms);
    void finish();

    // Measured afresh for each event, so a change in the page's layout counts at once.
    window_metrics metrics();
    void deliver(const input_event& e);
    void touch(kind k, int point, double px, double py);
    void release_everything();

    // Emscripten takes plain function pointers, so the handlers are static and reach the object
    // through `self`.
    static EM_BOOL on_frame(double now_ms, void* self);
    static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL on_blur(int type, const EmscriptenFocusEvent* e, void* self);
    static EM_BOOL on_focus(int type, const EmscriptenFocusEvent* e, void* self);
    static EM_BOOL on_visibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL on_context_lost(int type, const void* reserved, void* self);
    static EM_BOOL on_context_restored(int type, const void* reserved, void* self);
};

// --- Starting and stopping ---

web_platform::web_platform(debug_log& log, std::string css_selector)
    : impl_(std::make_unique<impl>(log, std::move(css_selector))) {
    const std::time_t now = std::time(nullptr);
    impl_->start = local_time(now);
    const double ms = emscripten_get_now();
    std::uint64_t fraction = 0;
    // Copies the bits of the clock value instead of converting it, which would cut off the
    // fraction of a millisecond. Mixed with the seconds below, they let two starts within one
    // second differ; the unsigned product simply wraps.
    std::memcpy(&fraction, &ms, sizeof fraction);
    impl_->start_entropy = static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15ull ^ fraction;
}

web_platform::~web_platform() {
    // Does nothing when the loop has already finished after a quit.
    impl_->finish();
}

const date_time& web_platform::start_time() const {
    return impl_->start;
}
std::uint64_t web_platform::start_entropy() const {
    return impl_->start_entropy;
}
const std::string& web_platform::error() const {
    return impl_->error;
}
long web_platform::steps() const {
    return impl_->steps;
}

// Shared by display_size(), animation_frame() and metrics(), so the size the app is told agrees
// with the one the canvas gets.
double drawing_pixel_ratio() {
    return std::min(emscripten_get_device_pixel_ratio(), max_drawing_pixel_ratio);
}

// Works from the canvas's box on the page, not its backing store, so it holds before the first
// frame has sized that. A box of 360.5 x 640 at ratio 2 gives 721 x 1280; an empty box gives 1 x
// 1, never zero.
void web_platform::display_size(int& w, int& h) const {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(impl_->selector.c_str(), &cw, &ch);
    const double dpr = drawing_pixel_ratio();
    w = std::max(1, static_cast<int>(std::lround(cw * dpr)));
    h = std::max(1, static_cast<int>(std::lround(ch * dpr)));
}

bool web_platform::impl::make_context() {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 1;  // the renderer's feature set; every phone has it
    a.minorVersion = 0;
    a.alpha = EM_FALSE;  // the page behind never shows through
    // The canvas has neither depth nor stencil buffer; drawing code that needs one has to ask for
    // it here.
    a.depth = EM_FALSE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_FALSE;
    // The browser may discard the picture once it is shown, so each present() has to draw all of
    // it.
    a.preserveDrawingBuffer = EM_FALSE;
    a.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    context = emscripten_webgl_create_context(selector.c_str(), &a);
    if (context <= 0) {
        error = "this browser offers no WebGL";
        write(error);
        return false;
    }
    emscripten_webgl_make_context_current(context);
    context_ok = true;
    return true;
}

// The app must stay alive until finish(), as only its address is kept. A second start() while one
// runs returns false and changes nothing.
bool web_platform::start(app& a) {
    impl& m = *impl_;
    if (m.running) return false;
    if (!m.make_context()) return false;
    m.running = &a;
    m.quit = false;
    m.slots.clear();
    m.held = held_inputs{};
    // Needs the context current already, since the app gets the GL loader here. When init() fails,
    // cleanup() still follows, so it must cope with a half-built app.
    if (!a.init(*this, load_gl)) {
        m.error = "the program did not start";
        m.write(m.error);
        a.cleanup();
        m.running = nullptr;
        return false;
    }
    // Comes after init(), so no page event reaches an app that is not ready.
    m.install_callbacks();
    // Returns at once; the browser goes on calling on_frame() until that returns false.
    emscripten_request_animation_frame_loop(&impl::on_frame, &m);
    return true;
}

// The order matters: callbacks go first so no event arrives during cleanup, the context is made
// current so the app can free its GL objects, and it is destroyed last. Clearing `running` makes a
// second call harmless.
void web_platform::impl::finish() {
    if (!running) return;
    remove_callbacks();
    if (context_ok) emscripten_webgl_make_context_current(context);
    running->cleanup();
    running = nullptr;
    if (context > 0) emscripten_webgl_destroy_context(context);
    context = 0;
    context_ok = false;
}

device_feel& web_platform::device() {
    static web_device page;
    return page;
}

// May be called from inside the app's own frame(): cleanup waits for the next animation frame, so
// the app is not taken down under its own feet.
void web_platform::request_quit() {
    impl_->quit = true;
}

void web_platform::set_fullscreen(bool on) {
    // Browsers grant this only inside a user's gesture; a refusal changes nothing.
    if (on)
        emscripten_request_fullscreen(impl_->selector.c_str(), EM_FALSE);
    else
        emscripten_exit_fullscreen();
}

// Asks the page each time instead of remembering the last request, because the browser may refuse
// it and the player can leave fullscreen without the program.
bool web_platform::fullscreen() const {
    EmscriptenFullscreenChangeEvent s{};
    return emscripten_get_fullscreen_status(&s) == EMSCRIPTEN_RESULT_SUCCESS && s.isFullscreen;
}

// --- The loop ---

EM_BOOL web_platform::impl::on_frame(double now_ms, void* self) {
    return static_cast<impl*>(self)->animation_frame(now_ms);
}

// The result tells the browser whether to call again; false ends the loop. A picture is drawn even
// when no step is due, as on a 120 Hz screen: 8333 microseconds times 60 is 499980, short of the
// 1000000 that one step costs.
bool web_platform::impl::animation_frame(double now_ms) {
    if (quit || !running) {
        finish();
        return false;
    }
    if (hidden) return true;
    // The first picture gets its step at once (the pacer owes one); after that, real time.
    const std::int64_t now = std::llround(now_ms * 1000);
    // A clock that steps back counts as no time; a negative difference would turn into a huge one
    // in the unsigned cast below.
    const std::int64_t elapsed = last_time ? std::max<std::int64_t>(0, now - *last_time) : 0;
    last_time = now;
    // A 200 ms stall would owe 12 steps; the pacer returns 4 and drops the rest.
    const int due = pacer.advance(static_cast<std::uint64_t>(elapsed));
    // Checked before each step, so a quit asked for in one step cancels those still due; the
    // picture is still drawn.
    for (int i = 0; i < due && !quit; ++i) {
        running->frame();
        ++steps;
    }
    // The canvas's backing store follows its size on the page at the device's pixel
    // ratio, up to the art's (drawing_pixel_ratio).
    int dw = 0, dh = 0;
    {
        double cw = 0, ch = 0;
        emscripten_get_element_css_size(selector.c_str(), &cw, &ch);
        const double dpr = drawing_pixel_ratio();
        dw = std::max(1, static_cast<int>(std::lround(cw * dpr)));
        dh = std::max(1, static_cast<int>(std::lround(ch * dpr)));
        int bw = 0, bh = 0;
        emscripten_get_canvas_element_size(selector.c_str(), &bw, &bh);
        // Only on a real change: setting a canvas's size clears it, even to the same value. It
        // comes before present(), which must draw at the new size.
        if (bw != dw || bh != dh) emscripten_set_canvas_element_size(selector.c_str(), dw, dh);
    }
    // Both tests count: the browser may have lost the context before on_context_lost() has been
    // called.
    if (context_ok && !emscripten_is_webgl_context_lost(context)) running->present(dw, dh);
    return true;
}

// --- Page events ---

void web_platform::impl::install_callbacks() {
    // Whatever is registered here needs its counterpart, with the same target, in
    // remove_callbacks().
    const char* c = selector.c_str();
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // Touches need no window handler: the browser keeps sending a finger's events to the element
    // it landed on, even after it slides off.
    emscripten_set_touchstart_callback(c, this, EM_TRUE, &on_touch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, &on_touch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, &on_touch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, &on_touch);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, &on_mouse);
    // Moves and the release are followed past the canvas's edge, as a desktop window would.
    emscripten_set_mousemove_callback(win, this, EM_TRUE, &on_mouse);
    emscripten_set_mouseup_callback(win, this, EM_TRUE, &on_mouse);
    // Keys are taken from the window, so they work without the canvas having the focus.
    emscripten_set_keydown_callback(win, this, EM_TRUE, &on_key);
    emscripten_set_keyup_callback(win, this, EM_TRUE, &on_key);
    emscripten_set_blur_callback(win, this, EM_TRUE, &on_blur);
    emscripten_set_focus_callback(win, this, EM_TRUE, &on_focus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &on_visibility);
    emscripten_set_webglcontextlost_callback(c, this, EM_TRUE, &on_context_lost);
    emscripten_set_webglcontextrestored_callback(c, this, EM_TRUE, &on_context_restored);
}

// A null handler unregisters the one set for the same target and event. One left behind would go
// on calling into this object after finish().
void web_platform::impl::remove_callbacks() {
    const char* c = selector.c_str();
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_focus_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextlost_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(c, nullptr, EM_TRUE, nullptr);
}

// The window is the canvas's box in CSS pixels and the drawable its backing store: 450 x 800 on
// the page at ratio 2 is a drawable of 900 x 1600.
window_metrics web_platform::impl::metrics() {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(selector.c_str(), &cw, &ch);
    window_metrics m;
    m.win_w = std::max(1, static_cast<int>(std::lround(cw)));
    m.win_h = std::max(1, static_cast<int>(std::lround(ch)));
    emscripten_get_canvas_element_size(selector.c_str(), &m.dw, &m.dh);
    // Before the first picture the backing store may not have its size yet.
    if (m.dw <= 0 || m.dh <= 0) {
        const double dpr = drawing_pixel_ratio();
        m.dw = std::max(1, static_cast<int>(std::lround(cw * dpr)));
        m.dh = std::max(1, static_cast<int>(std::lround(ch * dpr)));
    }
    return m;
}

// The gate for touches and keys, real or synthesized. Focus events and the releases of
// release_everything() go straight to the app instead.
void web_platform::impl::deliver(const input_event& e) {
    if (running && held.pass(e)) running->event(e);
}

// Takes CSS pixels from the canvas's top left corner. Positions over the bars are reported too,
// with coordinates outside the interface.
void web_platform::impl::touch(kind k, int point, double px, double py) {
    if (!running) return;
    input_event e{k, point};
    window_to_gui(metrics(), running->shape(), px, py, e.x, e.y);
    deliver(e);
}

void web_platform::impl::release_everything() {
    // Forgetting the owners means that a finger or button let go later finds no point, so its
    // release is not reported a second time.
    slots.clear();
    for (const input_event& e : held.release_all())
        if (running) running->event(e);
}

EM_BOOL web_platform::impl::on_touch(int type, const EmscriptenTouchEvent* e, void* self) {
    impl& m = *static_cast<impl*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that merely rest on the screen; only those this event is
        // about are handled.
        if (!t.isChanged) continue;
        const touch_owner o{page_touches, t.identifier};
        int point = -1;
        kind k = kind::touch_move;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            point = m.slots.land(o);
            k = kind::touch_down;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            point = m.slots.lift(o);
            k = kind::touch_up;
        } else {
            point = m.slots.find(o);
        }
        // -1 means a finger without a point: a fifth one, or one let go by release_everything().
        // Only landing assigns points, so it stays ignored until it is lifted and put down again,
        // even if a point comes free meanwhile.
        if (point >= 0) m.touch(k, point, t.targetX, t.targetY);
    }
    // Taken: no scrolling, no zoom, no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL web_platform::impl::on_mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    impl& m = *static_cast<impl*>(self);
    double ox = 0, oy = 0;
    canvas_origin(m.selector.c_str(), &ox, &oy);
    // Client coordinates count from the viewport's corner: with the canvas 100 pixels from the
    // left, a click at 130 is at 30.
    const double px = e->clientX - ox, py = e->clientY - oy;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e->button != 0) return EM_FALSE;
        // When a finger holds point 0 the press is swallowed, not reported; the moves and release
        // that follow then fail the ownership test below.
        if (m.slots.take(mouse_owner, 0)) m.touch(kind::touch_down, 0, px, py);
        return EM_TRUE;
    }
    if (m.slots.find(mouse_owner) != 0) return EM_FALSE;  // not ours: the page keeps it
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (e->button != 0) return EM_FALSE;
        m.slots.lift(mouse_owner);
        m.touch(kind::touch_up, 0, px, py);
    } else {
        m.touch(kind::touch_move, 0, px, py);
    }
    return EM_TRUE;
}

EM_BOOL web_platform::impl::on_key(int type, const EmscriptenKeyboardEvent* e, void* self) {
    impl& m = *static_cast<impl*>(self);
    // Keys with a modifier belong to the browser (reload, copy, ...).
    if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
    const auto k = key_for(e->code, e->key);
    // Keys the game has no use for keep their effect in the browser.
    if (!k) return EM_FALSE;
    // Auto-repeat is not passed on, yet still counts as taken, so holding an arrow does not scroll
    // the page.
    if (!e->repeat)
        m.deliver({type == EMSCRIPTEN_EVENT_KEYDOWN ? kind::key_down : kind::key_up,
                   static_cast<int>(*k)});
    return EM_TRUE;  // no page scrolling from Space or the arrows
}

EM_BOOL web_platform::impl::on_blur(int, const EmscriptenFocusEvent*, void* self) {
    // The releases would go elsewhere now: let go of everything here.
    impl& m = *static_cast<impl*>(self);
    // Before focus_lost, so the app sees its presses end first.
    m.release_everything();
    if (m.running) m.running->event({kind::focus_lost});
    return EM_FALSE;
}

EM_BOOL web_platform::impl::on_focus(int, const EmscriptenFocusEvent*, void* self) {
    impl& m = *static_cast<impl*>(self);
    // While hidden this is left to on_visibility(). A page that comes back may cause both to send
    // focus_gained, so the app must accept it twice in a row.
    if (m.running && !m.hidden) m.running->event({kind::focus_gained});
    return EM_FALSE;
}

EM_BOOL web_platform::impl::on_visibility(int, const EmscriptenVisibilityChangeEvent* e,
                                          void* self) {
    impl& m = *static_cast<impl*>(self);
    m.hidden = e->hidden;
    if (m.hidden) {
        m.release_everything();
        // No step runs while hidden: the game hears of it on its first frame back.
        if (m.running) m.running->event({kind::focus_lost});
    } else {
        if (m.running) m.running->event({kind::focus_gained});
        // Time spent hidden is not owed: the clock starts over with the next picture.
        m.last_time.reset();
    }
    return EM_FALSE;
}

EM_BOOL web_platform::impl::on_context_lost(int, const void*, void* self) {
    impl& m = *static_cast<impl*>(self);
    m.write("the WebGL context was lost");
    // Stops present() until on_context_restored() succeeds; the game's steps carry on meanwhile.
    m.context_ok = false;
    if (m.running) m.running->context_lost();
    // Handled: the browser then restores the context when it can.
    return EM_TRUE;
}

EM_BOOL web_platform::impl::on_context_restored(int, const void*, void* self) {
    impl& m = *static_cast<impl*>(self);
    // The handle stays the same, but textures, buffers and shaders are gone, so the app has to
    // make them again. If it cannot, context_ok stays false and no more pictures are drawn.
    emscripten_webgl_make_context_current(m.context);
    m.context_ok = m.running && m.running->context_restored(load_gl);
    m.write(m.context_ok ? "the WebGL context was restored"
                         : "the WebGL context came back, but drawing could not restart");
    return EM_TRUE;
}

// --- Synthesized input ---

void web_platform::synthesize(const input_event& e) {
    impl& m = *impl_;
    if (!m.running) return;
    if (e.type == kind::focus_lost || e.type == kind::focus_gained) {
        // Sent as it is: unlike on_blur(), this lets go of nothing first.
        m.running->event(e);
        return;
    }
    if (e.type == kind::key_down || e.type == kind::key_up) {
        // For keys the index is a `key` value; anything outside the enumeration is dropped.
        if (e.index < 0 || e.index >= static_cast<int>(key::count)) return;
        m.deliver(e);
        return;
    }
    if (e.index < 0 || e.index >= touch_slots::count) return;
    // Through the page's whole CSS pixels, as a real touch arrives.
    double px = 0, py = 0;
    gui_to_window(m.metrics(), m.running->shape(), e.x, e.y, px, py);
    // The app may thus get a position slightly off the one asked for, as the rounded point is
    // mapped back in touch().
    px = std::round(px);
    py = std::round(py);
    // For touches the index names a finger, not the point it gets. Finger 0 stands in for the
    // mouse and takes point 0 or nothing; the others take the lowest free point, so finger 2
    // landing alone becomes point 0.
    const touch_owner o = e.index == 0 ? mouse_owner : touch_owner{synthetic_touches, e.index};
    if (e.type == kind::touch_down) {
        const int point = e.index == 0 ? (m.slots.take(o, 0) ? 0 : -1) : m.slots.land(o);
        if (point >= 0) m.touch(kind::touch_down, point, px, py);
    } else if (e.type == kind::touch_up) {
        // The point is looked up by its owner, so a release without an earlier press, or after
        // release_everything(), sends nothing.
        const int point = m.slots.lift(o);
        if (point >= 0) m.touch(kind::touch_up, point, px, py);
    } else if (const int point = m.slots.find(o); point >= 0) {
        m.touch(kind::touch_move, point, px, py);
    }
}

}  // namespace rt::platform
