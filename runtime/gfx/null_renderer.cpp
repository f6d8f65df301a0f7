// The null renderer: batch building plus bookkeeping.
#include "runtime/gfx/null_renderer.hpp"

#include <cstdio>

namespace rt::gfx {

atlas load_atlas_metrics(const std::string& atlas_dir, rt::debug_log* log) {
    atlas a;
    std::string error;
    // A null log only silences the line; the atlas is returned either way.
    if (!a.load_file(atlas_dir + "/atlas.txt", error) && log)
        log->write("gfx: " + error + "; drawing without art");
    return a;
}

// Runs load_art on an atlas that is then thrown away, keeping only the verdict and the error.
bool art_is_ready(const std::string& atlas_dir, std::string& error) {
    atlas a;
    return load_art(atlas_dir, a, error);
}

// Works on a local atlas and moves it into art only once every named page has opened, so a failure
// halfway leaves art untouched.
bool load_art(const std::string& atlas_dir, atlas& art, std::string& error) {
    atlas a;
    if (!a.load_file(atlas_dir + "/atlas.txt", error)) return false;
    for (const atlas_page& p : a.pages()) {
        // A page that names no file has nothing to open and does not fail the check.
        if (p.file.empty()) continue;
        const std::string path = atlas_dir + "/" + p.file;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
        } else {
            error = "cannot read " + path;
            return false;
        }
    }
    art = std::move(a);
    return true;
}

null_renderer::null_renderer(const rt::sprite_table& sprites, const std::string& atlas_dir,
                             rt::debug_log* log)
    : batch_canvas(sprites, load_atlas_metrics(atlas_dir, log), log) {}

null_renderer::null_renderer(const rt::sprite_table& sprites, atlas a, rt::debug_log* log)
    : batch_canvas(sprites, std::move(a), log) {}

void null_renderer::end_frame() {
    batch_canvas::end_frame();
    stats_ = measure(frame());
    // Added after the assignment above, which replaces the whole of stats_; each live slot adds 1,
    // so two live among three add 2.
    for (const auto& s : surface_slots()) stats_.surfaces_live += s.st == surface_slot::state::live;
    ++frames_;
}

}  // namespace rt::gfx
