#include "game/settings/objSettingRow.hpp"

#include <algorithm>
#include <cmath>

#include "game/audio/comfort.hpp"
#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/settings/objSettingsScreen.hpp"
#include "game/util/draw_helpers.hpp"
#include "runtime/audio/voice_manager.hpp"

namespace snow {

namespace {

constexpr rt::gfx::color ink{0x2B, 0x3A, 0x55};
constexpr rt::gfx::color label_colour{0xC8, 0xDC, 0xF0};
constexpr double arrow_offset = 130;  // from the row's middle to each arrow
constexpr double arrow_scale = 0.55;
constexpr double value_drop = 16;  // the value sits under the name, between the arrows

// A playing loop takes its new level at once; a loop that was silent starts.
void follow_loop(objSettingRow& row, int handle, rt::sound_id sound, bool music) {
    rt::voice_manager* voices = row.w().audio;
    if (!voices) return;
    const auto v = static_cast<rt::voice_id>(handle);
    volume_settings& s = row.ctx().volumes;
    const double level = music ? s.music() : s.sfx();
    if (handle != 0 && voices->voice_playing(v)) {
        voices->set_gain(v, s.master() * level, 1);
    } else if (level > 0) {
        if (music)
            scr_play_music(row, sound, true);
        else
            scr_play_ambience(row, sound, true);
    }
}

}  // namespace

double next_level(double level, int direction) {
    const double steps = level / objSettingRow::level_step;
    const double n = direction < 0 ? std::ceil(steps - 1e-9) - 1 : std::floor(steps + 1e-9) + 1;
    return std::clamp(n * objSettingRow::level_step, 0.0, 1.0);
}

void objSettingRow::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprSettingsRow;
}

double objSettingRow::read_value() {
    game_context& c = ctx();
    switch (setting) {
        case setting_kind::music:
            return c.volumes.music();
        case setting_kind::effects:
            return c.volumes.sfx();
        case setting_kind::motion:
            return screen_motion_reduced(c) ? 0 : 1;
        case setting_kind::vibration:
            return c.volumes.vibration() ? 1 : 0;
    }
    return 0;
}

// Read every frame: the system's motion preference may change while the screen is open.
void objSettingRow::on_step() {
    value = read_value();
    image_index = focused ? 1 : 0;
}

void objSettingRow::press_feedback() {
    image_alpha = alpha_click;
    if (auto* screen = w().first<objSettingsScreen>()) screen->focus_row(*this);
}

void objSettingRow::action() {
    change(w().pointer_in_room().x < x ? -1 : 1);
}

void objSettingRow::change(int direction) {
    game_context& c = ctx();
    const game_sounds& snd = c.sounds;
    const double now = read_value();
    switch (setting) {
        case setting_kind::music:
            c.volumes.write_music(next_level(now, direction));
            follow_loop(*this, global().music, snd.snd_music_level, true);
            break;
        case setting_kind::effects:
            c.volumes.write_sfx(next_level(now, direction));
            follow_loop(*this, global().ambience, snd.snd_amb_wind, false);
            scr_play_sfx_loud(*this, snd.sndCoin);  // a short one, at the new level
            break;
        case setting_kind::motion:
            c.volumes.write_screen_motion(now == 0);
            break;
        case setting_kind::vibration:
            c.volumes.write_vibration(now == 0);
            if (now == 0) vibrate(c, pulse::coin);  // felt as it comes on
            break;
    }
    value = read_value();
}

std::string objSettingRow::name() const {
    switch (setting) {
        case setting_kind::music:
            return "Music";
        case setting_kind::effects:
            return "Effects";
        case setting_kind::motion:
            return "Screen motion";
        case setting_kind::vibration:
            return "Vibration";
    }
    return {};
}

std::string objSettingRow::value_text() const {
    if (is_level()) return value == 0 ? "Off" : std::to_string(std::lround(value * 100)) + " %";
    if (setting == setting_kind::motion) return value != 0 ? "On" : "Reduced";
    return value != 0 ? "On" : "Off";
}

void objSettingRow::on_draw(rt::gfx::canvas& c) {
    draw_self(c);
    const game_assets& a = assets();
    const bool lowest = is_level() ? value <= 0 : false;
    const bool highest = is_level() ? value >= 1 : false;
    c.sprite(a.sprSettingsArrow, 0, x - arrow_offset, y + value_drop / 2, -arrow_scale, arrow_scale,
             0, rt::gfx::c_white, image_alpha * (lowest ? 0.35 : 1));
    c.sprite(a.sprSettingsArrow, 0, x + arrow_offset, y + value_drop / 2, arrow_scale, arrow_scale,
             0, rt::gfx::c_white, image_alpha * (highest ? 0.35 : 1));
    c.set_font(a.fontSnowboard);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::middle);
    c.set_alpha(image_alpha);
    c.set_color(label_colour);
    c.text(x, y - 22, name(), 0.8, 0.8);
    draw_text_outlined(c, x, y + value_drop, value_text(), rt::gfx::c_white, ink);
    c.set_color(rt::gfx::c_white);
    c.set_alpha(1);
    c.set_halign(rt::gfx::halign::left);
    c.set_valign(rt::gfx::valign::top);
}

}  // namespace snow
