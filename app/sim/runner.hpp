// Runs a parsed script against a game: input commands queue events for the next frame,
// `wait` runs frames, `set` and `expect` read and write named fields between frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/sim/dump.hpp"
#include "app/sim/script.hpp"
#include "game/game.hpp"
#include "runtime/gfx/canvas.hpp"

namespace sim {

class runner {
  public:
    runner(snow::game& g, rt::gfx::canvas& c, dump_extras extras)
        : game_(g), canvas_(c), extras_(std::move(extras)) {}

    // Checks names that are known before the run: object types and rooms.
    bool validate(const std::vector<command>& script, std::string& error) const;
    // Runs every command. Returns 0, 1 (an expectation failed) or 2 (an error).
    int run(const std::vector<command>& script);
    void run_frames(long n);
    // The dump as JSON to path ("-": standard output), whole or not at all; false, with
    // why, when it could not be written.
    bool write_dump(const std::string& path, std::string& why);
    // Failed expectations and errors go here (standard error in the command).
    std::function<void(const std::string&)> report;
    // An --fps-real option fixes the rate for the whole run: the script's lines give way.
    bool fps_real_fixed = false;

  private:
    struct resolved {
        rt::field_lister fields;
        std::string field;
        bool found = false;
    };
    bool resolve(const std::string& target, resolved& out, std::string& error) const;
    rt::Instance* instance_of(const std::string& target, std::string& error) const;
    bool error(const command& c, const std::string& why) const;
    bool value_of(const std::string& target, double& out) const;
    bool execute(const command& c, bool& failed);
    bool check(const command& c, bool& failed);
    bool ads_value(const std::string& name, double& out) const;
    bool expect_number(const command& c, double actual, bool& failed);
    bool check_ads(const command& c, bool& failed);
    bool check_service(const command& c, bool& failed);
    bool check_audio(const command& c, bool& failed);
    bool check_saved(const command& c, bool& failed);
    bool check_music_ini(const command& c, bool& failed);
    bool compare_file_text(const command& c, const std::string& text, bool& failed);

    snow::game& game_;
    rt::gfx::canvas& canvas_;
    dump_extras extras_;
};

}  // namespace sim
