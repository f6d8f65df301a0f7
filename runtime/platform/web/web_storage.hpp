// The player's data folder in the browser: an IndexedDB-backed folder that holds the
// same files as on the desktop. Files are read into memory once at start; every save
// (a file renamed into place, as the crash-safe save ends) is copied back to IndexedDB
// straight after, and so is everything when the page is hidden or left. The browser is
// asked once to keep the data even when the device runs low on space.
//
// When IndexedDB is missing, refused or full, the folder still works in memory for the
// visit, and failed() turns true: the game plays on and can tell the player that
// progress cannot be kept.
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
    // Whether loading or any copy failed so far.
    static bool failed();
    // Why, in the browser's words; empty while nothing failed.
    static std::string failure();
};

}  // namespace rt::platform
