/*
 * Seeds the generator and draws whole numbers without bias. One 64-bit seed is stretched into the
 * four state words, and both integer draws go through irandom_range, which takes words from
 * next_u64 until one falls below a limit.
 */
#include "runtime/core/random.hpp"

#include <utility>

namespace rt {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void random_generator::set_seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& s : s_) s = splitmix64(x);
}

std::int64_t random_generator::irandom(std::int64_t n) {
    return n >= 0 ? irandom_range(0, n) : irandom_range(n, 0);
}

std::int64_t random_generator::irandom_range(std::int64_t lo, std::int64_t hi) {
    if (hi < lo) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    if (span == 0) return static_cast<std::int64_t>(next_u64());  // the whole 64-bit range
    // Rejection keeps the draw unbiased for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = next_u64();
    } while (r >= limit);
    // For 10 to 12 the span is 3, so r % 3 is 0 to 2 and the result 10 to 12.
    return lo + static_cast<std::int64_t>(r % span);
}

}  // namespace rt
