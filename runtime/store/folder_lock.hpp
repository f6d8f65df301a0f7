// Keeps a second running game off a data folder that one game is using: two games on the
// same files would save over each other. The lock is the system's (an advisory lock on
// NAME in the folder), so it goes with the process however that ends, a crash included;
// the file itself stays and means nothing once no process holds it. A build with one
// game per origin (the browser) has nothing to lock and always succeeds.
#pragma once

#include <string>

namespace rt {

inline constexpr const char* folder_lock_file = "running.lock";

class folder_lock {
  public:
    enum class result {
        locked,  // this process holds the folder until the lock goes
        busy,    // another process holds it
        failed,  // no lock could be taken (the folder is missing or cannot be written)
    };

    folder_lock() = default;
    ~folder_lock();
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

    // Takes the folder's lock without waiting. On failed, `error` says why.
    result acquire(const std::string& folder, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace rt
