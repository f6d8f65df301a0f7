// Writes an RGBA image (rows top to bottom) as a PNG file, through the store's atomic
// replace: the file is whole or is not there. `error` says why when it fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snow::desktop {

bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h,
               std::string& error);

}  // namespace snow::desktop
