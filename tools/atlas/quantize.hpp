// Reducing a page to 256 colours (with alpha) for a small download: the art is flat
// shapes, so a median cut over the page's own colours keeps it faithful.
#pragma once

#include <cstdint>
#include <vector>

#include "image.hpp"

namespace atlas_tool {

struct indexed_image {
    int w = 0, h = 0;
    std::vector<rgba> palette;          // at most 256; entry 0 fully transparent
    std::vector<std::uint8_t> indices;  // w * h
};

indexed_image quantize(const image& img);
// The colours back, for checking what the reduction did.
image expand(const indexed_image& q);

}  // namespace atlas_tool
