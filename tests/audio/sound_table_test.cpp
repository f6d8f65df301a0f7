// The sound table: every name gets an id, whatever state its file is in.
#include "runtime/audio/sound_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/audio/sound_file.hpp"
#include "runtime/store/asset_manifest.hpp"
#include "runtime/store/sha1.hpp"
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

// An Ogg Vorbis file made at test time by sox (Debian's libsox-fmt-base writes Vorbis).
void make_ogg(const std::string& path, double seconds, int rate, int channels) {
    const std::string command = "sox -q -n -r " + std::to_string(rate) + " -c " +
                                std::to_string(channels) + " '" + path + "' synth " +
                                std::to_string(seconds) + " sine 440 vol 0.5";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

bytes read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}

long peak(const rt::sound_data& d) {
    long p = 0;
    for (const std::int16_t v : d.samples) p = std::max<long>(p, std::abs(v));
    return p;
}

// An IMA ADPCM file (a WAV file of format 0x11) made by sox from a 16-bit one.
void make_adpcm(const std::string& path, const bytes& pcm) {
    write_file(path + ".pcm.wav", pcm);
    const std::string command =
        "sox -q -D '" + path + ".pcm.wav' -t wav -e ima-adpcm '" + path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(sound_table, ogg_adpcm_and_wav_load_alike_and_lengths_need_no_decoding) {
    const std::string dir = scratch_dir("ogg");
    write_file(dir + "/sndCoin.wav", wav(sine(1000, 880, 0.5)));
    make_ogg(dir + "/snd_music_level.ogg", 3, 44100, 2);
    make_ogg(dir + "/snd_amb_wind.ogg", 0.3, 22050, 1);
    // Both beside each other: the .ogg is what the build ships now.
    make_ogg(dir + "/sndBoth.ogg", 0.2, 44100, 1);
    write_file(dir + "/sndBoth.wav", wav(sine(100, 880, 0.5)));
    write_file(dir + "/sndNotOgg.ogg", bytes(4000, 'x'));
    // The short effects: the .adpcm before the .wav beside it (the same sound, shorter).
    make_adpcm(dir + "/sndCarve1.adpcm", wav(sine(1234, 880, 0.5)));
    write_file(dir + "/sndCarve1.wav", wav(sine(100, 880, 0.5)));
    make_adpcm(dir + "/sndTicks.adpcm", wav(sine(777, 880, 0.5, 2), 2));
    write_file(dir + "/sndNotAdpcm.adpcm", bytes(300, 'x'));
    // Cut in its last page, and cut before its first page of audio.
    const bytes whole = read_all(dir + "/snd_music_level.ogg");
    ASSERT_GT(whole.size(), 10000u);
    write_file(dir + "/sndCutOgg.ogg", bytes(whole.begin(), whole.end() - 600));
    write_file(dir + "/sndCutShortOgg.ogg", bytes(whole.begin(), whole.begin() + 1000));
    if (::testing::Test::HasFatalFailure()) return;

    struct expect_t {
        const char* name;
        long length;  // -1: whatever the file's last whole page says, above 0 and below 3 s
        int channels;
    };
    const expect_t expected[] = {
        {"sndCoin", 1000, 1},          {"snd_music_level", 3 * 44100, 2},
        {"snd_amb_wind", 2 * 6615, 1},  // 0.3 s at 22050 Hz, converted to ours
        {"sndBoth", 8820, 1},          {"sndNotOgg", 0, 1},
        {"sndCutOgg", -1, 2},          {"sndCutShortOgg", 0, 1},
        {"sndCarve1", 1234, 1},        {"sndTicks", 777, 2},
        {"sndNotAdpcm", 0, 1},
    };
    std::vector<std::string> names;
    for (const expect_t& e : expected) names.push_back(e.name);
    rt::debug_log played_log, measured_log;
    rt::sound_table played, measured;
    played.load(dir, names, played_log);
    measured.load(dir, names, measured_log, rt::sound_loading::lengths);

    for (const expect_t& e : expected) {
        const rt::sound_id p = played.find(e.name), m = measured.find(e.name);
        const long length = played.length(p);
        if (e.length >= 0) {
            EXPECT_EQ(length, e.length) << e.name;
        } else {
            EXPECT_GT(length, 0) << e.name;
            EXPECT_LT(length, 3 * 44100) << e.name;
        }
        EXPECT_EQ(measured.length(m), length) << e.name << ": the header gives the decoded length";
        EXPECT_TRUE(measured.data(m).samples.empty()) << e.name << ": nothing decoded";
        const rt::sound_data& d = played.data(p);
        if (length == 0) continue;
        EXPECT_EQ(d.channels, e.channels) << e.name;
        EXPECT_EQ(d.length(), length) << e.name << ": the mixer plays as long as the game counts";
        EXPECT_GT(peak(d), 32767 * 4 / 10) << e.name << ": a sine of half the full scale";
        EXPECT_LT(peak(d), 32767 * 6 / 10) << e.name;
    }
    // One line, naming the file, for each that cannot be used.
    ASSERT_EQ(played_log.lines().size(), 3u);
    EXPECT_NE(played_log.lines()[0].find("sndNotOgg.ogg"), std::string::npos);
    EXPECT_NE(played_log.lines()[1].find("sndCutShortOgg.ogg ("), std::string::npos)
        << played_log.lines()[1];
    EXPECT_NE(played_log.lines()[2].find("sndNotAdpcm.adpcm (not a RIFF WAVE"), std::string::npos)
        << played_log.lines()[2];
    EXPECT_EQ(measured_log.lines(), played_log.lines());

    // Loaded for later: the lengths at once, then one sound a call, the shortest first,
    // until each holds what loading it at once gives.
    rt::debug_log later_log;
    rt::sound_table later;
    later.load(dir, names, later_log, rt::sound_loading::later);
    int waiting = 0;
    for (const expect_t& e : expected) {
        const rt::sound_id id = later.find(e.name);
        EXPECT_EQ(later.length(id), played.length(played.find(e.name))) << e.name;
        EXPECT_TRUE(later.data(id).samples.empty()) << e.name;
        EXPECT_EQ(later.ready(id), later.length(id) == 0) << e.name << ": nothing to wait for";
        waiting += !later.ready(id);
    }
    EXPECT_EQ(later.waiting(), waiting);
    long last = 0;
    for (int n = 0; n < waiting; ++n) {
        ASSERT_TRUE(later.decode_next(later_log));
        EXPECT_EQ(later.waiting(), waiting - n - 1);
        long longest_ready = 0, shortest_waiting = 1L << 40;
        for (const expect_t& e : expected) {
            const rt::sound_id id = later.find(e.name);
            if (later.ready(id))
                longest_ready = std::max(longest_ready, later.length(id));
            else
                shortest_waiting = std::min(shortest_waiting, later.length(id));
        }
        EXPECT_LE(longest_ready, shortest_waiting) << "decode " << n << ": a longer sound first";
        EXPECT_GE(longest_ready, last);
        last = longest_ready;
    }
    EXPECT_FALSE(later.decode_next(later_log));
    for (const expect_t& e : expected) {
        const rt::sound_data& now = played.data(played.find(e.name));
        const rt::sound_data& then = later.data(later.find(e.name));
        EXPECT_EQ(then.samples, now.samples) << e.name;
        EXPECT_EQ(then.channels, now.channels) << e.name;
    }
    std::vector<std::string> said(later_log.lines().begin(), later_log.lines().end());
    std::vector<std::string> expected_lines(played_log.lines().begin(), played_log.lines().end());
    std::sort(said.begin(), said.end());
    std::sort(expected_lines.begin(), expected_lines.end());
    EXPECT_EQ(said, expected_lines) << "the same complaints, once each, whenever they come";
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
// With the build's manifest beside them, only files whose bytes it records are decoded: a
// damaged one (a flipped byte deep in its packets, where the header still reads) or one
// it does not list keeps its header's length, plays as silence and is named in a line
// the game passes on to the player; the sim's header read gives the same lengths.
TEST(sound_table, only_files_the_manifest_records_are_decoded) {
    const std::string dir = scratch_dir("manifest");
    make_ogg(dir + "/sndGood.ogg", 0.5, 44100, 1);
    make_adpcm(dir + "/sndGoodAdpcm.adpcm", wav(sine(1234, 880, 0.5)));
    make_ogg(dir + "/sndDamaged.ogg", 0.5, 44100, 1);
    make_adpcm(dir + "/sndDamagedAdpcm.adpcm", wav(sine(1234, 880, 0.5)));
    write_file(dir + "/sndUnlisted.wav", wav(sine(1000, 880, 0.5)));
    if (::testing::Test::HasFatalFailure()) return;
    std::ofstream manifest(dir + "/manifest.txt");
    for (const char* f :
         {"sndGood.ogg", "sndGoodAdpcm.adpcm", "sndDamaged.ogg", "sndDamagedAdpcm.adpcm"}) {
        const bytes b = read_all(dir + "/" + f);
        manifest << rt::sha1_hex(
                        std::string_view(reinterpret_cast<const char*>(b.data()), b.size()))
                 << "  " << f << "\n";
    }
    manifest.close();
    for (const char* f : {"sndDamaged.ogg", "sndDamagedAdpcm.adpcm"}) {
        bytes b = read_all(dir + "/" + f);
        b[b.size() / 2] ^= 0x5a;  // in the packets: the header still reads
        write_file(dir + "/" + f, b);
    }
    struct expect_t {
        const char* name;
        long length;
        const char* why;  // in the log line; nullptr: it plays
    };
    const expect_t expected[] = {
        {"sndGood", 22050, nullptr},
        {"sndGoodAdpcm", 1234, nullptr},
        {"sndDamaged", 22050, "sndDamaged.ogg is not what the build wrote (damaged: "},
        {"sndDamagedAdpcm", 1234, "sndDamagedAdpcm.adpcm is not what the build wrote (damaged: "},
        {"sndUnlisted", 1000, "sndUnlisted.wav is not what the build wrote (not in the build's "},
    };
    std::vector<std::string> names;
    for (const expect_t& e : expected) names.push_back(e.name);
    rt::debug_log log, measured_log;
    rt::sound_table played, measured;
    played.load(dir, names, log);
    measured.load(dir, names, measured_log, rt::sound_loading::lengths);
    std::vector<std::string> lines(log.lines().begin(), log.lines().end());
    for (const expect_t& e : expected) {
        SCOPED_TRACE(e.name);
        const rt::sound_id id = played.find(e.name);
        EXPECT_EQ(played.length(id), e.length);
        EXPECT_EQ(measured.length(measured.find(e.name)), e.length);
        EXPECT_EQ(peak(played.data(id)) > 0, e.why == nullptr);
        const auto told = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return e.why && rt::tells_a_refused_asset(l) && rt::tells_a_lost_sound(l) &&
                   l.find(e.why) != std::string::npos;
        });
        EXPECT_EQ(told, e.why ? 1 : 0);
    }
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(measured_log.lines().empty());  // nothing decoded, nothing to refuse
}

TEST(sound_table, the_games_sounds_all_load) {
    const std::string list = SNOW_SOUND_LIST;
    const std::string dir = SNOW_SOUNDS_DIR;
    if (!std::filesystem::exists(list) || !std::filesystem::exists(dir))
        GTEST_SKIP() << "no generated sounds yet at " << dir;
    rt::debug_log log;
    const std::vector<std::string> names = rt::sound_table::read_list(list, log);
    ASSERT_FALSE(names.empty());
    rt::sound_table t, measured;
    t.load(dir, names, log);
    measured.load(dir, names, log, rt::sound_loading::lengths);
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
    for (const std::string& n : names) {
        EXPECT_GT(t.length(t.find(n)), 0) << n;
        EXPECT_EQ(measured.length(measured.find(n)), t.length(t.find(n))) << n;
    }
}

}  // namespace
