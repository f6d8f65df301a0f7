// Contact sheets: every sprite's frames on labelled pictures, for looking the art over.
// PATH gets the slope, the screens, the shop and the wheel; PATH with "-rider-CATEGORY"
// before its extension gets, per category, every variant worn by the whole rider (the
// other layers at their first variant) in every frame of the three poses.
#pragma once

#include <string>
#include <vector>

#include "image.hpp"
#include "runtime/core/sprites.hpp"

namespace atlas_tool {

// drawn holds every frame of every sprite of the table in table order, each filling its
// sprite's box at whatever resolution it was drawn.
bool write_contact_sheet(const std::string& path, const rt::sprite_table& sprites,
                         const std::vector<image>& drawn, std::string& error);

}  // namespace atlas_tool
