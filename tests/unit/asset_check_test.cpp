// Start-up stops on asset tables that name what does not exist, with the file and line,
// rather than running a game whose rooms silently lack an object or a setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/unit/game_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// A copy of the game's assets, with one table replaced.
struct asset_copy {
    test::temp_folder folder{"snow_assets"};
    test::temp_folder data;

    // The folder already exists and is empty, so the recursive copy puts the contents of the
    // assets folder straight into it, under the same relative paths the game reads.
    asset_copy() { fs::copy(SNOW_ASSETS_DIR, folder.path(), fs::copy_options::recursive); }
    void replace(const std::string& file, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the new text is on
        // disk before start_up() reads it.
        std::ofstream(folder.path() + "/" + file, std::ios::trunc) << text;
    }
    // The start-up's message, or "" when the game starts.
    std::string start_up() {
        snow::game_config c = test::config_for(data.path());
        c.assets_dir = folder.path();
        try {
            // Building the game is enough to run the checks; no frame is played. An exception of
            // another type is not caught here and fails the test.
            snow::game g(c);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

const char* const good_rooms =
    "room rmStart 600 800\n"
    "  objStart 0 0\n"
    "room rm_menu 600 800\n"
    "room rm_shop 600 800\n"
    "room rm_wheel 600 800\n"
    "room rm_achievements 600 800\n"
    "room rm_records 600 800\n"
    "room rm_settings 600 800\n"
    "room rm_mountain 600 800\n";

TEST(asset_check, room_files_with_unknown_names_stop_the_start_up_naming_file_and_line) {
    struct row {
        const char* extra;    // appended as line 10, in rm_mountain
        const char* message;  // after "FILE line 10: "; "" when the game starts
    };
    // The first row is the control, a valid line that must start the game. Each of the others
    // breaks one thing: the object's name, a field's name, a named value, a number.
    const row rows[] = {
        {"  objPlayer 300 200 pose=left hsp=3", ""},
        {"  objPlayre 300 200", "unknown object 'objPlayre'"},
        {"  objPlayer 300 200 wings=2", "objPlayer: unknown field 'wings'"},
        {"  objPlayer 300 200 pose=sideways",
         "objPlayer: field 'pose' has no value named 'sideways'"},
        {"  objPlayer 300 200 hsp=fast", "objPlayer: field 'hsp' needs a number, not 'fast'"},
    };
    for (const row& r : rows) {
        // A fresh copy for each row, so one row's broken table cannot affect the next.
        asset_copy a;
        a.replace("rooms/rooms.txt", std::string(good_rooms) + r.extra + "\n");
        // An empty message means the whole expected text is empty, without the path and line in
        // front.
        const std::string expected =
            *r.message ? a.folder.path() + "/rooms/rooms.txt line 10: " + r.message : "";
        EXPECT_EQ(a.start_up(), expected) << r.extra;
    }
}

TEST(asset_check, every_table_names_its_file_and_what_it_lacks) {
    struct row {
        const char* file;
        const char* text;
        const char* message;  // after "FOLDER/"
    };
    const row rows[] = {
        {"rooms/rooms.txt", "room rmStart 600 800\nroom rm_menu 600 800\n",
         "rooms/rooms.txt: room rm_mountain is not defined"},
        {"sprites/sprites.txt", "sprCoinShop frames=1 size=32x32 origin=16,16\n",
         "sprites/sprites.txt: sprite sprLevelEnd is not defined"},
        {"sprites/sprites.txt", "sprCoinShop frames=1 size=32x32 colour=red\n",
         "sprites/sprites.txt line 1: bad attribute 'colour=red'"},
        {"fonts/fonts.txt", "fontOther source=/nowhere.ttf size=24\n",
         "fonts/fonts.txt: font fontSnowboard is not defined"},
        {"fonts/fonts.txt", "# fonts\nfontSnowboard size=big\n",
         "fonts/fonts.txt line 2: bad size"},
        {"sounds/sounds.txt", "sndButtonClick\n",
         "sounds/sounds.txt: sound snd_amb_wind is not in the sound list"},
    };
    for (const row& r : rows) {
        asset_copy a;
        a.replace(r.file, r.text);
        EXPECT_EQ(a.start_up(), a.folder.path() + "/" + r.message) << r.file << ": " << r.text;
    }
}

}  // namespace
