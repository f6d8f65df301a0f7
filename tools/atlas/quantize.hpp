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

// With `palette_from` (a picture of the same size that holds every colour of img), the
// palette is that picture's: a page with some pixels cleared keeps the colours of every
// other pixel exactly as they come out of the whole page. Its entries of 248 alpha or
// more are made opaque: an opaque pixel must not let 2 % of a cleared one show.
indexed_image quantize(const image& img, const image* palette_from = nullptr);
// The colours back, for checking what the reduction did.
image expand(const indexed_image& q);

}  // namespace atlas_tool
