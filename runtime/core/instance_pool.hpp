// Fixed storage for instances of a type that come and go every frame (trail marks), so
// that a steady frame makes no heap allocation for them.
//
// A type opts in with RT_POOLED(Type, N) in its class body: its operator new and delete then
// take blocks from one pool of N blocks, the size of the type, made once at start-up.
// When the pool is full, or for a derived type larger than the block, they fall back to
// the heap, so the pool bounds how much a frame allocates, never how many instances live.
// The pool holds memory only, no game state: two worlds in one process share it safely.
// Not thread-safe, as the world is not.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace rt {

template <std::size_t BlockSize>
class block_pool {
  public:
    explicit block_pool(int count = 0) { reserve(count); }
    block_pool(const block_pool&) = delete;
    block_pool& operator=(const block_pool&) = delete;

    // Room for count blocks, made at start-up (a registry sizes the pool from its table).
    // It only grows, and only while no block is taken: a block handed out stays where it is.
    void reserve(int count) {
        if (count <= count_ || in_use_ > 0) return;
        blocks_ = std::make_unique<unsigned char[]>(block_size * static_cast<std::size_t>(count));
        next_ = std::make_unique<int[]>(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) next_[i] = i + 1;
        count_ = count;
        free_ = 0;
    }

    void* take(std::size_t n) {
        if (n > block_size || free_ >= count_) return ::operator new(n);
        const int i = free_;
        free_ = next_[i];
        ++in_use_;
        return blocks_.get() + static_cast<std::size_t>(i) * block_size;
    }

    void give(void* p) {
        if (!p) return;
        if (!owns(p)) {
            ::operator delete(p);
            return;
        }
        const auto i =
            static_cast<int>((static_cast<unsigned char*>(p) - blocks_.get()) / block_size);
        next_[i] = free_;
        free_ = i;
        --in_use_;
    }

    bool owns(const void* p) const {
        const auto* b = static_cast<const unsigned char*>(p);
        const unsigned char* first = blocks_.get();
        return first && b >= first && b < first + block_size * static_cast<std::size_t>(count_);
    }
    int in_use() const { return in_use_; }
    int capacity() const { return count_; }

  private:
    static constexpr std::size_t block_size = (BlockSize + alignof(std::max_align_t) - 1) /
                                              alignof(std::max_align_t) * alignof(std::max_align_t);

    // new[] of unsigned char is aligned for any fundamental type, as the blocks need.
    std::unique_ptr<unsigned char[]> blocks_;
    std::unique_ptr<int[]> next_;  // free list: the block after each free one (count_ = end)
    int count_ = 0;
    int free_ = 0;
    int in_use_ = 0;
};

}  // namespace rt

// In the class body of Type, whose instances should come from a fixed pool of Count
// blocks (0: as many as a registry reserves, with Type::reserve_pool). The pool is made
// at its first use and lives to the end.
#define RT_POOLED(Type, Count)                             \
  public:                                                  \
    static auto& instance_pool() {                         \
        static ::rt::block_pool<sizeof(Type)> pool(Count); \
        return pool;                                       \
    }                                                      \
    static void reserve_pool(int n) {                      \
        instance_pool().reserve(n);                        \
    }                                                      \
    static void* operator new(std::size_t n) {             \
        return instance_pool().take(n);                    \
    }                                                      \
    static void operator delete(void* p) {                 \
        instance_pool().give(p);                           \
    }                                                      \
                                                           \
  private:
