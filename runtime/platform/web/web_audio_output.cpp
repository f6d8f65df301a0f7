/*
 * Connects the mixer to the page's audio: open hands the page a buffer and this object's address,
 * the page calls back through snow_audio_fill, and fill mixes into that same buffer until close.
 */
#include "runtime/platform/web/web_audio_output.hpp"

#include <emscripten/emscripten.h>

#include <string>

#include "runtime/audio/sound_data.hpp"

// The page side (web_audio.js).
extern "C" {
int snow_audio_open(int sample_rate, int frames, float* buffer, void* output);
void snow_audio_close();
}

// The page's audio callback lands here.
extern "C" EMSCRIPTEN_KEEPALIVE void snow_audio_fill(void* output, int frames) {
    static_cast<rt::web_audio_output*>(output)->fill(frames);
}

namespace rt {

bool web_audio_output::open(mixer& m, debug_log& log) {
    if (mixer_) return true;
    // Stereo takes two floats a frame, so 2048 frames make 4096. The page is given this address:
    // the vector must not reallocate while open.
    buffer_.assign(static_cast<size_t>(buffer_frames) * 2, 0.0f);
    const int rate = snow_audio_open(audio_rate, buffer_frames, buffer_.data(), this);
    if (rate <= 0) {
        log.write("web audio: no audio output in this browser; the game plays silent");
        buffer_.clear();
        return false;
    }
    if (rate != audio_rate)
        log.write("web audio: the output runs at " + std::to_string(rate) +
                  " Hz, not 44100: sounds play at the wrong pitch");
    mixer_ = &m;
    return true;
}

void web_audio_output::close() {
    if (!mixer_) return;
    snow_audio_close();
    mixer_ = nullptr;
}

void web_audio_output::fill(int frames) {
    // A pull after close, or one larger than the buffer, mixes nothing.
    if (!mixer_ || frames <= 0 || static_cast<size_t>(frames) * 2 > buffer_.size()) return;
    mixer_->mix(buffer_.data(), frames);
}

}  // namespace rt
