// Clearing what a stack of layers never shows: whichever variant each layer wears, the
// stack drawn with bilinear filtering at any offset looks exactly as before, and what is
// cleared is what an opaque layer above really covers.
#include "hidden.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using atlas_tool::image;
using atlas_tool::layer_variants;
using atlas_tool::rgba;

constexpr int side = 16;

image filled(const std::function<rgba(int, int)>& at) {
    image img(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) img.at(x, y) = at(x, y);
    return img;
}

// An opaque square [x0, x1) x [y0, y1) of one colour on a clear image.
image square(int x0, int y0, int x1, int y1, rgba c) {
    return filled(
        [=](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1 ? c : rgba{}; });
}

// The bottom layer: every pixel opaque, in a pattern, so any cleared pixel that shows is seen.
image pattern() {
    return filled([](int x, int y) {
        return rgba{std::uint8_t(x * 15), std::uint8_t(y * 15), std::uint8_t((x ^ y) * 9), 255};
    });
}

// The stack as the renderer draws it, in integers: each layer sampled bilinearly
// (premultiplied, weights in 16ths) at pixel centres shifted by (fx, fy) sixteenths, laid
// source-over bottom to top.
using picture = std::vector<std::array<std::int64_t, 4>>;
picture draw(const std::vector<const image*>& layers, int fx, int fy) {
    constexpr std::int64_t full = 256 * 255 * 255;  // a sample's full coverage
    picture out(static_cast<size_t>(side) * side, {0, 0, 0, 0});
    for (const image* l : layers)
        for (int y = 0; y + 1 < side; ++y)
            for (int x = 0; x + 1 < side; ++x) {
                std::array<std::int64_t, 4> s{0, 0, 0, 0};
                const int wx[2] = {16 - fx, fx}, wy[2] = {16 - fy, fy};
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i) {
                        const rgba p = l->at(x + i, y + j);
                        const std::int64_t w = wx[i] * wy[j];
                        s[0] += w * p.r * p.a;
                        s[1] += w * p.g * p.a;
                        s[2] += w * p.b * p.a;
                        s[3] += w * p.a * 255;
                    }
                auto& d = out[static_cast<size_t>(y) * side + x];
                for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * (full - s[3]) / full;
            }
    return out;
}

// Every choice of one variant per layer.
void each_outfit(const std::vector<layer_variants>& stack,
                 const std::function<void(const std::vector<const image*>&)>& f) {
    std::vector<size_t> pick(stack.size(), 0);
    while (true) {
        std::vector<const image*> layers;
        for (size_t l = 0; l < stack.size(); ++l)
            if (!stack[l].empty()) layers.push_back(stack[l][pick[l]]);
        f(layers);
        size_t l = 0;
        while (l < stack.size() && (stack[l].empty() || ++pick[l] == stack[l].size()))
            pick[l++] = 0;
        if (l == stack.size()) return;
    }
}

struct stack_case {
    std::string name;
    std::vector<std::vector<image>> layers;  // bottom to top, each layer's variants
    bool clears;                             // some pixel must be cleared
    int x, y;                                // a pixel of the bottom layer
    bool cleared_there;
};

std::vector<stack_case> cases() {
    const rgba blue{20, 40, 200, 255}, ink{43, 58, 85, 255};
    return {
        {"an opaque square hides the inside of what is under it",
         {{pattern()}, {square(3, 3, 12, 12, blue)}},
         true,
         7,
         7,
         true},
        {"but not the ring along its edge",
         {{pattern()}, {square(3, 3, 12, 12, blue)}},
         true,
         3,
         7,
         false},
        {"only what every variant covers is hidden",
         {{pattern()}, {square(1, 1, 9, 15, blue), square(6, 1, 15, 15, ink)}},
         true,
         4,
         7,
         false},
        {"where every variant covers it, it is",
         {{pattern()}, {square(1, 1, 12, 15, blue), square(5, 1, 15, 15, ink)}},
         true,
         8,
         7,
         true},
        {"a cover not quite opaque hides nothing",
         {{pattern()}, {filled([](int, int) {
              return rgba{20, 40, 200, 254};
          })}},
         false,
         7,
         7,
         false},
        {"two layers that each cover half do not add up at their seam",
         {{pattern()}, {square(0, 0, 8, 16, blue)}, {square(8, 0, 16, 16, ink)}},
         true,
         8,
         7,
         false},
        {"a layer between, cleared under the top, still hides the bottom",
         {{pattern()}, {square(2, 2, 14, 14, ink)}, {square(4, 4, 12, 12, blue)}},
         true,
         8,
         8,
         true},
    };
}

TEST(clear_hidden, every_outfit_looks_the_same_at_every_offset) {
    for (const stack_case& c : cases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<image>> before = c.layers, after = c.layers;
        std::vector<layer_variants> orig, cleared;
        for (auto& l : before) {
            orig.emplace_back();
            for (auto& v : l) orig.back().push_back(&v);
        }
        for (auto& l : after) {
            cleared.emplace_back();
            for (auto& v : l) cleared.back().push_back(&v);
        }
        const long n = atlas_tool::clear_hidden(cleared, 1);
        EXPECT_EQ(n > 0, c.clears) << n << " cleared";
        EXPECT_EQ(after[0][0].at(c.x, c.y).a == 0, c.cleared_there);
        for (size_t v = 0; v < after.back().size(); ++v)
            for (size_t p = 0; p < after.back()[v].px.size(); ++p)
                ASSERT_EQ(after.back()[v].px[p].a, c.layers.back()[v].px[p].a) << "top cleared";

        // The same choice of variants, drawn from the cleared layers and from the drawings.
        std::vector<std::vector<const image*>> outfits_before, outfits_after;
        each_outfit(orig, [&](const auto& l) { outfits_before.push_back(l); });
        each_outfit(cleared, [&](const auto& l) { outfits_after.push_back(l); });
        ASSERT_EQ(outfits_before.size(), outfits_after.size());
        for (size_t o = 0; o < outfits_before.size(); ++o)
            for (const auto& [fx, fy] : {std::pair{0, 0}, {8, 8}, {4, 12}, {15, 1}})
                ASSERT_EQ(draw(outfits_before[o], fx, fy), draw(outfits_after[o], fx, fy))
                    << "outfit " << o << " at offset " << fx << "," << fy << "/16";
    }
}

TEST(clear_hidden, a_wider_margin_clears_less_and_a_stack_of_mixed_sizes_nothing) {
    auto count = [](int margin) {
        image bottom = pattern(), top = square(2, 2, 14, 14, {0, 0, 0, 255});
        std::vector<layer_variants> s{{&bottom}, {&top}};
        return atlas_tool::clear_hidden(s, margin);
    };
    EXPECT_EQ(count(1), 10 * 10);  // the 12-pixel square less one ring
    EXPECT_EQ(count(3), 6 * 6);

    image bottom = pattern(), top(side, side + 1);
    for (auto& p : top.px) p = {0, 0, 0, 255};
    std::vector<layer_variants> s{{&bottom}, {&top}};
    EXPECT_EQ(atlas_tool::clear_hidden(s, 1), 0);
}

}  // namespace
