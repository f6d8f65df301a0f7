// The sound table: every name gets an id, whatever state its file is in.
#include "runtime/audio/sound_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "wav_fixture.hpp"

namespace {

using namespace audio_test;

TEST(sound_table, every_name_gets_an_id_and_bad_files_play_silent) {
    const std::string dir = scratch_dir("table");
    write_file(dir + "/sndCoin.wav", wav(sine(1000, 880, 0.5)));
    write_file(dir + "/sndCrash.wav", bytes{'R', 'I', 'F', 'F', 0, 0});
    write_file(dir + "/snd_music_level.wav", wav(sine(300, 220, 0.5, 2), 2));

    rt::sound_table t;
    rt::debug_log log;
    t.load(dir, {"sndCoin", "sndCrash", "sndMissing", "snd_music_level", "sndCoin"}, log);

    ASSERT_EQ(t.size(), 4);
    struct expect_t {
        const char* name;
        int id;
        long length;
        int channels;
    };
    const expect_t expected[] = {{"sndCoin", 0, 1000, 1},
                                 {"sndCrash", 1, 0, 1},
                                 {"sndMissing", 2, 0, 1},
                                 {"snd_music_level", 3, 300, 2}};
    for (const expect_t& e : expected) {
        const rt::sound_id id = t.find(e.name);
        EXPECT_EQ(static_cast<int>(id), e.id) << e.name;
        EXPECT_EQ(t.name(id), e.name);
        EXPECT_EQ(t.length(id), e.length) << e.name;
        EXPECT_EQ(t.data(id).channels, e.channels) << e.name;
    }
    // One line for each file that could not be used, none for the good ones.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("sndCrash.wav"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("sndMissing.wav"), std::string::npos);

    EXPECT_EQ(t.find("sndUnknown"), rt::sound_id::none);
    EXPECT_EQ(t.name(rt::sound_id::none), "");
    EXPECT_EQ(t.length(static_cast<rt::sound_id>(99)), 0);
}

TEST(sound_table, a_name_added_twice_keeps_its_first_sound) {
    rt::sound_table t;
    const rt::sound_id a = t.add("sndCoin", dc(10, 1));
    const rt::sound_data* first = &t.data(a);
    EXPECT_EQ(t.add("sndCoin", dc(20, 2)), a);
    EXPECT_EQ(t.length(a), 10);
    // The mixer holds pointers to sample data; adding more sounds must not move it.
    for (int i = 0; i < 100; ++i) t.add("s" + std::to_string(i), dc(5, 3));
    EXPECT_EQ(&t.data(a), first);
}

TEST(sound_table, reads_a_list_of_names) {
    const std::string dir = scratch_dir("list");
    const std::string text =
        "# the game's sounds\n"
        "sndCoin\n"
        "\n"
        "   sndCarve1   synth pluck 0.2\n"
        "snd_amb_wind\r\n";
    write_file(dir + "/sounds.txt", bytes(text.begin(), text.end()));
    rt::debug_log log;
    EXPECT_EQ(rt::sound_table::read_list(dir + "/sounds.txt", log),
              (std::vector<std::string>{"sndCoin", "sndCarve1", "snd_amb_wind"}));
    EXPECT_TRUE(rt::sound_table::read_list(dir + "/none.txt", log).empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

// The game's own sound files, once the build generates them: each must load.
TEST(sound_table, the_games_sounds_all_load) {
    const std::string list = SNOW_SOUND_LIST;
    const std::string dir = SNOW_SOUNDS_DIR;
    if (!std::filesystem::exists(list) || !std::filesystem::exists(dir))
        GTEST_SKIP() << "no generated sounds yet at " << dir;
    rt::debug_log log;
    const std::vector<std::string> names = rt::sound_table::read_list(list, log);
    ASSERT_FALSE(names.empty());
    rt::sound_table t;
    t.load(dir, names, log);
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
    for (const std::string& n : names) EXPECT_GT(t.length(t.find(n)), 0) << n;
}

}  // namespace
