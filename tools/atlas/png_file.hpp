// Writing the atlas pages as PNG with libpng.
#pragma once

#include <string>

#include "image.hpp"
#include "quantize.hpp"

namespace atlas_tool {

bool write_png(const std::string& path, const image& img, std::string& error);
// 8-bit palette with transparency.
bool write_png(const std::string& path, const indexed_image& img, std::string& error);

}  // namespace atlas_tool
