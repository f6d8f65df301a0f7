#include "app/desktop/atlas_preload.hpp"

#include "runtime/gfx/null_renderer.hpp"

namespace snow::desktop {

atlas_preload::atlas_preload(std::string atlas_dir) : dir_(std::move(atlas_dir)) {
    worker_ = std::thread([this] {
        art_ok_ = rt::gfx::load_art(dir_, art_, error_);
        if (!art_ok_) return;
        for (const rt::gfx::atlas_page& p : art_.pages()) {
            if (p.file.empty()) continue;
            const std::string path = dir_ + "/" + p.file;
            pages_.emplace_back(path, rt::gfx::decode_page_file(path));
        }
    });
}

atlas_preload::~atlas_preload() {
    wait();
}

void atlas_preload::wait() {
    if (worker_.joinable()) worker_.join();
}

bool atlas_preload::take_art(rt::gfx::atlas& art, std::string& error) {
    wait();
    if (!art_ok_) {
        error = error_;
        return false;
    }
    art = std::move(art_);
    art_ok_ = false;
    return true;
}

bool atlas_preload::take(const std::string& path, rt::gfx::decoded_page& page) {
    wait();
    for (auto& [file, decoded] : pages_)
        if (file == path && (decoded.texels || !decoded.error.empty())) {
            page = std::move(decoded);
            decoded.error.clear();
            return true;
        }
    return false;
}

}  // namespace snow::desktop
