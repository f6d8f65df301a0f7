// Counts heap allocations made through operator new in the benchmark binary.
#pragma once

#include <cstddef>

namespace gfx_bench {
std::size_t allocations();
}
