#include "game/slope/elements.hpp"

#include <cmath>

#include "game/game_context.hpp"
#include "game/slope/obstacles.hpp"
#include "game/slope/slope_roster.hpp"

namespace snow {

void draw_element(const rt::Instance& self, rt::gfx::canvas& c) {
    if (self.sprite_index == rt::gfx::no_sprite) return;
    c.sprite(self.sprite_index, self.image_index, std::floor(self.x), std::floor(self.y),
             self.image_xscale, self.image_yscale, 0, rt::gfx::c_white, 1);
}

void ParElement::on_step() {
    const Globals& g = global();
    y -= g.world_vsp;
    image_speed = g.game_over || g.pause ? 0 : 1;
    // The vertical scale enters twice: once in the displayed height and once more here.
    if (y < -(sprite_height() * image_yscale)) {
        destroy();
        return;
    }
    // Lower on the screen draws in front; a larger element a little further back.
    depth = -y + image_yscale * sprite_height() * 0.1;
}

void ParElement::on_draw(rt::gfx::canvas& c) {
    draw_element(*this, c);
}

void objParObstacle::on_create() {
    sprite_index = placed_sprite();
    ctx().roster.invalidate();
    if (obstacle_creation_test(*this, obstacle_family::shadowed)) on_placed();
}

void ParElementNoShadow::on_step() {
    y -= global().world_vsp;
    if (y < -sprite_height()) destroy();
}

void ParElementNoShadow::on_draw(rt::gfx::canvas& c) {
    draw_element(*this, c);
}

void objParObstacleNoShadow::on_create() {
    sprite_index = placed_sprite();
    ctx().roster.invalidate();
    if (obstacle_creation_test(*this, obstacle_family::shadowless)) on_placed();
}

}  // namespace snow
