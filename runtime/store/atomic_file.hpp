// Whole-file replacement that survives a crash or a failed write at any point.
//
// A save writes NAME.tmp, flushes it to the device, moves the current good NAME to
// NAME.bak and renames NAME.tmp to NAME, then flushes the folder. At every moment either
// NAME or NAME.bak holds a complete good file, so a load gets the old content or the new
// one, never a torn mix. A load reads NAME, then NAME.bak; a file whose content the
// caller's check rejects is moved aside to NAME.damaged-N (never overwritten, never
// deleted) so that a player's data can still be recovered by hand.
//
// A file that exists but cannot be read at all (no permission, an I/O error) is not
// damaged: its content is unknown. The load stops there, moves nothing, and says so; the
// caller must then not save over it. Anything in the way of the temporary file is stepped
// round, and a backup slot that is not a file is left alone, so that neither stops saves.
//
// The file system is reached through file_ops, so tests can make the k-th read, write,
// flush, rename or removal fail.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class entry_kind { none, file, other };  // other: a folder, a device, ...

struct read_result {
    enum class status { ok, missing, failed };
    status state = status::missing;
    std::string bytes;  // when ok
    int error = 0;      // the errno value, when failed
};

// The operations a save and a load go through. Paths are plain strings. A call that
// returns false leaves errno saying why, as the POSIX calls do.
class file_ops {
  public:
    virtual ~file_ops() = default;
    virtual entry_kind kind(const std::string& path) = 0;
    bool exists(const std::string& path) { return kind(path) != entry_kind::none; }
    // The whole file. Missing: nothing is there (or a folder on the way is missing or is
    // a file). Failed: something is there that could not be read: no permission, an I/O
    // error, not a plain file, or absurdly large.
    virtual read_result read(const std::string& path) = 0;
    // Creates or truncates the file and writes all bytes.
    virtual bool write(const std::string& path, std::string_view bytes) = 0;
    // Makes a file's data (or a folder's entries) durable on the device.
    virtual bool flush(const std::string& path) = 0;
    // Atomically replaces `to` with `from`.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Removes a file (never a folder).
    virtual bool remove(const std::string& path) = 0;
};

// The real file system (POSIX calls; also what Emscripten's FS offers).
class posix_file_ops : public file_ops {
  public:
    entry_kind kind(const std::string& path) override;
    read_result read(const std::string& path) override;
    bool write(const std::string& path, std::string_view bytes) override;
    bool flush(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
};
file_ops& system_file_ops();

// Larger files are treated as unreadable instead of being read into memory.
inline constexpr size_t max_file_bytes = 64u << 20;

// Whether a file's content is good; a parser that keeps what it parsed can serve.
using content_check = std::function<bool(const std::string& bytes)>;

std::string backup_path(const std::string& path);
std::string temp_path(const std::string& path);
// The folder holding a path ("." for a bare name).
std::string folder_of(const std::string& path);

// A failed step: the path it touched and the errno value (0 when none was given).
struct file_error {
    std::string path;
    int code = 0;
    // The system's words for the code ("Permission denied"), or "failed".
    std::string reason() const;
};

// What a load found, for diagnostics and tools.
struct load_report {
    bool found = false;                  // the file or its backup existed
    std::string source;                  // the path that was loaded; empty when none
    std::vector<std::string> set_aside;  // where damaged files were moved
    std::vector<std::string> rejected;   // damaged files left in place (read-only loads)
    // A file that exists but could not be read; the load stopped there and moved nothing.
    std::optional<file_error> unreadable;
    // A file of a newer format than this build reads: not damage, so the load stopped
    // there too and moved nothing.
    std::string newer;
    bool loaded() const { return !source.empty(); }
};

struct load_options {
    file_ops* ops = nullptr;        // nullptr: the real file system
    bool set_aside_damaged = true;  // false for read-only inspection (dumps, tools)
    load_report* report = nullptr;
    // Tells, of content that the check refused, whether a newer build wrote it.
    content_check newer;
};

// The content of NAME or else NAME.bak that `ok` accepts; nullopt when neither does or
// when one could not be read.
std::optional<std::string> atomic_load(const std::string& path, const content_check& ok,
                                       const load_options& options = {});

// Replaces NAME with `bytes` as described above. `ok` decides whether the current NAME is
// good enough to become the backup; a damaged one is set aside and the backup kept. A
// current NAME that cannot be read is never replaced. False when any step failed (with
// `error` saying which, when given); the previous content then still loads.
bool atomic_save(const std::string& path, std::string_view bytes, const content_check& ok,
                 file_ops* ops = nullptr, file_error* error = nullptr);

// Replaces NAME with `bytes` for an output that keeps no backup (a screenshot, a
// recording, a dump): NAME.tmp is written and flushed, then renamed over NAME. A failed
// step removes the temporary file and leaves NAME as it was, so a full disk never leaves
// a cut file where a whole one was asked for.
bool atomic_replace(const std::string& path, std::string_view bytes, file_ops* ops = nullptr,
                    file_error* error = nullptr);

// Whether a file can be made at `path` now, checked before work whose result goes there:
// the path is not a folder and the folder takes a new file (tried with the temporary
// file, removed at once). A refusal's error names `path`.
bool can_write_file(const std::string& path, file_ops* ops = nullptr, file_error* error = nullptr);

// Call once at start-up: a write past a file size limit (ulimit -f) then fails with EFBIG,
// as a write to a full disk fails with ENOSPC, and the save says so, instead of the
// SIGXFSZ signal ending the process at its first save.
void ignore_file_size_signal();

// Out of room for a file: a full disk, a spent quota or a file-size limit (EFBIG, where
// the process ignores SIGXFSZ, as the game does). The player is told them alike.
bool is_out_of_space(int code);

// Moves a file to the first free NAME.damaged-N; the new path, or empty on failure.
std::string set_aside(const std::string& path, file_ops& ops);

}  // namespace rt
