// Scores to standard MIDI files: the same expansion of plays and patterns as the
// synthesiser's, turned into note-on and note-off events.
#include "tools/sfx/midi.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sfx {
namespace {

constexpr int ticks_per_quarter = 480;
// A step is a sixteenth note of 120 ticks, so a bar of sixteen steps is 1920 ticks.
constexpr int ticks_per_step = ticks_per_quarter / 4;
// Counted from 0, as in the status byte: this is General MIDI's percussion channel 10.
constexpr int drum_channel = 9;

struct event {
    long tick = 0;
    int order = 0;  // at one tick: set-up, then note-offs, then note-ons
    std::vector<std::uint8_t> bytes;
};

struct note {
    long on = 0, off = 0;
    int channel = 0, key = 60, velocity = 100;
};

// -1 hard left (0), 0 the centre (64), 1 hard right (127).
int midi_pan(double pan) {
    // The two sides scale differently because 64 has 64 values below it but only 63 above: 0.5
    // gives 95.5, rounded to 96, and -0.5 gives 32.
    return std::clamp(static_cast<int>(std::lround(64 + pan * (pan < 0 ? 64 : 63))), 0, 127);
}

// MIDI's variable-length number: seven bits a byte, with the top bit set on all but the last. The
// loop yields the lowest bits first, so the bytes are buffered and written in reverse: 480 becomes
// 0x83 0x60.
void put_var(std::string& out, unsigned long v) {
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = static_cast<std::uint8_t>(v & 0x7f);
    while ((v >>= 7) > 0) buf[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7f));
    while (n > 0) out.push_back(static_cast<char>(buf[--n]));
}

void put_be(std::string& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A player leans on the strong beats: the bar's first beat fullest, then the other
// beats, the off-beat eighths, the sixteenths between. Drums take their accents from the
// score's grid.
double metric_accent(double step) {
    // The step counts from the start of the pattern, sixteen to a bar: 16 gives 1.0, 4 gives 0.94,
    // 2 gives 0.9 and 3 gives 0.86. A step off the sixteenth grid gets the weakest accent too.
    const long s = std::lround(step);
    if (std::fabs(step - static_cast<double>(s)) > 1e-6) return 0.86;
    if (s % 16 == 0) return 1.0;
    if (s % 4 == 0) return 0.94;
    if (s % 2 == 0) return 0.9;
    return 0.86;
}

// Channel of every soundfont instrument: melodic ones in declaration order.
std::vector<std::pair<std::string, int>> channels_of(const sound_recipe& s) {
    std::vector<std::pair<std::string, int>> out;
    int next = 0;
    for (const std::string& name : s.gm_order) {
        const gm_instrument& g = s.gm.at(name);
        if (g.drum_key >= 0) {
            out.emplace_back(name, drum_channel);
            continue;
        }
        // The tenth melodic instrument therefore gets channel 10 rather than 9, which would play
        // it as percussion.
        if (next == drum_channel) ++next;
        out.emplace_back(name, next++);
    }
    return out;
}

// Expands each play into its repeats and each repeat into its pattern's events, in ticks from the
// start of the score. Notes come out in play order, not time order; midi_file sorts them later.
std::vector<note> notes_of(const sound_recipe& s) {
    std::vector<note> out;
    const auto channels = channels_of(s);
    auto channel = [&](const std::string& name) {
        for (const auto& [n, c] : channels)
            if (n == name) return c;
        return 0;
    };
    for (const play& p : s.plays) {
        const pattern& pat = s.patterns.at(p.pattern);
        for (int k = 0; k < p.times; ++k) {
            // Bars are 1-based in the recipe and 0-based here: a two-bar pattern played at bar 5
            // starts its second repeat at bar0 = 6.
            const int bar0 = p.at_bar - 1 + k * pat.bars;
            int shift = s.transpose;
            // A single value shifts every repeat alike; a longer list is indexed by repeat, so it
            // needs at least as many entries as the play has repeats.
            if (p.transpose.size() == 1) shift += p.transpose[0];
            if (p.transpose.size() > 1) shift += p.transpose[static_cast<std::size_t>(k)];
            for (const std::string& name : pat.order) {
                // Channels were assigned from the whole score above, so a soloed instrument keeps
                // the channel it has in the full mix.
                if (!s.solo.empty() && name != s.solo) continue;
                const gm_instrument& g = s.gm.at(name);
                for (const note_event& e : pat.by_instrument.at(name)) {
                    note n;
                    const double start = (bar0 * 16.0 + e.step) * ticks_per_step;
                    n.on = std::lround(start);
                    // At least one tick long: at equal ticks note-offs sort before note-ons, so a
                    // zero-length note would be released before it began and then hang.
                    n.off = std::max(n.on + 1, std::lround(start + e.steps * ticks_per_step));
                    n.channel = channel(name);
                    // A drum's key selects the percussion sound, so transposition leaves it alone.
                    n.key = g.drum_key >= 0 ? g.drum_key : std::clamp(e.midi + shift, 0, 127);
                    const double accent = g.drum_key >= 0 ? 1.0 : metric_accent(e.step);
                    // The floor is 1 because a note-on with velocity 0 means note-off in MIDI.
                    n.velocity = std::clamp(
                        static_cast<int>(std::lround(g.velocity * e.velocity * accent)), 1, 127);
                    out.push_back(n);
                }
            }
        }
    }
    return out;
}

event control(long tick, int channel, int controller, int value) {
    return {tick,
            0,
            {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(controller),
             static_cast<std::uint8_t>(value)}};
}

void channel_setup(std::vector<event>& ev, int channel, int program, int volume, double pan,
                   int reverb, int chorus) {
    // Bank select only takes effect at the next program change, so it has to precede it.
    ev.push_back(control(0, channel, 0, 0));  // bank
    // Recipes number programs from 1, the MIDI byte from 0.
    ev.push_back(
        {0,
         0,
         {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program - 1)}});
    ev.push_back(control(0, channel, 7, volume));
    ev.push_back(control(0, channel, 10, midi_pan(pan)));
    ev.push_back(control(0, channel, 91, reverb));
    ev.push_back(control(0, channel, 93, chorus));
}

}  // namespace

// Works from the same rounded ticks as the file, so a solo is measured by its own notes alone. A
// score without notes gives 0.
double last_note_end(const sound_recipe& s) {
    long last = 0;
    for (const note& n : notes_of(s)) last = std::max(last, n.off);
    return static_cast<double>(last) / ticks_per_step * s.step_seconds();
}

std::string midi_file(const sound_recipe& s, double end_seconds) {
    std::vector<event> ev;
    // MIDI stores tempo as microseconds per quarter note in three bytes: 120 beats a minute is
    // 500000, or 07 A1 20.
    const auto micros = static_cast<std::uint32_t>(std::lround(60e6 / s.tempo));
    ev.push_back({0,
                  0,
                  {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(micros >> 16),
                   static_cast<std::uint8_t>(micros >> 8), static_cast<std::uint8_t>(micros)}});
    bool drums = false;
    for (const auto& [name, channel] : channels_of(s)) {
        const gm_instrument& g = s.gm.at(name);
        // All drum instruments share one channel, so it is set up once after the loop, from the
        // kit's settings instead of each drum's.
        if (channel == drum_channel) {
            drums = true;
            continue;
        }
        channel_setup(ev, channel, g.program, g.volume, g.pan, g.reverb, g.chorus);
    }
    if (drums)
        channel_setup(ev, drum_channel, s.kit.program, s.kit.volume, s.kit.pan, s.kit.reverb,
                      s.kit.chorus);
    for (const note& n : notes_of(s)) {
        ev.push_back({n.on,
                      2,
                      {static_cast<std::uint8_t>(0x90 | n.channel),
                       static_cast<std::uint8_t>(n.key), static_cast<std::uint8_t>(n.velocity)}});
        ev.push_back(
            {n.off,
             1,
             {static_cast<std::uint8_t>(0x80 | n.channel), static_cast<std::uint8_t>(n.key), 0}});
    }
    // An undefined controller, which changes nothing, keeps the renderer going until then.
    const long end_tick = std::lround(end_seconds / s.step_seconds() * ticks_per_step);
    ev.push_back(control(end_tick, drum_channel, 110, 0));
    // Note-offs go first within a tick so that a key struck again at once is not silenced by its
    // previous release. The sort must be stable: the set-up events at tick 0 tie, and bank has to
    // stay ahead of program.
    std::stable_sort(ev.begin(), ev.end(), [](const event& a, const event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    std::string track;
    long now = 0;
    for (const event& e : ev) {
        // Events carry the time since the previous one, which the sort above keeps from going
        // negative.
        put_var(track, static_cast<unsigned long>(e.tick - now));
        now = e.tick;
        track.append(e.bytes.begin(), e.bytes.end());
    }
    // The explicit length is needed because the text starts with a zero byte, the event's delta
    // time, where a plain literal would end.
    track += std::string("\x00\xFF\x2F\x00", 4);  // end of track

    std::string out = "MThd";
    put_be(out, 6, 4);
    put_be(out, 0, 2);  // format 0
    put_be(out, 1, 2);  // one track
    put_be(out, ticks_per_quarter, 2);
    out += "MTrk";
    // The chunk header states the track's length in bytes, which is why the track is built first.
    put_be(out, static_cast<std::uint32_t>(track.size()), 4);
    out += track;
    return out;
}

}  // namespace sfx
