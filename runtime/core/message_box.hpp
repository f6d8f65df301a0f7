// The non-blocking message box of the world (world::show_message_async): drawn plainly
// over the interface layer, a dark box with light text near the top, for a while; the
// game goes on beneath it and takes every input as usual. The world shows one at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/gfx/canvas.hpp"

namespace rt {

// Breaks the text at blanks so that each line fits `width` in the canvas's current font
// (a single word wider than that keeps a line of its own).
std::string wrap_text(const gfx::canvas& c, std::string_view text, double width);

// Draws the texts as boxes stacked from the top of an interface layer gui_w wide, in
// `font`. Leaves the colour and opacity as it found them, the alignment at left and top.
void draw_message_boxes(gfx::canvas& c, const std::vector<std::string>& texts, double gui_w,
                        gfx::font_id font);

}  // namespace rt
