// An 8-bit palette PNG whose palette is premultiplied by its alpha where the file lies in
// memory: the decoder's expansion of every pixel then gives premultiplied texels, and the
// page needs no pass of its own over its millions of texels (the atlas pages are palette
// PNGs of 256 colours). The rest of the file is left as it is; the palette chunk's CRC is
// written again, so the bytes stay a valid PNG.
#pragma once

#include <string>

namespace rt::gfx {

// True when `png` is now premultiplied: a palette image whose colours were multiplied
// (each channel c of an entry of alpha a becomes (c * a + 127) / 255, as a texel would be),
// or one with no transparency to multiply by. False, with the bytes untouched, for any
// other image or a file whose chunks do not read whole: its texels need premultiplying.
bool premultiply_png_palette(std::string& png);

}  // namespace rt::gfx
