// What a device says about the player's comfort and what it does beyond pictures and
// sound: whether the system asks for less motion on screen, and a vibration pulse where
// something can vibrate (a phone's motor, a connected game controller's rumble). Every
// backend gives one; the base is a device that asks for nothing and cannot vibrate.
#pragma once

namespace rt::platform {

class device_feel {
  public:
    virtual ~device_feel() = default;
    // The system's own setting for less motion (the browser's prefers-reduced-motion).
    // Read whenever the game needs it: the player may change it while the game runs.
    virtual bool prefers_reduced_motion() const { return false; }
    // Something that can vibrate is there now.
    virtual bool can_vibrate() const { return false; }
    // One pulse of `milliseconds` at `strength` (0 to 1). Nothing where nothing vibrates.
    virtual void vibrate(int milliseconds, double strength) {}
};

// The device of a backend that has none of these.
inline device_feel& no_device_feel() {
    static device_feel none;
    return none;
}

}  // namespace rt::platform
