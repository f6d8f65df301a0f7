// The title, the menu's, pause overlay's and level end's buttons, the level-end panel with
// its yeti face, and the coin icon.
#include <array>
#include <cmath>

#include "catalogue.hpp"
#include "ui_kit.hpp"

namespace art {
namespace {

frame_painter round_button(colour face, icon i, double icon_scale = 0.56) {
    return [=](cairo_t* cr, int) {
        double w = 0, h = 0;
        cairo_clip_extents(cr, nullptr, nullptr, &w, &h);
        const double side = std::min(w, h);
        button_face(cr, 0, 0, w, h, side * 0.28, face);
        draw_icon(cr, i, w / 2, h / 2 - side * 0.04, side * icon_scale);
    };
}

// A two-state switch: frame 0 off (greyed, struck through), frame 1 on.
frame_painter switch_button(colour face, icon i) {
    return [=](cairo_t* cr, int frame) {
        double w = 0, h = 0;
        cairo_clip_extents(cr, nullptr, nullptr, &w, &h);
        button_face(cr, 0, 0, w, h, w * 0.28, frame ? face : hex("8A9AB0"));
        draw_icon(cr, i, w / 2, h / 2 - w * 0.04, w * 0.56, frame == 0);
    };
}

// A card for a captioned button: the icon high, a band low where the caption goes. The
// game writes the caption 40 below the origin, which stands 45 down the card
// (sprites.txt): the band is centred 85 down.
frame_painter caption_button(colour face, icon i) {
    return [=](cairo_t* cr, int) {
        double w = 0, h = 0;
        cairo_clip_extents(cr, nullptr, nullptr, &w, &h);
        button_face(cr, 0, 0, w, h, w * 0.22, face);
        rounded_rect(cr, w * 0.1, h * 0.66, w * 0.8, h * 0.22, h * 0.1);
        fill(cr, {0.08, 0.12, 0.22, 0.28});
        draw_icon(cr, i, w / 2, h * 0.36, w * 0.46);
        if (i == icon::heart) {  // watch a video to revive
            circle(cr, w * 0.7, h * 0.5, w * 0.12);
            fill_outlined(cr, pal::ink, pal::white, 1.5);
            draw_icon(cr, icon::play, w * 0.71, h * 0.5, w * 0.15);
        }
    };
}

void title(cairo_t* cr, int) {
    // Mountains behind the lettering, in flat tones throughout the title: gradients band in
    // the page's 256 colours.
    const auto mountains = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 170);
        cairo_line_to(cr, 120, 40);
        cairo_line_to(cr, 160, 90);
        cairo_line_to(cr, 215, 18);
        cairo_line_to(cr, 300, 120);
        cairo_line_to(cr, 330, 80);
        cairo_line_to(cr, 395, 170);
        cairo_close_path(cr);
    };
    mountains();
    set(cr, hex("B7CCE6"));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The shaded right flanks of the peaks (light from the upper left).
    polygon(cr, {215, 18, 300, 120, 330, 80, 395, 170, 250, 170, 228, 90});
    fill(cr, hex("9DB6D6"));
    polygon(cr, {120, 40, 160, 90, 150, 170, 128, 100});
    fill(cr, hex("9DB6D6"));
    cairo_restore(cr);
    mountains();
    set(cr, shade(pal::ink, 1.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (const auto& peak : {std::array<double, 3>{120, 40, 18}, {215, 18, 22}, {330, 80, 14}}) {
        polygon(cr, {peak[0], peak[1], peak[0] + peak[2] * 0.9, peak[1] + peak[2] * 1.2,
                     peak[0] + peak[2] * 0.3, peak[1] + peak[2], peak[0], peak[1] + peak[2] * 1.3,
                     peak[0] - peak[2] * 0.4, peak[1] + peak[2] * 0.95, peak[0] - peak[2] * 0.85,
                     peak[1] + peak[2] * 1.15});
        fill(cr, pal::white);
    }
    // The two words: icy fill, a thick ink rim, snow lying on their tops.
    struct word {
        const char* text;
        double x, y, size, tilt;
    };
    const word words[] = {{"SNOW", 200, 62, 78, -0.06}, {"RIDER", 222, 138, 72, -0.06}};
    for (const word& w : words) {
        cairo_save(cr);
        cairo_translate(cr, w.x, w.y);
        cairo_rotate(cr, w.tilt);
        text_path(cr, w.text, 4, 6, w.size);
        set(cr, pal::ink);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);  // the drop
        text_path(cr, w.text, 0, 0, w.size);
        set(cr, pal::ink);
        cairo_set_line_width(cr, 12);
        cairo_stroke_preserve(cr);
        set(cr, hex("7DB4FF"));
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, -200, w.size * 0.12, 400, w.size);
        fill(cr, hex("3A86FF"));  // the letters' shaded lower part
        cairo_new_path(cr);
        cairo_move_to(cr, -200, -w.size * 0.42);
        for (double x = -200; x <= 200; x += 12)
            cairo_line_to(cr, x, -w.size * 0.22 + std::sin(x * 0.37) * 4 + std::sin(x * 0.11) * 3);
        cairo_line_to(cr, 200, -w.size);
        cairo_line_to(cr, -200, -w.size);
        cairo_close_path(cr);
        fill(cr, pal::white);
        cairo_restore(cr);
    }
    // Snowflakes sparkling round it.
    const double flakes[][3] = {{40, 40, 7}, {385, 52, 6}, {28, 128, 5}, {400, 150, 7}};
    for (const auto& f : flakes) {
        for (int k = 0; k < 3; ++k) {
            const double a = k * M_PI / 3;
            cairo_move_to(cr, f[0] - std::cos(a) * f[2], f[1] - std::sin(a) * f[2]);
            cairo_line_to(cr, f[0] + std::cos(a) * f[2], f[1] + std::sin(a) * f[2]);
        }
        stroke(cr, pal::ink, 4.5);
        for (int k = 0; k < 3; ++k) {
            const double a = k * M_PI / 3;
            cairo_move_to(cr, f[0] - std::cos(a) * f[2], f[1] - std::sin(a) * f[2]);
            cairo_line_to(cr, f[0] + std::cos(a) * f[2], f[1] + std::sin(a) * f[2]);
        }
        stroke(cr, pal::white, 2);
    }
}

// A settings row's plate, 340 x 96, in the level-end panel's blues: a drop shadow, a
// flat face with a lit band behind the name; frame 1, the focused row, wears a gold rim.
void settings_row(cairo_t* cr, int frame) {
    rounded_rect(cr, 4, 8, 334, 86, 26);
    set(cr, {0.1, 0.14, 0.25, 0.35});
    cairo_fill(cr);
    rounded_rect(cr, 3, 3, 334, 86, 26);
    set(cr, {0.20, 0.35, 0.62});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 340, 36);
    fill(cr, {0.27, 0.46, 0.78});
    cairo_restore(cr);
    rounded_rect(cr, 3, 3, 334, 86, 26);
    if (frame == 1) {
        set(cr, pal::yellow);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
    }
    set(cr, pal::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The level-end panel: 340 x 420, its origin 170 below its top. The texts sit at -100,
// -15 and +70 from it, the captioned buttons at +150: dividers between them.
void level_end(cairo_t* cr, int) {
    rounded_rect(cr, 4, 10, 332, 406, 34);
    set(cr, {0.1, 0.14, 0.25, 0.35});
    cairo_fill(cr);
    // Flat tones, not a gradient: a gradient this tall bands in the page's 256 colours.
    rounded_rect(cr, 2, 2, 336, 408, 34);
    set(cr, {0.20, 0.35, 0.62});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 340, 0);
    cairo_line_to(cr, 340, 150);
    cairo_curve_to(cr, 240, 175, 110, 120, 0, 165);
    cairo_close_path(cr);
    fill(cr, {0.27, 0.46, 0.78});
    cairo_rectangle(cr, 0, 330, 340, 90);
    fill(cr, {0.17, 0.29, 0.53});
    cairo_restore(cr);
    rounded_rect(cr, 2, 2, 336, 408, 34);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    rounded_rect(cr, 12, 12, 316, 388, 26);
    set(cr, {1, 1, 1, 0.35});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Wells behind the score and the best score. The run's coins stand free between the
    // tops of the captioned buttons, which a third well would run under.
    for (double top : {70.0, 155.0}) {
        rounded_rect(cr, 40, top - 4, 260, 64, 18);
        fill(cr, {0.05, 0.08, 0.18, 0.30});
    }
    // Snow lying along the top edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 26);
    cairo_curve_to(cr, 4, 4, 30, -2, 60, 2);
    for (double x = 60; x < 300; x += 40)
        cairo_curve_to(cr, x + 12, 12, x + 28, 12, x + 40, 3 + std::fmod(x * 7, 5));
    cairo_curve_to(cr, 320, -2, 338, 6, 330, 28);
    cairo_curve_to(cr, 320, 18, 300, 20, 280, 16);
    for (double x = 280; x > 60; x -= 44) cairo_curve_to(cr, x - 14, 26, x - 30, 24, x - 44, 16);
    cairo_curve_to(cr, 40, 20, 24, 18, 14, 26);
    cairo_close_path(cr);
    fill_outlined(cr, pal::white, pal::ink, 2.5);
}

// The yeti's face peeking over the panel: frame 7 at rest, 0 to 6 the cheer rising.
void yeti_face(cairo_t* cr, int frame) {
    const double p = frame >= 7 ? 0 : frame / 6.0;
    const double lift = -12 * std::sin(p * M_PI / 2);
    const colour fur = hex("F4F8FC"), face = hex("8FB3D9");
    // Hands: on the edge at rest, waving high in the cheer.
    for (int s : {-1, 1}) {
        const double hx = 60 + s * (38 + 10 * p),
                     hy = 96 - 52 * p + (s > 0 ? 4 * std::sin(p * 9) : 0);
        circle(cr, hx, hy, 11);
        fill_outlined(cr, fur, pal::ink, 2.5);
        for (int f = -1; f <= 1; ++f) {
            cairo_move_to(cr, hx + f * 4, hy - (p > 0.3 ? 9 : -2));
            cairo_line_to(cr, hx + f * 4, hy - (p > 0.3 ? 4 : 4));
            stroke(cr, shade(pal::ink, 1.4), 1.5);
        }
    }
    cairo_save(cr);
    cairo_translate(cr, 0, lift);
    // Shaggy head.
    cairo_new_path(cr);
    for (int i = 0; i <= 20; ++i) {
        const double a = M_PI + i * M_PI / 20, r = 44 + (i % 2 ? 4 : -1);
        const double x = 60 + std::cos(a) * r, y = 104 + std::sin(a) * r * 1.8;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fill_outlined(cr, fur, pal::ink, 2.5);
    ellipse(cr, 60, 70, 30, 26);
    fill_outlined(cr, face, pal::ink, 2);
    ellipse(cr, 54, 58, 18, 7);
    fill(cr, shade(face, 1.15));
    // Eyes: round at rest, happy arcs in the cheer.
    for (int s : {-1, 1}) {
        if (p < 0.3) {
            circle(cr, 60 + s * 11, 62, 6);
            fill_outlined(cr, pal::white, pal::ink, 1.5);
            circle(cr, 61 + s * 11, 63, 3);
            fill(cr, pal::ink);
        } else {
            cairo_new_path(cr);
            cairo_arc(cr, 60 + s * 11, 65, 6, 1.1 * M_PI, 1.9 * M_PI);
            stroke(cr, pal::ink, 3);
        }
    }
    // Mouth: a small smile opening to a wide cheer with its fangs.
    const double open = 2 + 14 * p;
    cairo_new_path(cr);
    cairo_move_to(cr, 46, 78);
    cairo_curve_to(cr, 50, 78 + open, 70, 78 + open, 74, 78);
    cairo_curve_to(cr, 66, 80, 54, 80, 46, 78);
    cairo_close_path(cr);
    fill_outlined(cr, hex("7A2E3A"), pal::ink, 2);
    for (int s : {-1, 1}) {
        polygon(cr, {60.0 + s * 6, 79, 60.0 + s * 9, 79, 60.0 + s * 7.5, 84});
        fill(cr, pal::white);
    }
    if (p > 0.5) {
        ellipse(cr, 60, 78 + open * 0.7, 6, open * 0.25);
        fill(cr, hex("E86A7A"));
    }
    cairo_restore(cr);
}

// The day's slope: a calendar page on a violet card, a band low where the game writes
// the date (36 below the origin, which stands 40 down the 100-pixel card).
void daily_button(cairo_t* cr, int) {
    const double w = 90, h = 100;
    button_face(cr, 0, 0, w, h, w * 0.22, pal::violet);
    rounded_rect(cr, w * 0.1, h * 0.66, w * 0.8, h * 0.22, h * 0.1);
    fill(cr, {0.08, 0.12, 0.22, 0.28});
    rounded_rect(cr, 25, 14, 40, 38, 5);  // the page
    fill_outlined(cr, pal::white, pal::ink, 1.5);
    rounded_rect(cr, 25, 14, 40, 11, 4);  // its red head
    fill_outlined(cr, pal::red, pal::ink, 1.5);
    for (double rx : {34.0, 56.0}) {  // the rings
        capsule(cr, rx, 10, rx, 18, 2.2);
        fill_outlined(cr, pal::white, pal::ink, 1);
    }
    for (int row = 0; row < 2; ++row)  // the days
        for (int col = 0; col < 3; ++col) {
            rounded_rect(cr, 30 + col * 11, 30 + row * 9, 7, 5, 1);
            fill(cr, row == 1 && col == 1 ? pal::red : pal::ink_soft);
        }
}

}  // namespace

void add_ui(catalogue& c) {
    c["sprTitle"] = title;
    c["sprButtonPlay"] = round_button(pal::green, icon::play, 0.6);
    c["sprButtonShop"] = round_button(pal::orange, icon::bag);
    c["sprButtonAchievements"] = round_button(hex("F5B700"), icon::trophy);
    c["sprButtonLeaderboards"] = round_button(pal::teal, icon::podium);
    c["sprButtonSettings"] = round_button(hex("6F7F92"), icon::gear);
    c["sprButtonDaily"] = daily_button;
    c["sprButtonBack"] = round_button(pal::blue, icon::arrow_left);
    c["sprButtonRate"] = round_button(hex("F5B700"), icon::star, 0.62);
    c["sprButtonReview"] = round_button(pal::violet, icon::bubble);
    c["sprSettingsRow"] = settings_row;
    c["sprSettingsArrow"] = round_button(pal::blue, icon::arrow_right, 0.5);
    c["sprButtonPause"] = round_button(hex("4A6FA5"), icon::pause, 0.5);
    c["sprPausePlay"] = round_button(pal::green, icon::play, 0.58);
    c["sprPauseHome"] = round_button(pal::blue, icon::home);
    c["sprPauseMusic"] = switch_button(pal::teal, icon::note);
    c["sprPauseSfx"] = switch_button(pal::violet, icon::speaker);
    c["sprLevelEnd"] = level_end;
    c["sprYetiGUI"] = yeti_face;
    c["sprButtonRevive"] = caption_button(pal::coral, icon::heart);
    c["sprButtonRestart"] = caption_button(pal::blue, icon::restart);
    c["sprButton2x"] = [](cairo_t* cr, int) {
        button_face(cr, 0, 0, 100, 84, 24, hex("F5B700"));
        coin_icon(cr, 30, 38, 17);
        text(cr, "x2", 68, 37, 34, pal::white, pal::ink, 3.5);
        draw_icon(cr, icon::video, 80, 64, 22);
    };
    c["sprButtonHome"] = round_button(pal::blue, icon::home);
    c["sprButtonShopLevelEnd"] = round_button(pal::orange, icon::bag);
    c["sprCoinShop"] = [](cairo_t* cr, int) { coin_icon(cr, 16, 16, 14); };
    // The advertising buttons: a wide face for the label the game writes over it, and the
    // video mark at its left end.
    c["sprAdButton"] = [](cairo_t* cr, int) {
        button_face(cr, 0, 0, 220, 60, 22, pal::violet);
        draw_icon(cr, icon::video, 26, 28, 26);
    };
}

}  // namespace art
