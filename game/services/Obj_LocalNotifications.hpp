// The notification permission (iOS only) and the notifications that reach the running
// game. No other object reads iOS_permission_status: notifications are scheduled
// whatever the permission.
#pragma once

#include <string>

#include "game/game_object.hpp"

namespace snow {

class Obj_LocalNotifications : public GameObject {
    RT_OBJECT(Obj_LocalNotifications, GameObject)
    RT_FIELDS(iOS_permission_status)
  public:
    Obj_LocalNotifications() { persistent = true; }

    std::string iOS_permission_status = "NotDetermined";

    void on_create() override;
    void on_async(const rt::async_event& e) override;
};

}  // namespace snow
