#include "game/audio/volume_settings.hpp"

#include "game/save/save_keys.hpp"
#include "runtime/store/ini_file.hpp"

namespace snow {

namespace keys = save_keys;

namespace {
std::string music_path(const std::string& dir) {
    return dir + "/" + std::string(keys::music_file);
}
}  // namespace

void volume_settings::load() {
    if (loaded_) return;
    loaded_ = true;
    rt::ini_file f;
    f.load(music_path(data_dir_));  // a missing file reads as the defaults
    master_ = f.read_real(keys::section, keys::master_volume.name, keys::master_volume.def);
    sfx_ = f.read_real(keys::section, keys::sfx_volume.name, keys::sfx_volume.def);
    music_ = f.read_real(keys::section, keys::music_volume.name, keys::music_volume.def);
}

bool volume_settings::write(std::string_view key, double v) {
    load();
    rt::ini_file f;
    f.load(music_path(data_dir_));
    f.write_real(keys::section, key, v);
    return f.save(music_path(data_dir_));
}

bool volume_settings::write_sfx(double v) {
    sfx_ = (load(), v);
    return write(keys::sfx_volume.name, v);
}

bool volume_settings::write_music(double v) {
    music_ = (load(), v);
    return write(keys::music_volume.name, v);
}

}  // namespace snow
