#include "quantize.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace atlas_tool {
namespace {

constexpr size_t reserved_fills = 96;
constexpr int opaque_enough = 248;

struct entry {
    std::array<int, 4> c;  // r, g, b, a
    double weight;
};

std::uint32_t key_of(const rgba& p) {
    if (p.a == 0) return 0;
    return (std::uint32_t(p.r) << 24) | (std::uint32_t(p.g) << 16) | (std::uint32_t(p.b) << 8) |
           p.a;
}

// Colour distance, weighing alpha most: an edge's coverage must stay smooth.
double distance(const std::array<int, 4>& x, const rgba& p) {
    const double a = (x[3] + p.a) / 510.0;  // colour matters as much as it is visible
    const double dr = x[0] - p.r, dg = x[1] - p.g, db = x[2] - p.b, da = x[3] - p.a;
    return a * (0.30 * dr * dr + 0.59 * dg * dg + 0.11 * db * db) + 2.0 * da * da;
}

}  // namespace

indexed_image quantize(const image& img, const image* palette_from) {
    std::unordered_map<std::uint32_t, double> histogram;
    const image& source = palette_from ? *palette_from : img;
    for (const rgba& p : source.px)
        if (p.a > 0) histogram[key_of(p)] += 1;
    std::vector<entry> colours;
    colours.reserve(histogram.size());
    for (const auto& [k, n] : histogram)
        colours.push_back(
            {{int(k >> 24), int((k >> 16) & 255), int((k >> 8) & 255), int(k & 255)}, n});
    // The most used opaque colours keep entries of their own: they are the art's flat fills,
    // and a fill that covers little of a page (a tree's shade) must not drift into a
    // neighbour's colour. The median cut shares the rest among the edges' blends.
    std::sort(colours.begin(), colours.end(), [](const entry& x, const entry& y) {
        return x.weight != y.weight ? x.weight > y.weight : x.c < y.c;
    });
    std::vector<std::array<int, 4>> exact;
    std::vector<entry> rest;
    for (const entry& e : colours)
        if (e.c[3] == 255 && exact.size() < reserved_fills && e.weight >= 64)
            exact.push_back(e.c);
        else
            rest.push_back(e);
    colours = std::move(rest);
    const size_t cut_entries = 255 - exact.size();
    // Median cut: split the box whose spread times weight is largest, at its weighted median.
    struct box {
        size_t from, to;
    };
    std::vector<box> boxes;
    if (!colours.empty()) boxes.push_back({0, colours.size()});
    const auto spread = [&](const box& b, int& axis) {
        std::array<int, 4> lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
        double w = 0;
        for (size_t i = b.from; i < b.to; ++i) {
            for (int k = 0; k < 4; ++k) {
                lo[k] = std::min(lo[k], colours[i].c[k]);
                hi[k] = std::max(hi[k], colours[i].c[k]);
            }
            w += colours[i].weight;
        }
        const double scale[4] = {0.9, 1.2, 0.7, 1.6};
        double best = -1;
        for (int k = 0; k < 4; ++k)
            if ((hi[k] - lo[k]) * scale[k] > best) best = (hi[k] - lo[k]) * scale[k], axis = k;
        return b.to - b.from < 2 ? 0.0 : best * std::sqrt(w);
    };
    while (boxes.size() < cut_entries) {
        int axis = 0, best_axis = 0;
        double best = 0;
        size_t pick = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const double s = spread(boxes[i], axis);
            if (s > best) best = s, pick = i, best_axis = axis;
        }
        if (pick == boxes.size()) break;
        box b = boxes[pick];
        std::sort(colours.begin() + static_cast<long>(b.from),
                  colours.begin() + static_cast<long>(b.to),
                  [&](const entry& x, const entry& y) { return x.c[best_axis] < y.c[best_axis]; });
        double total = 0, run = 0;
        for (size_t i = b.from; i < b.to; ++i) total += colours[i].weight;
        size_t cut = b.from + 1;
        for (size_t i = b.from; i < b.to - 1; ++i) {
            run += colours[i].weight;
            cut = i + 1;
            if (run >= total / 2) break;
        }
        boxes[pick] = {b.from, cut};
        boxes.push_back({cut, b.to});
    }
    indexed_image out;
    out.w = img.w;
    out.h = img.h;
    out.palette.push_back({0, 0, 0, 0});
    std::vector<std::array<int, 4>> centres;
    for (const auto& c : exact) {
        centres.push_back(c);
        out.palette.push_back(
            {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), std::uint8_t(c[3])});
    }
    for (const box& b : boxes) {
        double s[4] = {0, 0, 0, 0}, w = 0;
        for (size_t i = b.from; i < b.to; ++i) {
            for (int k = 0; k < 4; ++k) s[k] += colours[i].c[k] * colours[i].weight;
            w += colours[i].weight;
        }
        std::array<int, 4> c;
        for (int k = 0; k < 4; ++k) c[k] = static_cast<int>(s[k] / w + 0.5);
        // A box of mostly opaque colours stays opaque on a cleared page: what its pixels
        // cover may be gone, and 2 % of the slope would show through instead.
        if (palette_from && c[3] >= opaque_enough) c[3] = 255;
        centres.push_back(c);
        out.palette.push_back(
            {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), std::uint8_t(c[3])});
    }
    // Each colour to its nearest entry (the transparent one included).
    std::unordered_map<std::uint32_t, std::uint8_t> index_of;
    index_of[0] = 0;
    for (size_t i = 0; i < exact.size(); ++i) {
        const auto& c = exact[i];
        index_of[key_of({std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]),
                         std::uint8_t(c[3])})] = static_cast<std::uint8_t>(i + 1);
    }
    for (const entry& e : colours) {
        const rgba p{std::uint8_t(e.c[0]), std::uint8_t(e.c[1]), std::uint8_t(e.c[2]),
                     std::uint8_t(e.c[3])};
        double best = distance({0, 0, 0, 0}, p);
        std::uint8_t pick = 0;
        for (size_t i = 0; i < centres.size(); ++i) {
            const double d = distance(centres[i], p);
            if (d < best) best = d, pick = static_cast<std::uint8_t>(i + 1);
        }
        index_of[key_of(p)] = pick;
    }
    out.indices.resize(img.px.size());
    for (size_t i = 0; i < img.px.size(); ++i) out.indices[i] = index_of[key_of(img.px[i])];
    return out;
}

image expand(const indexed_image& q) {
    image out(q.w, q.h);
    for (size_t i = 0; i < q.indices.size(); ++i) out.px[i] = q.palette[q.indices[i]];
    return out;
}

}  // namespace atlas_tool
