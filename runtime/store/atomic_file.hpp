// Whole-file replacement that survives a crash or a failed write at any point.
//
// A save writes NAME.tmp, flushes it to the device, moves the current good NAME to
// NAME.bak and renames NAME.tmp to NAME, then flushes the folder. At every moment either
// NAME or NAME.bak holds a complete good file, so a load gets the old content or the new
// one, never a torn mix. A load reads NAME, then NAME.bak; a file that exists but that
// the caller's check rejects is moved aside to NAME.damaged-N (never overwritten, never
// deleted) so that a player's data can still be recovered by hand.
//
// The file system is reached through file_ops, so tests can make the k-th write, flush
// or rename fail.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The operations a save and a load go through. Paths are plain strings.
class file_ops {
  public:
    virtual ~file_ops() = default;
    virtual bool exists(const std::string& path) = 0;
    // The whole file; nullopt when it is missing, unreadable or absurdly large.
    virtual std::optional<std::string> read(const std::string& path) = 0;
    // Creates or truncates the file and writes all bytes.
    virtual bool write(const std::string& path, std::string_view bytes) = 0;
    // Makes a file's data (or a folder's entries) durable on the device.
    virtual bool flush(const std::string& path) = 0;
    // Atomically replaces `to` with `from`.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
};

// The real file system (POSIX calls; also what Emscripten's FS offers).
class posix_file_ops : public file_ops {
  public:
    bool exists(const std::string& path) override;
    std::optional<std::string> read(const std::string& path) override;
    bool write(const std::string& path, std::string_view bytes) override;
    bool flush(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
};
file_ops& system_file_ops();

// Larger files are treated as unreadable instead of being read into memory.
inline constexpr size_t max_file_bytes = 64u << 20;

// Whether a file's content is good; a parser that keeps what it parsed can serve.
using content_check = std::function<bool(const std::string& bytes)>;

std::string backup_path(const std::string& path);
std::string temp_path(const std::string& path);

// What a load found, for diagnostics and tools.
struct load_report {
    bool found = false;                  // the file or its backup existed
    std::string source;                  // the path that was loaded; empty when none
    std::vector<std::string> set_aside;  // where damaged files were moved
    std::vector<std::string> rejected;   // damaged files left in place (read-only loads)
};

struct load_options {
    file_ops* ops = nullptr;        // nullptr: the real file system
    bool set_aside_damaged = true;  // false for read-only inspection (dumps, tools)
    load_report* report = nullptr;
};

// The content of NAME or else NAME.bak that `ok` accepts; nullopt when neither does.
std::optional<std::string> atomic_load(const std::string& path, const content_check& ok,
                                       const load_options& options = {});

// Replaces NAME with `bytes` as described above. `ok` decides whether the current NAME is
// good enough to become the backup; a damaged one is set aside and the backup kept.
// False when any step failed; the previous content then still loads.
bool atomic_save(const std::string& path, std::string_view bytes, const content_check& ok,
                 file_ops* ops = nullptr);

// Moves a file to the first free NAME.damaged-N; the new path, or empty on failure.
std::string set_aside(const std::string& path, file_ops& ops);

}  // namespace rt
