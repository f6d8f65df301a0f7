// Crash-safe whole-file replacement with a backup and set-aside of damaged files.
#include "runtime/store/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace rt {

namespace {

// Closes on scope exit without disturbing the errno of the call that failed.
class fd_closer {
  public:
    explicit fd_closer(int fd) : fd_(fd) {}
    ~fd_closer() {
        if (fd_ < 0) return;
        const int saved = errno;
        ::close(fd_);
        errno = saved;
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

read_result read_failed(int error) {
    read_result r;
    r.state = read_result::status::failed;
    r.error = error;
    return r;
}

// A stale temporary file is ours to replace; anything else in its place (a folder, say)
// is stepped round with the next free name.
constexpr int temp_slots = 10;

std::string temp_slot(const std::string& path, int k) {
    return k == 0 ? temp_path(path) : temp_path(path) + "-" + std::to_string(k);
}

bool fail(file_error* error, const std::string& path) {
    if (error) *error = {path, errno};
    return false;
}

// Writes the new bytes to a temporary file beside `path` and flushes them; its name, or
// empty when it could not be written.
std::string write_temp(const std::string& path, std::string_view bytes, file_ops& ops,
                       file_error* error) {
    for (int k = 0; k < temp_slots; ++k) {
        const std::string tmp = temp_slot(path, k);
        const entry_kind kind = ops.kind(tmp);
        if (kind == entry_kind::other) continue;
        // A leftover of an interrupted save, perhaps read-only: it goes first.
        if (kind == entry_kind::file) ops.remove(tmp);
        if (!ops.write(tmp, bytes) || !ops.flush(tmp)) {
            fail(error, tmp);
            return {};
        }
        return tmp;
    }
    errno = EEXIST;
    fail(error, temp_path(path));
    return {};
}

// A cut temporary file of a failed output is litter: it goes, keeping the failure's errno.
void remove_leftover(const std::string& tmp, file_ops& ops) {
    const int saved = errno;
    if (ops.kind(tmp) == entry_kind::file) ops.remove(tmp);
    errno = saved;
}

}  // namespace

entry_kind posix_file_ops::kind(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return entry_kind::none;
    return S_ISREG(st.st_mode) ? entry_kind::file : entry_kind::other;
}

read_result posix_file_ops::read(const std::string& path) {
    fd_closer fd(::open(path.c_str(), O_RDONLY));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return read_failed(errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return read_failed(errno);
    if (!S_ISREG(st.st_mode)) return read_failed(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    read_result r;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return read_failed(errno);
        }
        if (n == 0) break;
        if (r.bytes.size() + static_cast<size_t>(n) > max_file_bytes) return read_failed(EFBIG);
        r.bytes.append(buf, static_cast<size_t>(n));
    }
    r.state = read_result::status::ok;
    return r;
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

bool posix_file_ops::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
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

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void ignore_file_size_signal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool is_out_of_space(int code) {
    return code == ENOSPC || code == EDQUOT || code == EFBIG;
}

std::string file_error::reason() const {
    return code != 0 ? std::strerror(code) : "failed";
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
        read_result r = ops.read(candidate);
        if (r.state == read_result::status::missing) continue;
        report.found = true;
        if (r.state == read_result::status::failed) {
            // Unknown content is not damaged content: falling back to the backup would
            // show an older game, and its next save would replace the unread file.
            report.unreadable = file_error{candidate, r.error};
            return std::nullopt;
        }
        if (ok(r.bytes)) {
            report.source = candidate;
            return std::move(r.bytes);
        }
        if (options.newer && options.newer(r.bytes)) {
            // A newer build's file is whole; an older backup in its place would show an
            // older game and be saved over it.
            report.newer = candidate;
            return std::nullopt;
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
                 file_ops* ops_in, file_error* error) {
    file_ops& ops = ops_in ? *ops_in : system_file_ops();
    // The current file first: one that cannot be read must not be replaced unseen.
    const read_result current = ops.read(path);
    if (current.state == read_result::status::failed) {
        if (error) *error = {path, current.error};
        return false;
    }
    const std::string tmp = write_temp(path, bytes, ops, error);
    if (tmp.empty()) return false;
    if (current.state == read_result::status::ok) {
        const std::string bak = backup_path(path);
        if (!ok(current.bytes)) {
            // A damaged file would destroy the last good copy as the backup, so it goes
            // aside instead and the backup stays.
            if (set_aside(path, ops).empty()) return fail(error, path);
        } else if (ops.kind(bak) != entry_kind::other) {
            if (!ops.rename(path, bak)) return fail(error, bak);
        }
        // Else something that is not a file holds the backup's place: it stays, and this
        // save goes without a backup rather than not at all (the rename below is atomic).
    }
    if (!ops.rename(tmp, path)) return fail(error, path);
    if (!ops.flush(folder_of(path))) return fail(error, folder_of(path));
    return true;
}

bool atomic_replace(const std::string& path, std::string_view bytes, file_ops* ops_in,
                    file_error* error) {
    file_ops& ops = ops_in ? *ops_in : system_file_ops();
    if (ops.kind(path) == entry_kind::other) {
        errno = EISDIR;
        return fail(error, path);
    }
    const std::string tmp = write_temp(path, bytes, ops, error);
    if (tmp.empty()) {
        remove_leftover(temp_path(path), ops);
        return false;
    }
    if (!ops.rename(tmp, path)) {
        fail(error, path);
        remove_leftover(tmp, ops);
        return false;
    }
    if (!ops.flush(folder_of(path))) return fail(error, folder_of(path));
    return true;
}

bool can_write_file(const std::string& path, file_ops* ops_in, file_error* error) {
    file_ops& ops = ops_in ? *ops_in : system_file_ops();
    if (ops.kind(path) == entry_kind::other) {
        errno = EISDIR;
        return fail(error, path);
    }
    const std::string probe = temp_path(path);
    if (ops.kind(probe) == entry_kind::other) return true;  // write_temp steps round it
    // A file there is a leftover of an interrupted output: ours to replace. The error
    // names the path asked for: the temporary file is this code's own affair.
    if (!ops.write(probe, "")) return fail(error, path);
    ops.remove(probe);
    return true;
}

}  // namespace rt
