#include "game/wheel/objWheel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/depths.hpp"
#include "game/game_context.hpp"
#include "game/save/free_spin.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/game_service_calls.hpp"
#include "game/shop/objMoney.hpp"
#include "game/shop/outfit_items.hpp"
#include "game/ui/wheel_button.hpp"
#include "game/util/motion.hpp"
#include "game/wheel/objWheelPrize.hpp"
#include "game/wheel/prize_table.hpp"
#include "game/wheel/wheel_buttons.hpp"

namespace snow {

namespace keys = save_keys;

namespace {

// The coin counter's press feedback: its click and the offer of a rewarded video.
void offer_coins_video(objWheel& wheel) {
    if (objMoney* counter = wheel.w().first<objMoney>()) counter->press_feedback();
}

}  // namespace

void objWheel::on_create() {
    // With the screen's controls, over the snowfall: the flakes fall behind the wheel and
    // the item it shows, as they do behind the shop's figure.
    depth = depths::interface;
    image_xscale = image_yscale = scale;
    owned = catalogue_load(ctx().save, assets(), w().sprites());
    free_spin = read_free_spin(ctx().save);
}

void objWheel::request_spin() {
    // A tap in the frame between the rest and the grant: the prize is paid first, so
    // that a new spin can never replace it.
    if (prize_pending()) grant(true);
    Globals& g = global();
    if (free_spin && wheel_speed == 0) {
        // Written off in the file with the prize, as a paid spin's stake is: a game
        // closed mid-spin keeps the day's spin.
        free_spin = false;
        spin_is_free_ = true;
        ++g.total_spins;
        launch();
        w().with<objWheelSpin>([](objWheelSpin& b) { b.free_spin = false; });
        scr_achievements_check_progress(w());
    }
    if (g.total_coins >= spin_price && wheel_speed == 0) {
        // Saved with the prize: until then the file still holds these coins (another
        // save of the wallet meanwhile adds them back), so a game killed mid-spin loses
        // nothing it paid.
        g.total_coins -= spin_price;
        ctx().save.unsaved_spend = spin_price;
        ++g.total_spins;
        launch();
        scr_play_sfx(*this, ctx().sounds.sndCoin);
        scr_achievements_check_progress(w());
    } else if (wheel_speed == 0) {
        offer_coins_video(*this);
    }
}

void objWheel::launch() {
    wheel_speed = launch_speed + w().random.random(launch_spread);
    spinning = true;
}

void objWheel::on_step() {
    previous_wheel_speed = wheel_speed;
    angle += wheel_speed;
    // Counts on while the wheel stands idle; held at its largest rather than wrapping.
    if (last_click < std::numeric_limits<int>::max()) ++last_click;
    angle = std::fmod(angle, 360);
    if (angle < 0) angle += 360;
    if (wheel_speed > 0) {
        wheel_speed = smooth_approach1(wheel_speed, 0, slow_down);
        if (std::fmod(angle, segment_degrees) <= wheel_speed && last_click > tick_gap) tick();
    }
    wheel_speed = std::max(wheel_speed, 0.0);
    if (previous_wheel_speed == 0 && wheel_speed == 0 && spinning) grant(true);
    if (wheel_speed == 0) reward = std::string(prize_at(angle));
}

void objWheel::tick() {
    const auto& ticks = ctx().sounds.sndWheelTick;
    const auto k = static_cast<size_t>(w().random.irandom(static_cast<int>(ticks.size()) - 1));
    scr_play_sfx(*this, ticks[k], 1);
    last_click = 0;
}

int objWheel::draw_item(outfit_category c) {
    const int max = owned.max[static_cast<size_t>(c)];
    for (int i = 0; i < item_draws; ++i) {
        const int item = static_cast<int>(w().random.irandom(max));
        if (owned.state(c, item) == item_locked) return item;
    }
    // Nothing new found: one more draw is the prize, owned or not.
    return static_cast<int>(w().random.irandom(max));
}

void objWheel::grant(bool show) {
    scr_play_sfx(*this, ctx().sounds.sndReward);
    gamedata_batch b(ctx().save);
    spinning = false;
    Globals& g = global();
    const prize_payout p = prize_of(reward);
    prize = reward;
    prize_item = -1;
    if (p.category) {
        const outfit_category c = *p.category;
        const int item = draw_item(c);
        prize_item = item;
        b.write(keys::item_key(category_index(c), item), item_owned);
        if (item >= 0 && item < catalogue_items)
            owned.items[static_cast<size_t>(c)][static_cast<size_t>(item)] = item_owned;
        if (show) show_prize(*this, c, item);
    } else {
        g.total_coins += p.coins;
    }
    ctx().save.unsaved_spend = 0;  // the prize is in: the stake may be saved spent
    b.write_wallet(g.total_coins);
    if (spin_is_free_) b.write(keys::free_spin, 0);
    spin_is_free_ = false;
}

void objWheel::on_clean_up() {
    if (!spinning) return;
    finish_spin();
    grant(false);
}

void objWheel::finish_spin() {
    while (wheel_speed > 0) {
        angle = std::fmod(angle + wheel_speed, 360);
        if (angle < 0) angle += 360;
        wheel_speed = std::max(smooth_approach1(wheel_speed, 0, slow_down), 0.0);
    }
    reward = std::string(prize_at(angle));
}

void objWheel::on_draw(rt::gfx::canvas& c) {
    const game_assets& a = assets();
    c.sprite(a.sprWheelBase, 0, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
    c.sprite(a.sprWheel, 0, x, y, image_xscale, image_yscale, angle, image_blend, image_alpha);
    c.sprite(a.sprWheelTop, 0, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}

}  // namespace snow
