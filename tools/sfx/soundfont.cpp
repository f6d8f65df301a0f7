// Rendering through the soundfont synthesiser and encoding through the Vorbis encoder,
// both run as programs. Neither may leave half a file behind: outputs are written to a
// temporary name and renamed.
#include "tools/sfx/soundfont.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

#include "tools/sfx/master.hpp"
#include "tools/sfx/midi.hpp"
#include "tools/sfx/render.hpp"
#include "tools/sfx/synth.hpp"
#include "tools/sfx/wav.hpp"

// POSIX leaves this declaration to the program. run_program hands it to the child, which so
// inherits this process's environment.
extern char** environ;

namespace sfx {
namespace {

// Long enough for the longest release and the reverb's tail to die away.
constexpr double tail_seconds = 6;

// Fixed three decimals for command lines: 0.25 becomes "0.250", and anything finer than a
// thousandth is lost.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

// Adds frames past `frames` onto the start, as the next pass of the loop would hear them.
void wrap_loop(std::vector<double>& x, std::size_t frames) {
    // n counts interleaved samples, not frames. Being even, it keeps i % n on the same channel:
    // with 3 frames n is 6, and sample 13 (right) lands on sample 1 (right). As the divisor it
    // must not be zero when x holds samples.
    const std::size_t n = frames * 2;
    for (std::size_t i = n; i < x.size(); ++i) x[i % n] += x[i];
    // Drops the tail now that it is folded in, or pads with silence when the render was shorter
    // than the loop.
    x.resize(n, 0.0);
}

// One-shot: cut 10 ms after the last sample above -60 dB of the peak (or at length),
// then a raised-cosine fade.
void trim_one_shot(const sound_recipe& s, std::vector<double>& x) {
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    std::size_t frames = x.size() / 2;
    if (s.length > 0) {
        // A given length overrides the search for silence; the resize below then cuts or pads to
        // it, so 0.5 s gives 22050 frames.
        frames = static_cast<std::size_t>(std::llround(s.length * sample_rate));
    } else {
        // -60 dB is a thousandth of the peak. In an all-zero render nothing exceeds the floor,
        // last stays 0 and at most 441 frames remain.
        const double floor = peak * std::pow(10.0, -60.0 / 20.0);
        std::size_t last = 0;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (std::fabs(x[i]) > floor) last = i / 2;
        frames = std::min(frames, last + static_cast<std::size_t>(0.01 * sample_rate));
    }
    x.resize(frames * 2, 0.0);
    // Capped at frames, or frames - fade would wrap around below zero. The fade lies inside the
    // kept length and does not extend it.
    const auto fade = std::min(frames, static_cast<std::size_t>(s.fade * sample_rate));
    for (std::size_t i = 0; i < fade; ++i) {
        // u ends at exactly 1, so the final frame is silent: a fade of 4 frames has gains of about
        // 0.85, 0.5, 0.15 and 0.
        const double u = static_cast<double>(i + 1) / static_cast<double>(fade);
        const double g = 0.5 + 0.5 * std::cos(3.14159265358979323846 * u);
        x[(frames - fade + i) * 2] *= g;
        x[(frames - fade + i) * 2 + 1] *= g;
    }
}

}  // namespace

bool run_program(const std::vector<std::string>& argv, std::string& error) {
    // posix_spawnp wants a null-terminated array of char pointers. These borrow the strings in
    // argv, which must hold at least the program name.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number rather than setting errno. A program that cannot be started may
    // instead show up as exit status 127, caught after waitpid.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        error = "cannot run " + argv[0] + " (scripts/setup installs it)";
        return false;
    }
    int status = 0;
    // Blocks until the child ends. WEXITSTATUS means something only once WIFEXITED holds, so a
    // child killed by a signal is caught first.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = argv[0] + " failed";
        return false;
    }
    return true;
}

// Works through temporary files: score to MIDI, MIDI to float WAV, WAV back into memory. Folding
// or trimming comes first, while the data is still stereo, then the mixdown, and levelling last
// because the earlier steps change the peak.
bool render_soundfont(const sound_recipe& s, bool loop, const outside_tools& tools,
                      const std::string& work, std::vector<double>& out, std::string& error,
                      double* scale_used) {
    std::vector<double> stereo;
    const std::string where = s.file + ":" + std::to_string(s.line) + ": " + s.name + ": ";
    double length = s.length;
    // Only a loop takes its length from bars; a one-shot without a length is cut by level in
    // trim_one_shot.
    if (length <= 0 && s.bars > 0 && loop) length = s.bars * s.bar_seconds();
    if (loop && length <= 0) {
        error = where + "a looped sound needs length or bars";
        return false;
    }
    if (!std::ifstream(tools.soundfont)) {
        error = where + "no soundfont at " + tools.soundfont + " (scripts/setup installs it)";
        return false;
    }
    const std::string mid = work + ".mid", raw = work + ".raw.wav";
    {
        std::ofstream f(mid, std::ios::binary | std::ios::trunc);
        // Covers whichever ends later, the length or the last note, plus the tail: 8 s with a last
        // note ending at 9 s gives 15 s. The enclosing block closes the file before the
        // synthesiser reads it.
        const std::string bytes = midi_file(s, std::max(length, last_note_end(s)) + tail_seconds);
        if (!f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            error = where + "cannot write " + mid;
            return false;
        }
    }
    const bool reverb = s.reverb.mix > 0;
    // Float output: no dither noise, so a render is the same every time, and no clipping
    // before our own levelling.
    const std::vector<std::string> argv = {
        tools.fluidsynth,
        "-q",
        "-n",
        "-i",
        "-r",
        "44100",
        "-g",
        "0.5",
        "-T",
        "wav",
        "-O",
        "float",
        "-o",
        "synth.cpu-cores=1",
        "-o",
        "synth.polyphony=512",
        "-o",
        std::string("synth.reverb.active=") + (reverb ? "1" : "0"),
        "-o",
        "synth.reverb.level=" + number(std::min(1.0, s.reverb.mix)),
        "-o",
        "synth.reverb.room-size=" + number(s.reverb.room),
        "-o",
        "synth.reverb.damp=" + number(s.reverb.damp),
        "-F",
        raw,
        tools.soundfont,
        mid};
    const bool ran = run_program(argv, error);
    std::remove(mid.c_str());
    if (!ran) {
        // A failed run may still have written part of its output.
        std::remove(raw.c_str());
        error = where + error;
        return false;
    }
    int rate = 0, channels = 0;
    const bool read = read_wav(raw, stereo, rate, channels, error);
    // Removed before the checks, so success and failure both clean up.
    std::remove(raw.c_str());
    // The steps below assume pairs of samples at sample_rate; another format would garble channels
    // and timing.
    if (!read || rate != static_cast<int>(sample_rate) || channels != 2) {
        error = where + (read ? "the soundfont render is not 44.1 kHz stereo" : error);
        return false;
    }
    if (loop)
        wrap_loop(stereo, static_cast<std::size_t>(std::llround(length * sample_rate)));
    else
        trim_one_shot(s, stereo);
    if (s.channels == 1) {
        out.resize(stereo.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = 0.5 * (stereo[2 * i] + stereo[2 * i + 1]);
    } else {
        out = std::move(stereo);
    }
    // A positive scale in the recipe is applied as it stands, skipping both level_scale and
    // master_level.
    double scale = s.scale;
    if (scale <= 0 && !level_scale(s, out, scale, error)) {
        error = where + error;
        return false;
    }
    for (double& v : out) v *= scale;
    // Reports this factor alone, before master_level runs.
    if (scale_used) *scale_used = scale;
    if (s.scale <= 0 && !master_level(s, loop, s.channels, out, error)) {
        error = where + error;
        return false;
    }
    return true;
}

bool encode_ogg(const outside_tools& tools, const std::string& wav, const std::string& ogg,
                double quality, std::string& error) {
    // Same directory as the target, so the rename stays on one file system, and a failed encode
    // leaves an existing target untouched.
    const std::string tmp = ogg + ".tmp";
    // A fixed stream serial number: otherwise each encode picks a random one.
    if (!run_program({tools.oggenc, "-Q", "-q", number(quality), "-s", "1", "-o", tmp, wav},
                     error)) {
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), ogg.c_str()) != 0) {
        error = "cannot rename " + tmp + " to " + ogg;
        return false;
    }
    return true;
}

bool encode_adpcm(const outside_tools& tools, const std::string& wav, const std::string& adpcm,
                  std::string& error) {
    const std::string tmp = adpcm + ".tmp";
    // The .tmp ending tells sox nothing about the format, hence the explicit -t wav; -D turns
    // dither off.
    if (!run_program({tools.sox, "-q", "-D", wav, "-t", "wav", "-e", "ima-adpcm", tmp}, error)) {
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), adpcm.c_str()) != 0) {
        error = "cannot rename " + tmp + " to " + adpcm;
        return false;
    }
    return true;
}

}  // namespace sfx
