// Parser of the recipe text format (see docs/SOUNDS.md). Line-based: a keyword, then
// key=value pairs or score tokens. Strict on purpose: an unknown key is an error, not
// silently ignored, because a misspelt "relase" would otherwise go unnoticed by ear.
#include "tools/sfx/parse.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/sfx/notes.hpp"

namespace sfx {
namespace {

// Carries the place of the current line into every parsing helper, so that each can report its own
// error. The file name is held by reference and the error text by pointer, so both must outlive
// the reader. A copy with another line number reports an error at an earlier place, which
// check_sound relies on.
struct line_reader {
    const std::string& file;
    int line = 0;
    std::string* error;

    // The result is false in every case, so a helper can report and give up in one statement:
    // return r.fail(...). It can be const because it writes through the error pointer and changes
    // no member.
    bool fail(const std::string& message) const {
        *error = file + ":" + std::to_string(line) + ": " + message;
        return false;
    }
};

// Splits a line into tokens; '#' at the start of a token begins a comment (so F#4 is safe).
std::vector<std::string> tokenize(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    std::string token;
    // Extraction skips runs of white space and never yields an empty token, so looking at token[0]
    // below needs no length test.
    while (in >> token) {
        if (token[0] == '#') break;
        tokens.push_back(token);
    }
    return tokens;
}

// The whole text has to be a number: for "12dB" strtod stops at the d, end falls short of the
// text's end and the result is false. The finite test turns away "inf", "nan" and values too large
// for a double. out may have been written even when the result is false.
bool parse_number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Reads through a double, so "4.0" and "1e2" count as whole numbers while "4.5" does not. Unlike
// parse_number, it leaves out as it was on failure, and so callers' defaults survive.
bool parse_int(const std::string& text, int& out) {
    double v = 0;
    if (!parse_number(text, v) || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}

// A number, or for pitch keys a note name turned into Hz.
bool parse_value(const std::string& text, bool pitch, double& out) {
    // A plain number is tried first and taken as it stands, so for a pitch key "440" is already in
    // Hz. Only text that is not a number is read as a note: "A4" becomes 69, then 440 Hz.
    if (parse_number(text, out)) return true;
    if (!pitch) return false;
    const int midi = parse_note(text);
    if (midi < 0) return false;
    out = midi_to_hz(midi);
    return true;
}

// Reads a value that is steady or moves. For "440>220/0.1" the text after the arrow is "220/0.1";
// the slash splits off the time 0.1, and what is left, "220", is the end value. Both ends go
// through parse_value, so a pitch key can also be written "A4>A3".
bool parse_param(const std::string& text, bool pitch, param& out) {
    // Starts from the defaults, so that giving a key twice on one line leaves nothing behind from
    // the first, such as its time or its moves flag.
    out = param{};
    const auto arrow = text.find('>');
    if (arrow == std::string::npos) {
        if (!parse_value(text, pitch, out.from)) return false;
        // A steady value fills both ends alike, so to is valid whether or not the value moves.
        out.to = out.from;
        return true;
    }
    std::string rest = text.substr(arrow + 1);
    const auto slash = rest.find('/');
    if (slash != std::string::npos) {
        // The time is optional, but once a slash is there it must be above 0; "440>220/" fails
        // because the empty text is no number.
        if (!parse_number(rest.substr(slash + 1), out.time) || out.time <= 0) return false;
        rest = rest.substr(0, slash);
    }
    out.moves = true;
    return parse_value(text.substr(0, arrow), pitch, out.from) && parse_value(rest, pitch, out.to);
}

// Splits at the first '=', so further ones belong to the value. "=5" is refused for want of a key,
// but "recipe=" passes with an empty value, which the caller has to judge. On failure key and
// value are left alone.
bool split_key_value(const std::string& token, std::string& key, std::string& value) {
    const auto eq = token.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = token.substr(0, eq);
    value = token.substr(eq + 1);
    return true;
}

bool parse_wave(const std::string& text, wave& out) {
    static const std::pair<const char*, wave> names[] = {
        {"sine", wave::sine},     {"tri", wave::triangle},    {"saw", wave::saw},
        {"square", wave::square}, {"noise", wave::noise},     {"pink", wave::pink},
        {"brown", wave::brown},   {"crackle", wave::crackle},
    };
    for (const auto& [name, w] : names) {
        if (text == name) {
            out = w;
            return true;
        }
    }
    return false;
}

// Applies one key to the voice. Keys that need converting come first, then two tables that tie a
// name to the member it fills, so that an ordinary key needs only a new table row. A name found
// nowhere is an error.
bool set_voice_key(voice_params& v, const std::string& key, const std::string& value,
                   const line_reader& r) {
    struct number_key {
        const char* name;
        double voice_params::*member;
    };
    // Pointers to members, so the table can be static and shared while the voice it writes to
    // changes with each call.
    static const number_key numbers[] = {
        {"ratio", &voice_params::ratio},
        {"detune", &voice_params::detune},
        {"duty", &voice_params::duty},
        {"fm", &voice_params::fm},
        {"at", &voice_params::at},
        {"dur", &voice_params::dur},
        {"attack", &voice_params::attack},
        {"decay", &voice_params::decay},
        {"sustain", &voice_params::sustain},
        {"release", &voice_params::release},
        {"gain", &voice_params::gain},
        {"q", &voice_params::q},
        {"vib_rate", &voice_params::vib_rate},
        {"vib_cents", &voice_params::vib_cents},
        {"trem_rate", &voice_params::trem_rate},
        {"trem_depth", &voice_params::trem_depth},
        {"density", &voice_params::density},
        {"drive", &voice_params::drive},
    };
    struct param_key {
        const char* name;
        param voice_params::*member;
        bool pitch;
    };
    static const param_key params[] = {
        {"freq", &voice_params::freq, true},    {"bend", &voice_params::bend, false},
        {"index", &voice_params::index, false}, {"lp", &voice_params::lp, true},
        {"hp", &voice_params::hp, true},        {"bp", &voice_params::bp, true},
    };
    if (key == "wave") {
        if (!parse_wave(value, v.shape)) return r.fail("unknown wave '" + value + "'");
        return true;
    }
    if (key == "db") {
        double db = 0;
        if (!parse_number(value, db)) return r.fail("db needs a number");
        // db and gain fill the same member, so whichever stands later on the line wins. db=-20
        // gives a gain of 0.1, db=0 gives 1.
        v.gain = std::pow(10.0, db / 20.0);
        return true;
    }
    if (key == "seed") {
        int s = 0;
        // The sign is tested while the seed is still an int; once stored as unsigned, a negative
        // one would turn into a huge number.
        if (!parse_int(value, s) || s < 0) return r.fail("seed needs a whole number");
        v.seed = static_cast<std::uint32_t>(s);
        return true;
    }
    for (const number_key& n : numbers) {
        if (key != n.name) continue;
        if (!parse_number(value, v.*n.member)) return r.fail(key + " needs a number");
        // Records that the key was written. The value alone could not show it, since a recipe may
        // spell out the very value that is the default. The same goes for at here and freq below.
        if (key == "dur") v.set_dur = true;
        if (key == "at") v.set_at = true;
        return true;
    }
    for (const param_key& p : params) {
        if (key != p.name) continue;
        if (!parse_param(value, p.pitch, v.*p.member))
            return r.fail(key + " needs a value like 440, 440>220 or 440>220/0.1");
        if (key == "freq") v.set_freq = true;
        return true;
    }
    return r.fail("unknown voice key '" + key + "'");
}

// Reads the pairs after the keyword, for both layer and voice lines. They are applied from left to
// right, so a repeated key takes its last value.
bool parse_voice(const std::vector<std::string>& tokens, voice_params& v, const line_reader& r) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::string key, value;
        if (!split_key_value(tokens[i], key, value))
            return r.fail("expected key=value, got '" + tokens[i] + "'");
        if (!set_voice_key(v, key, value, r)) return false;
    }
    // Tested once after all the keys, since set_voice_key checks only that each is a number. The
    // check also covers times left at their defaults.
    if (v.at < 0 || v.dur < 0 || v.attack < 0 || v.release < 0 || v.decay < 0)
        return r.fail("times must not be negative");
    return true;
}

// Grid characters: X accent, x normal, o soft, '-' holds the previous hit, '.' rest.
// Chord tone digits are handled by the caller through tone_of.
double grid_velocity(char c) {
    switch (c) {
        case 'X':
            return 1.0;
        case 'x':
            return 0.8;
        case 'o':
            return 0.5;
        // Below 0 means "not a hit". Callers test for a velocity above 0 and then sort out '-',
        // '.', digits and unknown characters themselves.
        default:
            return -1;
    }
}

// Cleans a grid string of separators and returns the step length of one character.
bool grid_steps(const std::string& raw, std::string& cells, double& step, const line_reader& r) {
    cells.clear();
    for (char c : raw)
        if (c != '|' && c != ' ') cells.push_back(c);
    const std::size_t n = cells.size();
    // Has to come before the divisions below, as 16 % n with n at 0 is undefined. A grid made only
    // of bar separators ends here too.
    if (n == 0) return r.fail("empty grid");
    // A step is a sixteenth of a bar. With 16 cells or a multiple, each cell is one step, so 32
    // cells span two bars. With fewer, the cells stretch to fill one bar: 8 cells last 2 steps
    // each, 4 cells last 4. Twelve cells fit neither way and are refused.
    if (n % 16 == 0) {
        step = 1;
    } else if (16 % n == 0) {
        step = 16.0 / static_cast<double>(n);
    } else {
        return r.fail("a grid needs 1, 2, 4, 8 or 16 cells per bar, or a multiple of 16");
    }
    return true;
}

bool parse_notes_line(const std::vector<std::string>& tokens, pattern& pat, const line_reader& r) {
    if (tokens.size() < 2) return r.fail("notes needs an instrument");
    const std::string& instr = tokens[1];
    double cursor = 0;
    std::vector<note_event> events;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        const std::string& tok = tokens[i];
        std::string key, value;
        if (split_key_value(tok, key, value)) {
            int bar = 1;
            if (key != "bar" || !parse_int(value, bar) || bar < 1)
                return r.fail("notes takes only bar=N before its notes");
            // Bars count from 1 and the cursor from 0, so bar=3 moves it to step 32. The notes
            // that follow run on from there.
            cursor = (bar - 1) * 16.0;
            continue;
        }
        const auto colon = tok.find(':');
        if (colon == std::string::npos) return r.fail("note '" + tok + "' needs :STEPS");
        std::string pitches = tok.substr(0, colon);
        std::string len = tok.substr(colon + 1);
        double velocity = 1;
        const auto at = len.find('@');
        if (at != std::string::npos) {
            if (!parse_number(len.substr(at + 1), velocity))
                return r.fail("bad velocity in " + tok);
            len = len.substr(0, at);
        }
        double steps = 0;
        if (!parse_number(len, steps) || steps <= 0) return r.fail("bad length in " + tok);
        // A rest, "r:4", adds no event but still moves the cursor on below.
        if (pitches != "r") {
            std::size_t start = 0;
            // The test is <= so that a trailing plus is caught: in "C4+:8" the second name is
            // empty and start equals the size, so the loop runs once more and parse_note turns the
            // empty name away.
            while (start <= pitches.size()) {
                const auto plus = pitches.find('+', start);
                const std::string name = pitches.substr(
                    start, plus == std::string::npos ? std::string::npos : plus - start);
                const int midi = parse_note(name);
                if (midi < 0) return r.fail("unknown note '" + name + "'");
                // All pitches of one token start at the same cursor position with the same length,
                // and so sound together as a chord.
                events.push_back({cursor, steps, midi, velocity, true});
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        cursor += steps;
    }
    // Lengths may be fractions whose sum is off by a rounding error. The small allowance keeps
    // such a line from failing when it ends right on the last bar line.
    if (cursor > pat.bars * 16.0 + 1e-9) return r.fail("notes run past the pattern's bars");
    // The count has to come before the lookup below, which creates the entry. order thus holds
    // each instrument once, in order of first use, while further lines for it append to the same
    // list.
    if (!pat.by_instrument.count(instr)) pat.order.push_back(instr);
    auto& list = pat.by_instrument[instr];
    list.insert(list.end(), events.begin(), events.end());
    return true;
}

// Serves both grid and chords lines. A grid line sets out hits of one pitch over its cells; a
// chords line gives each chord one bar and plays the same one-bar rhythm in each. Both build their
// events apart and add them to the pattern at the end.
bool parse_grid_line(const std::vector<std::string>& tokens, pattern& pat, bool chords,
                     const line_reader& r) {
    if (tokens.size() < 3) return r.fail("a grid line needs an instrument and cells");
    const std::string& instr = tokens[1];
    int bar = 1, octave = 4, midi = 60;
    bool has_note = false;
    std::string rhythm, cells_raw;
    std::vector<std::string> names;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        std::string key, value;
        // Words without '=' are the content. Chord names stay separate, while grid cells are
        // joined into one string, so a grid may be written with spaces between its bars.
        if (!split_key_value(tokens[i], key, value)) {
            if (chords)
                names.push_back(tokens[i]);
            else
                cells_raw += tokens[i];
            continue;
        }
        // A known key with a bad value does not continue, but falls through to the error at the
        // end of the loop; bar=0 is reported just like an unknown key. The tests below work the
        // same way.
        if (key == "bar" && parse_int(value, bar) && bar >= 1) continue;
        if (chords && key == "octave" && parse_int(value, octave)) continue;
        if (chords && key == "rhythm") {
            rhythm = value;
            continue;
        }
        // A bad name sets midi to -1, but the line then fails, so that value reaches no event.
        // Without note= the pitch stays 60, and has_note, stored in each event, tells that it was
        // not asked for.
        if (!chords && key == "note" && (midi = parse_note(value)) >= 0) {
            has_note = true;
            continue;
        }
        return r.fail("bad or unknown '" + tokens[i] + "'");
    }
    std::vector<note_event> events;
    double step = 1;
    std::string cells;
    if (!chords) {
        if (!grid_steps(cells_raw, cells, step, r)) return false;
        const double base = (bar - 1) * 16.0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const char c = cells[i];
            // A hold lengthens the last hit by one cell. Before the first hit there is nothing to
            // lengthen, and '-' then passes as a rest.
            if (c == '-' && !events.empty()) {
                events.back().steps += step;
            } else if (grid_velocity(c) > 0) {
                // The place comes from the cell's index and not from a running sum: with 8 cells a
                // step is 2, so the fourth cell in bar 2 falls at 16 + 3 * 2 = 22.
                events.push_back({base + i * step, step, midi, grid_velocity(c), has_note});
            } else if (c != '.' && c != '-') {
                return r.fail(std::string("unknown grid cell '") + c + "'");
            }
        }
        // Measures the whole grid, rests at the end included, and not just the last hit.
        if (base + cells.size() * step > pat.bars * 16.0 + 1e-9)
            return r.fail("grid runs past the pattern's bars");
    } else {
        if (rhythm.empty() || names.empty()) return r.fail("chords needs rhythm=... and chords");
        if (!grid_steps(rhythm, cells, step, r)) return false;
        // The rhythm is repeated for each chord, so it must be one bar long; a grid of 32 cells is
        // valid elsewhere but not here. The exact comparison holds because the step lengths are
        // whole numbers of 1 to 16.
        if (cells.size() * step != 16) return r.fail("a chord rhythm covers exactly one bar");
        // Declared outside the loop over bars so that '%' finds the previous chord's notes still
        // here. If the line opens with '%' it is still empty, which is the error reported below.
        std::vector<int> notes;
        for (std::size_t b = 0; b < names.size(); ++b) {
            if (names[b] != "%" && !parse_chord(names[b], octave, notes))
                return r.fail("unknown chord '" + names[b] + "'");
            if (notes.empty()) return r.fail("'%' repeats a chord, but none came before");
            // The chord at index b takes the bar b after the starting one: with bar=3 the second
            // chord starts at step 48.
            const double base = (bar - 1 + static_cast<double>(b)) * 16.0;
            // Index of the first event of the latest hit, since a hit may add several notes and a
            // hold must lengthen them all. It starts at the end of the list in each bar, so a '-'
            // that opens a bar does not stretch the previous chord.
            std::size_t first_of_hit = events.size();
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const char c = cells[i];
                const double pos = base + i * step;
                if (c == '-') {
                    for (std::size_t e = first_of_hit; e < events.size(); ++e)
                        events[e].steps += step;
                    continue;
                }
                if (c == '.') continue;
                // Moved on before the new hit's notes are added, so a following '-' reaches those
                // and no earlier ones.
                first_of_hit = events.size();
                if (grid_velocity(c) > 0) {
                    for (int n : notes) events.push_back({pos, step, n, grid_velocity(c), true});
                    continue;
                }
                // A digit plays a single note of the chord. 1, 3 and 5 pick its first three notes
                // by position, so in a sus4 chord '3' is the fourth. These indices are valid
                // because every chord parse_chord knows has at least three notes.
                int tone = 0;
                switch (c) {
                    case '1':
                        tone = notes[0];
                        break;
                    case '3':
                        tone = notes[1];
                        break;
                    case '5':
                        tone = notes[2];
                        break;
                    case '7':
                        // A three-note chord has no fourth note, so the root an octave up stands
                        // in: in octave 4 '7' gives 72 for C, but 70 for C7.
                        tone = notes.size() > 3 ? notes[3] : notes[0] + 12;
                        break;
                    case '8':
                        tone = notes[0] + 12;
                        break;
                    case '0':
                        tone = notes[0] - 12;
                        break;
                    default:
                        return r.fail(std::string("unknown rhythm cell '") + c + "'");
                }
                // Digits carry no accent of their own and sound as loud as a normal 'x'.
                events.push_back({pos, step, tone, 0.8, true});
            }
        }
        if ((bar - 1 + static_cast<double>(names.size())) * 16.0 > pat.bars * 16.0 + 1e-9)
            return r.fail("chords run past the pattern's bars");
    }
    if (!pat.by_instrument.count(instr)) pat.order.push_back(instr);
    auto& list = pat.by_instrument[instr];
    list.insert(list.end(), events.begin(), events.end());
    return true;
}

// Reads which pattern to play, from which bar, how often and how far shifted. Whether the pattern
// exists is not asked here, since it may be declared further down; check_sound asks once the sound
// is complete.
bool parse_play(const std::vector<std::string>& tokens, play& p, const line_reader& r) {
    if (tokens.size() < 2) return r.fail("play needs a pattern name");
    p.pattern = tokens[1];
    // Kept so that check_sound can point at this line when the pattern or one of its instruments
    // turns out to be unknown.
    p.line = r.line;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        std::string key, value;
        if (!split_key_value(tokens[i], key, value)) return r.fail("expected key=value");
        if (key == "at" && parse_int(value, p.at_bar) && p.at_bar >= 1) continue;
        if (key == "times" && parse_int(value, p.times) && p.times >= 1) continue;
        if (key == "transpose") {
            std::istringstream in(value);
            std::string part;
            // "0,5,-3" gives three shifts. An empty part, as in "0,,5", is not a number and fails.
            while (std::getline(in, part, ',')) {
                int t = 0;
                if (!parse_int(part, t)) return r.fail("transpose takes whole numbers: 0,5,-3");
                p.transpose.push_back(t);
            }
            continue;
        }
        return r.fail("bad or unknown '" + tokens[i] + "'");
    }
    if (p.transpose.size() > 1) {
        // A list sets the number of repeats when times is 1: three shifts play the pattern three
        // times. Any other times must match the list's length. A single shift skips all this and
        // goes with any number of repeats.
        if (p.times == 1) p.times = static_cast<int>(p.transpose.size());
        if (static_cast<int>(p.transpose.size()) != p.times)
            return r.fail("give one transpose, or one per repeat");
    }
    return true;
}

bool parse_section(const std::vector<std::string>& tokens, sound_recipe& s, const line_reader& r) {
    section sec;
    sec.line = r.line;
    std::string key, value;
    if (tokens.size() != 3 || !split_key_value(tokens[2], key, value) || key != "at" ||
        !parse_int(value, sec.at_bar) || sec.at_bar < 1)
        return r.fail("section takes a name and at=BAR");
    sec.name = tokens[1];
    // Sections must come in strictly rising bars. As each is checked on entry, the list stays
    // sorted and comparing with the last one is enough. Two sections in the same bar are refused.
    if (!s.sections.empty() && sec.at_bar <= s.sections.back().at_bar)
        return r.fail("section " + sec.name + " must start after " + s.sections.back().name);
    s.sections.push_back(sec);
    return true;
}

// Reads both reverb and echo lines, which share only mix. The range tests are part of the key
// tests, so a value out of range ends in the same error as an unknown key, and so does room on an
// echo line.
bool parse_effect(const std::vector<std::string>& tokens, sound_recipe& s, const line_reader& r) {
    const bool is_reverb = tokens[0] == "reverb";
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::string key, value;
        double v = 0;
        if (!split_key_value(tokens[i], key, value) || !parse_number(value, v))
            return r.fail("expected key=number, got '" + tokens[i] + "'");
        if (key == "mix") {
            (is_reverb ? s.reverb.mix : s.echo.mix) = v;
        } else if (is_reverb && key == "room") {
            s.reverb.room = v;
        } else if (is_reverb && key == "damp") {
            s.reverb.damp = v;
        } else if (!is_reverb && key == "time" && v > 0) {
            s.echo.time = v;
        } else if (!is_reverb && key == "feedback" && v >= 0 && v < 0.95) {
            // Each repeat of an echo is the last one times the feedback, so below 1 it dies away.
            // The bound of 0.95 keeps that from taking too long.
            s.echo.feedback = v;
        } else {
            return r.fail("bad or unknown '" + tokens[i] + "'");
        }
    }
    return true;
}

// A MIDI level or key: a whole number 0-127 (a key may also be a note name).
bool parse_midi_value(const std::string& text, bool note, int& out) {
    // A note name starts with a letter and a number does not, so the two cannot be confused: "C2"
    // and "36" both give 36.
    if (note && parse_note(text) >= 0)
        out = parse_note(text);
    else if (!parse_int(text, out))
        return false;
    // Shared range test for both branches. out may hold the refused value when this is false, so
    // callers must stop on failure.
    return out >= 0 && out <= 127;
}

// "instrument NAME gm=N ..." or "instrument NAME drum=KEY ...": played by the soundfont.
bool parse_gm_instrument(const std::vector<std::string>& tokens, sound_recipe& s,
                         const line_reader& r) {
    // Filled from defaults and stored only when the whole line is good, so a second declaration of
    // a name replaces the first outright and does not merge with it.
    gm_instrument g;
    bool program = false, drum = false;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        std::string key, value;
        double v = 0;
        bool ok = split_key_value(tokens[i], key, value);
        if (ok && key == "gm") {
            ok = parse_int(value, g.program) && g.program >= 1 && g.program <= 128;
            program = true;
        } else if (ok && key == "drum") {
            ok = parse_midi_value(value, true, g.drum_key);
            drum = true;
        } else if (ok && key == "velocity") {
            ok = parse_midi_value(value, false, g.velocity) && g.velocity > 0;
        } else if (ok && key == "volume") {
            ok = parse_midi_value(value, false, g.volume);
        } else if (ok && key == "reverb") {
            ok = parse_midi_value(value, false, g.reverb);
        } else if (ok && key == "chorus") {
            ok = parse_midi_value(value, false, g.chorus);
        } else if (ok && key == "pan") {
            ok = parse_number(value, v) && v >= -1 && v <= 1;
            g.pan = v;
        } else {
            ok = false;
        }
        if (!ok) return r.fail("bad or unknown '" + tokens[i] + "'");
    }
    // The two flags are equal when both keys were given or neither was, and either is an error: an
    // instrument is melodic or a drum.
    if (program == drum) return r.fail("a soundfont instrument takes gm=PROGRAM or drum=KEY");
    // Drums share the one percussion channel, and these are settings of a channel, not of a key.
    // The comparison is with the values an untouched instrument has, so spelling out volume=100 on
    // a drum still passes.
    if (drum && (g.volume != 100 || g.pan != 0 || g.reverb != 40 || g.chorus != 0))
        return r.fail("a drum's volume, pan, reverb and chorus belong to the kit line");
    // Counted before the entry is made, so a name declared again keeps its first place in the
    // order.
    if (!s.gm.count(tokens[1])) s.gm_order.push_back(tokens[1]);
    s.gm[tokens[1]] = g;
    return true;
}

// Writes straight into the sound's kit, so a second kit line changes only the keys it names.
bool parse_kit(const std::vector<std::string>& tokens, gm_kit& k, const line_reader& r) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::string key, value;
        double v = 0;
        bool ok = split_key_value(tokens[i], key, value);
        if (ok && key == "program") {
            ok = parse_int(value, k.program) && k.program >= 1 && k.program <= 128;
        } else if (ok && key == "volume") {
            ok = parse_midi_value(value, false, k.volume);
        } else if (ok && key == "reverb") {
            ok = parse_midi_value(value, false, k.reverb);
        } else if (ok && key == "chorus") {
            ok = parse_midi_value(value, false, k.chorus);
        } else if (ok && key == "pan") {
            ok = parse_number(value, v) && v >= -1 && v <= 1;
            k.pan = v;
        } else {
            ok = false;
        }
        if (!ok) return r.fail("bad or unknown '" + tokens[i] + "'");
    }
    return true;
}

bool check_soundfont_sound(const sound_recipe& s, const line_reader& r) {
    // A copy of the reader aimed at the sound's own line, as these faults belong to the sound as a
    // whole and not to the line read last.
    line_reader at = r;
    at.line = s.line;
    if (!s.layers.empty() || !s.instruments.empty())
        return at.fail(s.name + ": a sound played by the soundfont has no layers or voices");
    if (s.echo.mix > 0) return at.fail(s.name + ": the soundfont has no echo");
    int melodic = 0;
    // Adds 1 for each instrument without a drum key. Drums do not count, since they share one
    // channel.
    for (const auto& [name, g] : s.gm) melodic += g.drum_key < 0;
    // MIDI has 16 channels and one is for percussion, which leaves 15 for instruments that each
    // need their own.
    if (melodic > 15) return at.fail(s.name + ": more than 15 soundfont instruments");
    return true;
}

// Runs when a sound's last line has been read, so plays, patterns and instruments may stand in any
// order in the recipe. Each error is reported at the line kept with the section, play or sound it
// concerns.
bool check_sound(const sound_recipe& s, const line_reader& r) {
    if (s.uses_soundfont() && !check_soundfont_sound(s, r)) return false;
    if (!s.uses_soundfont() && s.channels != 1) {
        line_reader at = r;
        at.line = s.line;
        return at.fail(s.name + ": only the soundfont renders in stereo");
    }
    for (const section& sec : s.sections) {
        // With bars at 0 no length in bars is set, so there is no last bar to compare with.
        if (s.bars > 0 && sec.at_bar > s.bars) {
            line_reader at = r;
            at.line = sec.line;
            return at.fail("section " + sec.name + " starts after the last bar");
        }
    }
    for (const play& p : s.plays) {
        auto it = s.patterns.find(p.pattern);
        if (it == s.patterns.end()) {
            line_reader at = r;
            at.line = p.line;
            return at.fail("play names unknown pattern '" + p.pattern + "'");
        }
        // Reached only through a play, so the instruments of a pattern that is never played are
        // not looked up. A name may be either a voiced or a soundfont instrument.
        for (const std::string& instr : it->second.order) {
            if (!s.instruments.count(instr) && !s.gm.count(instr)) {
                line_reader at = r;
                at.line = p.line;
                return at.fail("pattern '" + p.pattern + "' uses unknown instrument '" + instr +
                               "'");
            }
        }
    }
    return true;
}

}  // namespace

// Goes through the text line by line, with three pointers for what is open: the sound, the
// instrument that takes voices and the pattern that takes notes. The first error ends it, and out
// then still holds the sounds begun before that, the last perhaps half filled.
bool parse_recipes(const std::string& text, const std::string& file_name,
                   std::vector<sound_recipe>& out, std::string& error) {
    line_reader r{file_name, 0, &error};
    std::istringstream in(text);
    std::string raw, joined;
    sound_recipe* sound = nullptr;
    std::vector<voice_params>* instrument = nullptr;
    pattern* pat = nullptr;
    int first_line = 0;
    while (std::getline(in, raw)) {
        ++r.line;
        // A trailing backslash continues the line, for long note lists.
        if (joined.empty()) first_line = r.line;
        // The backslash becomes a space, so the words on either side do not run together. The
        // space also keeps joined from being empty, so first_line stays at the line where the
        // statement began.
        if (!raw.empty() && raw.back() == '\\') {
            joined += raw.substr(0, raw.size() - 1) + " ";
            continue;
        }
        joined += raw;
        const std::vector<std::string> tokens = tokenize(joined);
        joined.clear();
        const int this_line = r.line;
        // Errors in a continued line are reported at its first line. The true count is put back at
        // the end of the loop and in the branch for empty lines; without that, later line numbers
        // would be too low.
        r.line = first_line;
        if (tokens.empty()) {
            r.line = this_line;
            continue;
        }
        const std::string& kw = tokens[0];
        if (kw == "sound") {
            // A new sound closes the one before it, which is complete only now and can be checked.
            if (sound && !check_sound(*sound, r)) return false;
            if (pat) return r.fail("pattern without end");
            if (tokens.size() != 2) return r.fail("sound needs one name");
            // Growing the list may move the sounds, which would leave pointers into them dangling.
            // sound is therefore taken afresh, instrument is cleared, and pat is known to be null
            // from the test above.
            out.emplace_back();
            sound = &out.back();
            sound->name = tokens[1];
            sound->file = file_name;
            sound->line = r.line;
            instrument = nullptr;
        } else if (!sound) {
            return r.fail("'" + kw + "' before the first sound");
        } else if (kw == "layer") {
            voice_params v;
            if (!parse_voice(tokens, v, r)) return false;
            sound->layers.push_back(v);
        } else if (kw == "instrument") {
            if (tokens.size() < 2) return r.fail("instrument needs a name");
            // The number of words decides the kind: a bare name opens an instrument built from the
            // voice lines that follow, while anything after the name makes it a soundfont
            // instrument, complete in one line.
            if (tokens.size() > 2) {
                if (!parse_gm_instrument(tokens, *sound, r)) return false;
                instrument = nullptr;  // its sound comes from the soundfont, not voices
            } else {
                instrument = &sound->instruments[tokens[1]];
                // Declaring a name again within a sound starts it over, so its earlier voices are
                // dropped and not added to.
                instrument->clear();
            }
        } else if (kw == "kit") {
            if (!parse_kit(tokens, sound->kit, r)) return false;
        } else if (kw == "voice") {
            if (!instrument) return r.fail("voice outside an instrument");
            voice_params v;
            if (!parse_voice(tokens, v, r)) return false;
            instrument->push_back(v);
        } else if (kw == "pattern") {
            if (pat) return r.fail("pattern inside a pattern");
            if (tokens.size() < 2) return r.fail("pattern needs a name");
            // A name used twice gives the same entry, which is emptied next, so the later pattern
            // replaces the earlier. The pointer stays in use until "end", and no other pattern can
            // be added before then.
            pat = &sound->patterns[tokens[1]];
            *pat = pattern{};
            for (std::size_t i = 2; i < tokens.size(); ++i) {
                std::string key, value;
                if (!split_key_value(tokens[i], key, value) || key != "bars" ||
                    !parse_int(value, pat->bars) || pat->bars < 1)
                    return r.fail("pattern takes only bars=N");
            }
        } else if (kw == "end") {
            if (!pat) return r.fail("end without a pattern");
            pat = nullptr;
        } else if (kw == "notes" || kw == "grid" || kw == "chords") {
            if (!pat) return r.fail(kw + " belongs inside a pattern");
            const bool ok = kw == "notes" ? parse_notes_line(tokens, *pat, r)
                                          : parse_grid_line(tokens, *pat, kw == "chords", r);
            if (!ok) return false;
        } else if (kw == "play") {
            play p;
            if (!parse_play(tokens, p, r)) return false;
            sound->plays.push_back(p);
        } else if (kw == "section") {
            if (!parse_section(tokens, *sound, r)) return false;
        } else if (kw == "reverb" || kw == "echo") {
            if (!parse_effect(tokens, *sound, r)) return false;
        } else {
            // Sound-wide settings: one keyword, one number.
            struct setting {
                const char* name;
                double* value;
            };
            // Settings that are not stored as doubles, or that need a check first, are read into
            // locals. bars, transpose and channels start from the sound's present values because
            // they are written back after every setting line, whichever keyword it had. The 1 in
            // rms, lufs and limit is never stored: each is used only under its own keyword, after
            // being read.
            double bars = sound->bars, transpose = sound->transpose, rms = 1, lufs = 1, limit = 1;
            double channels = sound->channels;
            // Built anew for each line, as it points at this line's locals and at the sound now
            // open.
            const setting settings[] = {
                {"length", &sound->length},
                {"peak", &sound->peak_db},
                {"tempo", &sound->tempo},
                {"bars", &bars},
                {"fade", &sound->fade},
                {"transpose", &transpose},
                {"rms", &rms},
                {"channels", &channels},
                {"lufs", &lufs},
                {"limit", &limit},
                {"limit_release", &sound->limit_release},
                {"lead", &sound->lead},
            };
            bool found = false;
            for (const setting& st : settings) {
                if (kw != st.name) continue;
                found = true;
                if (tokens.size() != 2 || !parse_number(tokens[1], *st.value))
                    return r.fail(kw + " needs one number");
            }
            if (!found) return r.fail("unknown keyword '" + kw + "'");
            if (kw == "rms") {
                if (rms >= 0) return r.fail("rms is in dBFS, below 0");
                // A sound has one way of setting its level, so choosing one clears the other.
                // by_rms and by_lufs are never both true after these lines; with both false the
                // peak level applies.
                sound->by_rms = true;
                sound->by_lufs = false;
                sound->rms_db = rms;
            }
            if (kw == "lufs") {
                if (lufs >= 0 || lufs < -60) return r.fail("lufs is from -60 to below 0");
                sound->by_lufs = true;
                sound->by_rms = false;
                sound->lufs = lufs;
            }
            if (kw == "limit") {
                // Both bounds are allowed. The limit goes with any way of setting the level and so
                // leaves by_rms and by_lufs alone.
                if (limit > -0.1 || limit < -20) return r.fail("limit is from -20 to -0.1 dBTP");
                sound->limited = true;
                sound->limit_db = limit;
            }
            if (kw == "peak") sound->by_rms = sound->by_lufs = false;  // the last level wins
            if (channels != 1 && channels != 2) return r.fail("channels is 1 or 2");
            sound->channels = static_cast<int>(channels);
            sound->bars = static_cast<int>(bars);
            sound->transpose = static_cast<int>(transpose);
            // These tests run after every setting line, not just their own keyword's. Values set
            // earlier have passed them already, so a failure comes from the line just read.
            if (sound->limit_release < 0.001 || sound->limit_release > 1)
                return r.fail("limit_release is from 0.001 to 1 second");
            if (sound->lead < 0 || sound->lead > 0.1)
                return r.fail("lead is from 0 to 0.1 seconds");
            if (sound->tempo <= 0 || sound->length < 0 || sound->bars < 0 || sound->fade < 0)
                return r.fail(kw + " out of range");
        }
        r.line = this_line;
    }
    // A pattern still open at the end of the text would otherwise go unnoticed, as the other test
    // for it runs only when a new sound begins.
    if (pat) return r.fail("pattern without end");
    // No further sound line follows the last sound, so its check is made here.
    if (sound && !check_sound(*sound, r)) return false;
    return true;
}

// Reads one entry per line: a name, then key=value pairs. There are no continued lines here, so
// the reader's count is the right line for each error. Entries are added to what out already
// holds.
bool parse_sound_list(const std::string& text, const std::string& file_name,
                      std::vector<list_entry>& out, std::string& error) {
    line_reader r{file_name, 0, &error};
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        ++r.line;
        const std::vector<std::string> tokens = tokenize(raw);
        if (tokens.empty()) continue;
        list_entry e;
        e.name = tokens[0];
        e.line = r.line;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            std::string key, value;
            if (!split_key_value(tokens[i], key, value)) return r.fail("expected key=value");
            if (key == "loop" && (value == "0" || value == "1")) {
                e.loop = value == "1";
            } else if (key == "recipe" && !value.empty()) {
                e.recipe = value;
            } else if (key == "ogg") {
                if (!parse_number(value, e.ogg_quality) || e.ogg_quality < -1 || e.ogg_quality > 10)
                    return r.fail("ogg takes the encoder's quality, -1 to 10");
                e.ogg = true;
            } else if (key == "ogg_rate") {
                double rate = 0;
                // The range is tested before the cast, so the value is sure to fit an int when its
                // fraction is tested: 22050 passes, 22050.5 does not.
                if (!parse_number(value, rate) || rate < 8000 || rate > 44100 ||
                    rate != static_cast<int>(rate))
                    return r.fail("ogg_rate takes a whole sample rate, 8000 to 44100");
                e.ogg_rate = static_cast<int>(rate);
            } else if (key == "ogg_mono" && (value == "0" || value == "1")) {
                e.ogg_mono = value == "1";
            } else if (key == "adpcm" && (value == "0" || value == "1")) {
                e.adpcm = value == "1";
            } else if (key == "gain") {
                if (!parse_number(value, e.gain) || e.gain <= 0 || e.gain > 1)
                    return r.fail("gain is the game's playing gain, above 0 and at most 1");
            }
            // Other keys are for the game's own sound table and are ignored here.
        }
        // Tested after all the keys, since they may come in any order.
        if (e.recipe.empty()) return r.fail(e.name + " needs recipe=FILE");
        // The game loads one compressed form; two would leave one of them unheard.
        if (e.ogg && e.adpcm) return r.fail(e.name + " takes ogg= or adpcm=1, not both");
        // Looks through all of out, so a name is also refused when it was there before this call.
        // The entry is added only after this, and so is not compared with itself.
        for (const list_entry& other : out)
            if (other.name == e.name) return r.fail(e.name + " is listed twice");
        out.push_back(e);
    }
    return true;
}

}  // namespace sfx
