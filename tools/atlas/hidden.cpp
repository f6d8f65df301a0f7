#include "hidden.hpp"

#include <algorithm>

namespace atlas_tool {
namespace {

using mask = std::vector<char>;

// Where every variant is fully opaque.
mask always_opaque(const layer_variants& variants, int w, int h) {
    mask m(static_cast<size_t>(w) * h, variants.empty() ? 0 : 1);
    for (const image* v : variants)
        for (size_t i = 0; i < m.size(); ++i) m[i] = m[i] && v->px[i].a == 255;
    return m;
}

// True where the whole square of `margin` around a pixel is set (none at the border).
mask shrunk(const mask& m, int w, int h, int margin) {
    // Rows first, then columns: a run of 2 * margin + 1 set pixels centred on each one.
    mask rows(m.size(), 0), out(m.size(), 0);
    const int span = 2 * margin + 1;
    for (int y = 0; y < h; ++y) {
        int run = 0;
        for (int x = 0; x < w; ++x) {
            run = m[static_cast<size_t>(y) * w + x] ? run + 1 : 0;
            if (run >= span) rows[static_cast<size_t>(y) * w + (x - margin)] = 1;
        }
    }
    for (int x = 0; x < w; ++x) {
        int run = 0;
        for (int y = 0; y < h; ++y) {
            run = rows[static_cast<size_t>(y) * w + x] ? run + 1 : 0;
            if (run >= span) out[static_cast<size_t>(y - margin) * w + x] = 1;
        }
    }
    return out;
}

}  // namespace

// A pixel of a lower layer is cleared only where one single layer above covers the whole
// square around it in every variant: bilinear sampling then reads that layer at full
// opacity wherever it reads the cleared pixel, and a pixel cleared in that layer in turn is
// under a whole square of one further up, so the top of the stack decides, as before.
long clear_hidden(std::vector<layer_variants>& bottom_to_top, int margin) {
    const image* first = nullptr;
    for (const auto& l : bottom_to_top)
        if (!l.empty()) first = l.front();
    if (!first) return 0;
    const int w = first->w, h = first->h;
    for (const auto& l : bottom_to_top)
        for (const image* v : l)
            if (v->w != w || v->h != h) return 0;  // not one stack: nothing is sure to hide

    // Every layer's cover from the drawings as they are, before any is cleared.
    std::vector<mask> cover;
    for (const auto& l : bottom_to_top)
        cover.push_back(shrunk(always_opaque(l, w, h), w, h, std::max(0, margin)));
    long cleared = 0;
    mask hidden(static_cast<size_t>(w) * h, 0);
    for (size_t i = bottom_to_top.size(); i-- > 0;) {
        for (image* v : bottom_to_top[i])
            for (size_t p = 0; p < hidden.size(); ++p)
                if (hidden[p]) {
                    cleared += v->px[p].a != 0;
                    v->px[p] = {};
                }
        for (size_t p = 0; p < hidden.size(); ++p) hidden[p] = hidden[p] || cover[i][p];
    }
    return cleared;
}

}  // namespace atlas_tool
