// Counts heap allocations made through operator new in this test binary (the global
// operators are replaced in alloc_counter.cpp).
#pragma once

#include <cstddef>

namespace gfx_test {

std::size_t allocations();  // since the program started

}  // namespace gfx_test
