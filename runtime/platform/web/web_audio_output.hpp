// Sound output in the browser: the page's Web Audio context pulls float stereo from the
// mixer through a script processor that runs on the page's one thread, between frames.
//
// Browsers keep a new audio context suspended until the player touches the page; the
// first touch, click or key resumes it. Hiding the page suspends it (the sound stops)
// and showing it again resumes it. With no Web Audio at all the game runs on, silent,
// after one log line.
#pragma once

#include <vector>

#include "runtime/audio/audio_output.hpp"

namespace rt {

class web_audio_output final : public audio_output {
  public:
    // Frames per pull: about 46 ms. The pull waits for the game's frame to finish, so
    // it must outlast a slow frame.
    static constexpr int buffer_frames = 2048;

    web_audio_output() = default;
    web_audio_output(const web_audio_output&) = delete;
    web_audio_output& operator=(const web_audio_output&) = delete;
    ~web_audio_output() override { close(); }

    bool open(mixer& m, debug_log& log) override;
    void close() override;
    bool is_open() const override { return mixer_ != nullptr; }
    const char* name() const override { return "web audio"; }

    // Called by the page's audio callback: mixes `frames` frames into the buffer.
    void fill(int frames);

  private:
    mixer* mixer_ = nullptr;
    std::vector<float> buffer_;
};

}  // namespace rt
