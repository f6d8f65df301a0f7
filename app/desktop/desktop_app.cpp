#include "app/desktop/desktop_app.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

#include "app/desktop/atlas_choice.hpp"
#include "app/desktop/png_file.hpp"
#include "app/desktop/start_options.hpp"
#include "app/sim/script.hpp"  // the range of frame rates a recording may hold
#include "game/look.hpp"
#include "runtime/audio/sdl_output.hpp"
#include "runtime/gfx/gl/gl_renderer.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/platform/window_fit.hpp"
#include "runtime/services/platform_ads.hpp"

namespace snow::desktop {

namespace {
double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

desktop_app::desktop_app(const desktop_options& o)
    : options_(o), meter_(o.config.fps_real, sim::min_fps_real, sim::max_fps_real) {
    logical_w_ = rt::platform::portrait_width(o.config.display_w, o.config.display_h);
    opened_w_ = logical_w_;
    opened_h_ = logical_h_;
}

desktop_app::~desktop_app() = default;

bool desktop_app::init(rt::platform::host& h, rt::platform::gl_proc_loader loader) {
    host_ = &h;
    try {
        game_config config = options_.config;
        config.ads = rt::ads_for_platform(config.os);  // the phones' network, or none
        config.device = &h.device();
        game_ = std::make_unique<game>(config);
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
    rt::world& w = game_->world();
    rt::gfx::atlas art;
    std::string atlas_dir;
    if (std::string why; !load_first_atlas(art, atlas_dir, why)) {
        error_ = "no art: " + why + " (scripts/build draws the atlas)";
        return false;
    }
    rt::gfx::page_source* decoded =
        preload_ && preload_->atlas_dir() == atlas_dir ? preload_.get() : nullptr;
    renderer_ = std::make_unique<rt::gfx::gl_renderer>(loader, w.sprites(), std::move(art),
                                                       atlas_dir, &w.log, decoded);
    preload_.reset();
    if (!renderer_->ok()) {
        error_ = "the GL renderer could not start (see the log)";
        for (const std::string& line : w.log.lines()) error_ += "\n  " + line;
        return false;
    }
    // Black bars around the portrait picture; snow where nothing is drawn.
    renderer_->set_clear_color({0, 0, 0}, snow::slope_snow);
    if (options_.sound) {
        audio_ = std::make_unique<rt::sdl_output>();
        // Many machines have no sound card: the game plays on, and says so once.
        if (!audio_->open(game_->voices().output_mixer(), w.log))
            std::cerr << "snowrider: no sound device: playing silent (" << audio_->failure()
                      << ")\n";
    }
    if (!options_.record.empty()) {
        const game_config& c = options_.config;
        recorder_ = std::make_unique<session_recorder>(
            options_.record,
            session_settings{c.seed, c.now, c.display_w, c.display_h, c.os, c.fps_real});
        if (!recorder_->ok()) {
            error_ = "cannot write " + recorder_->error();
            error_status_ = 2;
            return false;
        }
    }
    game_->start();
    if (!options_.first_room.empty()) {
        if (!enter_room(w, options_.first_room, error_)) return false;
        if (recorder_) recorder_->room(w.frame(), options_.first_room);
    }
    for (const std::string& s : options_.settings) {
        std::string target, value;
        if (!apply_setting(w, s, target, value, error_)) return false;
        if (recorder_) recorder_->set(w.frame(), target, value);
    }
    return true;
}

// The atlas a window of this drawable draws with: the 2x one while it serves, if built.
const std::string& desktop_app::atlas_for(int drawable_w, int drawable_h) const {
    return !options_.atlas_2x_dir.empty() &&
                   atlas_2x_serves(drawable_w, drawable_h, logical_w_, logical_h_)
               ? options_.atlas_2x_dir
               : options_.atlas_dir;
}

void desktop_app::preload_atlas(int window_w, int window_h) {
    preload_ = std::make_unique<atlas_preload>(atlas_for(window_w, window_h));
}

// The atlas the window needs as it opens, its metrics read (by the preload when it read
// that one): the 2x one if it serves and was built, else the 3x one.
bool desktop_app::load_first_atlas(rt::gfx::atlas& art, std::string& dir, std::string& error) {
    int dw = 0, dh = 0;  // unknown: taken as the picture's size
    host_->drawable_size(dw, dh);
    const std::string& wanted = atlas_for(dw, dh);
    // Read ahead for another drawable (a HiDPI screen's): its pages go before these come.
    if (preload_ && preload_->atlas_dir() != wanted) preload_.reset();
    const std::string* candidates[] = {&wanted, &options_.atlas_dir};
    for (const std::string* candidate : candidates) {
        dir = *candidate;
        if (preload_ && preload_->atlas_dir() == dir ? preload_->take_art(art, error)
                                                     : rt::gfx::load_art(dir, art, error))
            return true;
    }
    return false;
}

// A window grown past what the 2x atlas serves (fullscreen on a 4K monitor) draws from
// the next frame on with the 3x one, and keeps it: a window dragged to and fro across the
// line would otherwise read the pages again at every crossing.
void desktop_app::follow_drawable_size() {
    if (grown_past_2x_ || renderer_->atlas_dir() == options_.atlas_dir ||
        atlas_2x_serves(drawable_w_, drawable_h_, logical_w_, logical_h_))
        return;
    grown_past_2x_ = true;  // once: a 3x atlas that cannot be read is not tried every frame
    renderer_->use_atlas(options_.atlas_dir);
}

std::size_t desktop_app::atlas_texture_bytes() const {
    return renderer_ ? renderer_->atlas_texture_bytes() : 0;
}

void desktop_app::event(const rt::input_event& e) {
    rt::world& w = game_->world();
    // Queued input belongs to the next frame, which is numbered w.frame().
    if (recorder_) recorder_->input(w.frame(), e);
    w.input.queue(e);
}

// The figure for the frame about to run, from the steps before it; each change is recorded
// so that a replay reads the same figures at the same frames.
void desktop_app::measure_frame_rate() {
    if (options_.frames > 0 || step_work_ < 0) return;
    rt::world& w = game_->world();
    if (meter_.add(step_work_)) {
        w.fps_real = meter_.rate();
        if (recorder_) recorder_->fps_real(w.frame(), w.fps_real);
    }
    step_work_ = 0;
}

void desktop_app::frame() {
    if (options_.frames > 0 && game_->world().frame() >= options_.frames) return;
    measure_frame_rate();
    follow_drawable_size();
    const auto start = std::chrono::steady_clock::now();
    game_->frame(renderer_->canvas(), logical_w_, logical_h_);
    step_work_ = std::max(step_work_, 0.0) + seconds_since(start);
    frame_drawn_ = true;
    follow_view_size();
}

// The game sizes its render surface and asks for a window of the same shape; the next
// frame draws at the new size, and the window follows.
void desktop_app::follow_view_size() {
    rt::world& w = game_->world();
    if (w.surface_w > 0 && w.surface_h > 0) {
        logical_w_ = w.surface_w;
        logical_h_ = w.surface_h;
    }
    if (w.window_w > 0 && w.window_h > 0 &&
        (w.window_w != window_asked_w_ || w.window_h != window_asked_h_)) {
        window_asked_w_ = w.window_w;
        window_asked_h_ = w.window_h;
        // The window already has the shape it opened with; only a change resizes it.
        if (window_asked_w_ != opened_w_ || window_asked_h_ != opened_h_)
            host_->set_picture_size(window_asked_w_, window_asked_h_);
    }
    if (w.window_centre_requested) {
        w.window_centre_requested = false;
        host_->centre_window();
    }
}

void desktop_app::present(int drawable_w, int drawable_h) {
    if (!frame_drawn_) return;
    drawable_w_ = drawable_w;
    drawable_h_ = drawable_h;
    const auto start = std::chrono::steady_clock::now();
    renderer_->present(drawable_w, drawable_h);
    // The picture is part of a step's work; a wait for the display is not (the backend
    // swaps after this returns).
    if (step_work_ >= 0) step_work_ += seconds_since(start);
    // The sounds are decoded one a picture once the first is up; a voice started before its
    // sound is decoded joins in where it stands.
    if (pictures_++ > 0) game_->decode_next_sound();
    if (options_.frames > 0 && game_->world().frame() >= options_.frames) {
        if (std::string why; !options_.screenshot.empty() && !write_screenshot(why)) {
            error_ = "cannot write " + why;
            error_status_ = 2;
        }
        host_->request_quit();
    }
}

bool desktop_app::write_screenshot(std::string& error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    error = options_.screenshot + ": the picture could not be read back";
    return renderer_->read_pixels(rgba, w, h) && write_png(options_.screenshot, rgba, w, h, error);
}

void desktop_app::cleanup() {
    if (recorder_ && game_ && !recorder_->finish(game_->world().frame()) && error_.empty()) {
        error_ = "cannot write " + recorder_->error();
        error_status_ = 2;
    }
    recorder_.reset();
    if (audio_) audio_->close();
    audio_.reset();
    // The renderer's GL objects go while the context is still current.
    renderer_.reset();
    game_.reset();
}

rt::platform::picture_shape desktop_app::shape() const {
    return rt::platform::picture_of(logical_w_, logical_h_, game_ ? &game_->world() : nullptr);
}

}  // namespace snow::desktop
