/*
 * Filters input events against a record of what is held, so presses, moves and releases reach the
 * app in matched pairs. pass updates the record one event at a time, and release_all empties it
 * and returns the missing releases.
 */
#include "runtime/platform/sdl/held_inputs.hpp"

namespace rt::platform {

bool held_inputs::pass(const input_event& e) {
    using kind = input_event::kind;
    if (e.type == kind::focus_lost || e.type == kind::focus_gained) return true;
    if (e.type == kind::key_down || e.type == kind::key_up) {
        if (e.index < 0 || e.index >= static_cast<int>(keys_.size())) return false;
        bool& down = keys_[static_cast<size_t>(e.index)];
        const bool pressing = e.type == kind::key_down;
        if (down == pressing) return false;
        down = pressing;
        return true;
    }
    if (e.index < 0 || e.index >= static_cast<int>(touches_.size())) return false;
    held_touch& t = touches_[static_cast<size_t>(e.index)];
    const bool landing = e.type == kind::touch_down;
    // Down plus a landing and up plus a move or lift both compare equal and stop here.
    if (t.down == landing) return false;  // a second landing, or a lone move or lift
    t.down = e.type != kind::touch_up;
    t.x = e.x;
    t.y = e.y;
    return true;
}

std::vector<input_event> held_inputs::release_all() {
    std::vector<input_event> out;
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].down)
            out.push_back(
                {input_event::kind::touch_up, static_cast<int>(i), touches_[i].x, touches_[i].y});
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i]) out.push_back({input_event::kind::key_up, static_cast<int>(i)});
    *this = held_inputs{};
    return out;
}

}  // namespace rt::platform
