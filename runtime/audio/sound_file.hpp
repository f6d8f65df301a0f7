// A sound's file as the build ships it: NAME.ogg (Ogg Vorbis: the music, the ambience and
// the longer one-shots), NAME.adpcm (a WAV file of 4-bit IMA ADPCM: the short effects) or
// NAME.wav (16-bit PCM), the first of them that is there.
// A program that plays sound decodes it; one that plays nothing (the headless sim) reads
// only the header, for the length that "is it playing" needs, and starts at once.
// A file is decoded only when it is what the build wrote (runtime/store/asset_manifest):
// one that is not keeps its header's length and plays as silence. Every sound lost
// (missing, unreadable, or not what the build wrote) has one log line, which
// tells_a_lost_sound recognises so that the player can be told.
#pragma once

#include <string>
#include <string_view>

#include "runtime/audio/sound_data.hpp"
#include "runtime/core/log.hpp"

namespace rt {

enum class sound_loading {
    samples,  // decoded, ready for the mixer
    lengths,  // the header's length only; the sound mixes as silence
    later,    // the header's length now, the samples when the sound table is asked for them
};

struct loaded_sound {
    sound_data data;  // empty unless samples were asked for
    // Sample frames at audio_rate, as the header says, the same in either loading: a
    // decoded sound is cut or padded with silence to it. 0 when the file is unusable.
    long length = 0;
};

inline constexpr std::string_view lost_sound_ending = "; it plays as silence";
inline bool tells_a_lost_sound(std::string_view line) {
    return line.size() >= lost_sound_ending.size() &&
           line.substr(line.size() - lost_sound_ending.size()) == lost_sound_ending;
}

// Loads dir/NAME.ogg, dir/NAME.adpcm or dir/NAME.wav. When none can be used, logs one line
// naming the file and the reason, and gives a silent sound of length 0.
loaded_sound load_sound(const std::string& dir, const std::string& name, sound_loading how,
                        debug_log& log);

}  // namespace rt
