/*
 * Loads the settings on the first read of any of them and answers from memory afterwards. A write
 * reads the file again, changes one key in that text and saves the whole, so the other keys keep
 * what the file holds. Loading and saving accept a text by the same test, good_file. Once a read
 * finds the file unreadable, held_ stays set and later writes fail without touching it.
 */
#include "game/audio/volume_settings.hpp"

#include "game/save/save_keys.hpp"
#include "game/save/save_notices.hpp"
#include "runtime/store/ini_file.hpp"
#include "runtime/store/number_text.hpp"

namespace snow {

namespace keys = save_keys;

namespace {

std::string music_path(const std::string& dir) {
    return dir + "/" + std::string(keys::music_file);
}

// The keys good_file checks: a setting left out of this list could hold text that is no number
// without the file counting as damaged.
constexpr const keys::key_def* settings[] = {&keys::master_volume, &keys::sfx_volume,
                                             &keys::music_volume, &keys::screen_motion,
                                             &keys::vibration};

}  // namespace

bool volume_settings::good_file(const std::string& bytes, rt::ini_file& parsed) {
    if (!parsed.parse(bytes)) return false;
    for (const keys::key_def* k : settings) {
        // A missing key is no damage, so files with fewer settings still pass.
        if (!parsed.key_exists(keys::section, k->name)) continue;
        if (!rt::parse_number(parsed.read_string(keys::section, k->name, ""))) return false;
    }
    return true;
}

// Replaces f only when a good text was found; with no file, f stays as the caller made it and the
// result is still true, so a first write can create the file.
bool volume_settings::read_file(rt::ini_file& f) {
    if (held_) return false;
    rt::load_report report;
    rt::load_options options;
    options.report = &report;
    rt::ini_file parsed;
    // A missing file reads as the defaults.
    if (rt::atomic_load(
            music_path(data_dir_), [&](const std::string& b) { return good_file(b, parsed); },
            options))
        f = std::move(parsed);
    if (report.unreadable) {
        held_ = true;
        if (notices_)
            notices_->tell(
                "read:" + report.unreadable->path,
                notice_cannot_read_settings(report.unreadable->path, report.unreadable->reason()));
        return false;
    }
    return true;
}

void volume_settings::load() {
    if (loaded_) return;
    // Set before reading, so a failed read is not tried again by each getter.
    loaded_ = true;
    rt::ini_file f;
    read_file(f);
    master_ = f.read_real(keys::section, keys::master_volume.name, keys::master_volume.def);
    sfx_ = f.read_real(keys::section, keys::sfx_volume.name, keys::sfx_volume.def);
    music_ = f.read_real(keys::section, keys::music_volume.name, keys::music_volume.def);
    // Without the key motion_ stays empty, which screen_motion_reduced takes as leave to ask the
    // device.
    if (f.key_exists(keys::section, keys::screen_motion.name))
        motion_ = f.read_real(keys::section, keys::screen_motion.name, 1) != 0;
    vibration_ = f.read_real(keys::section, keys::vibration.name, keys::vibration.def) != 0;
}

bool volume_settings::write(std::string_view key, double v) {
    load();
    rt::ini_file f;
    if (!read_file(f)) return false;
    f.write_real(keys::section, key, v);
    rt::file_error error;
    const bool saved = rt::atomic_save(
        music_path(data_dir_), f.text(),
        [](const std::string& b) {
            rt::ini_file scratch;
            return good_file(b, scratch);
        },
        nullptr, &error);
    if (!saved && notices_)
        notices_->tell(notice_topic_save,
                       notice_save_failed(data_dir_, error.code, error.reason()));
    return saved;
}

bool volume_settings::write_sfx(double v) {
    // The load comes first: run later, inside write, it would overwrite the new value with the
    // file's. The new value stays in memory even if saving fails.
    sfx_ = (load(), v);
    return write(keys::sfx_volume.name, v);
}

bool volume_settings::write_music(double v) {
    music_ = (load(), v);
    return write(keys::music_volume.name, v);
}

bool volume_settings::write_screen_motion(bool on) {
    motion_ = (load(), on);
    return write(keys::screen_motion.name, on ? 1 : 0);
}

bool volume_settings::write_vibration(bool on) {
    vibration_ = (load(), on);
    return write(keys::vibration.name, on ? 1 : 0);
}

}  // namespace snow
