// The player's data folder in the browser: an IndexedDB-backed folder that holds the
// same files as on the desktop. Files are read into memory once at start; every save
// (a file renamed into place, as the crash-safe save ends) is copied back to IndexedDB
// straight after, and so is everything when the page is hidden or left. The browser is
// asked once to keep the data even when the device runs low on space.
//
// When IndexedDB is missing, refused, or does not answer, the folder still works in
// memory for the visit, and failed() turns true: the game plays on and can tell the
// player that progress cannot be kept. A stored entry that is damaged is left out (its
// backup beside it loads instead). A copy the browser refuses (its storage is full) is
// all or nothing: the stored files stay as the last copy left them, and the next save
// copies again.
#pragma once

#include <functional>
#include <string>

namespace rt::platform {

class web_storage {
  public:
    // Mounts `folder` and loads what was saved there, then calls ready (true when the
    // saved files could be read; the folder is usable either way). Asynchronous.
    static void open(const std::string& folder, std::function<void(bool loaded)> ready);
    // Copies the folder to IndexedDB now (saves already do this by themselves).
    static void sync();
    // Whether loading failed: the folder lives in memory only.
    static bool failed();
    // Why, in the browser's words; empty while nothing failed.
    static std::string failure();
    // Copies the browser refused so far, whether the latest one was refused, and the
    // first refusal's reason in the browser's words ("QuotaExceededError: ...").
    static int copies_refused();
    static bool last_copy_refused();
    static std::string copy_refusal();
};

}  // namespace rt::platform
