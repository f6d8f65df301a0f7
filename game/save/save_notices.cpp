/*
 * Composes the messages a player sees about saved files and delivers them once per topic. The
 * notice functions only build text; the caller picks the topic and hands both to tell, which
 * remembers the text and forwards it to the sink if one is set. Messages told before there is a
 * sink are kept and replayed when set_sink installs one, so a problem found early still reaches
 * the player.
 */
#include "game/save/save_notices.hpp"

#include "runtime/store/atomic_file.hpp"

namespace snow {

// A replacement sink gets the whole history again, not just what is new. An empty sink stops
// delivery, while tell goes on recording.
void save_notices::set_sink(sink_fn sink) {
    sink_ = std::move(sink);
    if (sink_)
        for (const std::string& text : told_) sink_(text);
}

// The topic alone decides: a second message under a used topic is dropped even if its text
// differs.
void save_notices::tell(const std::string& topic, const std::string& text) {
    if (!topics_.insert(topic).second) return;
    told_.push_back(text);
    if (sink_) sink_(text);
}

std::string notice_cannot_save(const std::string& folder, const std::string& reason) {
    return "Your progress cannot be saved: the folder " + folder + " cannot be written (" + reason +
           "). You can keep playing, but nothing will be kept.";
}

std::string notice_no_room_to_save(const std::string& folder, const std::string& reason) {
    return "Your progress cannot be saved: there is no room for it in the folder " + folder + " (" +
           reason + "). You can keep playing, but nothing will be kept.";
}

// The code only selects the wording; both messages carry the reason.
std::string notice_save_failed(const std::string& folder, int code, const std::string& reason) {
    return rt::is_out_of_space(code) ? notice_no_room_to_save(folder, reason)
                                     : notice_cannot_save(folder, reason);
}

std::string notice_cannot_read_settings(const std::string& file, const std::string& reason) {
    return "Your sound settings " + file + " could not be read (" + reason +
           "). They are left as they are and nothing will be saved over them: the settings "
           "you change now will not be kept.";
}

std::string notice_set_aside(const std::vector<std::string>& set_aside, aside_outcome outcome) {
    std::string files;
    // The first name takes no separator, the last " and ", those between a comma: "a", "a and b",
    // "a, b and c".
    for (size_t i = 0; i < set_aside.size(); ++i)
        files += (i == 0 ? "" : i + 1 == set_aside.size() ? " and " : ", ") + set_aside[i];
    // When nothing was loaded the sentence just ends, as another notice explains the file that was
    // held.
    const char* tail = outcome == aside_outcome::backup_loaded ? "; the backup was loaded."
                       : outcome == aside_outcome::new_game    ? "; a new game starts."
                                                               : ".";
    return "Your saved game was damaged and has been set aside as " + files + tail;
}

std::string notice_newer_save(const std::string& file) {
    return "Your saved game " + file +
           " comes from a newer version of the game than this one. It is left as it is and "
           "nothing will be saved over it: you can keep playing, but this session will not "
           "be kept. Update the game to play on from it.";
}

std::string notice_cannot_read(const std::string& file, const std::string& reason) {
    return "Your saved game " + file + " could not be read (" + reason +
           "). It is left as it is and nothing will be saved over it: you can keep playing, "
           "but this session will not be kept.";
}

}  // namespace snow
