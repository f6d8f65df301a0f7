// Sound output through SDL2's audio device: float32 stereo at 44100 Hz, filled by
// SDL's callback thread from the mixer. SDL converts if the device wants another
// format. Kept in its own library (rt_audio_sdl) so that the headless build needs no
// SDL; no SDL type appears here, so including this header brings none in.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/audio/audio_output.hpp"

namespace rt {

class sdl_output final : public audio_output {
  public:
    // Frames per device buffer asked for: about 23 ms, short enough for effects
    // to land on the frame that starts them.
    static constexpr int buffer_request = 1024;

    sdl_output() = default;
    sdl_output(const sdl_output&) = delete;
    sdl_output& operator=(const sdl_output&) = delete;
    ~sdl_output() override { close(); }

    // Initialises SDL's audio subsystem if nobody has yet (and then quits it on close).
    bool open(mixer& m, debug_log& log) override;
    void close() override;
    bool is_open() const override { return device_ != 0; }
    const char* name() const override { return "sdl"; }
    // The buffer SDL granted, in frames; 0 when closed.
    int buffer_frames() const { return buffer_frames_; }
    // Why the last open failed, in SDL's words; empty after a success.
    const std::string& failure() const { return failure_; }

  private:
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID
    int buffer_frames_ = 0;
    bool own_subsystem_ = false;
    std::string failure_;
};

}  // namespace rt
