// The null renderer: the batch canvas with no GPU behind it. Every frame is built exactly
// as for GL (same vertices, same commands, same text layout from the same metrics) and
// then counted, for tests, the headless simulator and benchmarks.
#pragma once

#include <string>

#include "runtime/gfx/batch_canvas.hpp"

namespace rt::gfx {

class null_renderer : public batch_canvas {
  public:
    // Reads atlas_dir/atlas.txt (no pixels needed). Without it, logs a line and runs on the
    // fallback atlas: sprites draw as boxes and text draws nothing, but nothing breaks.
    null_renderer(const rt::sprite_table& sprites, const std::string& atlas_dir,
                  rt::debug_log* log = nullptr);
    null_renderer(const rt::sprite_table& sprites, atlas a, rt::debug_log* log = nullptr);

    void end_frame() override;

    // Figures of the last frame ended.
    frame_stats last_frame_stats() const { return stats_; }
    long frames() const { return frames_; }

  private:
    frame_stats stats_;
    long frames_ = 0;
};

// Loads atlas_dir/atlas.txt into an atlas, or logs why not and returns the fallback.
atlas load_atlas_metrics(const std::string& atlas_dir, rt::debug_log* log);

// Whether atlas_dir holds a complete atlas: its metrics and every page they name. When
// not, error says what is missing. A game asked to draw with art checks this first: a
// missing atlas is an error, never a silent run without art.
bool art_is_ready(const std::string& atlas_dir, std::string& error);
// The same check, keeping the metrics it read in `art` (left as it was on failure).
bool load_art(const std::string& atlas_dir, atlas& art, std::string& error);

}  // namespace rt::gfx
