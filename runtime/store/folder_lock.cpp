/*
 * Takes a non-blocking exclusive flock on a file in the folder and keeps its descriptor in fd_, so
 * closing that descriptor, by release() or the destructor, is what gives the lock up.
 */
#include "runtime/store/folder_lock.hpp"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace rt {

folder_lock::~folder_lock() {
    release();
}

void folder_lock::release() {
#ifndef __EMSCRIPTEN__
    if (fd_ >= 0) ::close(fd_);
#endif
    fd_ = -1;
}

#ifdef __EMSCRIPTEN__
folder_lock::result folder_lock::acquire(const std::string&, std::string&) {
    return result::locked;
}
#else
folder_lock::result folder_lock::acquire(const std::string& folder, std::string& error) {
    // A lock still held here would make the new flock on the same file report busy, even within
    // one process.
    release();
    const std::string path = folder + "/" + folder_lock_file;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file left in a folder that has since become read-only still serves.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return result::failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // close() may overwrite errno, so it is kept first.
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return result::busy;
        error = path + ": " + std::strerror(e);
        return result::failed;
    }
    fd_ = fd;
    return result::locked;
}
#endif

}  // namespace rt
