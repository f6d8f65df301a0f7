// The frame rate the device could reach without the frame cap: the time each step's work
// took (the game's frame and its picture), averaged over a second of steps and reported
// once a second as a whole number. The game reads the figure and a recording writes each
// change, so a replay sees the same figures; once a second keeps that to a line a second.
#pragma once

namespace snow::desktop {

class frame_rate_meter {
  public:
    static constexpr int steps_per_report = 60;

    // The figure until the first second has been measured; the limits of what is reported.
    frame_rate_meter(int initial, int lowest, int highest)
        : rate_(initial), lowest_(lowest), highest_(highest) {}

    // One step's work, in seconds. True when the reported figure changed with it.
    bool add(double seconds);
    int rate() const { return rate_; }

  private:
    int rate_, lowest_, highest_;
    double work_ = 0;
    int steps_ = 0;
};

}  // namespace snow::desktop
