#include "game/object_types.hpp"

#include "game/control/objControl.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/rider/objSnowMark.hpp"
#include "game/rider/obj_shadows.hpp"
#include "game/rooms/objStart.hpp"
#include "game/slope/elements.hpp"

namespace snow {

void register_object_types(rt::world& w) {
    w.register_type(objControl::type());
    w.register_type(objStart::type());
    w.register_type(objPlayer::type());
    w.register_type(objSnowMark::type());
    w.register_type(obj_shadows::type());
    w.register_type(ParElement::type());
    w.register_type(objParObstacle::type());
    w.register_type(ParElementNoShadow::type());
    w.register_type(objParObstacleNoShadow::type());
    w.register_type(objCoin::type());
}

}  // namespace snow
