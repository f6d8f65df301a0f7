// Note names to MIDI numbers and chord symbols to voiced notes.
#include "tools/sfx/notes.hpp"

#include <cmath>

namespace sfx {
namespace {

// Pitch class of a letter with an optional sharp or flat; consumed = characters used.
// The letter and its sharp or flat, in semitones above the octave's C: Cb is -1 and B# is
// 12, so that they land in the octave below or above, as written.
bool parse_semitone(std::string_view text, std::size_t& consumed, int& semitone) {
    static const int letters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return false;
    semitone = letters[text[0] - 'A'];
    consumed = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        semitone += text[1] == '#' ? 1 : -1;
        consumed = 2;
    }
    return true;
}

}  // namespace

int parse_note(std::string_view text) {
    std::size_t used = 0;
    int semitone = 0;
    if (!parse_semitone(text, used, semitone)) return -1;
    std::string_view rest = text.substr(used);
    bool negative = false;
    if (!rest.empty() && rest[0] == '-') {
        negative = true;
        rest.remove_prefix(1);
    }
    if (rest.size() != 1 || rest[0] < '0' || rest[0] > '9') return -1;
    const int octave = (rest[0] - '0') * (negative ? -1 : 1);
    return (octave + 1) * 12 + semitone;
}

double midi_to_hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

bool parse_chord(std::string_view text, int octave, std::vector<int>& notes) {
    struct quality {
        std::string_view suffix;
        std::vector<int> intervals;
    };
    static const quality qualities[] = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}}, {"m6", {0, 3, 7, 9}}, {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},     {"dim", {0, 3, 6}},  {"aug", {0, 4, 8}},   {"add9", {0, 4, 7, 14}},
    };
    std::size_t used = 0;
    int semitone = 0;
    if (!parse_semitone(text, used, semitone)) return false;
    const int pc = (semitone + 12) % 12;  // a chord's root is a pitch class
    const std::string_view suffix = text.substr(used);
    for (const quality& q : qualities) {
        if (q.suffix != suffix) continue;
        int root = (octave + 1) * 12 + pc;
        if (pc > 6) root -= 12;
        notes.clear();
        for (int i : q.intervals) notes.push_back(root + i);
        return true;
    }
    return false;
}

}  // namespace sfx
