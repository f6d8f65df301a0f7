/*
 * Passes on one notice per topic and keeps the texts, so that a sink set late still gets them.
 * tell records a notice whether or not a sink is set, and set_sink replays the whole record to the
 * new one.
 */
#include "game/save/save_notices.hpp"

namespace snow {

void save_notices::set_sink(sink_fn sink) {
    sink_ = std::move(sink);
    if (sink_)
        for (const std::string& text : told_) sink_(text);
}

void save_notices::tell(const std::string& topic, const std::string& text) {
    // The topic decides, not the text: a second notice with another reason is dropped.
    if (!topics_.insert(topic).second) return;
    told_.push_back(text);
    if (sink_) sink_(text);
}

std::string notice_cannot_save(const std::string& folder, const std::string& reason) {
    return "Your progress cannot be saved: the folder " + folder + " cannot be written (" + reason +
           "). You can keep playing, but nothing will be kept.";
}

std::string notice_cannot_read(const std::string& file, const std::string& reason) {
    return "Your saved game " + file + " could not be read (" + reason +
           "). It is left as it is and nothing will be saved over it: you can keep playing, "
           "but this session will not be kept.";
}

}  // namespace snow
