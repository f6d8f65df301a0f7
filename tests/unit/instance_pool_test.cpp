// The fixed block pool behind pooled instance types: blocks are reused, and beyond its
// capacity (or for a larger request) it falls back to the heap without failing.
#include "runtime/core/instance_pool.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(block_pool, reuses_freed_blocks_and_falls_back_to_the_heap_when_full) {
    static rt::block_pool<40> pool{3};  // static, as the types keep theirs
    void* a = pool.take(40);
    void* b = pool.take(24);
    void* c = pool.take(40);
    EXPECT_TRUE(pool.owns(a) && pool.owns(b) && pool.owns(c));
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(pool.in_use(), 3);

    void* d = pool.take(40);  // full
    EXPECT_FALSE(pool.owns(d));
    void* big = pool.take(41);  // larger than a block
    EXPECT_FALSE(pool.owns(big));
    pool.give(d);
    pool.give(big);
    EXPECT_EQ(pool.in_use(), 3);

    pool.give(b);
    EXPECT_EQ(pool.in_use(), 2);
    EXPECT_EQ(pool.take(40), b);  // the freed block comes back first
    pool.give(a);
    pool.give(b);
    pool.give(c);
    EXPECT_EQ(pool.in_use(), 0);
    pool.give(nullptr);
}

TEST(block_pool, blocks_are_aligned_for_any_type) {
    static rt::block_pool<20> pool{4};
    std::vector<void*> got;
    for (int i = 0; i < 4; ++i) got.push_back(pool.take(20));
    for (void* p : got) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        pool.give(p);
    }
}

}  // namespace
