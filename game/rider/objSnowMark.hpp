// One mark of the line the rider carves in the snow. The rider makes one every riding
// frame; each draws the band back to the mark made before it and scrolls up with the
// world until it is well above the top of the room. Hundreds live at once and one comes
// and one goes every frame, so they come from a fixed pool instead of the heap.
#pragma once

#include "game/game_object.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objSnowMark : public GameObject {
    RT_OBJECT(objSnowMark, GameObject)
    RT_FIELDS(previd, hsp, max_hsp, width)
    // The slowest ride (a held slide, 2.8 pixels a frame) keeps a mark for about 300
    // frames in a room 800 high; beyond the pool they come from the heap.
    RT_POOLED(objSnowMark, 1024)
  public:
    rt::instance_ref previd;  // the mark before this one on the trail; none starts a trail
    double hsp = 0;           // the rider's horizontal speed when the mark was made
    double max_hsp = 6;       // and its limit then
    double width = 30;        // band thickness, pixels

    // More than this far above the top of the room, a mark goes.
    static constexpr double gone_above = 30;
    static constexpr rt::gfx::color rim{213, 227, 225};
    static constexpr rt::gfx::color core{206, 217, 209};

    void on_create() override;
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
};

}  // namespace snow
