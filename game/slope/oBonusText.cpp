#include "game/slope/oBonusText.hpp"

#include <cstdio>

#include "game/assets.hpp"
#include "game/game_context.hpp"
#include "game/globals.hpp"

namespace snow {

void oBonusText::on_step() {
    y -= global().world_vsp;  // keeps its place on the slope
    if (const rt::Instance* rider = ctx().rider(w())) depth = rider->depth + 1;
    y -= 1;
    life -= life_step;
    // 50 steps of 0.025 from 1.25 land on a hair above 0 in floating point; half a step
    // of slack makes it the 50th, as the count of steps says.
    if (life <= life_step / 2) destroy();
}

void oBonusText::on_draw(rt::gfx::canvas& c) {
    // "+5": a whole bonus shows no decimals. The text stays in a short string's own
    // storage, so drawing allocates nothing.
    char text[32];
    std::snprintf(text, sizeof text, "+%g", bonus);
    c.set_font(assets().fontSnowboard);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::middle);
    c.set_color(rt::gfx::c_black);
    c.text(x - 1, y, text, 0.5, 0.5);
    c.text(x + 1, y, text, 0.5, 0.5);
    c.text(x, y - 1, text, 0.5, 0.5);
    c.text(x, y + 1, text, 0.5, 0.5);
    c.set_color(rt::gfx::c_white);
    c.text(x, y, text, 0.5, 0.5);
}

oBonusText& create_bonus_text(rt::world& w, double x, double y, double bonus) {
    auto& t = w.create<oBonusText>(x, y);
    t.bonus = bonus;
    return t;
}

}  // namespace snow
