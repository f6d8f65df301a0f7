#include "game/rooms/transitions.hpp"

#include <algorithm>

#include "game/depths.hpp"
#include "game/game_context.hpp"
#include "game/globals.hpp"
#include "game/run_control.hpp"
#include "game/util/motion.hpp"

namespace snow {

namespace {

constexpr rt::gfx::color cover_colour{239, 237, 238};

// The cover over the whole interface layer. It spans the room as well as the
// interface, whichever is larger: a view wider than the room (a square display in a
// menu room) would otherwise show a strip of the scene beside the cover.
void draw_cover(const rt::world& w, rt::gfx::canvas& c, double alpha) {
    c.set_color(cover_colour);
    c.set_alpha(std::min(1.0, alpha));
    c.rectangle(0, 0, std::max(w.room_width(), w.gui_w), std::max(w.room_height(), w.gui_h), false);
    c.set_alpha(1);
    c.set_color(rt::gfx::c_white);
}

}  // namespace

double transition_fade_step() {
    return rt::world::room_speed == 30 ? 0.1 : 0.033;
}

bool leaving_room(const rt::world& w) {
    bool leaving = false;
    w.with(objTransition::type(), [&](const rt::Instance& t) {
        leaving |= static_cast<const objTransition&>(t).rm != rt::room_id::none;
    });
    return leaving;
}

objTransition& start_transition(rt::world& w, rt::room_id room) {
    auto& t = w.create<objTransition>(0, 0);
    t.rm = room;
    return t;
}

void objTransition::on_create() {
    depth = depths::transition;
    rm = w().current_room();  // restarts the room unless the creator says otherwise
    alpha = 0;
    fade = transition_fade_step();
}

void objTransition::on_end_step() {
    alpha += fade;
    if (!(alpha > change_at)) return;
    if (rm == rt::room_id::none) {
        revive();
    } else {
        w().room_goto(rm);
    }
    destroy();
}

void objTransition::revive() {
    if (run_control* control = ctx().control) control->revive_run();
}

void objTransition::on_draw_gui_end(rt::gfx::canvas& c) {
    draw_cover(w(), c, alpha);
}

void obj_fadein::on_create() {
    depth = depths::transition;
    alpha = 1;
    fade = transition_fade_step();
}

void obj_fadein::on_end_step() {
    alpha = approach(alpha, 0, fade);
    if (alpha <= 0) destroy();
}

void obj_fadein::on_draw_gui_end(rt::gfx::canvas& c) {
    draw_cover(w(), c, alpha);
}

}  // namespace snow
