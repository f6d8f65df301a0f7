// Our reader of WAV files: 16-bit integer PCM, mono or stereo, any common rate (a rate
// other than the mixer's is converted at load by linear interpolation). Anything else,
// and any damaged or truncated file, is refused with a reason; the caller plays silence.
// No exceptions: errors are values, because a bad sound file must never stop the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/audio/sound_data.hpp"
#include "runtime/audio/sound_header.hpp"
#include "runtime/core/log.hpp"

namespace rt {

// Decodes a whole WAV file held in memory into out (at audio_rate). On failure returns
// false, leaves out empty and says why in error.
bool decode_wav(const std::uint8_t* bytes, std::size_t size, sound_data& out, std::string& error);

// Reads only the chunk headers and the format of a file, never its samples: it refuses
// exactly the files decode_wav refuses, and h.frames is what decoding would give before
// the rate is converted.
bool read_wav_header(const std::string& path, sound_header& h, std::string& error);

// Reads and decodes a file. When it cannot, logs one line naming the file and the
// reason, and returns an empty (silent) sound.
sound_data load_wav(const std::string& path, debug_log& log);

}  // namespace rt
