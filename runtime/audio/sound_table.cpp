// The sound table: names to ids, loaded once.
#include "runtime/audio/sound_table.hpp"

#include "runtime/core/text_file.hpp"
#include "runtime/core/words.hpp"

namespace rt {

void sound_table::load(const std::string& dir, const std::vector<std::string>& names,
                       debug_log& log, sound_loading how) {
    for (const std::string& n : names) {
        // A name repeated within the list is skipped too, since its first turn has already added
        // it.
        if (find(n) != sound_id::none) continue;
        loaded_sound s = load_sound(dir, n, how, log);
        const sound_id id = add(n, std::move(s.data), s.length);
        // A sound whose header could not be read has nothing to decode.
        if (how == sound_loading::later && s.length > 0) {
            entries_[static_cast<size_t>(id)]->waiting = true;
            dir_ = dir;
        }
    }
}

bool sound_table::decode_next(debug_log& log) {
    entry* next = nullptr;
    // With lengths 900, 300 and 300 waiting, the second is taken: the strict comparison lets the
    // earlier of two equals win.
    for (const auto& e : entries_)
        if (e->waiting && (!next || e->length < next->length)) next = e.get();
    if (!next) return false;
    // Read as at load: the same file, cut or padded to the length the game went by.
    loaded_sound s = load_sound(dir_, next->name, sound_loading::samples, log);
    // Filled in place, so the entry keeps its address, its id and the length measured at load.
    next->data = std::move(s.data);
    // Cleared even when the load gave no samples, so a file that cannot be decoded is tried once
    // here and a caller looping until false comes to an end.
    next->waiting = false;
    return true;
}

int sound_table::waiting() const {
    int n = 0;
    for (const auto& e : entries_) n += e->waiting;
    return n;
}

std::vector<std::string> sound_table::read_list(const std::string& path, debug_log& log) {
    std::vector<std::string> names;
    std::string text, error;
    if (!read_text_file(path, text, error)) {
        log.write("audio: cannot open the sound list " + path);
        return names;
    }
    line_reader in(text);
    std::string_view line;
    while (in.next(line)) {
        std::string first;
        // A blank line gives no word and the test stops there, so first[0] is looked at only once
        // a word was read.
        if (!word_reader(line).read(first) || first[0] == '#') continue;
        names.push_back(first);
    }
    return names;
}

sound_id sound_table::add(std::string name, sound_data data) {
    // Taken before the move below, which hands the samples on.
    const long length = data.length();
    return add(std::move(name), std::move(data), length);
}

sound_id sound_table::add(std::string name, sound_data data, long length) {
    const sound_id existing = find(name);
    if (existing != sound_id::none) return existing;
    // An id is the entry's index, 0 for the first sound; entries are only appended, so an id keeps
    // its meaning.
    entries_.push_back(std::make_unique<entry>(entry{std::move(name), std::move(data), length}));
    return static_cast<sound_id>(entries_.size() - 1);
}

long sound_table::length(sound_id id) const {
    return valid(id) ? entries_[static_cast<size_t>(id)]->length : 0;
}

sound_id sound_table::find(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->name == name) return static_cast<sound_id>(i);
    return sound_id::none;
}

const std::string& sound_table::name(sound_id id) const {
    static const std::string empty;
    return valid(id) ? entries_[static_cast<size_t>(id)]->name : empty;
}

const sound_data& sound_table::data(sound_id id) const {
    // Static, so the reference returned for an invalid id stays good after the call.
    static const sound_data silence;
    return valid(id) ? entries_[static_cast<size_t>(id)]->data : silence;
}

}  // namespace rt
