// The build's record of the files it ships in an asset folder, and the check a file's
// bytes pass before they reach a decoder. The build writes FOLDER/manifest.txt, one line
// "SHA1  NAME" a file (the form `sha1sum -c` reads); a decoder that comes from elsewhere
// (stb_vorbis) can crash on damaged data, so a file is decoded only when its bytes are the
// ones the build wrote: a damaged install then loses that one asset, never the game.
// A folder without a manifest (a test's own files, a tree built before it) is taken as
// it is.
#pragma once

#include <string>
#include <string_view>

namespace rt {

inline constexpr const char* manifest_file_name = "manifest.txt";

// Whether `bytes`, read from `path`, are what the manifest beside it records for that
// name. False, with error saying why ("not in the build's manifest", "damaged: ..."),
// when the folder has a manifest and the file is not listed or differs.
bool matches_manifest(const std::string& path, std::string_view bytes, std::string& error);

// Reads the file at `path` and checks it as above; an unreadable file fails.
bool file_matches_manifest(const std::string& path, std::string& error);

// The log line for a file the check refused, "PATH is not what the build wrote (WHY);
// OUTCOME", and a test for it among other lines, so that a game can tell the player.
std::string refused_asset_line(const std::string& path, const std::string& why,
                               const std::string& outcome);
bool tells_a_refused_asset(std::string_view line);

}  // namespace rt
