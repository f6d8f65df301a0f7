#include "game/ui/room_transition.hpp"

#include "game/rider/objPlayer.hpp"
#include "game/slope/elements.hpp"
#include "game/ui/objLevelEnd.hpp"

namespace snow {

// seam: transitions, objTransition with rm; until the cover lands the room changes at
// the end of this frame
void start_transition(GameObject& by, rt::room_id rm) {
    by.w().room_goto(rm);
}

// seam: transitions, objTransition with rm -1; until the cover lands the slope clears at
// once, as the cover would do when complete
void start_revive(GameObject& by) {
    rt::world& w = by.w();
    w.with<objParObstacle>([](objParObstacle& o) { o.destroy(); });
    w.with<objParObstacleNoShadow>([](objParObstacleNoShadow& o) { o.destroy(); });
    w.with<objLevelEnd>([](objLevelEnd& p) { p.destroy(); });
    w.with<objPlayer>([&w](objPlayer& p) { p.x = w.room_width() / 2; });
    w.with<objCoin>([](objCoin& c) { c.destroy(); });
    by.global().game_over = false;
}

}  // namespace snow
