// The GL driver keeps allocations of its own past SDL_Quit, from a library that is unloaded
// by then, so they cannot be suppressed by name. Tests that make a GL context hold one of
// these to leave the driver out of the leak check; our own code stays under it elsewhere.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNOW_LSAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define SNOW_LSAN 1
#endif
#ifdef SNOW_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace test_support {

struct driver_allocations_ignored {
#ifdef SNOW_LSAN
    driver_allocations_ignored() {
        __lsan_disable();
    }
    ~driver_allocations_ignored() {
        __lsan_enable();
    }
#else
    // Nothing to do without the leak check; user-provided, so a holder is not "unused".
    driver_allocations_ignored() {}
    ~driver_allocations_ignored() {}
#endif
};

}  // namespace test_support
