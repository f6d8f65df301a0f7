#include "game/object_types.hpp"

#include "game/control/objControl.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/rooms/objStart.hpp"
#include "game/services/Obj_LocalNotifications.hpp"
#include "game/services/game_service_objects.hpp"
#include "game/slope/elements.hpp"
#include "game/ui/obTitle.hpp"

namespace snow {

void register_object_types(rt::world& w) {
    w.register_type(objControl::type());
    w.register_type(objStart::type());
    w.register_type(objPlayer::type());
    w.register_type(ParElement::type());
    w.register_type(objParObstacle::type());
    w.register_type(ParElementNoShadow::type());
    w.register_type(objParObstacleNoShadow::type());
    w.register_type(objCoin::type());
    w.register_type(obTitle::type());
    w.register_type(Obj_GooglePlayServices::type());
    w.register_type(Obj_GameCenter::type());
    w.register_type(Obj_LocalNotifications::type());
}

}  // namespace snow
