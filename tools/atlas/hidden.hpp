// Clearing what a stack of layers never shows: the rider is drawn as layers at one box,
// each worn in one of several variants, and much of a lower layer is always under an
// opaque pixel of every variant of some layer above it. Cleared pixels compress to almost
// nothing, and the stack, whichever variants it wears, looks the same.
#pragma once

#include <vector>

#include "image.hpp"

namespace atlas_tool {

// Every variant of one layer; all images of a stack are the same size.
using layer_variants = std::vector<image*>;

// Clears, in every variant of each layer, the pixels that every variant of some layer above
// covers opaquely, together with all pixels `margin` around them. A margin of 1 keeps
// bilinear sampling at any offset identical; 3 keeps the first mipmap level identical too.
// Returns the number of pixels cleared that were not clear already.
long clear_hidden(std::vector<layer_variants>& bottom_to_top, int margin);

}  // namespace atlas_tool
