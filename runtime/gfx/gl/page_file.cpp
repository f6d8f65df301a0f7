/*
 * Turns one page's PNG bytes into premultiplied RGBA texels, or into an error line with the texels
 * left null. The bytes are altered in memory between the manifest check and the decode, so the
 * order of the steps matters.
 */
#include "runtime/gfx/gl/page_file.hpp"

#include <stb_image.h>

#include "runtime/core/text_file.hpp"
#include "runtime/gfx/premultiplied_palette.hpp"
#include "runtime/store/asset_manifest.hpp"

namespace rt::gfx {
namespace {

void free_texels(void* p) {
    stbi_image_free(p);
}

}  // namespace

void premultiply_texels(std::uint8_t* rgba, size_t texels) {
    for (std::uint8_t* px = rgba; px != rgba + texels * 4; px += 4) {
        const unsigned a = px[3];
        if (a == 255) continue;
        if (a == 0) {
            px[0] = px[1] = px[2] = 0;
            continue;
        }
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        for (size_t k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>((px[k] * a + 127) / 255);
    }
}

decoded_page decode_page_file(const std::string& path) {
    decoded_page page;
    std::string png, why;
    if (!read_text_file(path, png, why)) {
        page.error = "cannot read " + path;
        return page;
    }
    if (!matches_manifest(path, png, why)) {
        page.error = refused_asset_line(path, why, "its sprites draw as plain boxes");
        return page;
    }
    // May rewrite the palette inside png, so it must come after the manifest check, which needs
    // the bytes as read.
    const bool premultiplied = premultiply_png_palette(png);
    int n = 0;
    std::uint8_t* texels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                              static_cast<int>(png.size()), &page.w, &page.h, &n, 4);
    if (!texels) {
        page.error = "cannot read " + path;
        return page;
    }
    // Skipped when the palette already carries the alpha, which would otherwise be applied twice.
    if (!premultiplied) premultiply_texels(texels, static_cast<size_t>(page.w) * page.h);
    page.texels = {texels, &free_texels};
    return page;
}

}  // namespace rt::gfx
