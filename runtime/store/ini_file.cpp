// Plain INI text: parsing, writing, and atomic saving with a backup.
#include "runtime/store/ini_file.hpp"

#include "runtime/store/number_text.hpp"

namespace rt {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && is_blank(s[b])) ++b;
    while (e > b && is_blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool has_line_break_or_nul(std::string_view s) {
    // The length 3 is spelled out because the literal's NUL would otherwise end the set after the
    // line breaks.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Accepts just the names that parse() reads back unchanged: it trims a header's name and refuses a
// ']' inside it. The empty name passes, as "[]" is a header parse() takes.
bool valid_section_name(std::string_view s) {
    return trim(s) == s && !has_line_break_or_nul(s) && s.find(']') == std::string_view::npos;
}

// Each refusal matches how parse() would misread the line: an '=' in the key would end it early, a
// leading '[' would make it a header, and ';' or '#' a comment. The empty test comes first because
// s[0] needs a character.
bool valid_key(std::string_view s) {
    if (s.empty() || trim(s) != s || has_line_break_or_nul(s)) return false;
    if (s.find('=') != std::string_view::npos) return false;
    return s[0] != '[' && s[0] != ';' && s[0] != '#';
}

// A leading quote would be read as the start of a quoted value, and outer blanks would be trimmed
// away. Quotes further in need nothing: a"b is written bare and read bare.
bool needs_quotes(std::string_view v) {
    if (v.empty()) return false;
    return v[0] == '"' || is_blank(v[0]) || is_blank(v.back()) || has_line_break_or_nul(v);
}

// The reverse of unquote(): the two switches must list the same escapes, or a saved value fails to
// load.
std::string quote(std::string_view v) {
    std::string out = "\"";
    for (char c : v) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

// The inside of a quoted value; false on a bad escape or a bare quote inside.
bool unquote(std::string_view inner, std::string& out) {
    out.clear();
    for (size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c == '"') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash. With nothing there the closing quote was
        // itself escaped, as in "ab\", whose inside is ab\.
        if (++i == inner.size()) return false;
        switch (inner[i]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            default:
                return false;
        }
    }
    return true;
}

ini_file::section* find_section(std::vector<ini_file::section>& secs, std::string_view name) {
    for (auto& s : secs)
        if (s.name == name) return &s;
    return nullptr;
}

// Sets the value in place or appends, so a key is held once per section: a later duplicate wins
// but keeps the first one's position.
void put(std::vector<ini_file::section>& secs, std::string_view sec, std::string_view key,
         std::string_view value) {
    ini_file::section* s = find_section(secs, sec);
    if (!s) {
        secs.push_back({std::string(sec), {}});
        // push_back may move the sections, so the pointer is taken from the vector afterwards.
        s = &secs.back();
    }
    for (auto& e : s->entries) {
        if (e.key == key) {
            e.value = value;
            return;
        }
    }
    s->entries.push_back({std::string(key), std::string(value)});
}

}  // namespace

bool ini_file::parse(std::string_view text) {
    // Parsing fills a local list and hands it over at the very end, so each early return leaves
    // the contents empty.
    sections_.clear();
    std::vector<section> out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark
    if (text.find('\0') != std::string_view::npos) return false;
    // Every line the writer writes ends with a line break: without one the last line may
    // have been cut anywhere ("0.75" read as "0.7").
    if (!text.empty() && text.back() != '\n') return false;
    std::string current;
    bool in_section = false;
    std::string value;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // trim() leaves '\r' alone, so the one of a CRLF ending goes first; otherwise it would
        // stay in the value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            if (line.back() != ']') return false;
            const std::string_view name = trim(line.substr(1, line.size() - 2));
            if (name.find(']') != std::string_view::npos) return false;
            current = name;
            in_section = true;
            // A repeated header reopens the existing section, so its keys join the earlier ones.
            if (!find_section(out, current)) out.push_back({current, {}});
            continue;
        }
        const size_t eq = line.find('=');
        // in_section is kept apart from current because "[]" is a section whose name is empty.
        if (eq == std::string_view::npos || !in_section) return false;
        const std::string_view key = trim(line.substr(0, eq));
        std::string_view raw = trim(line.substr(eq + 1));
        if (key.empty() || key[0] == '[') return false;
        if (!raw.empty() && raw[0] == '"') {
            // A single '"' is both first and last character; the size test keeps it from passing
            // as a closed value.
            if (raw.size() < 2 || raw.back() != '"') return false;
            if (!unquote(raw.substr(1, raw.size() - 2), value)) return false;
        } else {
            value = raw;
        }
        put(out, current, key, value);
    }
    sections_ = std::move(out);
    return true;
}

std::string ini_file::text() const {
    std::string out;
    for (const section& s : sections_) {
        if (!out.empty()) out += '\n';
        out += '[' + s.name + "]\n";
        for (const entry& e : s.entries)
            out += e.key + '=' + (needs_quotes(e.value) ? quote(e.value) : e.value) + '\n';
    }
    return out;
}

bool ini_file::load(const std::string& path, const load_options& options) {
    ini_file parsed;
    // The callback parses into a separate object, and parse() clears that first, so a refused text
    // leaves nothing behind for the next one.
    const auto bytes = atomic_load(
        path, [&](const std::string& b) { return parsed.parse(b); }, options);
    sections_ = bytes ? std::move(parsed.sections_) : std::vector<section>{};
    return bytes.has_value();
}

bool ini_file::save(const std::string& path, file_ops* ops, file_error* error) const {
    return atomic_save(
        path, text(), [](const std::string& b) { return ini_file().parse(b); }, ops, error);
}

// The pointer refers into sections_ and holds until the contents next change.
const std::string* ini_file::find(std::string_view sec, std::string_view key) const {
    for (const section& s : sections_) {
        if (s.name != sec) continue;
        for (const entry& e : s.entries)
            if (e.key == key) return &e.value;
    }
    return nullptr;
}

std::string ini_file::read_string(std::string_view sec, std::string_view key,
                                  std::string_view def) const {
    const std::string* v = find(sec, key);
    return v ? *v : std::string(def);
}

double ini_file::read_real(std::string_view sec, std::string_view key, double def) const {
    const std::string* v = find(sec, key);
    if (!v) return def;
    return parse_number(*v).value_or(def);
}

// Only the names are checked, since text() can quote any value.
bool ini_file::write_string(std::string_view sec, std::string_view key, std::string_view value) {
    if (!valid_section_name(sec) || !valid_key(key)) return false;
    put(sections_, sec, key, value);
    return true;
}

// At most 15 significant digits are kept for a fraction, so 1.0 / 3 reads back as
// 0.333333333333333.
bool ini_file::write_real(std::string_view sec, std::string_view key, double value) {
    return write_string(sec, key, number_text_short(value));
}

bool ini_file::key_exists(std::string_view sec, std::string_view key) const {
    return find(sec, key) != nullptr;
}

// put() keeps keys unique, so the first match is the only one; a section emptied this way remains
// and is still written.
void ini_file::key_delete(std::string_view sec, std::string_view key) {
    for (section& s : sections_) {
        if (s.name != sec) continue;
        for (size_t i = 0; i < s.entries.size(); ++i) {
            if (s.entries[i].key == key) {
                s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
}

bool ini_file::section_exists(std::string_view sec) const {
    for (const section& s : sections_)
        if (s.name == sec) return true;
    return false;
}

void ini_file::section_delete(std::string_view sec) {
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (sections_[i].name == sec) {
            sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

}  // namespace rt
