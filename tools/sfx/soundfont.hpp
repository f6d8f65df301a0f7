// Sounds scored for General MIDI instruments: the score becomes a MIDI file, an outside
// soundfont synthesiser renders it, and the result is looped or trimmed and levelled
// like any synthesised sound. Also the outside encoders that make the compressed copies.
#pragma once

#include <string>
#include <vector>

#include "tools/sfx/recipe.hpp"

namespace sfx {

struct outside_tools {
    std::string fluidsynth = "fluidsynth";
    std::string soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    std::string oggenc = "oggenc";
    std::string sox = "sox";
};

// Renders a soundfont sound at sample_rate: interleaved stereo for `channels 2`, else
// mixed down to mono. work is a path
// prefix for the MIDI and raw render files, which are removed afterwards. A loop comes
// back exactly one loop long, whatever rang past its end added onto its start.
bool render_soundfont(const sound_recipe& s, bool loop, const outside_tools& tools,
                      const std::string& work, std::vector<double>& out, std::string& error,
                      double* scale_used = nullptr);

// Encodes a WAV file as Ogg Vorbis at the given quality (-1 to 10); the same input
// always gives the same file.
bool encode_ogg(const outside_tools& tools, const std::string& wav, const std::string& ogg,
                double quality, std::string& error);

// Encodes a 16-bit WAV file as a WAV file of 4-bit IMA ADPCM (format 0x11), with no
// dither, so the same input always gives the same file.
bool encode_adpcm(const outside_tools& tools, const std::string& wav, const std::string& adpcm,
                  std::string& error);

// Runs a program with arguments (no shell); false with a message unless it exits 0.
bool run_program(const std::vector<std::string>& argv, std::string& error);

}  // namespace sfx
