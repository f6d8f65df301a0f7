// Sprite definitions: what the simulation needs to know of a sprite without any pixels
// (frame count, size, origin, collision mask, animation speed). The art is generated
// separately from the same definitions.
//
// File format (assets/sprites/sprites.txt), one sprite per line, '#' starts a comment:
//   NAME frames=N size=WxH origin=X,Y mask=L,T,R,B speed=S [res=R]
//        [mirror=TWIN | mirror_frames=A..B:C..D]
// The mask is a rectangle in the sprite's own pixels; speed is frames per game frame; res,
// for the atlas tool only, the pixels per logical pixel its art is drawn at (the atlas's
// own scale when absent). A name may hold one range, NAME{A..B}, which stands for the sprites NAMEA
// to NAMEB with the same attributes (the outfit variants: snowboarder_board_{0..13}).
// Mirrors, for the atlas tool too: frames it does not draw but shows as other frames
// flipped left to right about the origin. mirror=TWIN: every frame is TWIN's frame of the
// same number (TWIN may hold the name's range: the same number in step); mirror_frames:
// frames A..B are frames C..D of the sprite itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/ids.hpp"
#include "runtime/geom/shapes.hpp"

namespace rt {

struct sprite_def {
    std::string name;
    int frames = 1;
    int width = 1, height = 1;
    double xorigin = 0, yorigin = 0;
    rect mask;
    double speed = 1;
    double resolution = 0;  // 0: the atlas's scale
    std::string mirror;     // every frame is this sprite's, flipped; empty: none
    int mirror_first = 0, mirror_count = 0, mirror_from = 0;  // mirror_frames

    // Whether frame f is another frame flipped, and which: twin names its sprite.
    bool mirrored(int f, std::string& twin, int& twin_frame) const {
        if (!mirror.empty()) {
            twin = mirror;
            twin_frame = f;
            return true;
        }
        if (f < mirror_first || f >= mirror_first + mirror_count) return false;
        twin = name;
        twin_frame = mirror_from + (f - mirror_first);
        return true;
    }
};

class sprite_table {
  public:
    // Parses the whole text. On a bad line, returns false and names it in error.
    // Errors name the source and the line ("assets/sprites/sprites.txt line 4: ...").
    bool parse(std::string_view text, std::string& error, std::string_view source = "sprites");
    bool load_file(const std::string& path, std::string& error);

    sprite_id find(std::string_view name) const;  // none when unknown
    const sprite_def& get(sprite_id id) const { return defs_[static_cast<size_t>(id)]; }
    bool valid(sprite_id id) const {
        return index_of(id) >= 0 && static_cast<size_t>(id) < defs_.size();
    }
    size_t size() const { return defs_.size(); }
    sprite_id add(sprite_def def);

  private:
    std::vector<sprite_def> defs_;
};

}  // namespace rt
