// A small drawing world for the tests: a sprite table and an in-memory atlas of two pages
// (sprite "A" on page 0, "B" on page 1, both 10 x 20 with origin 5,10) and a font of
// fixed metrics (every glyph 10 wide, lines 20 apart, baseline 15 below the top; the pair
// "AV" kerned by -3), so expected positions can be worked out by hand.
#pragma once

#include "runtime/core/sprites.hpp"
#include "runtime/gfx/atlas.hpp"

namespace gfx_test {

struct fixture_world {
    rt::sprite_table sprites;
    rt::sprite_id a = rt::sprite_id::none, b = rt::sprite_id::none, missing = rt::sprite_id::none;
    fixture_world();
};

rt::gfx::atlas make_atlas();

}  // namespace gfx_test
