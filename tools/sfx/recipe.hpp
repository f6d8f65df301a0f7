// The in-memory form of a sound recipe: voices (one synthesised layer each), and for
// music the instruments, patterns and plays that expand into voices. The text format
// that fills these is described in docs/SOUNDS.md and parsed by parse.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sfx {

// A number that may move over time: "880", "880>440" (over the voice's length) or
// "880>440/0.1" (over 0.1 s, then held). Frequencies and cutoffs move exponentially,
// everything else linearly.
struct param {
    double from = 0;
    double to = 0;
    double time = -1;  // seconds of the move; < 0 means the voice's whole length
    bool moves = false;

    param() = default;
    param(double v) : from(v), to(v) {}  // NOLINT: a plain number is a fixed param
    double at(double t, double length, bool exponential) const;
};

enum class wave { sine, triangle, saw, square, noise, pink, brown, crackle };

// One synthesised layer: an oscillator or noise source, through optional filters, under
// an attack / decay / release envelope. In a music instrument the pitch, start and length
// come from the note unless the voice fixes them.
struct voice_params {
    wave shape = wave::sine;
    param freq = 440;   // Hz
    param bend = 0;     // semitones added to freq
    double ratio = 1;   // instrument voices: multiple of the note's frequency
    double detune = 0;  // cents
    double duty = 0.5;  // square wave
    double fm = 0;      // FM modulator frequency as a multiple of freq; 0 = no FM
    param index = 0;    // FM modulation index
    double at = 0;      // start, seconds
    double dur = 0.1;   // seconds until the release starts
    double attack = 0.002;
    double decay = 0;  // time constant of the fall from 1 to sustain; 0 = no fall
    double sustain = 1;
    double release = 0.02;
    double gain = 1;
    param lp, hp, bp;  // filter cutoffs / centre, Hz; 0 = filter off
    double q = 0.707;
    double vib_rate = 0, vib_cents = 0;
    double trem_rate = 0, trem_depth = 0;
    double density = 200;  // crackle: clicks per second
    double drive = 0;      // tanh saturation amount; 0 = clean
    std::uint32_t seed = 0;

    // Which keys the recipe set, so a note fills in only what its instrument left open.
    bool set_freq = false, set_dur = false, set_at = false;
};

// One note of a score, in steps (sixteenth notes) from the start of its pattern.
struct note_event {
    double step = 0;
    double steps = 1;
    int midi = 60;
    double velocity = 1;
    bool pitched = true;  // grid hits play the instrument's own pitch
};

struct pattern {
    int bars = 1;
    std::map<std::string, std::vector<note_event>> by_instrument;
    std::vector<std::string> order;  // instruments in first-use order, for stable seeds
};

struct play {
    std::string pattern;
    int at_bar = 1;  // 1-based
    int times = 1;
    std::vector<int> transpose;  // one per repeat, or one for all, or none
    int line = 0;
};

// A named part of a piece (intro, verse, ...), from its first bar to the next section's.
// Only reported; it changes no sample.
struct section {
    std::string name;
    int at_bar = 1;  // 1-based
    int line = 0;
};

struct reverb_params {
    double mix = 0;  // wet level; 0 = no reverb
    double room = 0.5;
    double damp = 0.5;
};

struct echo_params {
    double mix = 0;  // wet level; 0 = no echo
    double time = 0.25;
    double feedback = 0.3;
};

// An instrument of a General MIDI soundfont instead of synthesised voices: a melodic
// program (numbered 1-128 as GM lists them) on a channel of its own, or one key of the
// percussion kit. Levels are MIDI's 0-127.
struct gm_instrument {
    int program = 1;    // melodic instruments
    int drum_key = -1;  // >= 0: a key of the percussion channel, grid hits play it
    int velocity = 100;
    int volume = 100;
    double pan = 0;  // -1 left .. 1 right
    int reverb = 40;
    int chorus = 0;
};

// The percussion channel's settings, shared by every drum key.
struct gm_kit {
    int program = 1;  // 1 standard, 9 room, 17 power, 25 electronic, 33 jazz, 41 brush
    int volume = 100;
    double pan = 0;
    int reverb = 40;
    int chorus = 0;
};

struct sound_recipe {
    std::string name;
    std::string file;
    int line = 0;

    double length = 0;  // seconds; 0 = from the voices. Loops need it (or bars).
    double peak_db = -3;
    bool by_rms = false;  // set the level by RMS (rms_db) instead of by peak
    double rms_db = -20;
    bool by_lufs = false;  // set the integrated loudness (lufs) instead; the last one wins
    double lufs = -16;
    bool limited = false;  // true peaks brought down to limit_db by a limiter
    double limit_db = -1;
    double limit_release = 0.08;  // seconds the limiter takes to let go
    double lead = 0;              // seconds of silence before a one-shot
    double tempo = 120;           // beats per minute; a bar is four beats of four steps
    int bars = 0;                 // music: the loop or piece length in bars
    int transpose = 0;            // semitones added to every note
    double fade = 0.008;          // seconds of fade-out at the end of a one-shot
    int channels = 1;             // soundfont sounds may keep the renderer's stereo
    reverb_params reverb;
    echo_params echo;

    std::vector<voice_params> layers;
    std::map<std::string, std::vector<voice_params>> instruments;
    std::map<std::string, gm_instrument> gm;  // a sound uses these or synthesised ones
    std::vector<std::string> gm_order;        // channels go in declaration order
    gm_kit kit;
    std::map<std::string, pattern> patterns;
    std::vector<play> plays;
    std::vector<section> sections;  // in bar order

    // Set by the tool, not the recipe: render only this instrument's notes (no layers),
    // at scale instead of normalised, to hear one part of a score at its level in the mix.
    std::string solo;
    double scale = 0;  // 0 = normalise to peak_db

    double step_seconds() const { return 60.0 / tempo / 4.0; }
    double bar_seconds() const { return step_seconds() * 16.0; }
    bool uses_soundfont() const { return !gm.empty(); }
};

// One line of sounds.txt.
struct list_entry {
    std::string name;
    bool loop = false;
    std::string recipe;  // file, relative to sounds.txt
    bool ogg = false;    // also encode NAME.ogg, at ogg_quality (-1 to 10)
    double ogg_quality = 3;
    int ogg_rate = 0;       // the OGG's sample rate; 0 keeps the WAV's
    bool ogg_mono = false;  // the OGG mixed down to one channel
    bool adpcm = false;     // also NAME.adpcm: the WAV as 4-bit IMA ADPCM (a WAV file too)
    double gain = 1;        // the gain the game plays it at, which its level is mastered for
    int line = 0;
};

}  // namespace sfx
