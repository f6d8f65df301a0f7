// music.ini cut short at any byte, or holding a setting that is not a number, must never
// give a volume that was not saved: a file whose last line was cut, or whose settings do
// not parse, is damaged and its backup plays instead. A cut that falls between lines
// leaves a file that is whole as far as it goes: the settings it still holds are the
// saved ones and the rest read as their defaults.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/audio/volume_settings.hpp"
#include "game/save/save_notices.hpp"
#include "runtime/store/atomic_file.hpp"
#include "temp_dir.hpp"

namespace {

struct volumes {
    double master, sfx, music;
    bool operator==(const volumes&) const = default;
};

std::ostream& operator<<(std::ostream& os, const volumes& v) {
    return os << "master " << v.master << ", sfx " << v.sfx << ", music " << v.music;
}

volumes read_volumes(const std::string& dir) {
    snow::volume_settings v(dir);
    return {v.master(), v.sfx(), v.music()};
}

// The older save (the backup) and the newer one, as the writer lays them out.
const volumes older{0.75, 0, 1};
const std::string older_text = "[save1]\nmaster volume=0.75\nsfx volume=0\nmusic volume=1\n";
const std::vector<std::string> newer_lines = {"[save1]\n", "master volume=0.5\n",
                                              "sfx volume=0.25\n", "music volume=0\n"};

void lay_out(const store_test::temp_dir& dir, const std::string& main_bytes) {
    for (const auto& n : dir.names()) std::filesystem::remove(dir.file(n));
    store_test::write_bytes(dir.file("music.ini"), main_bytes);
    store_test::write_bytes(rt::backup_path(dir.file("music.ini")), older_text);
}

TEST(VolumeFile, EveryCutGivesTheBackupOrTheSavedSettings) {
    std::string newer;
    for (const auto& l : newer_lines) newer += l;
    store_test::temp_dir dir;
    for (size_t cut = 1; cut < newer.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes: " + newer.substr(0, cut));
        lay_out(dir, newer.substr(0, cut));
        // Where the cut falls between lines, what it still holds.
        size_t whole = 0, boundary = 0;
        for (const auto& l : newer_lines) {
            if (boundary + l.size() > cut) break;
            boundary += l.size();
            ++whole;
        }
        volumes expected = older;
        if (boundary == cut)
            expected = {whole > 1 ? 0.5 : 1, whole > 2 ? 0.25 : 1, whole > 3 ? 0.0 : 1};
        EXPECT_EQ(read_volumes(dir.path()), expected);
    }
    lay_out(dir, newer);
    EXPECT_EQ(read_volumes(dir.path()), (volumes{0.5, 0.25, 0}));
}

TEST(VolumeFile, SettingsThatAreNotNumbersGiveTheBackup) {
    const char* lines[] = {"master volume=loud\n", "sfx volume=\n", "music volume=0.5x\n",
                           "sfx volume=\"1\"x\n"};
    store_test::temp_dir dir;
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        lay_out(dir, std::string("[save1]\n") + line);
        EXPECT_EQ(read_volumes(dir.path()), older);
        EXPECT_TRUE(std::filesystem::exists(dir.file("music.ini.damaged-1")));
    }
}

// A setting changed over a damaged file starts from the backup's settings, and the
// damaged bytes stay aside.
TEST(VolumeFile, WritingOverACutFileKeepsTheBackupsOtherSettings) {
    store_test::temp_dir dir;
    lay_out(dir, "[save1]\nmaster volume=0");
    snow::volume_settings v(dir.path());
    ASSERT_TRUE(v.write_music(0));
    EXPECT_EQ(read_volumes(dir.path()), (volumes{0.75, 0, 0}));
    EXPECT_EQ(store_test::read_bytes(dir.file("music.ini.damaged-1")), "[save1]\nmaster volume=0");
}

// A music.ini that cannot be read (here a folder stands in its place) is not damaged:
// the defaults play rather than the older backup, a change lives for the session only,
// nothing in the folder moves or changes, and the player is told once.
TEST(VolumeFile, AFileThatCannotBeReadIsKeptAndNotSavedOver) {
    store_test::temp_dir dir;
    std::filesystem::create_directory(dir.file("music.ini"));
    store_test::write_bytes(dir.file("music.ini") + "/keep", "mine");
    store_test::write_bytes(dir.file("music.ini.bak"), older_text);
    snow::save_notices notices;
    snow::volume_settings v(dir.path(), &notices);
    EXPECT_EQ((volumes{v.master(), v.sfx(), v.music()}), (volumes{1, 1, 1}));
    EXPECT_FALSE(v.write_sfx(0));
    EXPECT_FALSE(v.write_music(0));
    EXPECT_EQ(v.sfx(), 0);  // the switch still works while the game runs
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"music.ini", "music.ini.bak"}));
    EXPECT_EQ(store_test::read_bytes(dir.file("music.ini") + "/keep"), "mine");
    EXPECT_EQ(store_test::read_bytes(dir.file("music.ini.bak")), older_text);
    // Only the settings go unsaved: the text must not say that the session is lost.
    EXPECT_EQ(notices.told(), std::vector<std::string>{snow::notice_cannot_read_settings(
                                  dir.file("music.ini"), std::strerror(EISDIR))});
    EXPECT_EQ(notices.told()[0].find("session"), std::string::npos);
}

}  // namespace
