// Drawing the placeholder sprite frames.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "art.hpp"

namespace atlas_tool {
namespace {

constexpr double pi = 3.14159265358979323846;

// A stable colour per name (FNV-1a), so a sprite keeps its colour as others are added.
double hue_of(const std::string& name) {
    // The arithmetic is unsigned 32-bit, so the product wraps as the hash requires. The remainder
    // keeps the hue below 1: at most 359/360.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return (h % 360) / 360.0;
}

// "sprBoardLeft" -> "BL", "spr_coin_shop" -> "CS": capitals (or word starts) after the
// usual prefix, at most three.
std::string initials(const std::string& name) {
    std::string n = name;
    // The longer "spr_" is tried before "spr" so that the underscore goes too. A name that is
    // nothing but the prefix is kept whole.
    for (const char* prefix : {"spr_", "spr", "s_"})
        if (n.rfind(prefix, 0) == 0 && n.size() > std::string(prefix).size()) {
            n = n.substr(std::string(prefix).size());
            break;
        }
    std::string out;
    for (size_t i = 0; i < n.size() && out.size() < 3; ++i) {
        const unsigned char c = static_cast<unsigned char>(n[i]);
        const bool start = i == 0 || n[i - 1] == '_';
        // A digit counts only at a word start: "spr_2_coin" gives "2C".
        if (std::isupper(c) || (start && std::isalnum(c)))
            out += static_cast<char>(std::toupper(c));
    }
    // Reached when no capital or word start was found, as with "_"; an empty name stays empty.
    if (out.empty() && !n.empty())
        out = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return out;
}

}  // namespace

image placeholder_frame(const rt::sprite_def& def, int frame, int scale, const ttf& font) {
    const int w = def.width * scale, h = def.height * scale;
    image img(w, h);
    const double s = scale;
    // One unit of the unscaled sprite, but at most a quarter of either side, so the box inside
    // keeps at least half the size: 2 x 2 at scale 4 is 8 pixels wide and gets an inset of 2, not
    // 4.
    const double inset = std::min({1.0 * s, w / 4.0, h / 4.0});
    const double radius = std::min(w, h) * 0.22;
    const double hue = hue_of(def.name);
    const rgba body = hsv(hue, 0.45, 0.92);
    const rgba edge = hsv(hue, 0.65, 0.55);
    const rgba ink = hsv(hue, 0.8, 0.3);
    img.fill(
        [&](double x, double y) {
            return rounded_box(x, y, inset, inset, w - inset, h - inset, radius);
        },
        edge);
    const double border = std::max(1.0, std::min(w, h) * 0.06);
    img.fill(
        [&](double x, double y) {
            // The corner radius shrinks by the border's width, which keeps the edge band even
            // round the corners. At 64 x 64 the border is 3.84 and the radius goes from 14.08 to
            // 10.24.
            return rounded_box(x, y, inset + border, inset + border, w - inset - border,
                               h - inset - border, std::max(radius - border, 0.0));
        },
        body);

    // The frame marker: a dot going round an ellipse, so neighbouring frames differ at a
    // glance; a full turn over the sprite's frames.
    if (def.frames > 1) {
        // The quarter turn taken off puts frame 0 at the top, as y grows downwards. With 4 frames
        // the dot then stands right, at the bottom and left.
        const double t = 2 * pi * frame / def.frames - pi / 2;
        const double mx = w / 2.0 + std::cos(t) * (w / 2.0 - inset - border * 2.5);
        const double my = h / 2.0 + std::sin(t) * (h / 2.0 - inset - border * 2.5);
        const double r = std::max(1.5, std::min(w, h) * 0.07);
        img.fill([&](double x, double y) { return std::hypot(x - mx, y - my) - r; }, ink);
    }
    // Initials, and the frame number under them.
    const std::string name = initials(def.name);
    // Twice the border is kept free on each side. On a tiny sprite this can reach zero or less,
    // and the check below then leaves the text out.
    const double room_w = w - 2 * (inset + border * 2), room_h = h - 2 * (inset + border * 2);
    if (font.is_open() && room_w > 4 && room_h > 4) {
        // A first guess, taking a letter as 0.75 of the text size wide. In a room of 48 x 48, two
        // letters over a frame number get min(24, 48 / 1.5) = 24.
        double px = std::min(room_h * (def.frames > 1 ? 0.5 : 0.7), room_w / (0.75 * name.size()));
        image label = font.label(name, px, ink);
        // The real width is known only once the label is drawn, so one that is too wide is drawn
        // again in proportion: 60 pixels in a room of 48 takes 24 down to 19.2. The frame number's
        // size follows from the corrected value.
        if (label.w > room_w) {
            px *= room_w / label.w;
            label = font.label(name, px, ink);
        }
        const int lx = (w - label.w) / 2;
        // With a number below, the label moves up so that the pair straddles the middle: in a
        // height of 64, a label 20 high starts at 16 and the number at 36.
        const int ly =
            def.frames > 1 ? static_cast<int>(h / 2.0 - label.h * 0.8) : (h - label.h) / 2;
        for (int y = 0; y < label.h; ++y)
            for (int x = 0; x < label.w; ++x) {
                const rgba& c = label.at(x, y);
                // The label's alpha is passed as the blend amount and the colour as opaque, so
                // that coverage counts once.
                img.blend(lx + x, ly + y, {c.r, c.g, c.b, 255}, c.a / 255.0);
            }
        if (def.frames > 1) {
            image num = font.label(std::to_string(frame), px * 0.6, ink);
            const int nx = (w - num.w) / 2, ny = ly + label.h;
            for (int y = 0; y < num.h; ++y)
                for (int x = 0; x < num.w; ++x) {
                    const rgba& c = num.at(x, y);
                    img.blend(nx + x, ny + y, {c.r, c.g, c.b, 255}, c.a / 255.0);
                }
        }
    }
    // The origin: a small cross.
    const double ox = def.xorigin * s, oy = def.yorigin * s, arm = 2.5 * s, thick = 0.5 * s;
    const rgba cross{30, 30, 30, 200};
    img.fill(
        [&](double x, double y) {
            // Each bar is a box distance, and the smaller of the two joins them into a cross. In
            // unscaled units a bar is 5 long and 1 thick. Being drawn last, it stays visible over
            // the label.
            const double a = std::max(std::abs(x - ox) - arm, std::abs(y - oy) - thick);
            const double b = std::max(std::abs(x - ox) - thick, std::abs(y - oy) - arm);
            return std::min(a, b);
        },
        cross);
    return img;
}

}  // namespace atlas_tool
