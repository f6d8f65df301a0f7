// snow_sfx: renders every sound named in sounds.txt from its recipe into NAME.wav.
//   snow_sfx --list assets/sounds/sounds.txt --out build/assets/sounds [--only NAME] [--report]
//            [--fluidsynth PROGRAM] [--soundfont FILE.sf2] [--oggenc PROGRAM] [--sox PROGRAM]
//   Sounds scored for soundfont instruments are rendered by fluidsynth; sounds listed with
//   ogg=Q are also encoded as NAME.ogg by oggenc (at ogg_rate=R, in mono with ogg_mono=1),
//   those listed with adpcm=1 as NAME.adpcm (4-bit IMA ADPCM in a WAV file) by sox.
//   snow_sfx ... --only NAME --solo INSTR   writes NAME.INSTR.wav: one part of a score at
//                                           its level in the full mix
//   --report prints a Markdown table of each file's length and levels, in the file and as
//   the game plays it (at the list's gain=), then each score's outline.
// Exits non-zero, naming file and line, when a recipe or the list has an error.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sfx/downsample.hpp"
#include "tools/sfx/outline.hpp"
#include "tools/sfx/parse.hpp"
#include "tools/sfx/render.hpp"
#include "tools/sfx/soundfont.hpp"
#include "tools/sfx/synth.hpp"
#include "tools/sfx/wav.hpp"

namespace fs = std::filesystem;

namespace {

bool read_file(const fs::path& path, std::string& text) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    text = s.str();
    return true;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "snow_sfx: %s\n", message.c_str());
    return 1;
}

double to_db(double x) {
    return x > 0 ? 20.0 * std::log10(x) : -999.0;
}

// The loudest 100 ms of one channel of interleaved samples, as RMS.
double loudest_window_rms(const std::vector<double>& x, int channels, int channel) {
    const std::size_t window = 4410, frames = x.size() / static_cast<std::size_t>(channels);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double v =
            x[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        sum += v * v;
        if (i >= window) {
            const double old = x[(i - window) * static_cast<std::size_t>(channels) +
                                 static_cast<std::size_t>(channel)];
            sum -= old * old;
        }
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(std::min(window, frames)));
}

const char* const report_header =
    "| File | Loop | Length s | Peak dBFS | RMS dBFS | Played at | Peak as played | RMS as "
    "played | Loudest 100 ms as played | Ogg KiB |\n"
    "|---|---|---|---|---|---|---|---|---|---|";

// One row of the report: the file's levels, and the same at the gain the game plays it at.
std::string report_row(const std::string& file_name, const sfx::list_entry& e,
                       const std::vector<double>& samples, int channels, double ogg_kib) {
    double peak = 0, sum = 0, loudest = 0;
    for (double x : samples) {
        peak = std::max(peak, std::fabs(x));
        sum += x * x;
    }
    for (int c = 0; c < channels; ++c)
        loudest = std::max(loudest, loudest_window_rms(samples, channels, c));
    const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    const double gain_db = to_db(e.gain);
    char line[320];
    std::snprintf(
        line, sizeof line, "| %s | %s | %.3f | %.1f | %.1f | %g | %.1f | %.1f | %.1f | %s |",
        file_name.c_str(), e.loop ? "loop" : "",
        static_cast<double>(samples.size()) / channels / sfx::sample_rate, to_db(peak), to_db(rms),
        e.gain, to_db(peak) + gain_db, to_db(rms) + gain_db, to_db(loudest) + gain_db,
        ogg_kib > 0 ? std::to_string(static_cast<int>(std::lround(ogg_kib))).c_str() : "");
    return line;
}

struct outcome {
    std::string error;   // empty when the file was written
    std::string report;  // one line of length and levels
};

outcome render_entry(const sfx::list_entry& e, const sfx::sound_recipe& recipe,
                     const std::string& solo, const std::string& out_dir,
                     const sfx::outside_tools& tools) {
    outcome r;
    std::vector<double> samples;
    double scale = 0;
    int channels = 1;
    const std::string work = (fs::path(out_dir) / (e.name + ".work")).string();
    if (recipe.uses_soundfont()) {
        if (!sfx::render_soundfont(recipe, e.loop, tools, work, samples, r.error, &scale)) return r;
        channels = recipe.channels;
    } else if (!sfx::render_sound(recipe, e.loop, samples, r.error, &scale)) {
        return r;
    }
    std::string file_name = e.name + ".wav";
    if (!solo.empty()) {
        if (!recipe.instruments.count(solo) && !recipe.gm.count(solo)) {
            r.error = e.name + " has no instrument " + solo;
            return r;
        }
        sfx::sound_recipe part = recipe;
        part.solo = solo;
        part.scale = scale;
        const bool ok =
            recipe.uses_soundfont()
                ? sfx::render_soundfont(part, e.loop, tools, work + solo, samples, r.error)
                : sfx::render_sound(part, e.loop, samples, r.error);
        if (!ok) return r;
        file_name = e.name + "." + solo + ".wav";
    }
    const std::string path = (fs::path(out_dir) / file_name).string();
    if (!sfx::write_wav(path, samples, static_cast<int>(sfx::sample_rate), r.error, channels))
        return r;
    double ogg_kib = 0;
    // The game loads an OGG wherever there is one: one left from before ogg= was taken
    // off the list would be played in place of the new WAV.
    if (!e.ogg && solo.empty()) fs::remove(fs::path(out_dir) / (e.name + ".ogg"));
    if (!e.adpcm && solo.empty()) fs::remove(fs::path(out_dir) / (e.name + ".adpcm"));
    if (e.adpcm && solo.empty() &&
        !sfx::encode_adpcm(tools, path, (fs::path(out_dir) / (e.name + ".adpcm")).string(),
                           r.error))
        return r;
    if (e.ogg && solo.empty()) {
        const std::string ogg = (fs::path(out_dir) / (e.name + ".ogg")).string();
        std::string source = path;
        if ((e.ogg_rate > 0 && e.ogg_rate < static_cast<int>(sfx::sample_rate)) ||
            (e.ogg_mono && channels > 1)) {
            // The compressed form has its own rate or channels: made here, where the loop
            // is known, rather than by the encoder, which would click at the join.
            const int rate = e.ogg_rate > 0 ? e.ogg_rate : static_cast<int>(sfx::sample_rate);
            source = (fs::path(out_dir) / (e.name + ".ogg-source.wav")).string();
            if (!sfx::write_wav(source,
                                sfx::downsample(samples, channels, e.ogg_mono,
                                                static_cast<int>(sfx::sample_rate), rate, e.loop),
                                rate, r.error, e.ogg_mono ? 1 : channels))
                return r;
        }
        const bool encoded = sfx::encode_ogg(tools, source, ogg, e.ogg_quality, r.error);
        if (source != path) fs::remove(source);
        if (!encoded) return r;
        ogg_kib = static_cast<double>(fs::file_size(ogg)) / 1024;
    }
    r.report = report_row(file_name, e, samples, channels, ogg_kib);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::string list_path, out_dir, only, solo;
    bool report = false;
    sfx::outside_tools tools;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list" && i + 1 < argc)
            list_path = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out_dir = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--solo" && i + 1 < argc)
            solo = argv[++i];
        else if (a == "--report")
            report = true;
        else if (a == "--fluidsynth" && i + 1 < argc)
            tools.fluidsynth = argv[++i];
        else if (a == "--soundfont" && i + 1 < argc)
            tools.soundfont = argv[++i];
        else if (a == "--oggenc" && i + 1 < argc)
            tools.oggenc = argv[++i];
        else if (a == "--sox" && i + 1 < argc)
            tools.sox = argv[++i];
        else
            return fail("usage: snow_sfx --list sounds.txt --out DIR [--only NAME] [--report]");
    }
    if (list_path.empty() || out_dir.empty()) return fail("--list and --out are required");
    if (!solo.empty() && only.empty()) return fail("--solo needs --only");

    std::string text, error;
    if (!read_file(list_path, text)) return fail("cannot read " + list_path);
    std::vector<sfx::list_entry> entries;
    if (!sfx::parse_sound_list(text, list_path, entries, error)) return fail(error);

    // Parse each recipe file once; every sound it defines must be listed, so that a
    // sound never exists in a recipe without the game knowing of it.
    const fs::path base = fs::path(list_path).parent_path();
    std::map<std::string, std::vector<sfx::sound_recipe>> files;
    for (const sfx::list_entry& e : entries) {
        if (files.count(e.recipe)) continue;
        const fs::path p = base / e.recipe;
        if (!read_file(p, text))
            return fail(list_path + ":" + std::to_string(e.line) + ": cannot read " + p.string());
        if (!sfx::parse_recipes(text, p.string(), files[e.recipe], error)) return fail(error);
    }
    std::map<std::string, const sfx::sound_recipe*> by_name;
    for (const auto& [file, sounds] : files) {
        for (const sfx::sound_recipe& s : sounds) {
            bool listed = false;
            for (const sfx::list_entry& e : entries) listed |= e.name == s.name && e.recipe == file;
            if (!listed)
                return fail(s.file + ":" + std::to_string(s.line) + ": " + s.name +
                            " is not listed with recipe=" + file + " in " + list_path);
            by_name[s.name] = &s;
        }
    }

    std::error_code ec;
    fs::create_directories(out_dir, ec);
    if (ec) return fail("cannot create " + out_dir);
    // Sounds are independent, so render them side by side; the music dominates the time.
    std::vector<const sfx::list_entry*> todo;
    for (const sfx::list_entry& e : entries) {
        if (!only.empty() && e.name != only) continue;
        if (!by_name.count(e.name))
            return fail(list_path + ":" + std::to_string(e.line) + ": no sound " + e.name + " in " +
                        e.recipe);
        todo.push_back(&e);
    }
    std::vector<std::future<outcome>> jobs;
    for (const sfx::list_entry* e : todo)
        jobs.push_back(std::async(std::launch::async, render_entry, std::cref(*e),
                                  std::cref(*by_name.at(e->name)), std::cref(solo),
                                  std::cref(out_dir), std::cref(tools)));
    int rendered = 0;
    if (report) std::printf("%s\n", report_header);
    for (auto& job : jobs) {
        const outcome r = job.get();
        if (!r.error.empty()) return fail(r.error);
        if (report) std::printf("%s\n", r.report.c_str());
        ++rendered;
    }
    if (report)
        for (const sfx::list_entry* e : todo) {
            const std::string outline = sfx::outline_of(*by_name.at(e->name));
            if (!outline.empty()) std::printf("\n%s", outline.c_str());
        }
    if (!only.empty() && rendered == 0) return fail("no sound named " + only);
    // The game reads its sound table beside the sounds it names.
    if (only.empty() && solo.empty()) {
        fs::copy_file(list_path, fs::path(out_dir) / "sounds.txt",
                      fs::copy_options::overwrite_existing, ec);
        if (ec) return fail("cannot copy " + list_path + " to " + out_dir);
    }
    return 0;
}
