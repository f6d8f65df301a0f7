// The default data folder: files an earlier build saved one level deeper move up once,
// and nothing the player has in the folder itself is ever written over.
#include "app/desktop/data_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// Creates the parent folders as well, so snowrider exists only in cases that put a file in it. The
// stream is a temporary, closed at the end of its statement, so the text can be read back by the
// next call.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A file that cannot be opened reads as an empty string, so a missing file fails the comparison
// and does not throw.
std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists one level only, with snowrider as a plain name. A set makes the comparison independent of
// the order the folder is read in.
std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.insert(e.path().filename().string());
    return out;
}

TEST(data_folder, earlier_saves_move_up_without_overwriting) {
    const struct {
        const char* what;
        std::vector<std::string> earlier, present;  // files in snowrider/ and in the folder
        std::vector<std::string> kept;              // left in snowrider/
    } cases[] = {
        {"nothing earlier", {}, {"gamedata.ini"}, {}},
        {"a first launch after the move",
         {"gamedata.ini", "gamedata.ini.bak", "music.ini"},
         {},
         {}},
        {"a file of the same name is there already: both stay",
         {"gamedata.ini", "music.ini"},
         {"music.ini"},
         {"music.ini"}},
    };
    for (const auto& c : cases) {
        const fs::path dir = fs::path(testing::TempDir()) / "data_folder_test";
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The text records where each file began, so a later read tells a moved file from one that
        // was there.
        for (const std::string& n : c.earlier) write(dir / "snowrider" / n, "earlier " + n);
        for (const std::string& n : c.present) write(dir / n, "present " + n);

        std::vector<std::string> kept;
        std::string error;
        // A name clash is not an error: the call still returns true and reports the file through
        // kept.
        ASSERT_TRUE(snow::desktop::adopt_earlier_saves(dir, kept, error))
            << c.what << ": " << error;
        EXPECT_EQ(kept, c.kept) << c.what;
        for (const std::string& n : c.present)
            EXPECT_EQ(read(dir / n), "present " + n) << c.what << ": never written over";
        for (const std::string& n : c.earlier) {
            const bool stays = std::find(c.kept.begin(), c.kept.end(), n) != c.kept.end();
            if (stays) {
                EXPECT_EQ(read(dir / "snowrider" / n), "earlier " + n) << c.what;
            } else {
                EXPECT_EQ(read(dir / n), "earlier " + n) << c.what << ": " << n << " moved up";
            }
        }
        EXPECT_EQ(fs::exists(dir / "snowrider"), !c.kept.empty())
            << c.what << ": the emptied folder goes";
        // A second launch changes nothing more.
        const std::set<std::string> before = names_in(dir);
        // In the last case the clash is still there, so this call meets it again and must again
        // succeed.
        ASSERT_TRUE(snow::desktop::adopt_earlier_saves(dir, kept, error)) << error;
        EXPECT_EQ(names_in(dir), before) << c.what;
    }
}

}  // namespace
