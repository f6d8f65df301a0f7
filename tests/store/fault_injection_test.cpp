// Saves that fail part-way. The k-th write, flush or rename of a save fails (a failing
// write leaves half its bytes behind, as a full disk or a crash would), for every k; the
// next load must give the complete old content or the complete new one, never a mix and
// never nothing, for both file kinds and for a failure in a save that follows a failed
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/save/kelsave.hpp"
#include "runtime/store/ini_file.hpp"
#include "runtime/store/map_file.hpp"
#include "temp_dir.hpp"

namespace {

// Fails the fail_at-th mutating call (1-based, counting writes, flushes, renames and
// removals together); 0 fails none. Every read of `unreadable` fails with read_error, as
// a file without permission or on a failing device does. A failure sets errno, as the
// system's calls do.
class faulty_ops : public rt::posix_file_ops {
  public:
    int fail_at = 0;
    int calls = 0;
    int fail_error = EIO;  // the errno of the injected failure
    std::string unreadable;
    int read_error = EIO;
    rt::read_result read(const std::string& path) override {
        if (path != unreadable) return rt::posix_file_ops::read(path);
        rt::read_result r;
        r.state = rt::read_result::status::failed;
        r.error = read_error;
        return r;
    }
    bool write(const std::string& path, std::string_view bytes) override {
        if (hit()) {
            rt::posix_file_ops::write(path, bytes.substr(0, bytes.size() / 2));
            errno = fail_error;
            return false;
        }
        return rt::posix_file_ops::write(path, bytes);
    }
    bool flush(const std::string& path) override {
        return !hit() && rt::posix_file_ops::flush(path);
    }
    bool rename(const std::string& from, const std::string& to) override {
        return !hit() && rt::posix_file_ops::rename(from, to);
    }
    bool remove(const std::string& path) override {
        return !hit() && rt::posix_file_ops::remove(path);
    }

  private:
    bool hit() {
        if (++calls != fail_at) return false;
        errno = fail_error;
        return true;
    }
};

using content = std::optional<rt::string_map>;

struct file_kind {
    const char* name;
    std::function<bool(const std::string&, const rt::string_map&, rt::file_ops*)> save;
    std::function<content(const std::string&)> load;
};

// The INI file holds its map as keys of one section.
const file_kind kinds[] = {
    {"map file", [](auto& p, auto& m, auto* ops) { return rt::save_map_file(p, m, ops); },
     [](auto& p) { return rt::load_map_file(p); }},
    {"ini file",
     [](auto& p, auto& m, auto* ops) {
         rt::ini_file f;
         for (auto& [k, v] : m) f.write_string("save1", k, v);
         return f.save(p, ops);
     },
     [](auto& p) -> content {
         rt::ini_file f;
         if (!f.load(p)) return std::nullopt;
         rt::string_map m;
         if (!f.sections().empty())
             for (auto& e : f.sections()[0].entries) m[e.key] = e.value;
         return m;
     }},
};

rt::string_map version(int n) {
    rt::string_map m;
    for (int i = 0; i < 20 + n; ++i) m["key" + std::to_string(i)] = "v" + std::to_string(n);
    return m;
}

std::string show(const content& c) {
    if (!c) return "nothing";
    return std::to_string(c->size()) + " keys, key0=" + c->begin()->second;
}

bool no_damaged_copies(const store_test::temp_dir& dir) {
    for (const auto& n : dir.names())
        if (n.find("damaged") != std::string::npos) return false;
    return true;
}

TEST(FaultInjection, EveryFailedStepLeavesOldOrNewContent) {
    for (const file_kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // How many steps a clean save over an existing file takes.
        int steps = 0;
        {
            store_test::temp_dir dir;
            faulty_ops ops;
            ASSERT_TRUE(kind.save(dir.file("f"), version(0), &ops));
            ops.calls = 0;
            ASSERT_TRUE(kind.save(dir.file("f"), version(1), &ops));
            steps = ops.calls;
        }
        ASSERT_GE(steps, 4);  // write, flush, two renames, at least
        // k1: the failing step of the first save (steps + 1: none fails); k2 likewise for a
        // second save on top of whatever the first left behind.
        for (bool fresh : {true, false}) {
            for (int k1 = 1; k1 <= steps + 1; ++k1) {
                for (int k2 = 1; k2 <= steps + 1; ++k2) {
                    SCOPED_TRACE((fresh ? "fresh folder, k1=" : "k1=") + std::to_string(k1) +
                                 " k2=" + std::to_string(k2));
                    store_test::temp_dir dir;
                    const std::string path = dir.file("f");
                    faulty_ops ops;
                    content before;
                    if (!fresh) {
                        ASSERT_TRUE(kind.save(path, version(0), &ops));
                        before = version(0);
                    }
                    ops.calls = 0;
                    ops.fail_at = k1;
                    const bool ok1 = kind.save(path, version(1), &ops);
                    const content after1 = kind.load(path);
                    EXPECT_TRUE(after1 == before || after1 == version(1)) << show(after1);
                    if (ok1) {
                        EXPECT_EQ(after1, version(1));
                    }

                    ops.calls = 0;
                    ops.fail_at = k2;
                    const bool ok2 = kind.save(path, version(2), &ops);
                    const content after2 = kind.load(path);
                    EXPECT_TRUE(after2 == after1 || after2 == version(2)) << show(after2);
                    if (ok2) {
                        EXPECT_EQ(after2, version(2));
                    }
                    // Nothing was damaged, so nothing may have been set aside.
                    EXPECT_TRUE(no_damaged_copies(dir));
                }
            }
        }
    }
}

// An output without a backup (a screenshot, a recording, a dump): whichever step fails,
// with a full disk's errno or another, the path holds the old file whole or, where there
// was none, nothing; the cut temporary file is gone, and the failure is reported.
TEST(FaultInjection, AnOutputIsWholeOrNotThere) {
    const std::string old_bytes = "the older output", new_bytes(5000, 'n');
    int steps = 0;
    {
        store_test::temp_dir dir;
        faulty_ops ops;
        ASSERT_TRUE(rt::atomic_replace(dir.file("out"), new_bytes, &ops));
        steps = ops.calls;
    }
    ASSERT_GE(steps, 3);  // write, flush, rename, at least
    for (bool existing : {false, true}) {
        for (int error : {ENOSPC, EFBIG, EIO}) {
            for (int k = 1; k <= steps + 1; ++k) {
                SCOPED_TRACE(std::string(existing ? "over a file" : "new") + ", errno " +
                             std::to_string(error) + ", k=" + std::to_string(k));
                store_test::temp_dir dir;
                const std::string path = dir.file("out");
                if (existing) store_test::write_bytes(path, old_bytes);
                faulty_ops ops;
                ops.fail_at = k;
                ops.fail_error = error;
                rt::file_error e;
                const bool ok = rt::atomic_replace(path, new_bytes, &ops, &e);
                const std::vector<std::string> names = dir.names();
                if (ok) {
                    EXPECT_EQ(store_test::read_bytes(path), new_bytes);
                    EXPECT_EQ(names, std::vector<std::string>{"out"});
                    continue;
                }
                EXPECT_EQ(e.code, error);
                // The last step, the folder's flush, fails after the new file is in place.
                const std::string now =
                    std::filesystem::exists(path) ? store_test::read_bytes(path) : "none";
                EXPECT_TRUE(now == (existing ? old_bytes : "none") ||
                            (k == steps && now == new_bytes))
                    << now.size();
                EXPECT_EQ(std::count(names.begin(), names.end(), "out.tmp"), 0);
            }
        }
    }
}

// The same through the store the game uses: a batch whose close fails at step k leaves
// the whole previous batch or the whole new one.
TEST(FaultInjection, StoreBatchIsAllOrNothing) {
    store_test::temp_dir dir;
    rt::debug_log log;
    faulty_ops ops;
    snow::kelsave_state s{dir.path(), log, &ops};
    auto batch = [&](int v) {
        snow::kelsave_open(s, "gamedata.ini");
        for (int i = 0; i < 9; ++i)
            snow::kelsave_write_real(s, "save1", "stat" + std::to_string(i), v);
        return snow::kelsave_close(s);
    };
    ASSERT_TRUE(batch(1));
    ops.calls = 0;
    ASSERT_TRUE(batch(2));
    const int steps = ops.calls;
    int failures = 0;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("k=" + std::to_string(k));
        const int last = 10 * k, next = last + 1;
        ops.fail_at = 0;
        ASSERT_TRUE(batch(last));  // a clean save first, so that every k meets the same steps
        ops.calls = 0;
        ops.fail_at = k;
        failures += batch(next) ? 0 : 1;
        ops.fail_at = 0;
        snow::kelsave_open(s, "gamedata.ini");
        const double first = snow::kelsave_read_real(s, "save1", "stat0", -1);
        EXPECT_TRUE(first == last || first == next) << first;
        for (int i = 1; i < 9; ++i)
            EXPECT_EQ(snow::kelsave_read_real(s, "save1", "stat" + std::to_string(i), -1), first);
        s.kelsave_map.reset();  // drop this inspection batch unsaved
    }
    EXPECT_EQ(failures, steps);  // every injected failure was reported as one
    // A failed close says so in the log.
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "SAVE FAILED: gamedata.ini"),
              log.lines().end());
}

// A file that exists but cannot be read is not damaged: nothing is moved, nothing loads
// in its place, no close of that launch saves over it, and the player is told once. The
// next launch that can read it finds every byte as it was.
TEST(FaultInjection, AReadErrorIsNotDamage) {
    struct case_t {
        const char* name;
        const char* unreadable;  // which file's reads fail
        int error;
        bool main_missing;  // gamedata.ini removed first: the backup is the one read
        bool main_damaged;  // gamedata.ini's bytes spoilt: it goes aside, the backup is read
    };
    const case_t cases[] = {
        {"file without permission", "gamedata.ini", EACCES, false, false},
        {"file on a failing device", "gamedata.ini", EIO, false, false},
        {"backup without permission, no file", "gamedata.ini.bak", EACCES, true, false},
        {"backup failing, file damaged", "gamedata.ini.bak", EIO, false, true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        store_test::temp_dir dir;
        rt::debug_log log;
        faulty_ops ops;
        snow::save_notices notices;
        std::vector<std::string> told;
        notices.set_sink([&](const std::string& t) { told.push_back(t); });
        snow::kelsave_state s{dir.path(), log, &ops};
        s.notices = &notices;
        for (int coins : {100, 200}) {  // the second save leaves the first as the backup
            snow::kelsave_open(s, "gamedata.ini");
            snow::kelsave_write_real(s, "save1", "coins", coins);
            ASSERT_TRUE(snow::kelsave_close(s));
        }
        const std::string main = dir.file("gamedata.ini");
        if (c.main_missing) std::filesystem::remove(main);
        if (c.main_damaged) store_test::write_bytes(main, "spoilt");
        ops.unreadable = dir.file(c.unreadable);
        ops.read_error = c.error;

        snow::kelsave_open(s, "gamedata.ini");
        const std::vector<std::string> names = dir.names();  // after the damaged one went aside
        std::map<std::string, std::string> bytes;
        for (const auto& n : names) bytes[n] = store_test::read_bytes(dir.file(n));
        EXPECT_EQ(std::count(names.begin(), names.end(), "gamedata.ini.damaged-1"),
                  c.main_damaged ? 1 : 0);
        EXPECT_EQ(snow::kelsave_read_real(s, "save1", "coins", -1), -1);  // nothing loaded
        const std::string line =
            "OPEN INI UNREADABLE: gamedata.ini (" + std::string(std::strerror(c.error)) + ")";
        EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), line), log.lines().end());
        snow::kelsave_write_real(s, "save1", "coins", 5);
        EXPECT_FALSE(snow::kelsave_close(s));

        // Later batches of the same launch hold off too, even once the file reads again:
        // the values they would write did not come from it.
        ops.unreadable.clear();
        snow::kelsave_open(s, "gamedata.ini");
        snow::kelsave_write_real(s, "save1", "coins", 6);
        EXPECT_FALSE(snow::kelsave_close(s));
        EXPECT_EQ(dir.names(), names);
        for (const auto& n : names) EXPECT_EQ(store_test::read_bytes(dir.file(n)), bytes[n]) << n;

        // A damaged file set aside is told first, without promising a game it cannot give.
        ASSERT_EQ(told.size(), c.main_damaged ? 2u : 1u);
        if (c.main_damaged) {
            EXPECT_EQ(told[0], snow::notice_set_aside({main + ".damaged-1"},
                                                      snow::aside_outcome::nothing_loaded));
        }
        const std::string& unread = told.back();
        EXPECT_NE(unread.find(dir.file(c.unreadable)), std::string::npos) << unread;
        EXPECT_NE(unread.find(std::strerror(c.error)), std::string::npos) << unread;

        // The next launch reads the file that was kept.
        rt::debug_log log2;
        snow::kelsave_state next{dir.path(), log2};
        snow::kelsave_open(next, "gamedata.ini");
        EXPECT_EQ(snow::kelsave_read_real(next, "save1", "coins", -1),
                  c.main_missing || c.main_damaged ? 100 : 200);
    }
}

// A save that fails tells the player once, naming the folder and the reason, however
// many batches fail after it; the game's close reports each failure. A full disk and a
// file size limit (EFBIG, once SIGXFSZ is ignored) are told alike: no room.
TEST(FaultInjection, AFailedSaveIsToldOnce) {
    struct case_t {
        const char* name;
        int write_error;  // every write fails with it; 0: the data folder is a file
        bool no_room;
    };
    const case_t cases[] = {
        {"the data folder is a file", 0, false}, {"a failing device", EIO, false},
        {"a full disk", ENOSPC, true},           {"a spent quota", EDQUOT, true},
        {"a file size limit", EFBIG, true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        store_test::temp_dir dir;
        std::string folder = dir.path();
        if (c.write_error == 0) {
            folder = dir.file("not a folder");
            store_test::write_bytes(folder, "x");
        }
        // Fails the first write of every batch: the first is the temporary file's.
        struct failing_writes : faulty_ops {
            bool write(const std::string& path, std::string_view bytes) override {
                fail_at = calls + 1;
                return faulty_ops::write(path, bytes);
            }
        } ops;
        ops.fail_error = c.write_error;
        rt::debug_log log;
        snow::save_notices notices;
        snow::kelsave_state s{folder, log, c.write_error ? &ops : nullptr};
        s.notices = &notices;
        for (int batch = 0; batch < 3; ++batch) {
            snow::kelsave_open(s, "gamedata.ini");
            snow::kelsave_write_real(s, "save1", "coins", batch);
            EXPECT_FALSE(snow::kelsave_close(s));
        }
        const int code = c.write_error ? c.write_error : ENOTDIR;
        ASSERT_EQ(notices.told().size(), 1u);
        EXPECT_EQ(notices.told()[0], c.no_room
                                         ? snow::notice_no_room_to_save(folder, std::strerror(code))
                                         : snow::notice_cannot_save(folder, std::strerror(code)));
        EXPECT_EQ(notices.told()[0].find("no room") != std::string::npos, c.no_room);
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "SAVE FAILED: gamedata.ini"),
                  3);
        EXPECT_FALSE(std::filesystem::exists(dir.file("gamedata.ini")));
    }
}

}  // namespace
