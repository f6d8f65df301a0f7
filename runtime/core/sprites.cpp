/*
 * Builds the sprite table from text, line by line. parse_attr reads each attribute into a
 * sprite_def, contradiction checks the line as a whole, and expand_name turns its name into one or
 * more, each of which gets its own copy of the definition. A definition's place in defs_ is its
 * sprite_id, so the order of lines, and of names within a range, fixes the ids. Parsing stops at
 * the first bad line, and sprites added before it stay in the table.
 */
#include "runtime/core/sprites.hpp"

#include <algorithm>

#include "runtime/core/named.hpp"
#include "runtime/core/text_file.hpp"
#include "runtime/core/words.hpp"

namespace rt {
namespace {

// Reads one KEY=VALUE word into d; false for an unknown key or a value that does not read whole. A
// key given twice overwrites its earlier value. On failure d may be partly written, which does not
// matter because parse then drops it.
bool parse_attr(const std::string& word, sprite_def& d) {
    const auto eq = word.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = word.substr(0, eq);
    const std::string value = word.substr(eq + 1);
    if (key == "frames") return number_from(value, d.frames);
    if (key == "size") return read_joined(value, "%x%", d.width, d.height);
    if (key == "origin") return read_joined(value, "%,%", d.xorigin, d.yorigin);
    if (key == "mask")
        return read_joined(value, "%,%,%,%", d.mask.left, d.mask.top, d.mask.right, d.mask.bottom);
    if (key == "speed") return number_from(value, d.speed);
    // An absent res leaves 0, the mark for the atlas's own scale, so a written 0 is refused.
    if (key == "res")
        return number_from(value, d.resolution) && d.resolution >= 1 && d.resolution <= 8;
    if (key == "mirror") {
        d.mirror = value;
        return !value.empty();
    }
    if (key == "mirror_frames") {
        int a = 0, b = 0, c = 0, e = 0;
        // 0..3:4..7 passes, as both ranges hold four frames and share none; it is stored as first
        // 0, count 4, from 4. 0..3:3..6 fails because frame 3 lies in both.
        if (!read_joined(value, "%..%:%..%", a, b, c, e) || a < 0 || c < 0 || b < a ||
            e - c != b - a || (c <= b && a <= e))  // the same length, apart
            return false;
        d.mirror_first = a;
        d.mirror_count = b - a + 1;
        d.mirror_from = c;
        return true;
    }
    return false;
}

// What the attributes say together that none says alone; empty when the line is sound.
std::string contradiction(const sprite_def& d) {
    if (d.frames < 1 || d.width < 1 || d.height < 1) return "frames and size must be positive";
    if (!d.mirror.empty() && d.mirror_count > 0) return "mirror and mirror_frames together";
    // The range that starts later also ends later, since both have the same count: 0..3:4..7 gives
    // 4 + 4 = 8, so the sprite needs at least 8 frames.
    if (d.mirror_count > 0 && std::max(d.mirror_first, d.mirror_from) + d.mirror_count > d.frames)
        return "mirror_frames beyond the sprite's frames";
    return {};
}

// "rock{1..4}" -> rock1 .. rock4; a name without braces stands for itself. False on a
// malformed range.
bool expand_name(const std::string& name, std::vector<std::string>& out) {
    const auto open = name.find('{');
    if (open == std::string::npos) {
        out = {name};
        return name.find('}') == std::string::npos;
    }
    const auto close = name.find('}', open);
    if (close == std::string::npos) return false;
    int first = 0, last = 0;
    const std::string range = name.substr(open + 1, close - open - 1);
    // The difference may reach 999, so one range makes at most 1000 names.
    if (!read_joined(range, "%..%", first, last) || first < 0 || last < first || last - first > 999)
        return false;
    const std::string head = name.substr(0, open), rest = name.substr(close + 1);
    if (rest.find_first_of("{}") != std::string::npos) return false;
    out.clear();
    for (int n = first; n <= last; ++n) out.push_back(head + std::to_string(n) + rest);
    return true;
}

}  // namespace

sprite_id sprite_table::add(sprite_def def) {
    defs_.push_back(std::move(def));
    return static_cast<sprite_id>(defs_.size() - 1);
}

bool sprite_table::parse(std::string_view text, std::string& error, std::string_view source) {
    line_reader in(text);
    std::string_view line;
    int number = 0;
    while (in.next(line)) {
        ++number;
        word_reader words(before_comment(line));
        sprite_def d;
        if (!words.read(d.name)) continue;
        d.mask = {};
        bool has_mask = false;
        std::string word;
        while (words.read(word)) {
            if (!parse_attr(word, d)) {
                error = std::string(source) + " line " + std::to_string(number) +
                        ": bad attribute '" + word + "'";
                return false;
            }
            has_mask |= word.rfind("mask=", 0) == 0;
        }
        if (const std::string why = contradiction(d); !why.empty()) {
            error = std::string(source) + " line " + std::to_string(number) + ": " + why;
            return false;
        }
        // Without a mask attribute the whole sprite is the mask. has_mask is tracked apart from
        // the value so that a mask written as zeros is kept.
        if (!has_mask) d.mask = {0, 0, double(d.width), double(d.height)};
        std::vector<std::string> names, twins;
        if (!expand_name(d.name, names)) {
            error = std::string(source) + " line " + std::to_string(number) + ": bad name range '" +
                    d.name + "'";
            return false;
        }
        // A twin with a range goes in step with the name's: left_{1..3} mirrors right_{1..3}.
        if (!d.mirror.empty() && (!expand_name(d.mirror, twins) || twins.size() != names.size())) {
            error = std::string(source) + " line " + std::to_string(number) +
                    ": the mirror's range does not match the name's";
            return false;
        }
        for (size_t k = 0; k < names.size(); ++k) {
            const std::string& n = names[k];
            // Each expanded name is checked against all added so far, so a range that overlaps an
            // earlier line fails at its first repeated name.
            if (find(n) != sprite_id::none) {
                error = std::string(source) + " line " + std::to_string(number) + ": '" + n +
                        "' defined twice";
                return false;
            }
            sprite_def one = d;
            one.name = n;
            if (!twins.empty()) one.mirror = twins[k];
            add(std::move(one));
        }
    }
    return true;
}

bool sprite_table::load_file(const std::string& path, std::string& error) {
    std::string text;
    return read_text_file(path, text, error) && parse(text, error, path);
}

sprite_id sprite_table::find(std::string_view name) const {
    return static_cast<sprite_id>(index_by_name(defs_, name));
}

}  // namespace rt
