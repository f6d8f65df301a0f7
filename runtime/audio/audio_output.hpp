// Where the mixed sound goes: one backend per platform, chosen by the app at start-up.
// Every backend pulls from the mixer on its own schedule; game time never depends on
// it. A backend that cannot open a device says so in one log line and the game runs
// on, silent: many machines have no sound card.
#pragma once

#include "runtime/audio/mixer.hpp"
#include "runtime/core/log.hpp"

namespace rt {

class audio_output {
  public:
    virtual ~audio_output() = default;
    // Starts pulling from m, which must outlive the output or its close(). Returns
    // false, after one log line, when no device can be opened. Opening twice is a no-op.
    virtual bool open(mixer& m, debug_log& log) = 0;
    // Stops pulling; once it returns, the mixer is no longer touched.
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    virtual const char* name() const = 0;
};

// Headless: nothing is output and nothing pulls. Voices still run on game time.
class null_output final : public audio_output {
  public:
    bool open(mixer& m, debug_log& log) override {
        open_ = true;
        return true;
    }
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }
    const char* name() const override { return "null"; }

  private:
    bool open_ = false;
};

}  // namespace rt
