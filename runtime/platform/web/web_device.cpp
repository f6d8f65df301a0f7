#include "runtime/platform/web/web_device.hpp"

#include <emscripten/emscripten.h>

namespace rt::platform {

namespace {

EM_JS(int, page_prefers_reduced_motion, (), {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1
                                                                                              : 0;
});

// Chromium has the call on every computer; a pointer as coarse as a finger is what
// tells a phone or a tablet, which has the motor, from a desktop, which has none.
EM_JS(int, page_can_vibrate, (), {
    return typeof navigator.vibrate == 'function' && window.matchMedia &&
                   window.matchMedia('(any-pointer: coarse)').matches
               ? 1
               : 0;
});

// The Vibration API knows no strength: a pulse is its length alone.
EM_JS(void, page_vibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

}  // namespace

bool web_device::prefers_reduced_motion() const {
    return page_prefers_reduced_motion() != 0;
}

bool web_device::can_vibrate() const {
    return page_can_vibrate() != 0;
}

void web_device::vibrate(int milliseconds, double) {
    if (can_vibrate()) page_vibrate(milliseconds);
}

}  // namespace rt::platform
