// What the player must be told about their saved data: a folder that cannot be written,
// a file that exists but cannot be read. Each is told once per launch (a failing save
// would repeat at every batch) to the sink the game sets: an on-screen message, and the
// console at launch. The game goes on either way.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace snow {

class save_notices {
  public:
    using sink_fn = std::function<void(const std::string&)>;
    // Notices told before a sink is set are passed on to it at once.
    void set_sink(sink_fn sink);
    // Tells `text` unless a notice of the same topic was told already.
    void tell(const std::string& topic, const std::string& text);
    const std::vector<std::string>& told() const { return told_; }

  private:
    sink_fn sink_;
    std::set<std::string> topics_;
    std::vector<std::string> told_;
};

// The texts. `reason` is the system's ("Permission denied").
std::string notice_cannot_save(const std::string& folder, const std::string& reason);
// A full disk, a spent quota or a file size limit (rt::is_out_of_space).
std::string notice_no_room_to_save(const std::string& folder, const std::string& reason);
// The one of the two above that fits the errno value `code`.
std::string notice_save_failed(const std::string& folder, int code, const std::string& reason);
std::string notice_cannot_read(const std::string& file, const std::string& reason);
// The sound settings (music.ini): only they go unsaved, the game's progress is kept.
std::string notice_cannot_read_settings(const std::string& file, const std::string& reason);
// Damaged files moved aside by a load, and what the game plays from instead: the backup,
// a new game, or nothing yet (another notice says why).
enum class aside_outcome { backup_loaded, new_game, nothing_loaded };
std::string notice_set_aside(const std::vector<std::string>& set_aside, aside_outcome outcome);
// A saved game written by a newer build: kept untouched, and not played from.
std::string notice_newer_save(const std::string& file);
// The topic of every failed save: one folder, one notice.
inline const char* const notice_topic_save = "save";

}  // namespace snow
