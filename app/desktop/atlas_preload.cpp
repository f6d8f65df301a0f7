/*
 * Reads an atlas on a worker thread, which publishes the metrics and the list of page files
 * together, then decodes the pages in that order. take_art() and take() wait on the same condition
 * until their part is there. Both move it out, so each part is handed over once.
 */
#include "app/desktop/atlas_preload.hpp"

#include "runtime/gfx/null_renderer.hpp"

namespace snow::desktop {

atlas_preload::atlas_preload(std::string atlas_dir) : dir_(std::move(atlas_dir)) {
    worker_ = std::thread([this] {
        rt::gfx::atlas art;
        std::string error;
        const bool ok = rt::gfx::load_art(dir_, art, error);
        std::vector<std::string> files;
        for (const rt::gfx::atlas_page& p : art.pages())
            if (ok && !p.file.empty()) files.push_back(dir_ + "/" + p.file);
        {
            const std::lock_guard<std::mutex> hold(lock_);
            art_ = std::move(art);
            art_ok_ = ok;
            error_ = std::move(error);
            // The list never grows after this, so the reference take() keeps while it waits stays
            // valid.
            for (const std::string& file : files) pages_.push_back({file, {}, false});
            metrics_read_ = true;
        }
        changed_.notify_all();
        // Each page is handed over as soon as it is decoded: the renderer uploads the first
        // while the next one decodes.
        for (size_t k = 0; k < files.size(); ++k) {
            // Decoded without the lock, so finished pages can be taken meanwhile.
            rt::gfx::decoded_page page = rt::gfx::decode_page_file(files[k]);
            {
                const std::lock_guard<std::mutex> hold(lock_);
                pages_[k].page = std::move(page);
                pages_[k].ready = true;
            }
            changed_.notify_all();
        }
    });
}

atlas_preload::~atlas_preload() {
    // The worker uses the members, so even unwanted pages are decoded before they go.
    if (worker_.joinable()) worker_.join();
}

bool atlas_preload::take_art(rt::gfx::atlas& art, std::string& error) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return metrics_read_; });
    if (!art_ok_) {
        error = error_;
        return false;
    }
    art = std::move(art_);
    art_ok_ = false;
    error_ = "the atlas was taken already";
    return true;
}

bool atlas_preload::take(const std::string& path, rt::gfx::decoded_page& page) {
    std::unique_lock<std::mutex> hold(lock_);
    // Until the metrics are read the list is empty and a listed path would look unknown.
    changed_.wait(hold, [this] { return metrics_read_; });
    for (pending& p : pages_) {
        if (p.file != path || p.taken) continue;
        changed_.wait(hold, [&p] { return p.ready; });
        page = std::move(p.page);
        p.taken = true;
        return true;
    }
    return false;
}

}  // namespace snow::desktop
