/*
 * Turns the text of a room table into room_defs and finds them by name. parse walks the lines
 * once: a line whose first word is "room" opens an entry, and any other line with words places an
 * instance in the room opened last, so the order of lines decides which room owns what. load_file
 * passes its path on as the source named in messages.
 */
#include "runtime/core/room.hpp"

#include "runtime/core/named.hpp"
#include "runtime/core/text_file.hpp"
#include "runtime/core/words.hpp"

namespace rt {

// Rooms are appended to those already in the table, and a failure leaves the rooms read before the
// bad line in place.
bool room_table::parse(std::string_view text, std::string& error, std::string_view source) {
    source_ = source;
    line_reader in(text);
    std::string_view line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = source_ + " line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (in.next(line)) {
        ++number;
        word_reader words(before_comment(line));
        std::string first;
        if (!words.read(first)) continue;
        if (first == "room") {
            room_def r;
            if (!words.read(r.name, r.width, r.height)) return fail("expected: room NAME W H");
            std::string word;
            while (words.read(word)) {
                if (word.rfind("view=", 0) != 0 ||
                    !read_joined(std::string_view(word).substr(5), "%x%", r.view_w, r.view_h))
                    return fail("bad attribute '" + word + "'");
            }
            if (find(r.name) != room_id::none) return fail("room '" + r.name + "' defined twice");
            rooms_.push_back(std::move(r));
            continue;
        }
        if (rooms_.empty()) return fail("instance before any room");
        placed_instance p;
        p.object = first;
        p.line = number;
        if (!words.read(p.x, p.y)) return fail("expected: OBJECT X Y [field=value ...]");
        std::string word;
        while (words.read(word)) {
            // The cut is at the first '=', so a=b=c sets a to "b=c"; an empty value passes, an
            // empty field name does not.
            const auto eq = word.find('=');
            if (eq == std::string::npos || eq == 0) return fail("bad setting '" + word + "'");
            p.settings.emplace_back(word.substr(0, eq), word.substr(eq + 1));
        }
        rooms_.back().instances.push_back(std::move(p));
    }
    return true;
}

bool room_table::load_file(const std::string& path, std::string& error) {
    std::string text;
    return read_text_file(path, text, error) && parse(text, error, path);
}

room_id room_table::find(std::string_view name) const {
    return static_cast<room_id>(index_by_name(rooms_, name));
}

}  // namespace rt
