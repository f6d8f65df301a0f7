// The Ogg header: channels, rate and length read from the pages, checked against what the
// decoder itself finds when it opens the same bytes, whole, cut and damaged.
#include "runtime/audio/ogg_reader.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "wav_fixture.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

using namespace audio_test;

// What the decoder says of the bytes: 0 frames when it cannot open them or finds no audio.
rt::sound_header decoder_view(const bytes& b) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &code, nullptr);
    if (!v) return {};
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    rt::sound_header h{info.channels, info.sample_rate,
                       static_cast<long>(stb_vorbis_stream_length_in_samples(v))};
    stb_vorbis_close(v);
    return h;
}

bytes read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}

// Where each page starts: the capture pattern, which a tone's pages do not hold elsewhere.
std::vector<std::size_t> page_starts(const bytes& b) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i + 4 <= b.size(); ++i)
        if (b[i] == 'O' && b[i + 1] == 'g' && b[i + 2] == 'g' && b[i + 3] == 'S') at.push_back(i);
    return at;
}

TEST(ogg_header, the_pages_give_the_length_the_decoder_finds_whole_cut_or_damaged) {
    const std::string dir = scratch_dir("ogg_header");
    const std::string made = dir + "/made.ogg";
    const std::string command =
        "sox -R -q -n -r 44100 -c 2 '" + made + "' synth 10 sine 440 vol 0.5";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const bytes whole = read_all(made);
    const std::vector<std::size_t> pages = page_starts(whole);
    ASSERT_GE(pages.size(), 6u) << "headers and several pages of audio";
    const std::size_t last = pages.back();
    auto prefix = [&](std::size_t n) { return bytes(whole.begin(), whole.begin() + n); };

    struct case_t {
        std::string what;
        bytes b;
        bytes same_as;  // the file whose length the decoder gives for it; empty: no sound
    };
    std::vector<case_t> cases{
        {"whole", whole, whole},
        {"cut in the first page", prefix(20), {}},
        {"only the identification header", prefix(pages[1]), {}},
        {"cut in the set-up header", prefix(pages[1] + 100), {}},
        {"headers, no audio", prefix(pages[2]), {}},
        {"cut after the last page but one", prefix(last), prefix(last)},
        // A page that is not whole holds no sound that can be played: the length ends with
        // the page before it.
        {"cut in the last page", prefix(last + (whole.size() - last) / 2), prefix(last)},
        {"one byte short", prefix(whole.size() - 1), prefix(last)},
        {"cut in a page in the middle", prefix((pages[4] + pages[5]) / 2), prefix(pages[4])},
        {"not Ogg", bytes(4000, 'x'), {}},
    };
    bytes flipped = whole;
    flipped[whole.size() - 100] ^= 0x5a;
    cases.push_back({"a byte of the last page flipped", flipped, prefix(last)});

    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/case.ogg";
        write_file(path, c.b);
        rt::sound_header got;
        std::string error;
        const bool ok = rt::read_ogg_header(path, got, error);
        if (c.same_as.empty()) {
            EXPECT_FALSE(ok) << got.frames << " frames";
            EXPECT_FALSE(error.empty());
            continue;
        }
        const rt::sound_header want = decoder_view(c.same_as);
        ASSERT_GT(want.frames, 0);
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(got.channels, want.channels);
        EXPECT_EQ(got.rate, want.rate);
        EXPECT_EQ(got.frames, want.frames);
    }
    EXPECT_EQ(decoder_view(whole).frames, 10 * 44100);
}

}  // namespace
