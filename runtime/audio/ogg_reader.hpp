// Ogg Vorbis sound files (the long ones: music and ambience, small for the web download),
// through Debian's stb_vorbis. Mono or stereo at any common rate, converted to audio_rate
// as WAV files are. Errors are values with a reason, never exceptions.
#pragma once

#include <string>

#include "runtime/audio/sound_data.hpp"
#include "runtime/audio/sound_header.hpp"

namespace rt {

// Reads the identification header and the position of the last whole page, opening no
// decoder: h.frames is the stream's length as its file says.
bool read_ogg_header(const std::string& path, sound_header& h, std::string& error);

// Decodes the whole file into out, at audio_rate. On failure out is empty.
bool decode_ogg(const std::string& path, sound_data& out, std::string& error);

}  // namespace rt
