// Crash-safe whole-file replacement with a backup and set-aside of damaged files.
#include "runtime/store/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace rt {

namespace {

// The folder holding a path, for flushing its entries after a rename.
std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

class fd_closer {
  public:
    explicit fd_closer(int fd) : fd_(fd) {}
    ~fd_closer() {
        if (fd_ >= 0) ::close(fd_);
    }
    fd_closer(const fd_closer&) = delete;
    fd_closer& operator=(const fd_closer&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close is seen.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

}  // namespace

bool posix_file_ops::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> posix_file_ops::read(const std::string& path) {
    fd_closer fd(::open(path.c_str(), O_RDONLY));
    if (fd.get() < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string out;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        if (out.size() + static_cast<size_t>(n) > max_file_bytes) return std::nullopt;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

bool posix_file_ops::write(const std::string& path, std::string_view bytes) {
    fd_closer fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (fd.get() < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return fd.close();
}

bool posix_file_ops::flush(const std::string& path) {
    // fsync applies to the file (or folder), whichever descriptor is used.
    fd_closer fd(::open(path.c_str(), O_RDONLY));
    if (fd.get() < 0) return false;
    return ::fsync(fd.get()) == 0;
}

bool posix_file_ops::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

file_ops& system_file_ops() {
    static posix_file_ops ops;  // stateless, so sharing it between worlds is safe
    return ops;
}

std::string backup_path(const std::string& path) {
    return path + ".bak";
}
std::string temp_path(const std::string& path) {
    return path + ".tmp";
}

std::string set_aside(const std::string& path, file_ops& ops) {
    // A bounded search: a folder with this many damaged copies has worse problems.
    for (int n = 1; n <= 9999; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        if (ops.exists(aside)) continue;
        return ops.rename(path, aside) ? aside : std::string();
    }
    return {};
}

std::optional<std::string> atomic_load(const std::string& path, const content_check& ok,
                                       const load_options& options) {
    file_ops& ops = options.ops ? *options.ops : system_file_ops();
    load_report scratch;
    load_report& report = options.report ? *options.report : scratch;
    report = load_report{};
    for (const std::string& candidate : {path, backup_path(path)}) {
        if (!ops.exists(candidate)) continue;
        report.found = true;
        std::optional<std::string> bytes = ops.read(candidate);
        if (bytes && ok(*bytes)) {
            report.source = candidate;
            return bytes;
        }
        if (options.set_aside_damaged) {
            std::string aside = set_aside(candidate, ops);
            if (!aside.empty())
                report.set_aside.push_back(std::move(aside));
            else
                report.rejected.push_back(candidate);
        } else {
            report.rejected.push_back(candidate);
        }
    }
    return std::nullopt;
}

bool atomic_save(const std::string& path, std::string_view bytes, const content_check& ok,
                 file_ops* ops_in) {
    file_ops& ops = ops_in ? *ops_in : system_file_ops();
    const std::string tmp = temp_path(path);
    if (!ops.write(tmp, bytes)) return false;
    if (!ops.flush(tmp)) return false;
    if (ops.exists(path)) {
        // Only a good file may replace the backup; a damaged one would destroy the last
        // good copy, so it goes aside instead and the backup stays.
        std::optional<std::string> current = ops.read(path);
        if (current && ok(*current)) {
            if (!ops.rename(path, backup_path(path))) return false;
        } else if (set_aside(path, ops).empty()) {
            return false;
        }
    }
    if (!ops.rename(tmp, path)) return false;
    return ops.flush(folder_of(path));
}

}  // namespace rt
