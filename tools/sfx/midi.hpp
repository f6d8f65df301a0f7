// A score played by soundfont instruments, written as a standard MIDI file for a
// General MIDI synthesiser to render.
#pragma once

#include <string>

#include "tools/sfx/recipe.hpp"

namespace sfx {

// One track (format 0), 480 ticks a quarter note. Each melodic instrument gets a channel
// of its own in the order the recipe declares them, skipping the percussion channel;
// every drum key plays on that one. The file's last event falls at end_seconds, so a
// renderer that stops at the last event lets releases and reverb ring until then.
std::string midi_file(const sound_recipe& s, double end_seconds);

// When the score's last note ends, in seconds.
double last_note_end(const sound_recipe& s);

}  // namespace sfx
