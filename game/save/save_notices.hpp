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
std::string notice_cannot_read(const std::string& file, const std::string& reason);
// The topic of every failed save: one folder, one notice.
inline const char* const notice_topic_save = "save";

}  // namespace snow
