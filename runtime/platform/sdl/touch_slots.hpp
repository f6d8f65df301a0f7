// Which touch point each finger holds. Fingers take the lowest free point of the four as
// they land, so the first finger down is point 0 whatever the system numbers it; a fifth
// finger is ignored until a point comes free. The mouse claims point 0 itself.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "runtime/input/input.hpp"

namespace rt::platform {

struct touch_owner {
    std::int64_t device = 0, finger = 0;
    bool operator==(const touch_owner&) const = default;
};

class touch_slots {
  public:
    static constexpr int count = input_state::touch_count;

    // The point a finger that landed takes (the one it holds if it holds one already), or
    // -1 when all are held.
    int land(const touch_owner& o);
    // Takes this particular point; false when someone else holds it.
    bool take(const touch_owner& o, int point);
    // The point o holds, or -1.
    int find(const touch_owner& o) const;
    // Frees o's point and returns it, or -1 when o held none.
    int lift(const touch_owner& o);
    void clear() { held_.fill(std::nullopt); }

  private:
    std::array<std::optional<touch_owner>, count> held_{};
};

}  // namespace rt::platform
