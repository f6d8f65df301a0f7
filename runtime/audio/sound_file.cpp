#include "runtime/audio/sound_file.hpp"

#include <cstdio>

#include "runtime/audio/ogg_reader.hpp"
#include "runtime/audio/resample.hpp"
#include "runtime/audio/wav_reader.hpp"
#include "runtime/store/asset_manifest.hpp"

namespace rt {
namespace {

bool exists(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

// The decoder's own count can differ from the header's by a few samples; the header is
// what the sim goes by, so the desktop must hear exactly that much.
void fit(sound_data& s, long length) {
    s.samples.resize(static_cast<std::size_t>(length) * s.channels, 0);
}

}  // namespace

loaded_sound load_sound(const std::string& dir, const std::string& name, sound_loading how,
                        debug_log& log) {
    const std::string base = dir.empty() ? name : dir + "/" + name;
    const std::string ogg = base + ".ogg", adpcm = base + ".adpcm", wav = base + ".wav";
    const bool is_ogg = exists(ogg);
    // The ADPCM file is a WAV file too: the WAV reader reads either.
    const std::string& path = is_ogg ? ogg : exists(adpcm) ? adpcm : wav;
    if (!is_ogg && !exists(path)) {
        log.write("audio: cannot open " + wav + " (nor " + name + ".ogg, " + name +
                  ".adpcm); it plays as silence");
        return {};
    }
    std::string error;
    sound_header h;
    loaded_sound out;
    if (!(is_ogg ? read_ogg_header(path, h, error) : read_wav_header(path, h, error))) {
        log.write("audio: cannot load " + path + " (" + error + "); it plays as silence");
        return {};
    }
    out.length = resampled_length(h.frames, h.rate);
    if (how != sound_loading::samples) return out;
    // The decoders trust their input (stb_vorbis can crash on damaged packets), so only
    // the bytes the build wrote reach them.
    if (!file_matches_manifest(path, error)) {
        log.write("audio: " + refused_asset_line(path, error, "it plays as silence"));
        return out;
    }
    if (is_ogg) {
        if (!decode_ogg(path, out.data, error)) {
            // Its header was sound: it keeps its length, so it lasts as long as in the sim.
            log.write("audio: cannot decode " + path + " (" + error + "); it plays as silence");
            return out;
        }
    } else {
        out.data = load_wav(path, log);
    }
    fit(out.data, out.length);
    return out;
}

}  // namespace rt
