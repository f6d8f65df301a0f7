/*
 * Turns queued input events into per-frame key and touch state. begin_frame clears the previous
 * frame's pressed and released marks, then applies the pending events in order, while held state
 * and touch positions carry over. The marks therefore last exactly from one begin_frame to the
 * next.
 */
#include "runtime/input/input.hpp"

namespace rt {
namespace {
// Indexed by the value of key, so the order must follow that enum.
constexpr std::string_view key_names[] = {"space", "enter", "escape", "delete", "left",
                                          "right", "up",    "down",   "p"};
}

std::optional<key> key_from_name(std::string_view name) {
    for (size_t i = 0; i < std::size(key_names); ++i)
        if (key_names[i] == name) return static_cast<key>(i);
    return std::nullopt;
}

std::string_view key_name(key k) {
    return key_names[static_cast<size_t>(k)];
}

void input_state::begin_frame() {
    for (auto& t : touches_) t.pressed = t.released = false;
    for (auto& k : keys_) k.pressed = k.released = false;
    focus_lost_ = false;
    for (const auto& e : pending_) apply(e);
    pending_.clear();
}

void input_state::apply(const input_event& e) {
    using k = input_event::kind;
    if (e.type == k::focus_lost || e.type == k::focus_gained) {
        // A loss and a return within one frame still count as a loss.
        if (e.type == k::focus_lost) focus_lost_ = true;
        has_focus_ = e.type == k::focus_gained;
        return;
    }
    if (e.type == k::key_down || e.type == k::key_up) {
        if (e.index < 0 || e.index >= static_cast<int>(key::count)) return;
        key_state& s = keys_[static_cast<size_t>(e.index)];
        const bool down = e.type == k::key_down;
        if (down && !s.down) s.pressed = true;  // auto-repeat is not a new press
        // A press and release within one frame leave both marks set with down false, so a quick
        // tap is still seen.
        if (!down && s.down) s.released = true;
        s.down = down;
        return;
    }
    if (e.index < 0 || e.index >= touch_count) return;
    touch_point& t = touches_[static_cast<size_t>(e.index)];
    if (e.type == k::touch_up) {
        if (t.down) t.released = true;
        t.down = false;
        return;
    }
    // Reached by every touch event but touch_up, so a release keeps the last position.
    t.x = e.x;
    t.y = e.y;
    if (e.type == k::touch_down && !t.down) {
        t.pressed = true;
        t.down = true;
    }
}

bool input_state::any_touch_down() const {
    for (const auto& t : touches_)
        if (t.down) return true;
    return false;
}

}  // namespace rt
