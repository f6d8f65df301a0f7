// The outfit items as the shop and the wheel know them: how many each category has (the
// frames of its shop picture) and what the saved file says of them.
#pragma once

#include "game/outfit/outfit_catalogue.hpp"
#include "runtime/core/sprites.hpp"

namespace snow {

struct game_assets;
struct kelsave_state;

// Items of a category: the frames of its shop sprite (twice that for the pants).
int item_count(const game_assets& a, const rt::sprite_table& sprites, outfit_category c);
// maxcharacter, maxbody, ...: the last index the shop's arrows and the wheel reach.
int max_index(const game_assets& a, const rt::sprite_table& sprites, outfit_category c);

// The catalogue load of the shop preview and the wheel: reads the equipped indices,
// then marks item 0 of every category owned (over a 2 too) and reads the states of
// items 0 to 29, in two batches of "gamedata.ini".
outfit_ownership catalogue_load(kelsave_state& save, const game_assets& a,
                                const rt::sprite_table& sprites);

}  // namespace snow
