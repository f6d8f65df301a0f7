// A score's outline for people: tempo, length, instruments, and each section with its
// bars and the instruments that play in it.
#pragma once

#include <string>

#include "tools/sfx/recipe.hpp"

namespace sfx {

// Markdown text; empty for a sound without a score.
std::string outline_of(const sound_recipe& s);

}  // namespace sfx
