// The saved files of a data folder, decoded, as JSON: what the headless simulator embeds
// in its dump under "files" and what scripts/save shows. Reading never changes the
// folder: a damaged file is reported, not set aside.
#pragma once

#include <optional>
#include <string>

#include "runtime/store/atomic_file.hpp"
#include "runtime/store/map_file.hpp"

namespace snow {

// True for the files kept as plain INI ("music.ini"), judged by the file name.
bool save_file_is_ini(const std::string& path);

// One file's map by full key ("save1:coins"): values decoded as the store reads them, or
// as stored when `decoded` is false. nullopt when neither the file nor its backup can be
// read.
std::optional<rt::string_map> save_file_map(const std::string& path, bool decoded,
                                            rt::load_report* report = nullptr);

// A JSON object of full key -> text; one key a line when `pretty`.
std::string save_map_json(const rt::string_map& map, bool pretty = false);

// {"gamedata.ini": {...}, "music.ini": {...}} for the files present in data_dir (or
// their backups), values decoded; a file present but unreadable maps to null.
std::string save_files_json(const std::string& data_dir);

}  // namespace snow
