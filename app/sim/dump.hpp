// The sim's state dump: the whole game state after a frame, as JSON. The format is
// documented in docs/SIM.md and kept stable; new keys may be added.
#pragma once

#include <functional>
#include <string>

#include "runtime/audio/voice_manager.hpp"
#include "runtime/core/world.hpp"
#include "runtime/gfx/batch.hpp"

namespace sim {

// Extra top-level sections other layers contribute (saved files, sounds, services):
// each returns a complete JSON value.
struct dump_extras {
    std::function<std::string()> sounds;
    std::function<std::string()> files;
    std::function<std::string()> draw;
    std::function<std::string()> services;
    std::function<std::string()> settings;
};

std::string dump_json(rt::world& w, const dump_extras& extras);
// What the last frame's drawing came to: {"draw_calls", "vertices", "texture_binds", ...}.
std::string draw_json(const rt::gfx::frame_stats& s);
// The sounds started so far: [{"frame", "name", "gain"}, ...].
std::string sounds_json(const rt::voice_manager& voices);

}  // namespace sim
