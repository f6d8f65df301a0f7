// An atlas page's PNG file made ready for upload: read once, its bytes checked against the
// build's manifest before stb_image sees them (stb_image trusts its input), decoded, and
// premultiplied, in its palette where it has one (runtime/gfx/premultiplied_palette.hpp).
// No GL here: a page can be decoded on any thread, ahead of the renderer (page_source).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace rt::gfx {

struct decoded_page {
    // RGBA, premultiplied, w x h; null when the file could not be used.
    std::unique_ptr<std::uint8_t, void (*)(void*)> texels{nullptr, nullptr};
    int w = 0, h = 0;
    std::string error;  // why not, as a line for the log
};

decoded_page decode_page_file(const std::string& path);

// Straight alpha to premultiplied, in place; only the texels neither clear nor opaque
// change (most of a page is one or the other).
void premultiply_texels(std::uint8_t* rgba, size_t texels);

// Pages decoded ahead of the renderer (the desktop decodes its atlas while the window
// opens): the renderer asks for each page's file before it reads the file itself.
class page_source {
  public:
    virtual ~page_source() = default;
    // The page decoded from `path`, handed over once; false when there is none.
    virtual bool take(const std::string& path, decoded_page& page) = 0;
};

}  // namespace rt::gfx
