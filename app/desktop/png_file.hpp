// Writes an RGBA image (rows top to bottom) as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snow::desktop {

bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h);

}  // namespace snow::desktop
