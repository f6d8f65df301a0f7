// The SDL2 output: opens the default device and feeds it from the mixer.
#include "runtime/audio/sdl_output.hpp"

#include <SDL.h>

#include <string>

#include "runtime/audio/alsa_messages.hpp"
#include "runtime/audio/sound_data.hpp"

namespace rt {
namespace {

// SDL's audio thread. The format is fixed (allowed changes 0), so the bytes are
// always interleaved float stereo.
void fill(void* user, Uint8* stream, int len) {
    const int frames = len / static_cast<int>(2 * sizeof(float));
    static_cast<mixer*>(user)->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

bool sdl_output::open(mixer& m, debug_log& log) {
    if (device_ != 0) return true;
    failure_.clear();
    const auto no_device = [&] {
        failure_ = SDL_GetError();
        log.write("audio: no sound device (" + failure_ + "); the game runs silent");
        return false;
    };
    // The player hears of a missing device once, from us, not from ALSA.
    const alsa_messages_to_log quiet(log);
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return no_device();
        own_subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = audio_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = buffer_request;
    want.callback = fill;
    want.userdata = &m;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        no_device();
        if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        own_subsystem_ = false;
        return false;
    }
    buffer_frames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    log.write(std::string("audio: sdl output on ") + (driver ? driver : "?") + ", " +
              std::to_string(buffer_frames_) + "-frame buffer");
    return true;
}

void sdl_output::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
        buffer_frames_ = 0;
    }
    if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    own_subsystem_ = false;
}

}  // namespace rt
