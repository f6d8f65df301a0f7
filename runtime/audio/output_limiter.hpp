// The last stage of the mix: holds the sum of every voice under a ceiling (-1 dBFS), so
// that a loud moment (a crash, a coin and a jingle over the music) turns the whole mix
// down for an instant instead of clipping it. The gain falls at once, on the very sample
// that would pass the ceiling, and comes back to 1 over the release (its time constant);
// both channels share it, so the sound does not lean. Below the ceiling, and once it has
// recovered, samples pass untouched. Nothing is delayed: there is no look-ahead.
#pragma once

namespace rt {

class output_limiter {
  public:
    static constexpr double default_ceiling = 0.8912509381337456;  // -1 dBFS

    explicit output_limiter(double ceiling = default_ceiling, double release_seconds = 0.1,
                            double rate = 44100);

    // Limits frames of interleaved stereo in place.
    void process(float* stereo, int frames);
    void process(double* stereo, int frames);

    // The gain it applies now: 1 when it is idle.
    double gain() const { return gain_; }

  private:
    template <typename T>
    void run(T* stereo, int frames);
    double ceiling_;
    double recover_;  // the share of the way back to 1 kept each sample
    double gain_ = 1;
};

}  // namespace rt
