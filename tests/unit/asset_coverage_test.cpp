// Every sprite, sound and font the game's code names has its asset, as the build made it,
// and the frame counts the game relies on hold: the rider's 15 straight frames and its
// outfit variants, the snowman's body, heads and scarf, one shop and prize frame per item,
// the two-state buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "runtime/audio/sound_table.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/sprites.hpp"
#include "runtime/gfx/atlas.hpp"
#include "runtime/gfx/font_table.hpp"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

struct tables {
    rt::sprite_table sprites;
    std::vector<std::string> sounds;
    rt::gfx::font_table fonts;
    rt::gfx::atlas atlas;
    tables() {
        std::string error;
        const std::string dir = SNOW_ASSETS_DIR;
        EXPECT_TRUE(sprites.load_file(dir + "/sprites/sprites.txt", error)) << error;
        rt::debug_log log;
        sounds = rt::sound_table::read_list(dir + "/sounds/sounds.txt", log);
        EXPECT_FALSE(sounds.empty());
        EXPECT_TRUE(fonts.parse(read(dir + "/fonts/fonts.txt"), error)) << error;
        EXPECT_TRUE(atlas.load_file(std::string(SNOW_BUILD_ASSETS_DIR) + "/gfx/atlas.txt", error))
            << error << " (the build draws the atlas)";
    }
    bool sprite_drawn(const std::string& name) const {
        const rt::sprite_id id = sprites.find(name);
        const rt::gfx::atlas_sprite* a = atlas.find_sprite(name);
        const auto& stand_ins = atlas.placeholders();
        return id != rt::sprite_id::none && a &&
               static_cast<int>(a->frames.size()) == sprites.get(id).frames &&
               std::find(stand_ins.begin(), stand_ins.end(), name) == stand_ins.end();
    }
    bool sound_made(const std::string& name) const {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end() &&
               fs::exists(std::string(SNOW_BUILD_ASSETS_DIR) + "/sounds/" + name + ".wav");
        // (the long loops have an .ogg beside the .wav; the .wav is always made)
    }
    bool font_baked(const std::string& name) const {
        return fonts.find(name) != rt::font_id::none && atlas.find_font(name) >= 0;
    }
    int frames(const std::string& name) const {
        const rt::sprite_id id = sprites.find(name);
        return id == rt::sprite_id::none ? 0 : sprites.get(id).frames;
    }
};

// The asset names written in the game's code: a quoted word that starts like a sprite, a
// sound or a font. A literal that code extends ("sndCarve" + number) is a prefix.
struct named {
    std::string name;
    bool prefix = false;
    std::string where;
};
std::vector<named> names_in_game_code() {
    static const std::regex literal(
        R"re("((?:spr[A-Z]|snd|font[A-Z]|snowboarder_|Yeti)[A-Za-z0-9_]*)"(\s*\+)?)re");
    std::vector<named> out;
    for (const auto& e : fs::recursive_directory_iterator(SNOW_GAME_SOURCES)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp") continue;
        const std::string text = read(e.path());
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
            out.push_back({(*m)[1].str(), (*m)[2].matched, e.path().filename().string()});
    }
    return out;
}

bool any_starts_with(const std::vector<std::string>& names, const std::string& head) {
    for (const auto& n : names)
        if (n.size() > head.size() && n.compare(0, head.size(), head) == 0) return true;
    return false;
}

TEST(asset_coverage, every_name_in_the_game_code_has_its_generated_asset) {
    const tables t;
    std::vector<std::string> sprite_names;
    for (size_t i = 0; i < t.sprites.size(); ++i)
        sprite_names.push_back(t.sprites.get(static_cast<rt::sprite_id>(i)).name);
    const std::vector<std::string>& sound_names = t.sounds;

    const std::vector<named> found = names_in_game_code();
    // The scan itself works: the rider's board and the music are named in the code.
    std::set<std::string> seen;
    for (const named& n : found) seen.insert(n.name);
    EXPECT_TRUE(seen.count("snowboarder_board") && seen.count("snd_music_level") &&
                seen.count("fontSnowboard"))
        << "the scan of the game's code found too little";

    for (const named& n : found) {
        const bool sound = n.name.rfind("snd", 0) == 0 || n.name.rfind("Yeti", 0) == 0;
        const bool font = n.name.rfind("font", 0) == 0;
        if (n.prefix) {
            EXPECT_TRUE(any_starts_with(sound ? sound_names : sprite_names, n.name))
                << n.where << ": nothing is named " << n.name << "...";
        } else if (font) {
            EXPECT_TRUE(t.font_baked(n.name)) << n.where << ": font " << n.name;
        } else if (sound) {
            EXPECT_TRUE(t.sound_made(n.name)) << n.where << ": sound " << n.name;
        } else {
            EXPECT_TRUE(t.sprite_drawn(n.name)) << n.where << ": sprite " << n.name;
        }
    }
    // And every sprite of the table has its art, frame for frame: none is a stand-in.
    for (const std::string& s : sprite_names) EXPECT_TRUE(t.sprite_drawn(s)) << s;
    for (const std::string& s : t.atlas.placeholders())
        ADD_FAILURE() << s << " has no drawing under assets/art (drawn as a placeholder)";
}

// The rider's layers: one sprite per category, variant and pose, named
// snowboarder_CATEGORY[_left|_right][_N] (no number for variant 0).
std::string layer(const std::string& category, const char* pose, int variant) {
    return "snowboarder_" + category + pose + (variant ? "_" + std::to_string(variant) : "");
}

TEST(asset_coverage, the_rider_has_every_variant_in_three_poses_with_shared_frames) {
    const tables t;
    const std::pair<const char*, int> categories[] = {
        {"character", 10}, {"head", 9},  {"body", 17}, {"gloves", 9},
        {"pants", 10},     {"boots", 8}, {"board", 14}};
    const int carve = t.frames("snowboarder_board_left");
    EXPECT_GE(carve, 2) << "the carving poses loop an animation";
    for (const auto& [category, variants] : categories) {
        for (int v = 0; v < variants; ++v) {
            EXPECT_EQ(t.frames(layer(category, "", v)), 15) << layer(category, "", v);
            EXPECT_EQ(t.frames(layer(category, "_left", v)), carve) << layer(category, "_left", v);
            EXPECT_EQ(t.frames(layer(category, "_right", v)), carve)
                << layer(category, "_right", v);
        }
        // No variant beyond the table: the rider's fallback to 0 depends on the count.
        EXPECT_EQ(t.frames(layer(category, "", variants)), 0) << layer(category, "", variants);
    }
    EXPECT_EQ(t.frames("sprSnowboarderPantsFire"), 15);
    EXPECT_EQ(t.frames("sprSnowboarderPantsFireLeft"), carve);
    EXPECT_EQ(t.frames("sprSnowboarderPantsFireRight"), carve);
    // One box and origin for every layer, so that they stack frame for frame.
    const rt::sprite_def& board = t.sprites.get(t.sprites.find("snowboarder_board"));
    for (size_t i = 0; i < t.sprites.size(); ++i) {
        const rt::sprite_def& d = t.sprites.get(static_cast<rt::sprite_id>(i));
        if (d.name.rfind("snowboarder_", 0) != 0 && d.name.rfind("sprSnowboarder", 0) != 0)
            continue;
        EXPECT_EQ(d.width, board.width) << d.name;
        EXPECT_EQ(d.height, board.height) << d.name;
        EXPECT_EQ(d.xorigin, board.xorigin) << d.name;
        EXPECT_EQ(d.yorigin, board.yorigin) << d.name;
    }
}

TEST(asset_coverage, frame_counts_the_game_relies_on) {
    const tables t;
    struct row {
        const char* sprite;
        int frames;  // exact; 0: at least 2
        const char* why;
    };
    const row rows[] = {
        {"sprSnowman", 4, "body, two heads, scarf"},
        {"sprYetiGUI", 0, "a cheer and a face at rest"},
        {"sprPauseMusic", 2, "off, on"},
        {"sprPauseSfx", 2, "off, on"},
        {"sprWheelSpin", 2, "paid, free"},
        {"sprPlayerShopCharacter", 10, "one frame per item"},
        {"sprPlayerShopHead", 9, "one frame per item"},
        {"sprPlayerShopBody", 17, "one frame per item"},
        {"sprPlayerShopGloves", 9, "one frame per item"},
        {"sprPlayerShopPants", 10, "one frame per design"},
        {"sprPlayerShopBoots", 8, "one frame per item"},
        {"sprPlayerShopBoard", 14, "one frame per item"},
        {"sprPlayerWheelCharacter", 10, "one frame per item"},
        {"sprPlayerWheelHead", 9, "one frame per item"},
        {"sprPlayerWheelBody", 17, "one frame per item"},
        {"sprPlayerWheelGloves", 9, "one frame per item"},
        {"sprPlayerWheelPants", 10, "one frame per design"},
        {"sprPlayerWheelBoots", 8, "one frame per item"},
        {"sprPlayerWheelBoard", 14, "one frame per item"},
    };
    for (const row& r : rows) {
        if (r.frames)
            EXPECT_EQ(t.frames(r.sprite), r.frames) << r.sprite << ": " << r.why;
        else
            EXPECT_GE(t.frames(r.sprite), 2) << r.sprite << ": " << r.why;
    }
    // Sprites drawn by frame 0 alone must at least have it.
    for (const char* s :
         {"sprSnowboarderPantsFire", "sprPlayerShopPantsFire", "sprPlayerWheelPantsFire",
          "sprCoinShop", "sprRockBig", "sprSkierLeft", "sprSkierRight", "sprWheelBase", "sprWheel",
          "sprWheelTop", "sprWheelNotification"})
        EXPECT_GE(t.frames(s), 1) << s;
}

// The art and the sound as the desktop ships them: together under 2.2 MB, counting the 3x
// atlas (the desktop's 2x atlas beside it and the browser's, drawn at two thirds of the
// resolution, are lighter still). The atlas pages are PNG, already
// compressed; the sounds are counted as the game loads them (OGG or ADPCM where there is one).
TEST(asset_coverage, art_and_sound_together_stay_under_2200_kilobytes) {
    const tables t;
    const fs::path built = SNOW_BUILD_ASSETS_DIR;
    std::uintmax_t art = 0, sound = 0;
    for (const rt::gfx::atlas_page& p : t.atlas.pages()) {
        ASSERT_TRUE(fs::exists(built / "gfx" / p.file)) << p.file;
        art += fs::file_size(built / "gfx" / p.file);
    }
    for (const std::string& name : t.sounds) {
        const fs::path ogg = built / "sounds" / (name + ".ogg"),
                       adpcm = ogg.parent_path() / (name + ".adpcm"),
                       wav = ogg.parent_path() / (name + ".wav");
        ASSERT_TRUE(fs::exists(ogg) || fs::exists(wav)) << name;
        sound += fs::file_size(fs::exists(ogg) ? ogg : fs::exists(adpcm) ? adpcm : wav);
    }
    EXPECT_GT(art, 0u);
    EXPECT_LT(art + sound, 2'200'000u) << "art " << art << " bytes, sound " << sound << " bytes";
}

}  // namespace
