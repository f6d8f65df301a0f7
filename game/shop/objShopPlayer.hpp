// The shop's live figure: wears the item previewed in each of the seven categories,
// owned or not. It starts in the equipped outfit and loads the catalogue (item states
// and the last index of each category) when made; browsing changes only what it shows,
// never the save file.
#pragma once

#include "game/outfit/outfit_catalogue.hpp"
#include "game/shop/shop_display.hpp"

namespace snow {

class objShopPlayer : public shop_display {
    RT_OBJECT(objShopPlayer, shop_display)
    RT_FIELDS(character_index, body_index, pants_index, gloves_index, head_index, boots_index,
              board_index, maxcharacter, maxbody, maxpants, maxgloves, maxhead, maxboots, maxboard)
  public:
    // Previewed item of each category.
    int character_index = 0, body_index = 0, pants_index = 0, gloves_index = 0, head_index = 0,
        boots_index = 0, board_index = 0;
    // The last index of each category, from the pictures.
    int maxcharacter = 0, maxbody = 0, maxpants = 0, maxgloves = 0, maxhead = 0, maxboots = 0,
        maxboard = 0;
    // The states of items 0 to 29 of every category, as loaded and as equipping leaves them.
    outfit_ownership owned;

    void on_create() override;
    void on_draw(rt::gfx::canvas& c) override;

    int& previewed(outfit_category c);
    int previewed(outfit_category c) const;
    int max_of(outfit_category c) const;
    // State of the previewed item of c.
    int previewed_state(outfit_category c) const { return owned.state(c, previewed(c)); }
    // Next and previous item of c, wrapping round at both ends.
    void step_forward(outfit_category c);
    void step_backward(outfit_category c);
};

}  // namespace snow
