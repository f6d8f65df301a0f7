/*
 * Keeps a previewed item index for each category and draws the figure from them. Creation loads
 * the catalogue, starts each index at the equipped item and copies each category's last index.
 * Stepping then moves one index between 0 and that limit, and drawing turns every index into a
 * picture frame.
 */
#include "game/shop/objShopPlayer.hpp"

#include "game/game_context.hpp"
#include "game/shop/outfit_items.hpp"

namespace snow {

void objShopPlayer::on_create() {
    shop_display::on_create();
    // Must come before the loop, which takes both the equipped and the last indices from `owned`.
    owned = catalogue_load(ctx().save, assets(), w().sprites());
    for (outfit_category c : all_outfit_categories) {
        previewed(c) = owned.index(c);
        const int last = owned.max[static_cast<size_t>(c)];
        // Stepping reads these copies through max_of, not `owned.max`, so a later change to one
        // has to reach the other.
        switch (c) {
            case outfit_category::character:
                maxcharacter = last;
                break;
            case outfit_category::body:
                maxbody = last;
                break;
            case outfit_category::pants:
                maxpants = last;
                break;
            case outfit_category::gloves:
                maxgloves = last;
                break;
            case outfit_category::head:
                maxhead = last;
                break;
            case outfit_category::boots:
                maxboots = last;
                break;
            case outfit_category::board:
                maxboard = last;
                break;
        }
    }
}

// Gives the field itself, so creation and stepping write through the reference. The board's case
// leaves the switch and returns below, which gives every path a return value.
int& objShopPlayer::previewed(outfit_category c) {
    switch (c) {
        case outfit_category::character:
            return character_index;
        case outfit_category::body:
            return body_index;
        case outfit_category::pants:
            return pants_index;
        case outfit_category::gloves:
            return gloves_index;
        case outfit_category::head:
            return head_index;
        case outfit_category::boots:
            return boots_index;
        case outfit_category::board:
            break;
    }
    return board_index;
}

int objShopPlayer::previewed(outfit_category c) const {
    // The cast only reuses the switch above: the index is copied out and nothing is written.
    return const_cast<objShopPlayer*>(this)->previewed(c);
}

int objShopPlayer::max_of(outfit_category c) const {
    switch (c) {
        case outfit_category::character:
            return maxcharacter;
        case outfit_category::body:
            return maxbody;
        case outfit_category::pants:
            return maxpants;
        case outfit_category::gloves:
            return maxgloves;
        case outfit_category::head:
            return maxhead;
        case outfit_category::boots:
            return maxboots;
        case outfit_category::board:
            break;
    }
    return maxboard;
}

void objShopPlayer::step_forward(outfit_category c) {
    int& i = previewed(c);
    // With a last index of 9, 8 goes to 9 and 9 to 0. An index already past the last goes to 0 as
    // well.
    i = i < max_of(c) ? i + 1 : 0;
}

void objShopPlayer::step_backward(outfit_category c) {
    int& i = previewed(c);
    // With a last index of 9, 0 goes to 9. A category of one item has last index 0 and stays on
    // it.
    i = i > 0 ? i - 1 : max_of(c);
}

// Bottom to top: pants (and their flames), boots, body, gloves, character, head, and
// the board over everything.
void objShopPlayer::on_draw(rt::gfx::canvas& c) {
    const auto& pictures = assets().shop_pictures;
    const auto layer = [&](rt::sprite_id s, int frame) {
        c.sprite(s, frame, x, y, image_xscale, image_yscale, 0, rt::gfx::c_white, image_alpha);
    };
    const auto picture = [&](outfit_category k) {
        // The frame comes from picture_of because an index is not always a frame: the pants have
        // twice as many items as frames.
        layer(pictures[static_cast<size_t>(k)], picture_of(k, previewed(k)).frame);
    };
    picture(outfit_category::pants);
    if (picture_of(outfit_category::pants, pants_index).fire)
        layer(assets().sprPlayerShopPantsFire, 0);
    picture(outfit_category::boots);
    picture(outfit_category::body);
    picture(outfit_category::gloves);
    picture(outfit_category::character);
    picture(outfit_category::head);
    picture(outfit_category::board);
}

}  // namespace snow
