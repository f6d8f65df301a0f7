#include "game/settings/objSettingsScreen.hpp"

#include <algorithm>

#include "game/audio/comfort.hpp"
#include "game/settings/objSettingRow.hpp"

namespace snow {

namespace {
constexpr double title_scale = 1.4;
}  // namespace

// The rows exist once the room has started; the vibration row goes where nothing can
// vibrate, and the rows close up behind it.
void objSettingsScreen::on_room_start() {
    if (!can_vibrate(ctx()))
        w().with<objSettingRow>([](objSettingRow& r) {
            if (r.setting == objSettingRow::setting_kind::vibration) r.destroy();
        });
    rows = w().instance_number<objSettingRow>();
    focus = 0;
    show_focus();
}

objSettingRow* objSettingsScreen::row(int k) const {
    return static_cast<objSettingRow*>(w().nth(objSettingRow::type(), k));
}

void objSettingsScreen::show_focus() {
    for (int k = 0; k < rows; ++k)
        if (objSettingRow* r = row(k)) r->focused = k == focus;
}

void objSettingsScreen::focus_row(const objSettingRow& r) {
    for (int k = 0; k < rows; ++k)
        if (row(k) == &r) focus = k;
    show_focus();
}

void objSettingsScreen::on_begin_step() {
    if (rows == 0) return;
    const rt::input_state& in = w().input;
    if (in.key_pressed(rt::key::up)) focus = std::max(0, focus - 1);
    if (in.key_pressed(rt::key::down)) focus = std::min(rows - 1, focus + 1);
    show_focus();
    objSettingRow* r = row(focus);
    if (!r) return;
    if (in.key_pressed(rt::key::left)) r->change(-1);
    if (in.key_pressed(rt::key::right)) r->change(1);
    if (in.key_pressed(rt::key::enter) && !r->is_level()) r->change(1);
}

void objSettingsScreen::on_draw(rt::gfx::canvas& c) {
    c.set_font(assets().fontSnowboard);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::middle);
    c.set_alpha(1);
    c.text(x, y, "Settings", title_scale, title_scale);
    c.set_halign(rt::gfx::halign::left);
    c.set_valign(rt::gfx::valign::top);
}

}  // namespace snow
