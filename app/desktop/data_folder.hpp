// Where the desktop game keeps the player's saved files when --data does not say: one
// folder named after the game in the system's per-user data folder, ~/.local/share/snowrider/
// on Linux (%APPDATA%\snowrider\ on Windows, ~/Library/Application Support/snowrider/ on
// macOS). Earlier builds put the files one level deeper, in snowrider/snowrider/; they
// are moved up the first time.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace snow::desktop {

inline constexpr const char* game_folder_name = "snowrider";

// Moves every file of folder/snowrider/ up into folder, except those whose name folder
// already holds (those stay where they are, and are named in `kept`); the emptied
// folder is removed. Returns false, saying why in error, when a move fails.
bool adopt_earlier_saves(const std::filesystem::path& folder, std::vector<std::string>& kept,
                         std::string& error);

}  // namespace snow::desktop
