// UTF-8 decoding and line measuring for the text layout.
#include "runtime/gfx/text_layout.hpp"

#include <algorithm>

namespace rt::gfx {

// Needs i < s.size(), as the first byte is read unchecked. Every path moves i forward, so a
// caller's loop ends. The bytes E2 82 AC give 2, then 0x82, then 0x20AC.
std::uint32_t next_codepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = byte(i);
    int extra = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        // A stray continuation byte, or one of F8 and above, is skipped alone.
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            // Stops on the offending byte without consuming it: C3 41 reads as U+FFFD and then
            // 'A'.
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

const glyph* glyph_for(const font_face& f, std::uint32_t cp) {
    if (const glyph* g = f.find(cp)) return g;
    return f.find('?');
}

// Advances the pen by the same rules as layout_text; if the two differed, centred and
// right-aligned lines would be misplaced.
double line_width(const font_face& f, std::string_view line) {
    double pen = 0;
    std::uint32_t prev = 0;
    for (size_t i = 0; i < line.size();) {
        const std::uint32_t cp = next_codepoint(line, i);
        if (prev) pen += f.kern(prev, cp);
        if (const glyph* g = glyph_for(f, cp))
            pen += g->advance;
        else if (const glyph* space = f.find(' '))
            pen += space->advance;
        // Kerning goes by the codepoint in the text, even when a substitute glyph was measured.
        prev = cp;
    }
    return pen;
}

// Counts one line more than there are newlines, as layout_text does: an empty string has 1 line
// and "a\n" has 2.
text_extent measure_text(const font_face& f, std::string_view s) {
    text_extent e;
    size_t start = 0;
    while (true) {
        size_t end = s.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = s.size();
        e.width = std::max(e.width, line_width(f, s.substr(start, end - start)));
        ++e.lines;
        if (last) break;
        start = end + 1;
    }
    e.height = e.lines * static_cast<double>(f.line_height);
    return e;
}

}  // namespace rt::gfx
