#include "game/slope/objTree.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/game_context.hpp"
#include "game/slope/oBonusText.hpp"
#include "game/slope/slope_roster.hpp"
#include "game/util/motion.hpp"

namespace snow {

rt::sprite_id objTree::placed_sprite() const {
    return assets().sprTree;
}

void objTree::on_placed() {
    rt::random_generator& rng = ctx().slope_random(w());
    image_xscale = image_yscale = 0.5 + rng.random(0.5);
    move = false;
    previous_move = false;
    force = 3 + static_cast<double>(rng.irandom(3));
    scored = false;
}

// The first kind with a box in the touch box decides, rider before skier before deer;
// of that kind the one nearest to the tree is the toucher.
objTree::toucher objTree::find_toucher() const {
    const double half_w = sprite_width() / 1.7, half_h = sprite_height() / 2;
    const double x1 = x - half_w, y1 = y - half_h, x2 = x + half_w, y2 = y + half_h;
    slope_roster& roster = ctx().roster;
    for (const auto g : {slope_roster::rider, slope_roster::skier, slope_roster::deer})
        if (roster.in_rectangle(w(), g, x1, y1, x2, y2, this))
            return {roster.nearest(w(), g, x, y), g == slope_roster::rider};
    return {};
}

// Its sway turns it by at most a fifth of the way to the lean it heads for (which a touch
// may have just set), and the box's edges by that turn times the mask's reach.
double objTree::own_drift() const {
    double reach = 0;  // squared
    for (const rt::vec2& c : mask_quad().p)
        reach = std::max(reach, (c.x - x) * (c.x - x) + (c.y - y) * (c.y - y));
    const double most_force = std::max(std::abs(force), hardest_touch);
    const double turn = std::max(0.2, (std::abs(image_angle) + most_force) / 5);
    return std::sqrt(reach) * turn * std::numbers::pi / 180;
}

void objTree::touched_by(const toucher& t) {
    const rt::Instance& who = *t.who;
    if (std::abs(who.y - y) < sprite_height() * 0.2 && (!move || force < 2)) {
        move = true;
        force = 5 + static_cast<double>(w().random.irandom(5));
        Globals& g = global();
        if (t.is_rider && !g.game_over && !scored) {
            g.score += bonus;
            ++g.trees_touched;
            scored = true;
            create_bonus_text(w(), x, y, bonus);
        }
    }
    // Lean away from whoever is in the box, even after the swing has reversed.
    force = who.x - x <= 0 ? -std::abs(force) : std::abs(force);
}

void objTree::sway() {
    image_angle = approach(image_angle, force, std::max(0.2, std::abs(image_angle - force) / 5));
    if (image_angle == force) force *= -0.75;  // swings back with three quarters
    if (std::abs(force) < 1) move = false;     // and keeps the lean it has reached
    if (!previous_move) {
        const auto& carves = ctx().sounds.sndCarve;
        scr_play_sfx(*this, carves[static_cast<size_t>(w().random.irandom(4))], 1);
    }
}

void objTree::on_begin_step() {
    depth = -y;
    previous_move = move;
    if (const toucher t = find_toucher(); t.who) touched_by(t);
    if (move && !global().game_over) sway();
}

void objTree::on_draw(rt::gfx::canvas& c) {
    c.sprite(sprite_index, image_index, std::floor(x), std::floor(y), image_xscale, image_yscale,
             image_angle, rt::gfx::c_white, 1);
}

}  // namespace snow
