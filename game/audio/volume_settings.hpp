// The volume settings of "music.ini": master, effects and music. They are read from the
// file once and kept; whoever changes one writes it through here, so the next sound
// started uses the new value without reading the file for every sound.
#pragma once

#include <string>
#include <string_view>

namespace snow {

class volume_settings {
  public:
    explicit volume_settings(std::string data_dir) : data_dir_(std::move(data_dir)) {}

    double master() { return load(), master_; }
    double sfx() { return load(), sfx_; }
    double music() { return load(), music_; }

    // Writes one setting to the file and keeps it. False when the file could not be saved.
    bool write_sfx(double v);
    bool write_music(double v);

  private:
    void load();
    bool write(std::string_view key, double v);

    std::string data_dir_;
    bool loaded_ = false;
    double master_ = 1, sfx_ = 1, music_ = 1;
};

}  // namespace snow
