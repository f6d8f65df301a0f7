// The font table (assets/fonts/fonts.txt): the fonts the game names, their source files
// and sizes. A font's id is its line's position, so ids are known without the atlas; the
// atlas tool bakes the fonts in this order and the batch canvas finds them by the same ids.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/ids.hpp"

namespace rt::gfx {

using rt::font_id;

struct font_def {
    std::string name;
    std::string source;  // TrueType file
    double size = 24;    // line height at scale 1, logical pixels
    double outline = 0;  // a dark rim baked round every glyph, logical pixels (0: none)
};

class font_table {
  public:
    // Errors name the source and the line ("assets/fonts/fonts.txt line 4: ...").
    bool parse(std::string_view text, std::string& error, std::string_view source = "fonts");
    bool load_file(const std::string& path, std::string& error);
    font_id find(std::string_view name) const;  // none when unknown
    const std::vector<font_def>& fonts() const { return fonts_; }

  private:
    std::vector<font_def> fonts_;
};

}  // namespace rt::gfx
