// save_tool: shows and edits a save file by hand, through the same store the game uses.
//
//   save_tool show [--raw] FILE                    the map by full key, as JSON
//   save_tool set [--raw] FILE SECTION KEY VALUE   one key, through open/write/close
//   save_tool delete [--raw] FILE SECTION KEY      (--raw: in the stored map instead)
//
// Values are shown decoded, or as stored with --raw. set and delete --raw edit the stored
// map itself, every value as it is kept, the store's own encoding flag included: that is
// how a player's old file is made again for a bug report. Without --raw a value is
// encoded as the game would write it, and the flag is the store's to keep. "music.ini"
// (by file name) is plain INI, where --raw changes nothing; any other file is the encoded
// store. A key that the game reads as a number takes only a number, unless --raw: a word
// there would read as 0 at the next launch. --log prints the store's debug lines to
// stderr. Errors: a message on stderr, exit status 2.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/save/kelsave.hpp"
#include "game/save/save_dump.hpp"
#include "game/save/save_keys.hpp"
#include "runtime/core/excerpt.hpp"
#include "runtime/store/ini_file.hpp"
#include "runtime/store/number_text.hpp"

namespace {

constexpr int exit_error = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "save_tool: %s\n", message.c_str());
    return exit_error;
}

int usage() {
    std::fprintf(stderr,
                 "usage: save_tool show [--raw] FILE\n"
                 "       save_tool set [--raw] FILE SECTION KEY VALUE\n"
                 "       save_tool delete [--raw] FILE SECTION KEY\n"
                 "options: --raw (values as stored), --log (store's lines to stderr)\n");
    return exit_error;
}

struct options {
    bool raw = false;
    bool log = false;
    std::vector<std::string> args;  // the command and its operands
};

void note_report(const std::string& file, const rt::load_report& r) {
    for (const auto& p : r.set_aside)
        std::fprintf(stderr, "save_tool: note: a damaged file was moved to %s\n", p.c_str());
    if (!r.source.empty() && r.source != file)
        std::fprintf(stderr, "save_tool: note: %s could not be read; used %s\n", file.c_str(),
                     r.source.c_str());
}

// Refuses to edit a file that exists but of which no good copy can be read: writing
// would start it afresh.
int check_readable(const std::string& file, bool must_exist) {
    rt::load_report report;
    const bool ok = snow::save_file_map(file, false, &report).has_value();
    if (report.unreadable)
        return fail(report.unreadable->path + ": cannot be read (" + report.unreadable->reason() +
                    "); left unchanged");
    if (!report.newer.empty())
        return fail(report.newer + ": written by a newer version of the game; left unchanged");
    if (!report.found && must_exist) return fail(file + ": no such file");
    if (report.found && !ok) return fail(file + ": damaged, and no good backup; left unchanged");
    return 0;
}

// Every key the game knows in its two files holds a number (a count, a flag, a day, a
// volume).
bool holds_a_number(const std::string& file, const std::string& section, const std::string& key) {
    namespace keys = snow::save_keys;
    if (section != keys::section) return false;
    if (snow::save_file_is_ini(file))
        return key == keys::master_volume.name || key == keys::sfx_volume.name ||
               key == keys::music_volume.name;
    const std::vector<std::string> known = keys::all_gamedata_keys();
    return std::find(known.begin(), known.end(), key) != known.end();
}

std::string saved_error(const std::string& path, const rt::file_error& e) {
    return path + ": could not be saved (" + e.path + ": " + e.reason() + ")";
}

int show(const options& o) {
    if (o.args.size() != 2) return usage();
    const std::string& file = o.args[1];
    rt::load_report report;
    const auto map = snow::save_file_map(file, !o.raw, &report);
    if (report.unreadable)
        return fail(report.unreadable->path + ": cannot be read (" + report.unreadable->reason() +
                    ")");
    if (!report.newer.empty())
        return fail(report.newer + ": written by a newer version of the game");
    if (!report.found) return fail(file + ": no such file");
    if (!map) return fail(file + ": damaged, and no good backup");
    note_report(file, report);
    std::printf("%s\n", snow::save_map_json(*map, true).c_str());
    return 0;
}

int edit_ini(const options& o, bool remove) {
    const std::string& file = o.args[1];
    const std::string &section = o.args[2], &key = o.args[3];
    if (int rc = check_readable(file, remove)) return rc;
    rt::ini_file ini;
    rt::load_report report;
    rt::load_options lo;
    lo.report = &report;
    ini.load(file, lo);
    note_report(file, report);
    if (remove) {
        if (!ini.key_exists(section, key)) return fail(section + ":" + key + ": no such key");
        ini.key_delete(section, key);
    } else if (!ini.write_string(section, key, o.args[4])) {
        return fail("an INI file cannot hold the section or key \"" + section + "\" / \"" + key +
                    "\"");
    }
    rt::file_error error;
    if (!ini.save(file, nullptr, &error)) return fail(saved_error(file, error));
    return 0;
}

// The stored map itself, under full keys, unencoded: nothing of the store runs.
int edit_raw(const options& o, bool remove) {
    const std::string& path = o.args[1];
    const std::string full = o.args[2] + ":" + o.args[3];
    if (int rc = check_readable(path, remove)) return rc;
    rt::load_report report;
    rt::load_options lo;
    lo.report = &report;
    rt::string_map map = rt::load_map_file(path, lo).value_or(rt::string_map{});
    note_report(path, report);
    if (remove) {
        if (map.erase(full) == 0) return fail(full + ": no such key");
    } else {
        map[full] = o.args[4];
    }
    rt::file_error error;
    if (!rt::save_map_file(path, map, nullptr, &error)) return fail(saved_error(path, error));
    return 0;
}

int edit_store(const options& o, bool remove) {
    const std::string& path = o.args[1];
    const std::string &section = o.args[2], &key = o.args[3];
    if (section == snow::save_keys::kelsave_section && key == snow::save_keys::kelsave_encoding)
        return fail(
            "the encoding flag is the store's own and is rewritten by every close; "
            "--raw edits it as stored");
    if (int rc = check_readable(path, remove)) return rc;
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

    rt::debug_log log;
    if (o.log) log.set_sink([](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); });
    snow::kelsave_state s(dir, log);
    snow::kelsave_open(s, name);
    note_report(path, s.last_load);
    if (remove) {
        if (!snow::kelsave_key_exists(s, section, key))
            return fail(section + ":" + key + ": no such key");
        snow::kelsave_key_delete(s, section, key);
    } else {
        snow::kelsave_write_string(s, section, key, o.args[4]);
    }
    if (!snow::kelsave_close(s)) return fail(path + ": could not be saved");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--raw")
            o.raw = true;
        else if (a == "--log")
            o.log = true;
        else if (a == "-h" || a == "--help")
            return usage();
        else if (a.size() > 1 && a[0] == '-' && a[1] == '-')
            return fail("unknown option " + a);
        else
            o.args.push_back(a);
    }
    if (o.args.empty()) return usage();
    const std::string& cmd = o.args[0];
    if (cmd == "show") return show(o);
    if (cmd == "set" || cmd == "delete") {
        const bool remove = cmd == "delete";
        if (o.args.size() != (remove ? 4u : 5u)) return usage();
        if (!remove && !o.raw && holds_a_number(o.args[1], o.args[2], o.args[3]) &&
            !rt::parse_number(o.args[4]))
            return fail(o.args[2] + ":" + o.args[3] + " holds a number, not " +
                        rt::quote_excerpt(o.args[4]) +
                        ", which the game would not read back; --raw stores the text as it is");
        if (snow::save_file_is_ini(o.args[1])) return edit_ini(o, remove);
        return o.raw ? edit_raw(o, remove) : edit_store(o, remove);
    }
    return fail("unknown command " + cmd);
}
