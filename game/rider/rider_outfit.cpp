/*
 * Reads the saved outfit indices, maps an index to a variant the rider has sprites for, and draws
 * the rider as a stack of sprites. The drawing takes the sprite ids already held by the objPlayer;
 * only the flames come from the shared assets. A placement can replace the rider's own pose and
 * frame, so one routine serves several uses.
 */
#include "game/rider/rider_outfit.hpp"

#include "game/assets.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"

namespace snow {

namespace keys = save_keys;

int rider_variant(outfit_category c, int saved_index) {
    // An index of npants or more wraps round to an ordinary pair of pants; the flames that go with
    // it are added in draw_rider_layers. If npants were 10, index 13 would give variant 3.
    const int v = c == outfit_category::pants ? saved_index % npants : saved_index;
    const int known = rider_variants[static_cast<size_t>(c)];
    // Whatever comes out lies within rider_variants, the size outfit_sprites::resolve gives each
    // category's list.
    return v >= 0 && v < known ? v : 0;
}

std::array<int, outfit_category_count> read_outfit_indices(kelsave_state& save) {
    std::array<int, outfit_category_count> out{};
    gamedata_batch b(save);
    for (outfit_category c : all_outfit_categories) {
        const double stored = b.read(keys::index_key(category_index(c)), keys::index_default);
        // The cap of 2^30 comes before the narrowing, so a huge stored number still fits an int.
        out[static_cast<size_t>(c)] =
            static_cast<int>(std::min<std::int64_t>(keys::counter_from_saved(stored), 1 << 30));
    }
    return out;
}

void draw_rider_layers(rt::gfx::canvas& c, const objPlayer& p, const layer_placement& at,
                       bool fire) {
    const game_assets& a = p.assets();
    using pose = objPlayer::pose_kind;
    const pose shown = at.pose >= 0 ? static_cast<pose>(at.pose) : p.pose;
    // Frame 0 is a real frame, so only a negative value falls back to the rider's own.
    const double frame = at.frame >= 0 ? at.frame : p.image_index;
    auto pick = [&](rt::sprite_id straight, rt::sprite_id left, rt::sprite_id right) {
        return shown == pose::left ? left : shown == pose::right ? right : straight;
    };
    // The order here is the drawing order. The loop below knows the flames by index 3, so adding
    // or moving a layer beneath them means changing that test too.
    const rt::sprite_id layers[] = {
        pick(p.snowboarder_board, p.snowboarder_board_left, p.snowboarder_board_right),
        pick(p.snowboarder_boots, p.snowboarder_boots_left, p.snowboarder_boots_right),
        pick(p.snowboarder_pants, p.snowboarder_pants_left, p.snowboarder_pants_right),
        rt::sprite_id::none,  // the flames' place
        pick(p.snowboarder_body, p.snowboarder_body_left, p.snowboarder_body_right),
        pick(p.snowboarder_gloves, p.snowboarder_gloves_left, p.snowboarder_gloves_right),
        pick(p.snowboarder_character, p.snowboarder_character_left, p.snowboarder_character_right),
        pick(p.snowboarder_head, p.snowboarder_head_left, p.snowboarder_head_right),
    };
    const rt::gfx::turn turn = rt::gfx::turn_of(at.angle);
    const bool flames = fire && p.pants >= npants;
    for (size_t i = 0; i < std::size(layers); ++i) {
        rt::sprite_id s = layers[i];
        if (i == 3) {
            if (!flames) continue;
            s = pick(a.outfit.fire.straight, a.outfit.fire.left, a.outfit.fire.right);
        }
        c.sprite_turned(s, frame, at.x, at.y, at.xscale, at.yscale, turn, rt::gfx::c_white,
                        at.alpha);
    }
}

}  // namespace snow
