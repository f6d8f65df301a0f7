// Fuzzes the way a sound file's bytes take to the mixer. The input's first byte picks
// the file it becomes in a scratch folder, the rest are its bytes:
//   0, 1: NAME.adpcm or NAME.wav, read by our own readers all the way to samples;
//   2:    NAME.ogg in a folder whose manifest records other bytes, as a damaged install.
// Checked besides the sanitizers: the header read (the sim's) and the decode (the
// desktop's) accept the same WAV files and give the same length; and no Ogg file whose
// bytes the manifest does not record ever reaches the Vorbis decoder, which trusts its
// input (its own damaged-packet crashes are why the manifest exists).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/audio/ogg_reader.hpp"
#include "runtime/audio/resample.hpp"
#include "runtime/audio/sound_file.hpp"
#include "runtime/audio/wav_reader.hpp"
#include "runtime/store/sha1.hpp"

namespace {

// One scratch folder for the whole run; each input overwrites its file.
const std::string& scratch() {
    static const std::string dir = [] {
        std::string t = "/tmp/fuzz_sound_XXXXXX";
        if (!mkdtemp(t.data())) std::abort();
        return t;
    }();
    return dir;
}

void write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void check_wav(const std::string& path, const std::uint8_t* data, std::size_t size) {
    rt::sound_data decoded;
    std::string error;
    const bool decodes = rt::decode_wav(data, size, decoded, error);
    rt::sound_header h;
    const bool reads = rt::read_wav_header(path, h, error);
    if (decodes != reads) __builtin_trap();
    if (decodes && rt::resampled_length(h.frames, h.rate) != decoded.length()) __builtin_trap();
    // The real path: the length the header gives, and as many samples decoded.
    rt::debug_log log;
    const rt::loaded_sound s = rt::load_sound(scratch(), "snd", rt::sound_loading::samples, log);
    if (s.length != (reads ? rt::resampled_length(h.frames, h.rate) : 0)) __builtin_trap();
    if (s.data.length() != s.length) __builtin_trap();
}

void check_ogg_refused() {
    // The bytes the build "wrote": a file the fuzzer could only produce exactly.
    static const std::string line = rt::sha1_hex("the shipped sound") + "  snd.ogg\n";
    write(scratch() + "/manifest.txt", reinterpret_cast<const std::uint8_t*>(line.data()),
          line.size());
    rt::debug_log log;
    const rt::loaded_sound s = rt::load_sound(scratch(), "snd", rt::sound_loading::samples, log);
    if (!s.data.samples.empty()) __builtin_trap();  // decoded bytes nobody vouched for
    rt::sound_header h;
    std::string error;
    rt::read_ogg_header(scratch() + "/snd.ogg", h, error);  // our own reader, fuzzed whole
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int kind = data[0] % 3;
    const std::string dir = scratch();
    for (const char* ext : {".adpcm", ".wav", ".ogg"}) std::remove((dir + "/snd" + ext).c_str());
    const std::string path = dir + "/snd" + (kind == 0 ? ".adpcm" : kind == 1 ? ".wav" : ".ogg");
    write(path, data + 1, size - 1);
    if (kind == 2) {
        check_ogg_refused();
    } else {
        std::remove((dir + "/manifest.txt").c_str());
        check_wav(path, data + 1, size - 1);
    }
    return 0;
}
