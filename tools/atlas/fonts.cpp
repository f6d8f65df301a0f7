// Baking fonts with stb_truetype.
#include "fonts.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace atlas_tool {

// Wraps the stb_truetype state, so that its type is needed only where the struct is defined.
struct ttf::info {
    stbtt_fontinfo font;
};

ttf::ttf() : info_(std::make_unique<info>()) {}
// Defined here because unique_ptr can delete info only where the type is complete.
ttf::~ttf() = default;

bool ttf::open(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    // stb_truetype keeps a pointer to these bytes instead of copying them, so data_ must stay
    // unchanged for as long as the font is used.
    data_.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // Index 0 picks the first font of a collection; a plain font file has just that one.
    if (!stbtt_InitFont(&info_->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        data_.clear();
        error = "not a TrueType font: " + path;
        return false;
    }
    return true;
}

image ttf::label(std::string_view text, double px, rgba c) const {
    // A closed font or an empty text gives an empty image, not an error.
    if (!is_open() || text.empty()) return {};
    const stbtt_fontinfo& f = info_->font;
    const float scale = stbtt_ScaleForPixelHeight(&f, static_cast<float>(px));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f, &ascent, &descent, &gap);
    double width = 0;
    // This pass adds up advances and kerning to size the image. The drawing loop below moves its
    // pen by the same sums, so a change to one must be made in the other.
    for (size_t i = 0; i < text.size(); ++i) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f, text[i], &adv, &lsb);
        width += adv * scale;
        if (i + 1 < text.size())
            width += stbtt_GetCodepointKernAdvance(&f, text[i], text[i + 1]) * scale;
    }
    const int w = static_cast<int>(std::ceil(width)) + 2;
    // descent is negative below the baseline, so subtracting it adds to the height. The 2 extra
    // pixels are a margin of one on each side, which is why pen and baseline start from 1.
    const int h = static_cast<int>(std::ceil((ascent - descent) * scale)) + 2;
    image out(w, h);
    double pen = 1;
    const int baseline = 1 + static_cast<int>(std::lround(ascent * scale));
    for (size_t i = 0; i < text.size(); ++i) {
        int gw = 0, gh = 0, xo = 0, yo = 0;
        unsigned char* bmp =
            stbtt_GetCodepointBitmap(&f, scale, scale, text[i], &gw, &gh, &xo, &yo);
        // xo and yo lead from the pen on the baseline to the bitmap's top left corner. The pen is
        // cut to a whole pixel for drawing but keeps its fraction between letters, so rounding
        // does not add up along the text.
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x)
                out.blend(static_cast<int>(pen) + xo + x, baseline + yo + y, c,
                          bmp[y * gw + x] / 255.0);
        stbtt_FreeBitmap(bmp, nullptr);
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f, text[i], &adv, &lsb);
        pen += adv * scale;
        if (i + 1 < text.size())
            pen += stbtt_GetCodepointKernAdvance(&f, text[i], text[i + 1]) * scale;
    }
    return out;
}

namespace {

// The glyph's coverage in white over a rim of `ink` r pixels wide (coverage dilated by a
// disc), with r pixels more on every side.
image outlined(const unsigned char* cover, int gw, int gh, double r, rgba ink) {
    // A rim of r = 2.5 gives a pad of 3 + 1 = 4 pixels on each side.
    const int pad = static_cast<int>(std::ceil(r)) + 1;
    image out(gw + 2 * pad, gh + 2 * pad);
    // Coverage outside the glyph counts as 0, which lets the loops below run over the whole padded
    // image.
    const auto at = [&](int x, int y) -> double {
        if (x < 0 || y < 0 || x >= gw || y >= gh) return 0;
        return cover[y * gw + x] / 255.0;
    };
    const int k = static_cast<int>(std::ceil(r));
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const int sx = x - pad, sy = y - pad;
            double rim = 0;
            for (int dy = -k; dy <= k; ++dy)
                for (int dx = -k; dx <= k; ++dx) {
                    // The weight is 1 up to a distance of r - 0.5 and falls to 0 at r + 0.5. With
                    // r = 2, a covered pixel at distance 1 counts fully and one at distance 2
                    // counts half. The strongest neighbour sets the rim.
                    const double d = std::hypot(dx, dy);
                    if (d > r + 0.5) continue;
                    const double w = std::min(1.0, r + 0.5 - d);  // a soft outer edge
                    rim = std::max(rim, at(sx + dx, sy + dy) * w);
                }
            // White glyph over dark rim: with g = 0.5 and rim = 1 the alpha is 1, and red is (255
            // * 0.5 + 43 * 0.5) / 1 = 149 for an ink red of 43. Dividing by a gives colour that is
            // not premultiplied, and skipping a = 0 keeps that division valid.
            const double g = at(sx, sy), a = g + rim * (1 - g);
            if (a <= 0) continue;
            const auto channel = [&](double white, double dark) {
                return static_cast<std::uint8_t>(
                    std::lround((white * g + dark * rim * (1 - g)) / a));
            };
            out.at(x, y) = {channel(255, ink.r), channel(255, ink.g), channel(255, ink.b),
                            static_cast<std::uint8_t>(std::lround(a * 255))};
        }
    return out;
}

}  // namespace

// Glyphs and kerning are appended to out without clearing it, so it should come in empty. If the
// font cannot be opened, out is left untouched and error says why.
bool bake_font(const rt::gfx::font_def& def, double bake_scale, baked_font& out,
               std::string& error) {
    ttf font;
    if (!font.open(def.source, error)) return false;
    const stbtt_fontinfo& f = font.get().font;
    const double px = def.size * bake_scale;
    const float scale = stbtt_ScaleForPixelHeight(&f, static_cast<float>(px));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f, &ascent, &descent, &gap);
    // Turns font units into logical pixels. A size of 20 baked at scale 2 is rasterised at 40
    // pixels, and dividing by 2 brings the metrics back to 20, so text layout does not depend on
    // the bake scale.
    const double to_logical = scale / bake_scale;
    out.face.name = def.name;
    out.face.size = static_cast<float>(def.size);
    out.face.ascent = static_cast<float>(ascent * to_logical);
    out.face.line_height = static_cast<float>((ascent - descent + gap) * to_logical);

    // Printable ASCII and the upper part of Latin-1; the control codes from 127 to 159 are left
    // out.
    std::vector<std::uint32_t> cps;
    for (std::uint32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (std::uint32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (std::uint32_t cp : cps) {
        const int index = stbtt_FindGlyphIndex(&f, static_cast<int>(cp));
        // Glyph index 0 is the font's missing-glyph shape. The space is let through regardless, so
        // that text has an advance for it.
        if (index == 0 && cp != ' ') continue;  // the font lacks it
        rt::gfx::glyph g;
        g.codepoint = cp;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&f, index, &adv, &lsb);
        g.advance = static_cast<float>(adv * to_logical);
        int gw = 0, gh = 0, xo = 0, yo = 0;
        unsigned char* bmp = stbtt_GetGlyphBitmap(&f, scale, scale, index, &gw, &gh, &xo, &yo);
        image img;
        if (bmp && gw > 0 && gh > 0 && def.outline > 0) {
            // The rim is the game's ink, so that light text reads on snow.
            img = outlined(bmp, gw, gh, def.outline * bake_scale, {0x2B, 0x3A, 0x55, 255});
            // Recovers the padding that outlined added on both sides. The box grows by the same
            // amount, so the letter itself stays in place: xo = 3 and pad = 5 at bake scale 2 give
            // x0 = -1.
            const int pad = (img.w - gw) / 2;
            g.x0 = static_cast<float>((xo - pad) / bake_scale);
            g.y0 = static_cast<float>((yo - pad) / bake_scale);
            g.x1 = static_cast<float>((xo + gw + pad) / bake_scale);
            g.y1 = static_cast<float>((yo + gh + pad) / bake_scale);
            g.rect.w = img.w;
            g.rect.h = img.h;
        } else if (bmp && gw > 0 && gh > 0) {
            // One transparent pixel around each glyph keeps filtering inside its box.
            img = image(gw + 2, gh + 2);
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < gw; ++x)
                    img.at(x + 1, y + 1) = {255, 255, 255, bmp[y * gw + x]};
            // The box includes the empty border: xo = 3 and gw = 10 at bake scale 2 run from 1 to
            // 7, and those 6 logical pixels match the 12 pixels of the image.
            g.x0 = static_cast<float>((xo - 1) / bake_scale);
            g.y0 = static_cast<float>((yo - 1) / bake_scale);
            g.x1 = static_cast<float>((xo + gw + 1) / bake_scale);
            g.y1 = static_cast<float>((yo + gh + 1) / bake_scale);
            g.rect.w = img.w;
            g.rect.h = img.h;
        }
        if (bmp) stbtt_FreeBitmap(bmp, nullptr);
        // Both lists grow together, so a glyph and its image share an index. A glyph without
        // pixels, such as the space, gets an empty image to keep them in step.
        out.face.glyphs.push_back(g);
        out.images.push_back(std::move(img));
    }
    // Kerning is gathered for ASCII pairs alone, 95 * 95 = 9025 lookups, and only pairs that move
    // are stored. A pair that is not listed therefore stands for zero or for a character beyond
    // ASCII.
    for (std::uint32_t a = 32; a < 127; ++a)
        for (std::uint32_t b = 32; b < 127; ++b) {
            const int k =
                stbtt_GetCodepointKernAdvance(&f, static_cast<int>(a), static_cast<int>(b));
            if (k != 0) out.face.kerning.push_back({a, b, static_cast<float>(k * to_logical)});
        }
    return true;
}

}  // namespace atlas_tool
