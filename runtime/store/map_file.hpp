// The obscured key-value map file: a whole text-to-text map, loaded and saved at once.
//
// Layout (little-endian):
//   "RTKV"                      4 bytes, the mark of the format
//   version                     1 byte, currently 1
//   entry count                 4 bytes
//   entries, obscured           per entry: key length (4), key, value length (4), value;
//                               XOR-ed with a fixed keystream so the file is not plain text
//   SHA-1 of all bytes before   20 bytes
//
// Obscured, not encrypted: anyone with this source can read it. The checksum makes a torn
// or altered file fail to load instead of loading as a wrong map. Saving goes through
// atomic_file, so a failed save leaves the previous map loadable.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/store/atomic_file.hpp"

namespace rt {

using string_map = std::map<std::string, std::string>;

inline constexpr int map_file_version = 1;

std::string encode_map_file(const string_map& map);
// nullopt for anything that is not a whole, intact file of this format.
std::optional<string_map> decode_map_file(std::string_view bytes);
// Whether the bytes carry this format's mark with a later version than this build reads.
bool is_newer_map_file(std::string_view bytes);

// The map of NAME, or of NAME.bak when NAME is missing or damaged; nullopt when neither
// can be read (the report tells a damaged file from one that could not be read at all,
// and from one of a newer version, which is left where it is).
std::optional<string_map> load_map_file(const std::string& path, const load_options& options = {});
bool save_map_file(const std::string& path, const string_map& map, file_ops* ops = nullptr,
                   file_error* error = nullptr);

}  // namespace rt
