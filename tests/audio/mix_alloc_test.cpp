// The mix runs on the device's thread, where an allocation can stall the sound: count
// every operator new made while mixing. This file replaces the global operator new for
// the whole test binary; it only counts inside the window the test opens.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "runtime/audio/voice_manager.hpp"
#include "wav_fixture.hpp"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(mix_alloc, mixing_allocates_nothing) {
    rt::sound_table table;
    const rt::sound_id a = table.add("a", audio_test::dc(5000, 1000, 2));
    const rt::sound_id b = table.add("b", audio_test::dc(300, 1000));
    rt::voice_manager vm(table);
    for (int i = 0; i < 40; ++i) {
        const rt::voice_id v = vm.play(i % 2 ? a : b, 100, i % 4 == 0);
        vm.set_gain(v, 0.5, 200);
    }
    std::vector<float> out(2 * 4096);
    counting = true;
    for (int block = 0; block < 50; ++block) vm.output_mixer().mix(out.data(), 4096);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // The counter itself works: an allocation inside the window is seen.
    counting = true;
    ::operator delete(::operator new(16));  // a call, not a new-expression: not elided
    counting = false;
    EXPECT_EQ(allocations.load(), 1);
}

}  // namespace
