// The registry of every object type, so that rooms and tools can name them.
#pragma once

#include "runtime/core/world.hpp"

namespace snow {
void register_object_types(rt::world& w);
}
