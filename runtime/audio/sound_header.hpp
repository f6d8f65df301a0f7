// What a sound file's header says, read without decoding the sound.
#pragma once

#include <cstdint>

namespace rt {

struct sound_header {
    int channels = 0;
    std::uint32_t rate = 0;
    long frames = 0;  // sample frames at the file's own rate
};

}  // namespace rt
