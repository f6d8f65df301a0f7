// Note and chord names used by recipes: "C4", "F#3", "Bb5" (C4 is MIDI 60, A4 is 440 Hz)
// and chord symbols such as "C", "Am", "G7", "Fmaj7", "Dsus4".
#pragma once

#include <string_view>
#include <vector>

namespace sfx {

// MIDI number of a note name, or -1 when the text is not one.
int parse_note(std::string_view text);

double midi_to_hz(double midi);

// Notes of a chord symbol voiced near the given octave: roots from C to F# sit in that
// octave, G to B just below it, so that chords in a progression stay close together.
// Returns false when the symbol is not a known chord.
bool parse_chord(std::string_view text, int octave, std::vector<int>& notes);

}  // namespace sfx
