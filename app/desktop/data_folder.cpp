/*
 * Moves saved files one folder up, one at a time. A file already moved stays moved when a later
 * one fails, so the next call carries on with the rest.
 */
#include "app/desktop/data_folder.hpp"

namespace snow::desktop {

namespace fs = std::filesystem;

bool adopt_earlier_saves(const fs::path& folder, std::vector<std::string>& kept,
                         std::string& error) {
    kept.clear();
    const fs::path earlier = folder / game_folder_name;
    std::error_code ec;
    if (!fs::is_directory(earlier, ec)) return true;
    fs::directory_iterator it(earlier, ec);
    // A failed increment ends the loop with ec set, which the check below the loop reports.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code file_ec;
        if (!it->is_regular_file(file_ec)) continue;
        const fs::path to = folder / it->path().filename();
        // A check that fails counts as a taken name, because rename can replace an existing file.
        if (fs::exists(to, file_ec) || file_ec) {
            kept.push_back(it->path().filename().string());
            continue;
        }
        fs::rename(it->path(), to, file_ec);
        if (file_ec) {
            error = "cannot move " + it->path().string() + " to " + to.string() + ": " +
                    file_ec.message();
            return false;
        }
    }
    if (ec) {
        error = "cannot read " + earlier.string() + ": " + ec.message();
        return false;
    }
    fs::remove(earlier, ec);  // only when nothing is left in it
    return true;
}

}  // namespace snow::desktop
