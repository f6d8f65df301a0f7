// The desktop's atlas read and decoded on a thread of its own while the window and its GL
// context open, which the main thread spends waiting on SDL and EGL: the metrics and every
// page, ready for the renderer (rt::gfx::page_source). The renderer takes them when the
// window turns out to need this atlas; otherwise they go unused.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/gfx/atlas.hpp"
#include "runtime/gfx/gl/page_file.hpp"

namespace snow::desktop {

class atlas_preload final : public rt::gfx::page_source {
  public:
    explicit atlas_preload(std::string atlas_dir);
    ~atlas_preload() override;  // waits for the thread
    atlas_preload(const atlas_preload&) = delete;
    atlas_preload& operator=(const atlas_preload&) = delete;

    const std::string& atlas_dir() const { return dir_; }
    // The metrics (rt::gfx::load_art), once the thread has read them; false, with why,
    // when the folder holds no complete atlas. Each page is handed over by take() once it
    // is decoded.
    bool take_art(rt::gfx::atlas& art, std::string& error);
    bool take(const std::string& path, rt::gfx::decoded_page& page) override;

  private:
    struct pending {
        std::string file;
        rt::gfx::decoded_page page;
        bool ready = false, taken = false;
    };

    const std::string dir_;
    std::mutex lock_;  // over everything below but the thread
    std::condition_variable changed_;
    bool metrics_read_ = false;
    rt::gfx::atlas art_;
    bool art_ok_ = false;
    std::string error_;
    std::vector<pending> pages_;  // in the order of the metrics, which the renderer uploads
    std::thread worker_;
};

}  // namespace snow::desktop
