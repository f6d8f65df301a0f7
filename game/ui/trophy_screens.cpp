/*
 * Draws the trophy list and the records screen, and turns raw seconds and metres into short text.
 * Both screens share the entrance and heading of trophy_display. objTrophies counts the reached
 * achievements once, when made, but works out the visible rows afresh on each draw. The arrow keys
 * and the objTrophyPage buttons both go through turn(), which alone changes the page. Drawing
 * leans on canvas state: draw_heading sets the font for the rows that follow, and each screen
 * resets alignment and colour at its end.
 */
#include "game/ui/trophy_screens.hpp"

#include <cmath>
#include <cstdio>

#include "game/assets.hpp"
#include "game/game_context.hpp"
#include "game/services/achievement_text.hpp"
#include "game/services/game_service_calls.hpp"
#include "game/shop_sprites.hpp"

namespace snow {

namespace {

using rt::gfx::halign;
using rt::gfx::valign;

constexpr rt::gfx::color text_colour{239, 237, 237};
constexpr rt::gfx::color ink{27, 38, 64};
constexpr rt::gfx::color row_face{51, 89, 158};   // the level-end panel's blue
constexpr rt::gfx::color row_lit{245, 183, 0};    // the trophy button's gold
constexpr rt::gfx::color row_lit_ink{92, 58, 0};  // text on gold

// A row's card: a shadow under it, the face, the ink edge.
void card(rt::gfx::canvas& c, double x1, double y1, double x2, double y2, rt::gfx::color face,
          double alpha) {
    // The shadow goes first, so the face covers all but the strip 2 pixels right and 4 below. It
    // scales with alpha, so a fading card keeps its proportions. On return the canvas opacity is
    // the given alpha, which text drawn next takes on.
    c.set_alpha(0.25 * alpha);
    c.set_color(ink);
    c.rectangle(x1 + 2, y1 + 4, x2 + 2, y2 + 4, false);
    c.set_alpha(alpha);
    c.set_color(face);
    c.rectangle(x1, y1, x2, y2, false);
    c.set_color(ink);
    c.rectangle(x1, y1, x2, y2, true);
}

// Sets colour and horizontal alignment only: font, vertical alignment and opacity are whatever the
// caller left on the canvas.
void words(rt::gfx::canvas& c, double x, double y, const std::string& s, rt::gfx::color col,
           double scale, halign h) {
    c.set_color(col);
    c.set_halign(h);
    c.text(x, y, s, scale, scale);
}

}  // namespace

// --- Shared ---

void trophy_display::on_create() {
    ObjButton::on_create();
    // These follow the base's on_create so that they stand whatever it sets.
    alpha_click = 1;
    time = 60;
    tween = tween_curve::out_sine;
}

void trophy_display::shape_entrance() {
    y0 -= drop;
}

void trophy_display::draw_heading(rt::gfx::canvas& c, const std::string& heading,
                                  const std::string& under) {
    c.set_font(assets().fontSnowboard);
    c.set_valign(valign::middle);
    c.set_alpha(1);
    words(c, x, y + 80, heading, ink, 1, halign::center);
    words(c, x, y + 118, under, ink, 0.6, halign::center);
}

// --- Trophies ---

int objTrophies::pages() {
    // Division rounded up: 39 achievements at 10 a page give 48 / 10 = 4 pages, the last with 9
    // rows.
    return (achievement_count + per_page - 1) / per_page;
}

void objTrophies::on_create() {
    trophy_display::on_create();
    read_standings();
}

void objTrophies::read_standings() {
    const achievement_progress p = read_achievement_progress(w());
    // Cleared along with the count, so a second call starts over instead of adding to the first.
    standings.clear();
    reached = 0;
    for (const achievement_rule& r : achievement_rules) {
        const achievement_standing s = standing_of(r, p);
        reached += s.reached ? 1 : 0;
        char line[96];
        // The name is printed by its length, so it needs no terminating zero. The value is floored
        // because %.0f rounds: 299.6 of 300 would otherwise read 300/300 beside "no". A line over
        // 95 characters is cut, losing its line break.
        std::snprintf(line, sizeof line, "%.*s %s %.0f/%.0f\n", static_cast<int>(r.name.size()),
                      r.name.data(), s.reached ? "reached" : "no", std::floor(s.value), s.target);
        standings += line;
    }
}

void objTrophies::turn(int by) {
    // Wraps at both ends. In C++ the remainder of a negative number is negative, hence the added
    // pages(): from page 0 back, -1 % 4 = -1, plus 4 is 3, the last page.
    page = ((page + by) % pages() + pages()) % pages();
}

void objTrophies::on_step() {
    const rt::input_state& in = w().input;
    // Both keys pressed in the same step cancel out.
    if (in.key_pressed(rt::key::right)) turn(1);
    if (in.key_pressed(rt::key::left)) turn(-1);
}

void objTrophies::on_draw(rt::gfx::canvas& c) {
    draw_heading(c, "Trophies", grouped(reached) + " of " + grouped(achievement_count) + " won");
    const achievement_progress p = read_achievement_progress(w());
    const game_assets& a = assets();
    const double left = x - row_width / 2, right = x + row_width / 2;
    for (int k = 0; k < per_page; ++k) {
        const int i = page * per_page + k;
        // On page 3 the rows run from 30 to 38, and the tenth, 39, would lie past the table's end.
        if (i >= achievement_count) break;
        const achievement_rule& r = achievement_rules[static_cast<size_t>(i)];
        const achievement_standing s = standing_of(r, p);
        // Rows are 48 high at steps of 54, which leaves 6 pixels between cards. The tenth ends at
        // y + 699, clear of the page number at y + 750.
        const double top = y + first_row + k * row_step;
        card(c, left, top, right, top + row_height, s.reached ? row_lit : row_face, 1);
        c.sprite(a.sprButtonAchievements, 0, left + 26, top + row_height / 2, 0.42, 0.42, 0,
                 rt::gfx::c_white, s.reached ? 1 : 0.35);
        const rt::gfx::color text = s.reached ? row_lit_ink : text_colour;
        c.set_valign(valign::middle);
        words(c, left + 52, top + 15, std::string(achievement_title(r)), text, 0.6, halign::left);
        words(c, left + 52, top + 35, achievement_ask(r), text, 0.45, halign::left);
        words(c, right - 10, top + 15, achievement_progress_text(r, s), text, 0.45, halign::right);
    }
    c.set_valign(valign::middle);
    words(c, x, y + 750, std::to_string(page + 1) + " / " + std::to_string(pages()), ink, 0.6,
          halign::center);
    // Left, top and white again, so later drawing does not inherit this screen's settings.
    c.set_halign(halign::left);
    c.set_valign(valign::top);
    c.set_color(rt::gfx::c_white);
}

void objTrophyPage::on_create() {
    ObjButton::on_create();
    sprite_index = assets().shop_ui.sprButtonNextPrevious;
}

void objTrophyPage::action() {
    // The sign of the scale that mirrors the arrow also picks the direction. With no list in the
    // room the press does nothing.
    if (objTrophies* list = w().first<objTrophies>()) list->turn(image_xscale < 0 ? -1 : 1);
}

// --- Records ---

std::string readable_duration(long long seconds) {
    if (seconds < 0) seconds = 0;
    // Evaluated left to right: 12005 s gives 3 h, then 12005 / 60 = 200 and 200 % 60 = 20 min. Its
    // 5 s are dropped once there are hours.
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return grouped(h) + " h " + std::to_string(m) + " min";
    if (m > 0) return std::to_string(m) + " min " + std::to_string(s) + " s";
    return std::to_string(s) + " s";
}

std::string readable_distance(double metres) {
    // The order of the arguments matters: with 0.0 first, a NaN compares false and comes out as 0,
    // as negative distances do.
    const double whole = std::floor(std::max(0.0, metres));
    if (whole < 10000) return grouped(static_cast<long long>(whole)) + " m";
    // Cut to tenths, not rounded, so the figure never runs ahead of the ride: 12470 m gives 124
    // tenths, shown as 12.4 km.
    const long long tenths = static_cast<long long>(std::floor(whole / 100));
    return grouped(tenths / 10) + "." + std::to_string(tenths % 10) + " km";
}

void objRecords::on_draw(rt::gfx::canvas& c) {
    const Globals& g = global();
    draw_heading(c, "Records", "Your best and your lifetime");
    const std::pair<const char*, std::string> rows[] = {
        {"Best score", grouped(g.highscore)},
        {"Best distance", readable_distance(static_cast<double>(g.max_meters))},
        {"Runs", grouped(g.total_games)},
        {"Distance ridden", readable_distance(g.total_meters)},
        {"Coins collected", grouped(g.coins_collected)},
        {"Trees brushed", grouped(g.trees_touched)},
        {"Wheel spins", grouped(g.total_spins)},
        {"Time on the slope", readable_duration(g.play_time)},
    };
    const double left = x - row_width / 2, right = x + row_width / 2;
    double top = y + first_row;
    c.set_valign(valign::middle);
    // The first two rows are lit by position, so the two bests must stay at the head of the table.
    for (size_t k = 0; k < std::size(rows); ++k, top += row_step) {
        card(c, left, top, right, top + row_height, k < 2 ? row_lit : row_face, 1);
        const rt::gfx::color text = k < 2 ? row_lit_ink : text_colour;
        words(c, left + 14, top + row_height / 2, rows[k].first, text, 0.55, halign::left);
        words(c, right - 14, top + row_height / 2, rows[k].second, text, 0.7, halign::right);
    }
    c.set_halign(halign::left);
    c.set_valign(valign::top);
    c.set_color(rt::gfx::c_white);
}

}  // namespace snow
