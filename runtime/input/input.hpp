// Input as the game reads it: four touch points in interface coordinates, a few keys and
// the window's focus. Backends translate their own events into input_event and queue
// them; the runtime applies the queue at the start of each frame, so "pressed this frame"
// and "released this frame" hold for exactly one frame, and so does "lost the focus".
// A page that is hidden has lost the focus too.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace rt {

enum class key { space, enter, escape, del, left, right, up, down, p, count };

std::optional<key> key_from_name(std::string_view name);
std::string_view key_name(key k);

struct touch_point {
    bool down = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // came up this frame
    double x = 0, y = 0;    // interface coordinates
};

struct input_event {
    enum class kind {
        touch_down,
        touch_move,
        touch_up,
        key_down,
        key_up,
        focus_lost,  // the window lost the focus, or the page was hidden
        focus_gained
    } type;
    int index = 0;  // touch point 0..3, or the key
    double x = 0, y = 0;
};

class input_state {
  public:
    static constexpr int touch_count = 4;

    void queue(const input_event& e) { pending_.push_back(e); }
    // Clears the one-frame flags and applies what was queued since the last frame.
    void begin_frame();

    const touch_point& touch(int i) const { return touches_[static_cast<size_t>(i)]; }
    bool key_down(key k) const { return keys_[idx(k)].down; }
    bool key_pressed(key k) const { return keys_[idx(k)].pressed; }
    bool key_released(key k) const { return keys_[idx(k)].released; }
    bool any_touch_down() const;
    // The window lost the focus (or the page was hidden) since the last frame.
    bool focus_lost() const { return focus_lost_; }
    bool has_focus() const { return has_focus_; }

  private:
    struct key_state {
        bool down = false, pressed = false, released = false;
    };
    static size_t idx(key k) { return static_cast<size_t>(k); }
    void apply(const input_event& e);

    std::array<touch_point, touch_count> touches_{};
    std::array<key_state, static_cast<size_t>(key::count)> keys_{};
    std::vector<input_event> pending_;
    bool focus_lost_ = false;
    bool has_focus_ = true;
};

}  // namespace rt
