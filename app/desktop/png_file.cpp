#include "app/desktop/png_file.hpp"

#include <stb_image_write.h>

#include "runtime/store/atomic_file.hpp"

namespace snow::desktop {

namespace {
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}
}  // namespace

bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h,
               std::string& error) {
    error = "no picture to write";
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return false;
    std::string png;
    if (stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4) == 0) return false;
    // Whole or not at all: a full disk must not leave a cut picture behind.
    rt::file_error e;
    if (rt::atomic_replace(path, png, nullptr, &e)) return true;
    error = e.path + ": " + e.reason();
    return false;
}

}  // namespace snow::desktop
