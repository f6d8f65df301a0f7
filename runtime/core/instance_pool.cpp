#include "runtime/core/instance_pool.hpp"

#include <functional>

namespace rt {

slot_pool::slot_pool(std::size_t size, std::size_t align, std::size_t count)
    : stride_((size + align - 1) / align * align), align_(align), count_(count) {
    storage_ = static_cast<std::byte*>(::operator new(stride_* count_, std::align_val_t(align_)));
    free_.reserve(count_);
    // Slot 0 is handed out first.
    for (std::size_t i = count_; i > 0; --i) free_.push_back(i - 1);
}

slot_pool::~slot_pool() {
    ::operator delete(storage_, std::align_val_t(align_));
}

bool slot_pool::owns(const void* p) const {
    // Pointers into different objects compare through std::less, which is a total order.
    const std::less<const void*> before;
    return !before(p, storage_) && before(p, storage_ + stride_ * count_);
}

void* slot_pool::allocate(std::size_t size) {
    if (size <= stride_ && !free_.empty()) {
        const std::size_t i = free_.back();
        free_.pop_back();
        return storage_ + i * stride_;
    }
    return ::operator new(size);
}

void slot_pool::release(void* p) noexcept {
    if (!p) return;
    if (!owns(p)) {
        ::operator delete(p);
        return;
    }
    const auto offset = static_cast<std::size_t>(static_cast<std::byte*>(p) - storage_);
    free_.push_back(offset / stride_);  // never beyond the reserve: at most count_ slots
}

}  // namespace rt
