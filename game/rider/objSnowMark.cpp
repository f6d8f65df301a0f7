#include "game/rider/objSnowMark.hpp"

#include <cmath>

#include "game/depths.hpp"
#include "game/globals.hpp"

namespace snow {

void objSnowMark::on_create() {
    depth = depths::trail;
}

void objSnowMark::on_step() {
    // Tested before the move, so a mark is drawn once more at the edge.
    if (y < -gone_above) {
        destroy();
        return;
    }
    y -= global().world_vsp;
}

void objSnowMark::on_draw(rt::gfx::canvas& c) {
    const rt::Instance* prev = w().find(previd);
    if (!prev) return;
    // Shifted toward the side the rider was moving, by up to a third of the width; the
    // newer mark's shift is used at both ends.
    const double s = max_hsp != 0 ? width / 3 * hsp / max_hsp : 0;
    const rt::gfx::color was = c.get_color();
    c.set_color(rim);
    c.line(x + s, y + 1, prev->x + s, prev->y, width);
    c.set_color(core);
    c.line(x + s, y + 1, prev->x + s, prev->y, std::ceil(width * 0.75));
    c.set_color(was);
}

}  // namespace snow
