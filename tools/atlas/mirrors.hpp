// The frames the sprite table mirrors (mirror=, mirror_frames=): which drawn frame each one
// shows flipped, and whether the rider's layers mirror as one stack, so that clearing what
// the layers hide (hidden.hpp) in a drawn frame serves its mirror too.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/core/sprites.hpp"

namespace atlas_tool {

// The rider's layers as draw_rider_layers stacks them, bottom to top (the flames between
// the pants and the body are worn only sometimes: they neither hide nor are hidden).
constexpr const char* rider_layers[] = {"board",  "boots",     "pants", "body",
                                        "gloves", "character", "head"};
constexpr const char* rider_poses[] = {"", "_left", "_right"};

// snowboarder_CATEGORY[_left|_right][_N]: the layer and pose a sprite draws, or false.
bool rider_layer_of(const std::string& name, int& layer, int& pose);

// Where each frame's pixels come from, frames numbered in table order: its own drawing, or
// (flipped) its twin's.
struct frame_source {
    std::vector<size_t> first;  // per sprite: the number of its frame 0
    std::vector<size_t> twin;   // per frame: the twin's number, or npos for a frame drawn
    bool mirrored(size_t sprite, int frame) const {
        return twin[first[sprite] + static_cast<size_t>(frame)] != std::string::npos;
    }
};

// Numbers every frame of the table and finds each mirrored frame's twin. A twin must be a
// frame drawn, of a sprite with the same box, origin and resolution: the mirror then looks
// as the twin drawn flipped would. False with the reason otherwise.
bool plan_mirrors(const rt::sprite_table& sprites, frame_source& src, std::string& error);

// One frame of one pose's rider sprites, every layer and variant (stack): a mirrored frame
// keeps what clearing did to its twin only if the whole stack is the twin's stack flipped,
// every layer and variant mirroring itself from one pose and frame. Returns what breaks
// that, or "".
std::string mirrored_stack_fault(const rt::sprite_table& sprites, const std::vector<size_t>& stack,
                                 int frame);

}  // namespace atlas_tool
