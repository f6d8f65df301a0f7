/*
 * Describes a score as Markdown: a heading, a line of tempo and length, the instruments, and a
 * table of which instruments play in each section. The length comes from the recipe's declared
 * bars or, without them, from where the last play ends. For the table, the plays are expanded into
 * the set of bars where each instrument starts a note, and each section's bar range is then looked
 * up in those sets.
 */
#include "tools/sfx/outline.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace sfx {
namespace {

// Arguments are passed as doubles, so patterns may use only floating-point conversions; unused
// ones are ignored. Output beyond 159 characters is cut off.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Instruments in the order the recipe declares them (the soundfont's), else by name.
std::vector<std::string> instrument_order(const sound_recipe& s) {
    if (!s.gm_order.empty()) return s.gm_order;
    std::vector<std::string> out;
    for (const auto& [name, voices] : s.instruments) out.push_back(name);
    return out;
}

std::string describe(const sound_recipe& s, const std::string& name) {
    auto g = s.gm.find(name);
    if (g == s.gm.end()) {
        const std::size_t voices = s.instruments.at(name).size();
        return name + " (synthesised, " + std::to_string(voices) + " voice" +
               (voices == 1 ? ")" : "s)");
    }
    if (g->second.drum_key >= 0)
        return name + " (drum key " + std::to_string(g->second.drum_key) + ")";
    return name + " (GM " + std::to_string(g->second.program) + ")";
}

// The 0-based bars in which each instrument starts a note, wrapped round a loop.
std::map<std::string, std::set<int>> bars_played(const sound_recipe& s, int total_bars) {
    std::map<std::string, std::set<int>> out;
    for (const play& p : s.plays) {
        const pattern& pat = s.patterns.at(p.pattern);
        for (int k = 0; k < p.times; ++k) {
            const int bar0 = p.at_bar - 1 + k * pat.bars;
            for (const auto& [name, events] : pat.by_instrument)
                for (const note_event& e : events) {
                    // Sixteen steps make a bar, so an event at step 18 belongs to the pattern's
                    // second bar.
                    int bar = bar0 + static_cast<int>(e.step / 16);
                    // In a 16-bar score, a note starting in 0-based bar 17 counts for bar 1. Zero
                    // means no declared length, hence no wrapping.
                    if (total_bars > 0) bar %= total_bars;
                    out[name].insert(bar);
                }
        }
    }
    return out;
}

// A declared length wins even if plays run past it. Otherwise a four-bar pattern played twice from
// bar 5 gives 4 + 2 * 4 = 12.
int score_bars(const sound_recipe& s) {
    if (s.bars > 0) return s.bars;
    int last = 0;
    for (const play& p : s.plays)
        last = std::max(last, p.at_bar - 1 + p.times * s.patterns.at(p.pattern).bars);
    return last;
}

}  // namespace

std::string outline_of(const sound_recipe& s) {
    if (s.plays.empty()) return "";
    const int bars = score_bars(s);
    const double bar = s.bar_seconds();
    std::string out = "### " + s.name + "\n\n";
    out += format("%.0f beats a minute, 4/4, ", s.tempo) + std::to_string(bars) + " bars" +
           format(" = %.1f s", bars * bar) +
           (s.transpose ? ", transposed " + std::to_string(s.transpose) + " semitones" : "") +
           (s.uses_soundfont() ? ", played by the General MIDI soundfont" : "") + ".\n\n";
    out += "Instruments:";
    const std::vector<std::string> order = instrument_order(s);
    for (std::size_t i = 0; i < order.size(); ++i) out += (i ? ", " : " ") + describe(s, order[i]);
    out += ".\n";
    if (s.sections.empty()) return out;
    out += "\n";
    // Passes the declared bars, not the computed length, so a score without a declared length is
    // not wrapped.
    const auto played = bars_played(s, s.bars);
    out += "| Section | Bars | Seconds | Playing |\n|---|---|---|---|\n";
    for (std::size_t i = 0; i < s.sections.size(); ++i) {
        const int from = s.sections[i].at_bar;
        // A section lasts until the bar before the next one, so sections must be in ascending
        // order: starts at 1 and 9 in 16 bars give 1-8 and 9-16.
        const int to = i + 1 < s.sections.size() ? s.sections[i + 1].at_bar - 1 : bars;
        std::string who;
        for (const std::string& name : order) {
            auto it = played.find(name);
            if (it == played.end()) continue;
            // Finds the first bar at or after the section's start; the instrument is named if that
            // bar is still inside the section. A note merely held over from an earlier section
            // does not count.
            const auto first = it->second.lower_bound(from - 1);
            if (first != it->second.end() && *first <= to - 1)
                who += (who.empty() ? "" : ", ") + name;
        }
        out += "| " + s.sections[i].name + " | " + std::to_string(from) + "-" + std::to_string(to) +
               " | " + format("%.1f-%.1f", (from - 1) * bar, to * bar) + " | " + who + " |\n";
    }
    return out;
}

}  // namespace sfx
