// The names of the game's sprites, sounds and rooms, for handle fields shown in the
// dump or set by room files and scripts.
#pragma once

#include "runtime/audio/sound_table.hpp"
#include "runtime/core/field_access.hpp"
#include "runtime/core/room.hpp"
#include "runtime/core/sprites.hpp"

namespace snow {

class asset_names : public rt::handle_names {
  public:
    asset_names(const rt::sprite_table& sprites, const rt::sound_table& sounds,
                const rt::room_table& rooms)
        : sprites_(sprites), sounds_(sounds), rooms_(rooms) {}

    std::string sprite_name(rt::sprite_id id) const override {
        return sprites_.valid(id) ? sprites_.get(id).name : std::string();
    }
    std::string sound_name(rt::sound_id id) const override { return sounds_.name(id); }
    std::string room_name(rt::room_id id) const override {
        return rooms_.valid(id) ? rooms_.get(id).name : std::string();
    }
    rt::sprite_id find_sprite(std::string_view name) const override { return sprites_.find(name); }
    rt::sound_id find_sound(std::string_view name) const override { return sounds_.find(name); }
    rt::room_id find_room(std::string_view name) const override { return rooms_.find(name); }

  private:
    const rt::sprite_table& sprites_;
    const rt::sound_table& sounds_;
    const rt::room_table& rooms_;
};

}  // namespace snow
