// The settings of "music.ini": the master, effects and music volumes, the screen motion
// and the vibration. They are read from the file once and kept; whoever changes one
// writes it through here, so the next sound started uses the new value without reading
// the file for every sound. A file of an earlier build, without the motion and
// vibration keys, loads as it is: a missing key reads as its default.
//
// A file cut short or holding a setting that is not a number is damaged: its backup
// loads instead (runtime/store). A file that exists but cannot be read is held: the
// defaults play, the file is left as it is and never saved over, and the player is told.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {
class ini_file;
}

namespace snow {

class save_notices;

class volume_settings {
  public:
    explicit volume_settings(std::string data_dir, save_notices* notices = nullptr)
        : data_dir_(std::move(data_dir)), notices_(notices) {}

    double master() { return load(), master_; }
    double sfx() { return load(), sfx_; }
    double music() { return load(), music_; }
    // Screen motion on (true) or reduced; none when the file does not say, so that the
    // device's preference decides.
    std::optional<bool> screen_motion() { return load(), motion_; }
    bool vibration() { return load(), vibration_; }

    // Writes one setting to the file and keeps it. False when the file could not be saved.
    bool write_sfx(double v);
    bool write_music(double v);
    bool write_screen_motion(bool on);
    bool write_vibration(bool on);

    // Whether a text is a good music.ini: INI, every setting in it a number.
    static bool good_file(const std::string& bytes, rt::ini_file& parsed);

  private:
    void load();
    // The file's settings (or its backup's); false when the file is held.
    bool read_file(rt::ini_file& f);
    bool write(std::string_view key, double v);

    std::string data_dir_;
    save_notices* notices_;
    bool loaded_ = false;
    bool held_ = false;
    double master_ = 1, sfx_ = 1, music_ = 1;
    std::optional<bool> motion_;
    bool vibration_ = true;
};

}  // namespace snow
