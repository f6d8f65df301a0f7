// What the app was told is held: touch points (with where they were last) and keys. It
// keeps the event stream consistent, so the app never sees a release or a move of
// something not held, nor a second press of a key that the keyboard and a controller both
// hold, and it lets go of everything at once when the window loses its focus.
#pragma once

#include <array>
#include <vector>

#include "runtime/input/input.hpp"

namespace rt::platform {

class held_inputs {
  public:
    // Records e and says whether it should reach the app.
    bool pass(const input_event& e);
    // Releases for everything held, touch points first, then keys; nothing is held after.
    std::vector<input_event> release_all();

  private:
    struct held_touch {
        bool down = false;
        double x = 0, y = 0;
    };
    std::array<held_touch, input_state::touch_count> touches_{};
    std::array<bool, static_cast<size_t>(key::count)> keys_{};
};

}  // namespace rt::platform
