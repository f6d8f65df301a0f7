// TrueType fonts for the atlas: baking a font table entry into glyph images with metrics,
// and drawing short labels (the placeholders' initials).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "image.hpp"
#include "runtime/gfx/atlas.hpp"
#include "runtime/gfx/font_table.hpp"

namespace atlas_tool {

class ttf {
  public:
    ttf();
    ~ttf();
    bool open(const std::string& path, std::string& error);
    bool is_open() const { return !data_.empty(); }
    // A label in colour c, line height px pixels, tightly cropped (one pixel margin).
    image label(std::string_view text, double px, rgba c) const;
    struct info;
    const info& get() const { return *info_; }

  private:
    std::vector<unsigned char> data_;
    std::unique_ptr<info> info_;
};

struct baked_font {
    rt::gfx::font_face face;    // glyph rects hold sizes only until packed
    std::vector<image> images;  // one per glyph, in face.glyphs order
};

// Bakes the codepoints the game can show (printable ASCII and Latin-1) at bake_scale
// pixels per logical pixel; metrics come out in logical pixels.
bool bake_font(const rt::gfx::font_def& def, double bake_scale, baked_font& out,
               std::string& error);

}  // namespace atlas_tool
