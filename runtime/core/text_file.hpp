// Reading the small text tables under assets/ (sprites, rooms, fonts, the atlas metrics).
#pragma once

#include <string>

namespace rt {

// The whole file into text. False, with "cannot read PATH (why)" in error, when it cannot be
// read: missing, a folder, no permission, an I/O error.
bool read_text_file(const std::string& path, std::string& text, std::string& error);

}  // namespace rt
