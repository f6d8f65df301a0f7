// The tests' sprite table and atlas.
#include "fixture.hpp"

#include <string>

namespace gfx_test {

fixture_world::fixture_world() {
    std::string error;
    // NoArt is in this table but gets no sprite in make_atlas, so tests can draw an id without
    // art.
    sprites.parse(
        "A frames=2 size=10x20 origin=5,10\n"
        "B frames=1 size=10x20 origin=5,10\n"
        "NoArt frames=1 size=4x4 origin=0,0\n",
        error);
    a = sprites.find("A");
    b = sprites.find("B");
    missing = sprites.find("NoArt");
}

rt::gfx::atlas make_atlas() {
    using namespace rt::gfx;
    atlas at;
    at.clear_pages();
    at.set_scale(2);
    for (int p = 0; p < 2; ++p) {
        atlas_page page;
        page.width = page.height = 64;
        // The middle of the 4 x 4 white block, so the texels around the sampled one are white too.
        page.white_x = page.white_y = 2;
        page.pixels.assign(64 * 64 * 4, 0);
        // White block at 0..4; the sprite frames at x 8.. as opaque red (page 0) / blue.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                std::uint8_t* px = &page.pixels[static_cast<size_t>(y * 64 + x) * 4];
                if (x < 4 && y < 4) {
                    px[0] = px[1] = px[2] = px[3] = 255;
                } else if (x >= 8 && x < 48 && y >= 8 && y < 48) {
                    px[0] = p == 0 ? 255 : 0;
                    px[1] = 0;
                    px[2] = p == 0 ? 0 : 255;
                    px[3] = 255;
                }
            }
        at.add_page(std::move(page));
    }
    // Each rect is page, x, y, width, height in texels: at scale 2 a 10 x 20 sprite takes 20 x 40,
    // so A's second frame starts at 8 + 20 = 28.
    atlas_sprite a{"A", 10, 20, 5, 10, {{0, 8, 8, 20, 40}, {0, 28, 8, 20, 40}}, {}, {}};
    atlas_sprite b{"B", 10, 20, 5, 10, {{1, 8, 8, 20, 40}}, {}, {}};
    at.add_sprite(a);
    at.add_sprite(b);
    // On page 0 like A, so the shape can share A's batch.
    at.set_shape(particle_shape::snow, {0, 8, 8, 40, 40});

    font_face f;
    f.name = "fontTest";
    f.size = 20;
    f.ascent = 15;
    f.line_height = 20;
    for (std::uint32_t cp = 32; cp < 127; ++cp) {
        glyph g;
        g.codepoint = cp;
        g.advance = 10;
        // From 12 above the baseline to 3 below: 8 x 15 units, hence 16 x 30 texels.
        g.x0 = 1;
        g.y0 = -12;
        g.x1 = 9;
        g.y1 = 3;
        // The space has an empty rect but still advances by 10.
        g.rect = cp == ' ' ? atlas_rect{0, 0, 0, 0, 0} : atlas_rect{0, 8, 8, 16, 30};
        f.glyphs.push_back(g);
    }
    f.kerning.push_back({'A', 'V', -3});
    at.add_font(f);
    return at;
}

}  // namespace gfx_test
