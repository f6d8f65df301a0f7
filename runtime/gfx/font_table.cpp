// Parsing the font table.
#include "runtime/gfx/font_table.hpp"

#include <sstream>

#include "runtime/core/named.hpp"
#include "runtime/core/text_file.hpp"

namespace rt::gfx {

bool font_table::parse(std::string_view text, std::string& error, std::string_view source) {
    std::vector<font_def> parsed;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        font_def f;
        if (!(words >> f.name)) continue;
        std::string word;
        while (words >> word) {
            const auto eq = word.find('=');
            const std::string key = word.substr(0, eq == std::string::npos ? 0 : eq);
            const std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
            if (key == "source") {
                f.source = value;
            } else if (key == "size") {
                std::istringstream v(value);
                if (!(v >> f.size) || f.size <= 0) {
                    error = std::string(source) + " line " + std::to_string(number) + ": bad size";
                    return false;
                }
            } else if (key == "outline") {
                std::istringstream v(value);
                if (!(v >> f.outline) || f.outline < 0 || f.outline > 8) {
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
