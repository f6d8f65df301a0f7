/*
 * Wraps texts to a pixel width and draws them as a downward stack of boxes. For each text the
 * drawing function wraps first, then measures the wrapped result to size the box, then paints
 * background and text. Wrapping measures with the canvas's current font, so the font is set before
 * it.
 */
#include "runtime/core/message_box.hpp"

namespace rt {

namespace {
constexpr double box_margin = 16;   // from the layer's sides
constexpr double box_padding = 12;  // between the box and its text
constexpr double box_top = 90;      // below the heads-up display's score
constexpr double box_gap = 8;
constexpr double text_scale = 0.75;
}  // namespace

// Builds lines greedily, word by word. Runs of blanks shrink to one, while a newline in the text
// ends the line at once.
std::string wrap_text(const gfx::canvas& c, std::string_view text, double width) {
    std::string out, line;
    auto flush_line = [&] {
        if (!out.empty()) out += '\n';
        out += line;
        line.clear();
    };
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            flush_line();
            ++at;
            continue;
        }
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const size_t end = text.find_first_of(" \n", at);
        const std::string_view word =
            text.substr(at, end == std::string_view::npos ? end : end - at);
        at += word.size();
        const std::string joined =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        // The empty-line test lets an overlong word in; without it an empty line would be flushed
        // ahead of that word.
        if (!line.empty() && c.string_width(joined) > width)
            flush_line(), line = std::string(word);
        else
            line = joined;
    }
    if (!line.empty() || out.empty()) flush_line();
    return out;
}

void draw_message_boxes(gfx::canvas& c, const std::vector<std::string>& texts, double gui_w,
                        gfx::font_id font) {
    if (texts.empty()) return;
    const gfx::color color = c.get_color();
    const double alpha = c.get_alpha();
    c.set_font(font);
    c.set_halign(gfx::halign::left);
    c.set_valign(gfx::valign::top);
    // Widths are measured unscaled but drawn at 0.75, so the room is divided by the scale: a layer
    // 640 wide leaves 584, which holds about 778 unscaled units.
    const double text_w = (gui_w - 2 * (box_margin + box_padding)) / text_scale;
    double y = box_top;
    for (const std::string& t : texts) {
        const std::string wrapped = wrap_text(c, t, text_w);
        const double h = c.string_height(wrapped) * text_scale + 2 * box_padding;
        c.set_color({24, 28, 36});
        c.set_alpha(0.85);
        c.rectangle(box_margin, y, gui_w - box_margin, y + h, false);
        c.set_color({250, 250, 250});
        c.set_alpha(1);
        c.text(box_margin + box_padding, y + box_padding, wrapped, text_scale, text_scale);
        // With text 40 high unscaled, h is 40 * 0.75 + 24 = 54, so the next box starts at 90 + 54
        // + 8 = 152.
        y += h + box_gap;
    }
    c.set_color(color);
    c.set_alpha(alpha);
}

}  // namespace rt
