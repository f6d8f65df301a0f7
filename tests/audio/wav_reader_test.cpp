// The WAV reader: what it accepts, and that every damaged file is refused, not trusted;
// reading the header alone (as the headless sim does) gives the same verdict and length.
#include "runtime/audio/wav_reader.hpp"

#include <gtest/gtest.h>

#include <random>

#include "runtime/audio/resample.hpp"
#include "wav_fixture.hpp"

namespace {

using namespace audio_test;

// Holds zero, both signs and both ends of the 16-bit range, so a swapped byte or a lost sign shows
// in the decoded samples.
const std::vector<std::int16_t> six = {0, 1000, -1000, 32767, -32768, 7};

TEST(wav_reader, reads_the_layouts_writers_produce) {
    const std::vector<std::int16_t> st = {1, -1, 2, -2, 3, -3};
    // The 3-byte LIST body is followed by a pad byte, and a reader that did not skip it would look
    // for the data chunk one byte early. With data before format, the samples can be interpreted
    // only after a later chunk has been read.
    const decodes_to cases[] = {
        {"mono", wav(six), 1, six},
        {"stereo", wav(st, 2), 2, st},
        {"extensible PCM",
         riff({chunk("fmt ", fmt_extensible(1, 2, 44100)), chunk("data", pcm_body(st))}), 2, st},
        {"odd-sized chunk before the data, with its pad byte",
         riff({chunk("fmt ", fmt_body(1, 1, 44100, 16)), chunk("LIST", bytes{1, 2, 3}),
               chunk("data", pcm_body(six))}),
         1, six},
        {"data before format",
         riff({chunk("data", pcm_body(six)), chunk("fmt ", fmt_body(1, 1, 44100, 16))}), 1, six},
        {"empty data", wav({}), 1, {}},
    };
    for (const decodes_to& c : cases) expect_decodes(c);
}

TEST(wav_reader, converts_another_rate_to_ours) {
    // 22050 Hz: twice the samples, the new ones halfway between their neighbours.
    const bytes file = wav({0, 1000, 2000, 3000}, 1, 22050);
    rt::sound_data out;
    std::string error;
    ASSERT_TRUE(rt::decode_wav(file.data(), file.size(), out, error)) << error;
    // Four samples become eight. The last has no right-hand neighbour to be halfway to, so 3000 is
    // repeated.
    EXPECT_EQ(out.samples, (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000}));
    // The header alone foretells the converted length, at every rate.
    for (const std::uint32_t rate : {8000u, 11025u, 22050u, 32000u, 48000u, 96000u, 192000u}) {
        // Lengths such as 7 do not convert to whole numbers: at 48000 Hz they come to 6.43 of our
        // frames, so the header path has to round just as the resampler does.
        for (const long n : {1L, 7L, 441L, 1000L}) {
            const bytes f = wav(sine(n, 441, 0.5), 1, rate);
            ASSERT_TRUE(rt::decode_wav(f.data(), f.size(), out, error)) << rate << ": " << error;
            EXPECT_EQ(header_length(f, error), out.length()) << n << " frames at " << rate;
        }
    }
}

TEST(wav_reader, refuses_bad_files_with_a_reason) {
    const bytes good_fmt = fmt_body(1, 1, 44100, 16);
    const bytes data = chunk("data", pcm_body(six));
    const bytes whole = wav(six);
    struct case_t {
        const char* what;
        bytes file;
        const char* reason;  // part of the error text
    };
    // The stereo case has 7 samples, 14 bytes, where a stereo frame takes 4. In the last case the
    // LIST body starts at offset 44; adding 0xFFFFFFF0 to it in 32 bits would wrap to 28, which
    // lies inside the file, so a bounds check must not rely on such a sum.
    const case_t cases[] = {
        {"empty", {}, "too short"},
        {"not RIFF", bytes(whole.size(), 'x'), "not a RIFF WAVE"},
        {"RIFF but not WAVE", riff({chunk("fmt ", good_fmt), data}, "AVI "), "not a RIFF WAVE"},
        {"no format", riff({data}), "no format chunk"},
        {"no data", riff({chunk("fmt ", good_fmt)}), "no data chunk"},
        {"short format",
         riff({chunk("fmt ", bytes(good_fmt.begin(), good_fmt.begin() + 14)), data}),
         "format chunk too short"},
        {"8-bit", riff({chunk("fmt ", fmt_body(1, 1, 44100, 8)), data}), "8-bit"},
        {"24-bit", riff({chunk("fmt ", fmt_body(1, 1, 44100, 24)), data}), "24-bit"},
        {"float samples", riff({chunk("fmt ", fmt_body(3, 1, 44100, 32)), data}),
         "not integer PCM"},
        {"extensible float", riff({chunk("fmt ", fmt_extensible(3, 1, 44100)), data}),
         "not integer PCM"},
        {"three channels", riff({chunk("fmt ", fmt_body(1, 3, 44100, 16)), data}), "3 channels"},
        {"rate 0", riff({chunk("fmt ", fmt_body(1, 1, 0, 16)), data}), "sample rate 0"},
        {"stereo data of an odd sample count",
         riff({chunk("fmt ", fmt_body(1, 2, 44100, 16)),
               chunk("data", pcm_body({1, 2, 3, 4, 5, 6, 7}))}),
         "whole number of sample frames"},
        {"data chunk longer than the file", bytes(whole.begin(), whole.end() - 2), "truncated"},
        {"chunk size near 4 GB",
         riff({chunk("fmt ", good_fmt), chunk("LIST", bytes{1, 2}, 0xFFFFFFF0LL), data}),
         "truncated"},
    };
    for (const case_t& c : cases) {
        expect_decode_refused(c.what, c.file, c.reason);
        std::string error;
        // Both paths have to give the same reason, so that a refusal reads the same whether or not
        // the samples are loaded.
        EXPECT_EQ(header_length(c.file, error), -1) << c.what << ": the header alone";
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
}

TEST(wav_reader, every_cut_of_a_file_is_refused) {
    const bytes whole = wav(sine(50, 441, 0.5, 2), 2);
    // The file is 244 bytes: 44 of headers and 50 stereo frames of 4 bytes. Even a cut at 240,
    // which leaves whole frames, must fail, because the sizes in the headers promise more than is
    // there.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        rt::sound_data out;
        std::string error;
        EXPECT_FALSE(rt::decode_wav(whole.data(), n, out, error)) << "cut at " << n;
        EXPECT_EQ(out.length(), 0);
        EXPECT_EQ(header_length(bytes(whole.begin(), whole.begin() + static_cast<long>(n)), error),
                  -1)
            << "header of the cut at " << n;
    }
}

TEST(wav_reader, survives_random_damage) {
    // Flipped bytes anywhere: either a clean refusal or a consistent sound, never a
    // read outside the buffer (the sanitizer build watches that).
    const bytes whole = wav(sine(64, 441, 0.5, 2), 2);
    // A fixed seed gives the same damage on every run, so a failing round can be reproduced by its
    // number.
    std::mt19937 rng(7);
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        bytes b = whole;
        const int flips = 1 + static_cast<int>(rng() % 4);
        // A new byte may equal the old one, and 256 of the 300 bytes are samples, so a damaged
        // file may well still decode; that is why both outcomes are allowed.
        for (int k = 0; k < flips; ++k) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        rt::sound_data out;
        std::string error;
        const bool decoded = rt::decode_wav(b.data(), b.size(), out, error);
        if (decoded) {
            ASSERT_TRUE(out.channels == 1 || out.channels == 2);
            ASSERT_EQ(out.samples.size() % static_cast<std::size_t>(out.channels), 0u);
        } else {
            ++refused;
            ASSERT_EQ(out.length(), 0);
        }
        // The header's verdict and length are the decoder's, whatever the damage.
        ASSERT_EQ(header_length(b, error), decoded ? out.length() : -1) << "round " << round;
    }
    // Without this, damage that never reached a header would let the test pass without a single
    // refusal.
    EXPECT_GT(refused, 0);
}

TEST(wav_reader, a_file_that_cannot_be_loaded_logs_once_and_is_silent) {
    const std::string dir = scratch_dir("load");
    const bytes whole = wav(sine(100, 441, 0.5));
    // 60 bytes are the 44 bytes of headers and 8 of the 100 samples, so the headers are whole and
    // only promised data is missing.
    write_file(dir + "/cut.wav", bytes(whole.begin(), whole.begin() + 60));
    write_file(dir + "/good.wav", whole);

    rt::debug_log log;
    EXPECT_EQ(rt::load_wav(dir + "/cut.wav", log).length(), 0);
    EXPECT_EQ(rt::load_wav(dir + "/missing.wav", log).length(), 0);
    EXPECT_EQ(rt::load_wav(dir + "/good.wav", log).length(), 100);
    ASSERT_EQ(log.lines().size(), 2u);
    // rfind with position 0 matches only at the start, so this checks how the line begins and
    // leaves the rest of the reason open.
    EXPECT_EQ(log.lines()[0].rfind("audio: cannot load " + dir + "/cut.wav (truncated", 0), 0u)
        << log.lines()[0];
    EXPECT_EQ(log.lines()[1], "audio: cannot open " + dir + "/missing.wav; it plays as silence");
}

}  // namespace
