// Scores for soundfont instruments: the recipe lines that declare them are checked as
// strictly as the synthesiser's, and the MIDI file written from a score has every note on
// its channel, key, tick and velocity, read back by a reader written apart from the writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sfx/midi.hpp"
#include "tools/sfx/parse.hpp"

namespace {

TEST(SoundfontRecipes, ErrorsNameTheFileLineAndFault) {
    struct bad {
        const char* text;
        const char* message;
    };
    const bad cases[] = {
        {"sound a\n instrument p gm=0\n", "t.sfx:2: bad or unknown 'gm=0'"},
        {"sound a\n instrument p gm=129\n", "t.sfx:2: bad or unknown 'gm=129'"},
        {"sound a\n instrument p gm=1 drum=C2\n", "t.sfx:2: a soundfont instrument takes gm"},
        {"sound a\n instrument p volume=90\n", "t.sfx:2: a soundfont instrument takes gm"},
        {"sound a\n instrument p gm=1 pan=2\n", "t.sfx:2: bad or unknown 'pan=2'"},
        {"sound a\n instrument p gm=1 velocity=0\n", "t.sfx:2: bad or unknown 'velocity=0'"},
        {"sound a\n instrument p gm=1 volume=128\n", "t.sfx:2: bad or unknown 'volume=128'"},
        {"sound a\n instrument k drum=H2\n", "t.sfx:2: bad or unknown 'drum=H2'"},
        {"sound a\n instrument k drum=C2 reverb=10\n", "t.sfx:2: a drum's volume, pan"},
        {"sound a\n kit program=0\n", "t.sfx:2: bad or unknown 'program=0'"},
        {"sound a\n kit volum=3\n", "t.sfx:2: bad or unknown 'volum=3'"},
        {"sound a\n rms 3\n", "t.sfx:2: rms is in dBFS, below 0"},
        {"sound a\n channels 3\n", "t.sfx:2: channels is 1 or 2"},
        {"sound a\n channels 2\n layer wave=sine\n", "t.sfx:1: a: only the soundfont renders"},
        // A sound is either synthesised or played by the soundfont, never both.
        {"sound a\n layer wave=sine\n instrument p gm=1\n",
         "t.sfx:1: a: a sound played by the soundfont has no layers or voices"},
        {"sound a\n instrument p gm=1\n echo mix=0.3\n", "t.sfx:1: a: the soundfont has no echo"},
        {"sound a\n instrument a gm=1\n instrument b gm=1\n instrument c gm=1\n"
         " instrument d gm=1\n instrument e gm=1\n instrument f gm=1\n instrument g gm=1\n"
         " instrument h gm=1\n instrument i gm=1\n instrument j gm=1\n instrument k gm=1\n"
         " instrument l gm=1\n instrument m gm=1\n instrument n gm=1\n instrument o gm=1\n"
         " instrument p gm=1\n",
         "more than 15 soundfont instruments"},
    };
    for (const bad& c : cases) {
        // Fresh for each case, so a message left by an earlier recipe cannot satisfy the search
        // below.
        std::vector<sfx::sound_recipe> out;
        std::string error;
        EXPECT_FALSE(sfx::parse_recipes(c.text, "t.sfx", out, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "for:\n"
                                                            << c.text << "got: " << error;
    }
}

// The first half reads three entries that between them set and omit the options, which pins the
// defaults too: gain 1, ogg_rate 0, and the flags off. The second half feeds lines that must be
// refused with their line number.
TEST(SoundList, OggTakesTheEncodersQualityAndGainThePlayingGain) {
    std::vector<sfx::list_entry> out;
    std::string error;
    ASSERT_TRUE(sfx::parse_sound_list(
        "a loop=1 recipe=a.sfx ogg=2 gain=0.12 ogg_rate=22050 ogg_mono=1\nb recipe=b.sfx\n"
        "c recipe=c.sfx adpcm=1\n",
        "s.txt", out, error))
        << error;
    // Fatal on purpose: the checks below index entries 0 to 2, in the order the list gives them.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FALSE(out[0].adpcm);
    EXPECT_FALSE(out[1].adpcm);
    EXPECT_TRUE(out[2].adpcm);
    EXPECT_FALSE(out[2].ogg);
    EXPECT_TRUE(out[0].ogg);
    EXPECT_EQ(out[0].ogg_quality, 2);
    EXPECT_EQ(out[0].gain, 0.12);
    EXPECT_EQ(out[0].ogg_rate, 22050);
    EXPECT_TRUE(out[0].ogg_mono);
    EXPECT_FALSE(out[1].ogg);
    EXPECT_EQ(out[1].gain, 1);
    EXPECT_EQ(out[1].ogg_rate, 0);
    EXPECT_FALSE(out[1].ogg_mono);
    // Values just outside a range (ogg=11, gain=0), of the wrong kind (ogg=x, a fractional rate)
    // and in conflict (ogg= with adpcm=1). The last case puts its fault on the second line, so the
    // reported number must follow the line and not stay at 1.
    const std::pair<const char*, const char*> bad[] = {
        {"a recipe=a.sfx ogg=11\n", "s.txt:1: ogg takes the encoder's quality"},
        {"a recipe=a.sfx ogg=x\n", "s.txt:1: ogg takes the encoder's quality"},
        {"a recipe=a.sfx ogg=1 ogg_rate=4000\n", "s.txt:1: ogg_rate takes a whole sample rate"},
        {"a recipe=a.sfx ogg=1 ogg_rate=48000\n", "s.txt:1: ogg_rate takes a whole sample rate"},
        {"a recipe=a.sfx ogg=1 ogg_rate=22050.5\n", "s.txt:1: ogg_rate takes a whole sample rate"},
        {"a recipe=a.sfx gain=0\n", "s.txt:1: gain is the game's playing gain"},
        {"a recipe=a.sfx gain=1.5\n", "s.txt:1: gain is the game's playing gain"},
        {"a recipe=a.sfx gain=loud\n", "s.txt:1: gain is the game's playing gain"},
        {"b recipe=b.sfx\na recipe=a.sfx ogg=3 adpcm=1\n", "s.txt:2: a takes ogg= or adpcm=1"},
    };
    for (const auto& [text, message] : bad) {
        out.clear();
        EXPECT_FALSE(sfx::parse_sound_list(text, "s.txt", out, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// --- A small reader of what the writer wrote ---------------------------------------------

struct midi_event {
    // Absolute time from the start of the track; the file itself stores the distance from the
    // previous event.
    long tick;
    std::uint8_t status;
    // For a channel message, its one or two data bytes. For a meta event (status 0xFF), the type
    // comes first and the payload follows, with the length byte left out, so data[1] is the first
    // payload byte.
    std::vector<std::uint8_t> data;
};

struct midi_read {
    // The values a failed read leaves behind: without the MThd mark, format stays -1 and division
    // 0, so the caller's header checks fail.
    int format = -1, tracks = 0, division = 0;
    std::vector<midi_event> events;
};

// Reads n bytes, most significant first, as MIDI stores its numbers: 0x01 0xE0 gives 1 x 256 + 224
// = 480. The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
// bytes already read.
std::uint32_t be(const std::string& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Reads the header at its fixed offsets, then the one track that starts right after it at byte 14.
// Each event is a delta time, a status byte and its data. Every event must carry its own status
// byte, as running status is not handled.
midi_read read_midi(const std::string& b) {
    midi_read m;
    if (b.compare(0, 4, "MThd") != 0) return m;
    m.format = static_cast<int>(be(b, 8, 2));
    m.tracks = static_cast<int>(be(b, 10, 2));
    m.division = static_cast<int>(be(b, 12, 2));
    std::size_t at = 14;
    if (b.compare(at, 4, "MTrk") != 0) return m;
    // The track's length field counts the bytes after its 8-byte header of mark and length.
    const std::size_t end = at + 8 + be(b, at + 4, 4);
    at += 8;
    long tick = 0;
    auto byte = [&]() { return static_cast<std::uint8_t>(b[at++]); };
    while (at < end) {
        unsigned long delta = 0;
        std::uint8_t c = 0;
        // Delta times come in groups of seven bits, high group first, and a set top bit means
        // another byte follows. For example 0x83 0x60 gives 3 x 128 + 96 = 480, a quarter note
        // here.
        do {
            c = byte();
            delta = delta << 7 | (c & 0x7f);
        } while (c & 0x80);
        tick += static_cast<long>(delta);
        midi_event e{tick, byte(), {}};
        int n = 0;
        // A meta event has a type, a length and a payload. The length is read as a single byte,
        // which is enough for payloads under 128 bytes. Otherwise a program change (0xC0) has one
        // data byte and the other messages read here have two; a wrong count would throw every
        // later event out of step.
        if (e.status == 0xFF) {
            e.data.push_back(byte());
            n = byte();
        } else {
            n = (e.status & 0xF0) == 0xC0 ? 1 : 2;
        }
        for (int i = 0; i < n; ++i) e.data.push_back(byte());
        m.events.push_back(e);
    }
    return m;
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed parse
// the caller gets an empty recipe instead of an access past the end of the vector.
sfx::sound_recipe parse_one(const std::string& text) {
    std::vector<sfx::sound_recipe> out;
    std::string error;
    EXPECT_TRUE(sfx::parse_recipes(text, "t.score", out, error)) << error;
    return out.empty() ? sfx::sound_recipe{} : out[0];
}

TEST(ScoreToMidi, NotesLandOnTheirChannelKeyTickAndVelocity) {
    // 125 bpm: a quarter is exactly 480000 us. Two melodic instruments (channels 0 and 1),
    // drums on the percussion channel; the second play is transposed.
    const sfx::sound_recipe s = parse_one(
        "sound m\n tempo 125\n transpose 2\n"
        " instrument lead gm=13 volume=90 pan=-1 reverb=20 chorus=5 velocity=100\n"
        " kit program=9 volume=80\n"
        " instrument kick drum=C2 velocity=120\n"
        " instrument bass gm=34\n"
        " pattern p bars=1\n"
        "  notes lead C4:4 E4:2@0.5 r:9 G4:1\n"
        "  grid kick X.......x.......\n"
        "  notes bass C2:16\n"
        " end\n"
        " play p at=1\n play p at=3 transpose=12\n");
    const midi_read m = read_midi(sfx::midi_file(s, 10.0));
    EXPECT_EQ(m.format, 0);
    EXPECT_EQ(m.tracks, 1);
    // Fatal because every tick expected below assumes 480 to the quarter, which makes a sixteenth
    // step 120.
    ASSERT_EQ(m.division, 480);

    struct expected_setup {
        int channel, controller, value;
    };
    // Controllers 7, 10, 91 and 93 are volume, pan, reverb and chorus. Pan runs from -1 to 1 in
    // the score and from 0 in the file, so the lead's -1 becomes 0, and the bass, which sets none,
    // sits at the centre, 64. The bass also shows the default volume of 100.
    const expected_setup setups[] = {
        {0, 7, 90}, {0, 10, 0}, {0, 91, 20}, {0, 93, 5}, {1, 7, 100}, {1, 10, 64}, {9, 7, 80},
    };
    for (const expected_setup& x : setups) {
        bool found = false;
        // The status is compared first, so the data bytes are looked at only in a control change
        // on the right channel.
        for (const midi_event& e : m.events)
            found |= e.tick == 0 && e.status == (0xB0 | x.channel) && e.data[0] == x.controller &&
                     e.data[1] == x.value;
        EXPECT_TRUE(found) << "channel " << x.channel << " controller " << x.controller;
    }
    struct expected_program {
        int channel, program;
    };
    // Scores number programs from 1 and the file from 0, so gm=13 is sent as 12, gm=34 as 33 and
    // the kit's program=9 as 8.
    for (const expected_program& x : {expected_program{0, 12}, {1, 33}, {9, 8}}) {
        bool found = false;
        for (const midi_event& e : m.events)
            found |= e.status == (0xC0 | x.channel) && e.data[0] == x.program;
        EXPECT_TRUE(found) << "program on channel " << x.channel;
    }
    bool tempo = false;
    // Meta type 0x51 carries the microseconds per quarter in three bytes: 0x075300 is 480000, or
    // 60 s / 125.
    for (const midi_event& e : m.events)
        tempo |= e.status == 0xFF && e.data[0] == 0x51 && e.data[1] == 0x07 && e.data[2] == 0x53 &&
                 e.data[3] == 0x00;  // 480000
    EXPECT_TRUE(tempo);

    // A step is 120 ticks, a bar 1920. Velocities: instrument x note x the beat's accent
    // (1 on the bar's first beat, 0.94 on other beats, 0.9 off-beat eighths, 0.86 sixteenths).
    struct expected_note {
        long on, off;
        int channel, key, velocity;
    };
    // Worked for the lead's G4: it follows 4 + 2 + 9 = 15 steps, so it starts at 15 x 120 = 1800
    // and lasts one step. Its key is 67 + 2 = 69 and its velocity 100 x 0.86 = 86. The second play
    // starts two bars later, at 3840, and adds 12 to the melodic keys.
    const expected_note notes[] = {
        {0, 480, 0, 62, 100},      // C4 + 2, bar 1, first beat
        {480, 720, 0, 66, 47},     // E4 @0.5 on the second beat: 100 x 0.5 x 0.94
        {1800, 1920, 0, 69, 86},   // G4 on the last sixteenth
        {0, 1920, 1, 38, 100},     // bass
        {0, 120, 9, 36, 120},      // kick X, untransposed, unaccented
        {960, 1080, 9, 36, 96},    // kick x = 0.8
        {3840, 4320, 0, 74, 100},  // bar 3, an octave up
        {3840 + 1800, 5760, 0, 81, 86}, {3840, 5760, 1, 50, 100},
        {3840, 3960, 9, 36, 120},  // drums ignore transposition
    };
    // Note-ons and note-offs are counted so that a doubled event fails as well as a missing one.
    // An end must be a real note-off message (0x80) at the exact tick.
    for (const expected_note& x : notes) {
        int ons = 0, offs = 0;
        for (const midi_event& e : m.events) {
            if (e.status == (0x90 | x.channel) && e.data[0] == x.key && e.tick == x.on) {
                ++ons;
                EXPECT_EQ(e.data[1], x.velocity) << "key " << x.key << " at " << x.on;
            }
            offs += e.status == (0x80 | x.channel) && e.data[0] == x.key && e.tick == x.off;
        }
        EXPECT_EQ(ons, 1) << "note on of key " << x.key << " at tick " << x.on;
        EXPECT_EQ(offs, 1) << "note off of key " << x.key << " at tick " << x.off;
    }
    // Catches notes the table does not expect: each play gives three lead notes, two kicks and one
    // bass note, so two plays make 12.
    int note_ons = 0;
    for (const midi_event& e : m.events) note_ons += (e.status & 0xF0) == 0x90;
    EXPECT_EQ(note_ons, 12);  // the table and the kick's second hit in bar 3

    // Events in time order; the last one falls where the render must run to (10 s = 20.83
    // quarters = 10000 ticks), then the end of the track.
    for (std::size_t i = 1; i < m.events.size(); ++i)
        EXPECT_LE(m.events[i - 1].tick, m.events[i].tick);
    // Keeps the size() - 2 index below within the vector.
    ASSERT_GE(m.events.size(), 2u);
    EXPECT_EQ(m.events.back().status, 0xFF);
    EXPECT_EQ(m.events.back().data[0], 0x2F);
    EXPECT_EQ(m.events[m.events.size() - 2].tick, 10000);
    // Taken from the score's notes, not from the 10 s asked of the file: the last ones end at tick
    // 5760, which is 12 quarters of 0.48 s, or 5.76 s.
    EXPECT_NEAR(sfx::last_note_end(s), 5760 / 480.0 * 0.48, 1e-9);
}

TEST(ScoreToMidi, ANoteOffComesBeforeTheNextNoteOnOfTheSameKey) {
    // Repeated notes of one key: the renderer must see each end before the next starts,
    // or it cuts the new note short.
    const sfx::sound_recipe s = parse_one(
        "sound m\n instrument p gm=1\n"
        " pattern p bars=1\n  notes p C4:4 C4:4 C4:8\n end\n play p\n");
    // The first note ends on the tick where the second begins, so only the order of events within
    // that tick decides the result.
    const midi_read m = read_midi(sfx::midi_file(s, 3.0));
    int sounding = 0, most = 0;
    for (const midi_event& e : m.events) {
        if ((e.status & 0xF0) == 0x90) sounding++;
        if ((e.status & 0xF0) == 0x80) sounding--;
        // With one instrument and one key, the running count is the number of copies of that key
        // held down. A note-on written ahead of the previous note-off would take it to 2, and an
        // end without a start would take it below 0.
        most = std::max(most, sounding);
        EXPECT_GE(sounding, 0);
    }
    EXPECT_EQ(most, 1);
    EXPECT_EQ(sounding, 0);
}

}  // namespace
