#include "runtime/audio/alsa_messages.hpp"

#if defined(__linux__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#endif

namespace rt {

#if defined(__linux__)
namespace {

// ALSA's own types (alsa/error.h), declared here: SDL loads the library at run time and
// so do we, so its headers are not needed to build.
using alsa_handler = void (*)(const char* file, int line, const char* function, int err,
                              const char* fmt, ...);
using alsa_set_handler = int (*)(alsa_handler);

thread_local debug_log* target = nullptr;

void to_log(const char*, int, const char*, int, const char* fmt, ...) {
    if (target == nullptr || fmt == nullptr) return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    target->write(std::string("audio: ALSA: ") + text);
}

alsa_set_handler setter(void* library) {
    return library ? reinterpret_cast<alsa_set_handler>(dlsym(library, "snd_lib_error_set_handler"))
                   : nullptr;
}

}  // namespace

alsa_messages_to_log::alsa_messages_to_log(debug_log& log) {
    // The same library SDL opens: one copy in the process, one handler.
    library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    const alsa_set_handler set = setter(library_);
    if (set == nullptr) return;
    previous_ = target;
    target = &log;
    set(to_log);
}

alsa_messages_to_log::~alsa_messages_to_log() {
    if (const alsa_set_handler set = setter(library_)) {
        set(nullptr);  // ALSA's default: stderr
        target = previous_;
    }
    if (library_) dlclose(library_);
}

#else

alsa_messages_to_log::alsa_messages_to_log(debug_log&) {}
alsa_messages_to_log::~alsa_messages_to_log() = default;

#endif

}  // namespace rt
