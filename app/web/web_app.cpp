#include "app/web/web_app.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>

#include "app/sim/dump.hpp"
#include "app/sim/script.hpp"  // the range of frame rates the game is given
#include "game/look.hpp"
#include "game/save/save_dump.hpp"
#include "game/services/services_dump.hpp"
#include "game/settings/settings_dump.hpp"
#include "runtime/gfx/gl/gl_renderer.hpp"
#include "runtime/platform/web/web_audio_output.hpp"
#include "runtime/platform/web/web_images.hpp"
#include "runtime/platform/web/web_platform.hpp"
#include "runtime/platform/web/web_storage.hpp"
#include "runtime/platform/window_fit.hpp"
#include "runtime/services/platform_ads.hpp"

namespace snow::web {

web_app::web_app(const web_options& o)
    : options_(o), meter_(o.config.fps_real, sim::min_fps_real, sim::max_fps_real) {
    // Only the width comes from the display; the height keeps its starting 800 until frame sees a
    // surface size.
    logical_w_ = rt::platform::portrait_width(o.config.display_w, o.config.display_h);
}

web_app::~web_app() = default;

bool web_app::prepare() {
    if (game_) return true;
    try {
        game_config config = options_.config;
        config.ads = rt::ads_for_platform(config.os);  // the phones' network, or none
        game_ = std::make_unique<game>(config);
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
    return true;
}

bool web_app::init(rt::platform::host&, rt::platform::gl_proc_loader loader) {
    if (!prepare()) return false;
    rt::world& w = game_->world();
    w.log.set_sink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    // A phone's canvas shows the 2x page at its size or larger: no mipmaps there, a third
    // less texture memory. A 1x screen shows it smaller, and gets them.
    const bool mipmaps = rt::platform::drawing_pixel_ratio() < 1.5;
    renderer_ =
        std::make_unique<rt::gfx::gl_renderer>(loader, w.sprites(), options_.atlas_dir, &w.log,
                                               &rt::platform::upload_decoded_page, mipmaps);
    if (!renderer_->ok()) {
        error_ = "the GL renderer could not start";
        for (const std::string& line : w.log.lines()) error_ += "\n  " + line;
        return false;
    }
    renderer_->set_clear_color({0, 0, 0}, snow::slope_snow);
    if (options_.test) game_->voices().set_recording(true);
    game_->start();
    if (!options_.first_room.empty()) {
        if (w.rooms().find(options_.first_room) == rt::room_id::none) {
            error_ = "unknown room " + options_.first_room;
            return false;
        }
        w.room_goto(options_.first_room);
        w.apply_pending_room();
    }
    return true;
}

void web_app::event(const rt::input_event& e) {
    game_->world().input.queue(e);
}

void web_app::frame() {
    rt::world& w = game_->world();
    tell_about_storage(w);
    measure_frame_rate();
    const double start = emscripten_get_now();
    game_->frame(renderer_->canvas(), logical_w_, logical_h_);
    step_work_ = std::max(step_work_, 0.0) + (emscripten_get_now() - start) / 1000;
    frame_drawn_ = true;
    // The game sizes its render surface; the next frame draws at that size. The canvas
    // is the page's, so the window sizes the game asks for have nothing to change.
    if (w.surface_w > 0 && w.surface_h > 0) {
        logical_w_ = w.surface_w;
        logical_h_ = w.surface_h;
    }
}

// Each trouble is told once a visit, as the desktop tells a failed save once a launch; the
// log has every refusal's recovery too.
void web_app::tell_about_storage(rt::world& w) {
    using storage = rt::platform::web_storage;
    if (!told_unsaved_ && storage::failed()) {
        told_unsaved_ = true;
        w.log.write("web: saved files cannot be kept: " + storage::failure());
        w.show_message_async(unsaved_message);
    }
    if (!told_refused_ && storage::copies_refused() > 0) {
        told_refused_ = true;
        w.log.write("web: the browser refused to store the saved files: " +
                    storage::copy_refusal());
        w.show_message_async(refused_message(storage::copy_refusal()));
    }
    const bool refused = storage::last_copy_refused();
    if (copy_refused_ && !refused) w.log.write("web: the saved files are stored again");
    copy_refused_ = refused;
}

std::string refused_message(const std::string& reason) {
    const bool full = reason.rfind("QuotaExceededError", 0) == 0;
    return std::string("Your progress could not be saved: ") +
           (full ? "the browser's storage for this site is full"
                 : "the browser refused to store it (" + reason + ")") +
           ". What was saved before is kept, and the game tries again at the next save.";
}

// As on the desktop: the figure for the frame about to run, from the work of the steps
// and pictures before it.
void web_app::measure_frame_rate() {
    // Nothing has been measured before the first frame, and a made-up figure would mislead the
    // meter.
    if (step_work_ < 0) return;
    if (meter_.add(step_work_)) game_->world().fps_real = meter_.rate();
    step_work_ = 0;
}

void web_app::present(int drawable_w, int drawable_h) {
    if (!frame_drawn_) return;
    const double start = emscripten_get_now();
    renderer_->present(drawable_w, drawable_h);
    if (step_work_ >= 0) step_work_ += (emscripten_get_now() - start) / 1000;
    // The sounds are decoded one an animation frame once the page's audio runs (the browser
    // starts it at the first tap: nothing is heard before, and a page never tapped decodes
    // nothing); a voice started before its sound is decoded joins in where it stands.
    // The audio output opens a few pictures after the first (an audio context takes the
    // page a while to make, and is not heard before the first tap anyway): the first
    // picture's task is long enough with the atlas's upload.
    if (pictures_++ == audio_open_picture) {
        audio_ = std::make_unique<rt::web_audio_output>();
        audio_->open(game_->voices().output_mixer(), game_->world().log);  // silent on failure
    }
    if (!sounds_decoded_ && game_->voices().output_mixer().frames_mixed() > 0 &&
        !game_->decode_next_sound()) {
        sounds_decoded_ = true;
        // On the console only: the dump stays the sim's.
        std::printf("web audio: every sound decoded\n");
    }
}

void web_app::context_lost() {
    if (renderer_) renderer_->context_lost();
}

bool web_app::context_restored(rt::platform::gl_proc_loader loader) {
    return renderer_ && renderer_->restore(loader);
}

void web_app::cleanup() {
    // Sound stops first because it plays from the game's mixer; the renderer was given the game's
    // sprites and log, so the game goes last.
    if (audio_) audio_->close();
    audio_.reset();
    renderer_.reset();
    game_.reset();
}

rt::platform::picture_shape web_app::shape() const {
    return rt::platform::picture_of(logical_w_, logical_h_, game_ ? &game_->world() : nullptr);
}

long web_app::frames() const {
    return game_ ? game_->world().frame() : 0;
}

std::size_t web_app::atlas_texture_bytes() const {
    return renderer_ ? renderer_->atlas_texture_bytes() : 0;
}

std::string web_app::dump() {
    if (!game_) return "null";
    sim::dump_extras extras;
    extras.sounds = [this] { return sim::sounds_json(game_->voices()); };
    extras.files = [dir = options_.config.data_dir] { return snow::save_files_json(dir); };
    extras.draw = [this] { return sim::draw_json(renderer_->last_frame_stats()); };
    extras.services = [this] { return snow::services_json(game_->world()); };
    extras.settings = [this] { return snow::settings_json(game_->context()); };
    return sim::dump_json(game_->world(), extras);
}

bool web_app::system_back() {
    if (!game_) return false;
    const std::string& room = game_->world().room_name();
    if (room == "rm_menu" || room == "rmStart") return false;
    event({rt::input_event::kind::key_down, static_cast<int>(rt::key::escape)});
    event({rt::input_event::kind::key_up, static_cast<int>(rt::key::escape)});
    return true;
}

void web_app::covered() {
    if (game_) event({rt::input_event::kind::focus_lost});
}

}  // namespace snow::web
