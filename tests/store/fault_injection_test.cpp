// Saves that fail part-way. The k-th write, flush or rename of a save fails (a failing
// write leaves half its bytes behind, as a full disk or a crash would), for every k; the
// next load must give the complete old content or the complete new one, never a mix and
// never nothing, for both file kinds and for a failure in a save that follows a failed
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/save/kelsave.hpp"
#include "runtime/store/ini_file.hpp"
#include "runtime/store/map_file.hpp"
#include "temp_dir.hpp"

namespace {

// Fails the fail_at-th mutating call (1-based, counting writes, flushes and renames
// together); 0 fails none.
class faulty_ops : public rt::posix_file_ops {
  public:
    int fail_at = 0;
    int calls = 0;
    bool write(const std::string& path, std::string_view bytes) override {
        if (hit()) {
            rt::posix_file_ops::write(path, bytes.substr(0, bytes.size() / 2));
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

  private:
    bool hit() { return ++calls == fail_at; }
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

}  // namespace
