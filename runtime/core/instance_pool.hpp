// Fixed storage for an object type whose instances come and go every frame (bonus
// texts, effects): its instances are made in slots reserved once, so a steady stream of
// them allocates nothing. A type opts in with RT_POOLED(Name, N) beside RT_OBJECT. When
// all N slots are taken, or for a child type larger than a slot, memory comes from the
// heap as usual, so a pool that is too small costs speed, never correctness.
//
// The slots are shared by every world in the process (they hold memory, not state); the
// game runs on one thread.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace rt {

class slot_pool {
  public:
    slot_pool(std::size_t size, std::size_t align, std::size_t count);
    ~slot_pool();
    slot_pool(const slot_pool&) = delete;
    slot_pool& operator=(const slot_pool&) = delete;

    void* allocate(std::size_t size);
    void release(void* p) noexcept;

    std::size_t capacity() const { return count_; }
    std::size_t in_use() const { return count_ - free_.size(); }

  private:
    bool owns(const void* p) const;

    std::size_t stride_;
    std::size_t align_;
    std::size_t count_;
    std::byte* storage_;
    std::vector<std::size_t> free_;  // indices of free slots; reserved once
};

}  // namespace rt

#define RT_POOLED(Name, N)                                           \
  public:                                                            \
    static ::rt::slot_pool& instance_pool() {                        \
        static ::rt::slot_pool pool(sizeof(Name), alignof(Name), N); \
        return pool;                                                 \
    }                                                                \
    static void* operator new(std::size_t size) {                    \
        return instance_pool().allocate(size);                       \
    }                                                                \
    static void operator delete(void* p) noexcept {                  \
        instance_pool().release(p);                                  \
    }                                                                \
                                                                     \
  private:
