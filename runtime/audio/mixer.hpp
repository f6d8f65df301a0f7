// The mixer: sums the playing voices into interleaved float stereo for an output
// device. It runs on device time, apart from the voice manager's game time: the voice
// manager tells it when voices start, change gain and stop, and the device's callback
// pulls samples with mix(). One mutex guards the voices; the game thread holds it only
// for a few assignments, and mix() neither allocates nor touches files.
//
// A one-shot that the game has finished with (its length has passed in game frames) is
// "released" rather than stopped: the device may lag the game by a buffer, and cutting
// the sound's last milliseconds would click. Released voices play out their tail and
// make room for new ones when needed; there are twice as many slots as game voices.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "runtime/audio/gain_ramp.hpp"
#include "runtime/audio/output_limiter.hpp"
#include "runtime/audio/sound_data.hpp"

namespace rt {

class mixer {
  public:
    static constexpr int slots = 64;

    // --- Game thread. `voice` is the voice manager's id (never 0). ---
    // data must outlive the voice (the sound table does). The voice plays from sample
    // frame `from` (0, the start, for all but a copy laid over a copy of itself).
    void start(std::uint64_t voice, const sound_data* data, bool loop, double gain, long from = 0);
    void set_gain(std::uint64_t voice, double target, long ramp_samples);
    void stop(std::uint64_t voice);
    void release(std::uint64_t voice);
    void stop_all();
    void set_master_gain(double g);

    // --- Device thread. Writes frames * 2 floats (left, right), held under -1 dBFS by
    // the output limiter (runtime/audio/output_limiter.hpp). ---
    void mix(float* out, int frames);

    // For tests and diagnostics; safe from any thread.
    long long frames_mixed() const { return frames_mixed_.load(std::memory_order_relaxed); }
    int sounding() const;  // slots with a voice, released tails included

  private:
    struct voice_slot {
        std::uint64_t id = 0;  // 0: free
        const sound_data* data = nullptr;
        long pos = 0;
        bool loop = false;
        bool released = false;
        gain_ramp gain;
    };
    voice_slot* find(std::uint64_t voice);
    void mix_voice(voice_slot& v, float* out, int frames);

    mutable std::mutex mutex_;
    std::array<voice_slot, slots> voices_{};
    double master_ = 1;
    output_limiter limiter_;  // device thread only
    std::atomic<long long> frames_mixed_{0};
};

}  // namespace rt
