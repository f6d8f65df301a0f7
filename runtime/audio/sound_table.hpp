// The game's sounds by name. Every sound is read once: decoded where sound is played, only
// measured where it is not (the headless sim), and either way each has its length, which
// is what the game's "is it playing" goes by. A program that must show its first picture
// soon loads the lengths only and decodes one sound at a time between pictures
// (sound_loading::later, decode_next). Playing
// never touches a file. A sound whose file is missing or damaged still gets its id (the
// game refers to every sound by name and must not care) and plays as silence, with length
// 0. Sounds are never removed or replaced, so the mixer can keep pointers to their
// samples for as long as the table lives.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/sound_data.hpp"
#include "runtime/audio/sound_file.hpp"
#include "runtime/core/ids.hpp"
#include "runtime/core/log.hpp"

namespace rt {

class sound_table {
  public:
    // Loads dir/NAME.ogg or dir/NAME.wav for every name (see sound_file.hpp). A name
    // already in the table is skipped.
    void load(const std::string& dir, const std::vector<std::string>& names, debug_log& log,
              sound_loading how = sound_loading::samples);

    // The names in a list file: the first word of each line; blank lines and lines
    // starting with '#' are skipped. A missing file logs and gives no names.
    static std::vector<std::string> read_list(const std::string& path, debug_log& log);

    // With sound_loading::later: decodes the shortest sound still waiting for its samples
    // (the short effects come first; the music, the longest to decode, last). False when
    // none waits. Sounds are only ever decoded here, on the game's thread, before any
    // voice plays them: the mixer never sees samples change.
    bool decode_next(debug_log& log);
    // False while the sound waits for its samples (it plays as nothing until then).
    bool ready(sound_id id) const {
        return !valid(id) || !entries_[static_cast<size_t>(id)]->waiting;
    }
    int waiting() const;

    // Adds a sound made in memory, as long as its samples. A name already in the table
    // keeps its sound and id.
    sound_id add(std::string name, sound_data data);

    // none for a name the table does not hold.
    sound_id find(std::string_view name) const;
    bool valid(sound_id id) const {
        return static_cast<int>(id) >= 0 && static_cast<int>(id) < size();
    }
    // For an invalid id: an empty name and an empty sound.
    const std::string& name(sound_id id) const;
    const sound_data& data(sound_id id) const;
    // In sample frames at audio_rate, whether or not the samples were loaded; 0 for an
    // invalid id.
    long length(sound_id id) const;
    int size() const { return static_cast<int>(entries_.size()); }

  private:
    struct entry {
        std::string name;
        sound_data data;
        long length = 0;
        bool waiting = false;  // for its samples (sound_loading::later)
    };
    sound_id add(std::string name, sound_data data, long length);
    std::vector<std::unique_ptr<entry>> entries_;  // stable addresses for the mixer
    std::string dir_;                              // where waiting sounds are read
};

}  // namespace rt
