// Text layout from glyph metrics: line breaks at "\n", horizontal and vertical alignment,
// kerning. Shared by every renderer (through the batch canvas), so the null renderer places
// each glyph exactly where the GL renderer draws it. UTF-8 in; a codepoint the font lacks
// is drawn as '?' (or skipped with the width of a space when even that is missing).
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/gfx/atlas.hpp"
#include "runtime/gfx/canvas.hpp"

namespace rt::gfx {

// Decodes one UTF-8 codepoint at s[i] and advances i; malformed bytes read as U+FFFD.
std::uint32_t next_codepoint(std::string_view s, size_t& i);

// The glyph drawn for cp (with the fallback above); null when nothing can stand for it.
const glyph* glyph_for(const font_face& f, std::uint32_t cp);

// Width of one line (no "\n" inside), unscaled logical pixels.
double line_width(const font_face& f, std::string_view line);

struct text_extent {
    double width = 0;   // widest line
    double height = 0;  // lines x line height
    int lines = 0;
};
text_extent measure_text(const font_face& f, std::string_view s);

// Calls emit(const glyph&, double pen_x, double baseline_y) for every visible glyph, in
// unscaled coordinates relative to the anchor point after alignment: halign puts the
// anchor at the left end, centre or right end of each line; valign at the top of the first
// line, the middle of the block or the bottom of the last line.
template <class Emit>
void layout_text(const font_face& f, std::string_view s, halign h, valign v, Emit&& emit) {
    int lines = 1;
    for (char ch : s) lines += ch == '\n';
    const double block = lines * static_cast<double>(f.line_height);
    double top = 0;
    if (v == valign::middle) top = -block / 2;
    if (v == valign::bottom) top = -block;
    size_t start = 0;
    for (int line = 0; line < lines; ++line) {
        size_t end = s.find('\n', start);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view text = s.substr(start, end - start);
        double pen = 0;
        if (h == halign::center) pen = -line_width(f, text) / 2;
        if (h == halign::right) pen = -line_width(f, text);
        const double baseline = top + line * static_cast<double>(f.line_height) + f.ascent;
        std::uint32_t prev = 0;
        for (size_t i = 0; i < text.size();) {
            const std::uint32_t cp = next_codepoint(text, i);
            if (prev) pen += f.kern(prev, cp);
            const glyph* g = glyph_for(f, cp);
            if (g) {
                if (g->rect.w > 0) emit(*g, pen, baseline);
                pen += g->advance;
            } else if (const glyph* space = f.find(' ')) {
                pen += space->advance;
            }
            prev = cp;
        }
        start = end + 1;
    }
}

}  // namespace rt::gfx
