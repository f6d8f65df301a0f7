// Parsing the font table.
#include "runtime/gfx/font_table.hpp"

#include "runtime/core/named.hpp"
#include "runtime/core/text_file.hpp"
#include "runtime/core/words.hpp"

namespace rt::gfx {

// Turns lines of a font name and key=value words into font_defs, and replaces the table once the
// last line has parsed. load_file reads a file's text and hands it to the same parse, with the
// path as the source for errors; find then maps a name to a position in that list.
bool font_table::parse(std::string_view text, std::string& error, std::string_view source) {
    std::vector<font_def> parsed;
    line_reader in(text);
    std::string_view line;
    int number = 0;
    while (in.next(line)) {
        ++number;
        word_reader words(before_comment(line));
        font_def f;
        // Blank and comment-only lines yield no name, so they take no id, though number has
        // already counted them.
        if (!words.read(f.name)) continue;
        std::string word;
        while (words.read(word)) {
            const auto eq = word.find('=');
            // size=32 splits into size and 32; a word without '=' gets an empty key and ends in
            // the bad attribute error.
            const std::string key = word.substr(0, eq == std::string::npos ? 0 : eq);
            const std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
            if (key == "source") {
                f.source = value;
            } else if (key == "size") {
                if (!word_reader(value).read(f.size) || f.size <= 0) {
                    error = std::string(source) + " line " + std::to_string(number) + ": bad size";
                    return false;
                }
            } else if (key == "outline") {
                if (!word_reader(value).read(f.outline) || f.outline < 0 || f.outline > 8) {
                    error = "fonts line " + std::to_string(number) + ": bad outline";
                    return false;
                }
            } else {
                error = std::string(source) + " line " + std::to_string(number) +
                        ": bad attribute '" + word + "'";
                return false;
            }
        }
        parsed.push_back(std::move(f));
    }
    // An error returns before this, so a failed parse leaves the earlier fonts in place.
    fonts_ = std::move(parsed);
    return true;
}

bool font_table::load_file(const std::string& path, std::string& error) {
    std::string text;
    return read_text_file(path, text, error) && parse(text, error, path);
}

font_id font_table::find(std::string_view name) const {
    return static_cast<font_id>(index_by_name(fonts_, name));
}

}  // namespace rt::gfx
