// Counts heap allocations made through operator new in the binary it is linked into (the global
// operators are replaced in alloc_counter.cpp).
#pragma once

#include <cstddef>

namespace test_support {

std::size_t allocations();  // since the program started

}  // namespace test_support
