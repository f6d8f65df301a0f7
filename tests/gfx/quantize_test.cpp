// The atlas pages' reduction to 256 colours: a flat fill keeps its exact colour even when
// it covers little of the page, transparency stays transparent, and the blends of the
// edges come back close.
#include "quantize.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using atlas_tool::image;
using atlas_tool::rgba;

// A page like the art's: a few flat fills of very different sizes, and thousands of edge
// blends between them at every opacity.
image page() {
    image img(256, 256);
    const rgba fills[] = {{0xF4, 0xF8, 0xFC, 255},
                          {0x2B, 0x3A, 0x55, 255},
                          {0x1F, 0x4D, 0x3A, 255},
                          {0xF5, 0xB7, 0x00, 255}};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            rgba& p = img.at(x, y);
            if (y < 120) {
                p = fills[0];  // the most of the page
            } else if (y < 128) {
                p = fills[x < 128 ? 1 : 3];
            } else if (y < 130 && x < 60) {
                p = fills[2];  // a small fill: 120 pixels, a tree's shade
            } else if (y >= 140) {
                // Edge blends: every shade between ink and gold, at many opacities.
                const int t = (x * 7 + y * 13) % 256;
                p = {std::uint8_t(0x2B + (0xF5 - 0x2B) * t / 255),
                     std::uint8_t(0x3A + (0xB7 - 0x3A) * t / 255),
                     std::uint8_t(0x55 - 0x55 * t / 255), std::uint8_t(40 + (x + y) % 216)};
            }  // else transparent
        }
    return img;
}

TEST(quantize, small_flat_fills_keep_their_exact_colour_and_clear_stays_clear) {
    const image img = page();
    const atlas_tool::indexed_image q = atlas_tool::quantize(img);
    ASSERT_LE(q.palette.size(), 256u);
    EXPECT_EQ(q.palette[0].a, 0);
    const image back = atlas_tool::expand(q);
    int far = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const rgba a = img.at(x, y), b = back.at(x, y);
            if (a.a == 0) {
                EXPECT_EQ(b.a, 0) << x << "," << y;
            } else if (a.a == 255 && y < 130) {
                ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && b.a == 255)
                    << "fill at " << x << "," << y << " changed colour";
            } else {
                const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) +
                              2 * std::abs(a.a - b.a);
                far += d > 40;
            }
        }
    EXPECT_LT(far, 256 * 116 / 100) << "the blends drifted far in more than 1 in 100";
}

TEST(quantize, a_page_with_pixels_cleared_keeps_the_whole_pages_colours_elsewhere) {
    const image whole = page();
    image cleared = whole;
    for (int y = 130; y < 256; ++y)
        for (int x = 0; x < 200; ++x) cleared.at(x, y) = {};  // most of the edge blends
    const atlas_tool::indexed_image q = atlas_tool::quantize(cleared, &whole);
    for (const rgba& c : q.palette)
        EXPECT_FALSE(c.a >= 248 && c.a < 255) << "a nearly opaque entry lets what it hides show";
    const image from_whole = atlas_tool::expand(atlas_tool::quantize(whole, &whole));
    const image kept = atlas_tool::expand(q);
    const image own = atlas_tool::expand(atlas_tool::quantize(cleared));
    int moved_by_own = 0;
    for (size_t i = 0; i < whole.px.size(); ++i) {
        const rgba a = from_whole.px[i], b = kept.px[i], c = own.px[i];
        if (cleared.px[i].a == 0) {
            ASSERT_EQ(b.a, 0) << i;
            continue;
        }
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "pixel " << i;
        moved_by_own += a.r != c.r || a.g != c.g || a.b != c.b || a.a != c.a;
    }
    // Without the whole page's palette the colours left do move: the test can see it.
    EXPECT_GT(moved_by_own, 0);
}

}  // namespace
