/*
 * Passes the storage calls on to the page's script and keeps what the script reports back. open
 * parks a single callback, which snow_storage_ready later takes and runs. Failures and refused
 * copies land in file-wide variables that the getters read, so their state belongs to the whole
 * program.
 */
#include "runtime/platform/web/web_storage.hpp"

#include <emscripten/emscripten.h>

#include <utility>

extern "C" {
void snow_storage_open(const char* folder);
void snow_storage_sync();
}

namespace {

std::function<void(bool)>& ready_callback() {
    static std::function<void(bool)> f;
    return f;
}
bool storage_failed = false;
std::string storage_failure;
int copies_refused = 0;
bool copy_refused_last = false;
std::string copy_refusal;

}  // namespace

// The page side calls these back.
extern "C" EMSCRIPTEN_KEEPALIVE void snow_storage_ready(int loaded) {
    // Taken out and cleared before the call, so a repeated ready does nothing and f may call open
    // again without losing its new callback.
    auto f = std::move(ready_callback());
    ready_callback() = nullptr;
    if (f) f(loaded != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void snow_storage_failed(const char* why) {
    if (!storage_failed) storage_failure = why ? why : "unknown";
    storage_failed = true;
}

extern "C" EMSCRIPTEN_KEEPALIVE void snow_storage_copy_failed(const char* why) {
    // Tests the count before raising it, so only the first refusal sets the reason.
    if (copies_refused++ == 0) copy_refusal = why ? why : "unknown";
    copy_refused_last = true;
}

extern "C" EMSCRIPTEN_KEEPALIVE void snow_storage_copied() {
    copy_refused_last = false;
}

namespace rt::platform {

void web_storage::open(const std::string& folder, std::function<void(bool loaded)> ready) {
    ready_callback() = std::move(ready);
    snow_storage_open(folder.c_str());
}

void web_storage::sync() {
    snow_storage_sync();
}

bool web_storage::failed() {
    return storage_failed;
}

std::string web_storage::failure() {
    return storage_failure;
}

int web_storage::copies_refused() {
    // Without the :: this name would mean the method itself.
    return ::copies_refused;
}

bool web_storage::last_copy_refused() {
    return copy_refused_last;
}

std::string web_storage::copy_refusal() {
    return ::copy_refusal;
}

}  // namespace rt::platform
