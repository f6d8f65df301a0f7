// Reads recipe files and the sound list. Errors come back as "file:line: message" so a
// typo in a recipe stops the build at the line that has it.
#pragma once

#include <string>
#include <vector>

#include "tools/sfx/recipe.hpp"

namespace sfx {

// Parses recipe text (the contents of one file) and appends its sounds.
bool parse_recipes(const std::string& text, const std::string& file_name,
                   std::vector<sound_recipe>& out, std::string& error);

// Parses sounds.txt: "NAME loop=0|1 recipe=FILE" per line, # comments.
bool parse_sound_list(const std::string& text, const std::string& file_name,
                      std::vector<list_entry>& out, std::string& error);

}  // namespace sfx
