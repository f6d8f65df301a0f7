// Read-only decoding of the save files for dumps and tools.
#include "game/save/save_dump.hpp"

#include <cstdint>
#include <cstdio>

#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "runtime/store/ini_file.hpp"
#include "runtime/store/number_text.hpp"

namespace snow {

namespace {

std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t utf8_length(const std::string& s, size_t i) {
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    // The high bits of the lead byte give the length. A stray continuation byte (0x80 to 0xBF) or
    // a byte from 0xF8 up matches no pattern and gives 0.
    size_t n = b0 < 0x80             ? 1
               : (b0 & 0xE0) == 0xC0 ? 2
               : (b0 & 0xF0) == 0xE0 ? 3
               : (b0 & 0xF8) == 0xF0 ? 4
                                     : 0;
    // Tested before the loop reads s[i + k], so a sequence cut off by the end of the text is
    // refused without reading past it.
    if (n == 0 || i + n > s.size()) return 0;
    // The lead byte gives its payload bits and each continuation byte adds six: C3 A9 starts as 3
    // and becomes (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = n == 1 ? b0 : n == 2 ? b0 & 0x1Fu : n == 3 ? b0 & 0x0Fu : b0 & 0x07u;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<std::uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Smallest code point for each length, indexed by n. A longer spelling than needed is refused:
    // C0 80 decodes to 0, below 0x80. So are surrogates and values above 0x10FFFF, which UTF-8
    // does not allow.
    static const std::uint32_t min[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < min[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// A JSON string that stays valid for any bytes: a byte that is not part of valid UTF-8
// (a damaged value decodes to anything) is written as the code point of the same number.
std::string json_text(const std::string& s) {
    std::string out = "\"";
    char buf[8];
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<std::uint8_t>(s[i]);
        const size_t n = utf8_length(s, i);
        if (n > 1) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        // Here n is 1 or 0. A bad lead byte is passed alone, so the bytes after it are still
        // examined on their own.
        ++i;
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c >= 0x7F) {
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

bool save_file_is_ini(const std::string& path) {
    return base_name(path) == save_keys::music_file;
}

std::optional<rt::string_map> save_file_map(const std::string& path, bool decoded,
                                            rt::load_report* report) {
    rt::load_options options;
    options.set_aside_damaged = false;
    options.report = report;
    // The INI path returns the values as the file has them, whatever decoded says.
    if (save_file_is_ini(path)) {
        rt::ini_file ini;
        if (!ini.load(path, options)) return std::nullopt;
        rt::string_map map;
        for (const auto& sec : ini.sections())
            for (const auto& e : sec.entries) map[sec.name + ":" + e.key] = e.value;
        return map;
    }
    std::optional<rt::string_map> map = rt::load_map_file(path, options);
    if (!map || !decoded) return map;
    // The same flag an open reads: a file without it is in the old encoding.
    const std::string flag_key =
        std::string(save_keys::kelsave_section) + ":" + std::string(save_keys::kelsave_encoding);
    const auto flag = map->find(flag_key);
    // A missing flag and one that does not parse as a number both count as 0, the old encoding.
    const double encoding = flag == map->end() ? 0 : rt::parse_number(flag->second).value_or(0);
    // The loop rewrites every value, the flag's own included, so the encoding has to be taken out
    // before it.
    for (auto& [full, value] : *map)
        value = kelsave_decode_stored(full, value, encoding, kelsave_build_extra_key());
    return map;
}

std::string save_map_json(const rt::string_map& map, bool pretty) {
    // Without this, a pretty empty map would come out as two braces on separate lines.
    if (map.empty()) return "{}";
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : map) {
        if (!first) out += ",";
        first = false;
        if (pretty) out += "\n  ";
        out += json_text(k) + (pretty ? ": " : ":") + json_text(v);
    }
    return out + (pretty ? "\n}" : "}");
}

std::string save_files_json(const std::string& data_dir) {
    std::string out = "{";
    bool first = true;
    for (std::string_view name : {save_keys::gamedata_file, save_keys::music_file}) {
        // With an empty folder the bare name is used; joining with "/" would point at the root.
        const std::string path =
            data_dir.empty() ? std::string(name) : data_dir + "/" + std::string(name);
        rt::load_report report;
        const auto map = save_file_map(path, true, &report);
        // The report is made anew for each file, so found speaks of this file alone. It tells an
        // absent file, which is skipped, from an unreadable one, which also has no map.
        if (!report.found) continue;
        if (!first) out += ",";
        first = false;
        out += json_text(std::string(name)) + ":" + (map ? save_map_json(*map) : "null");
    }
    return out + "}";
}

}  // namespace snow
