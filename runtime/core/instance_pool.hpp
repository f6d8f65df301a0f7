// Fixed storage for instances of a type that come and go every frame (trail marks), so
// that a steady frame makes no heap allocation for them.
//
// A type opts in with RT_POOLED(Type, N) in its class body: its operator new and delete then
// take blocks from one pool of N blocks, the size of the type, kept in static storage.
// When the pool is full, or for a derived type larger than the block, they fall back to
// the heap, so the pool bounds how much a frame allocates, never how many instances live.
// The pool holds memory only, no game state: two worlds in one process share it safely.
// Not thread-safe, as the world is not.
#pragma once

#include <cstddef>
#include <new>

namespace rt {

template <std::size_t BlockSize, int Count>
class block_pool {
  public:
    static_assert(Count > 0);

    block_pool() {
        for (int i = 0; i < Count; ++i) next_[i] = i + 1;
    }
    block_pool(const block_pool&) = delete;
    block_pool& operator=(const block_pool&) = delete;

    void* take(std::size_t n) {
        if (n > block_size || free_ >= Count) return ::operator new(n);
        const int i = free_;
        free_ = next_[i];
        ++in_use_;
        return blocks_ + static_cast<std::size_t>(i) * block_size;
    }

    void give(void* p) {
        if (!p) return;
        if (!owns(p)) {
            ::operator delete(p);
            return;
        }
        const auto i = static_cast<int>((static_cast<unsigned char*>(p) - blocks_) / block_size);
        next_[i] = free_;
        free_ = i;
        --in_use_;
    }

    bool owns(const void* p) const {
        const auto* b = static_cast<const unsigned char*>(p);
        return b >= blocks_ && b < blocks_ + sizeof(blocks_);
    }
    int in_use() const { return in_use_; }
    static constexpr int capacity() { return Count; }

  private:
    static constexpr std::size_t block_size = (BlockSize + alignof(std::max_align_t) - 1) /
                                              alignof(std::max_align_t) * alignof(std::max_align_t);

    alignas(std::max_align_t) unsigned char blocks_[block_size * Count];
    int next_[Count];  // free list: the block after each free one (Count = end)
    int free_ = 0;
    int in_use_ = 0;
};

}  // namespace rt

// In the class body of Type, whose instances should come from a fixed pool of Count.
// The pool is made at its first use, in static storage, and lives to the end.
#define RT_POOLED(Type, Count)                             \
  public:                                                  \
    static auto& instance_pool() {                         \
        static ::rt::block_pool<sizeof(Type), Count> pool; \
        return pool;                                       \
    }                                                      \
    static void* operator new(std::size_t n) {             \
        return instance_pool().take(n);                    \
    }                                                      \
    static void operator delete(void* p) {                 \
        instance_pool().give(p);                           \
    }                                                      \
                                                           \
  private:
