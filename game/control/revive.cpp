// The revive behind a transition's complete cover: the ended run goes on. The slope is
// cleared and the rider recentred; distance, score, coins and the rider's speeds stay as
// they were. Trail marks, bonus texts and effects stay where they are.
#include "game/control/objControl.hpp"
#include "game/globals.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/slope/elements.hpp"
#include "game/slope/objCoin.hpp"
#include "game/ui/objLevelEnd.hpp"

namespace snow {

void objControl::revive_run() {
    w().with<objParObstacle>([](objParObstacle& o) { o.destroy(); });
    w().with<objParObstacleNoShadow>([](objParObstacleNoShadow& o) { o.destroy(); });
    w().with<objLevelEnd>([](objLevelEnd& p) { p.destroy(); });  // its buttons go with it
    w().with<objPlayer>([&](objPlayer& p) { p.x = w().room_width() / 2; });
    w().with<objCoin>([](objCoin& c) { c.destroy(); });
    global().game_over = false;
}

}  // namespace snow
