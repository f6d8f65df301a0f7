/*
 * Refuses a buffer too short for its stated size before the encoder reads it: 2 x 2 pixels need 16
 * bytes.
 */
#include "app/desktop/png_file.hpp"

#include <stb_image_write.h>

namespace snow::desktop {

bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return false;
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace snow::desktop
