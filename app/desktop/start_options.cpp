/*
 * Puts a room and field settings on a world, after rehearsing them on a throwaway game. The
 * rehearsal runs the same enter_room and apply_setting as a real launch, room first, because an
 * object's field can be set only once an instance of it exists. The first failure ends it, with
 * its reason in error.
 */
#include "app/desktop/start_options.hpp"

#include "runtime/core/excerpt.hpp"
#include "runtime/core/field_access.hpp"
#include "runtime/store/scratch_folder.hpp"

namespace snow::desktop {

namespace {

// A long or binary option must not fill the terminal: its messages quote a short excerpt.
constexpr size_t quoted_bytes = 80;

}  // namespace

bool enter_room(rt::world& w, const std::string& room, std::string& error) {
    if (w.rooms().find(room) == rt::room_id::none) {
        error = "unknown room " + rt::quote_excerpt(room, quoted_bytes);
        return false;
    }
    w.room_goto(room);
    w.apply_pending_room();
    return true;
}

bool apply_setting(rt::world& w, const std::string& setting, std::string& target,
                   std::string& value, std::string& error) {
    const size_t eq = setting.find('='), dot = setting.find('.');
    // A dot after the equals sign belongs to the value, so "speed=1.5" is refused for having no
    // target.
    if (eq == std::string::npos || dot == std::string::npos || dot > eq) {
        error = "--set needs TARGET=VALUE, TARGET being global.NAME or OBJECT.NAME: " +
                rt::quote_excerpt(setting, quoted_bytes);
        return false;
    }
    // For "global.speed=1.5" the dot is at 6 and the equals sign at 12: object "global", name the
    // 5 characters from 7, value "1.5".
    const std::string object = setting.substr(0, dot), name = setting.substr(dot + 1, eq - dot - 1);
    value = setting.substr(eq + 1);
    rt::field_lister fields = w.globals;
    if (object != "global") {
        const rt::object_type* t = w.find_type(object);
        // Only the first instance is set; an unknown type and a type with no instances get the
        // same message.
        rt::Instance* inst = t ? w.nth(*t, 0) : nullptr;
        if (!inst) {
            error = "--set: no instance of " + rt::quote_excerpt(object, quoted_bytes);
            return false;
        }
        fields = rt::fields_of(*inst);
    }
    std::string why;
    if (!rt::set_field(fields, name, value, why, w.asset_names)) {
        error = "--set " + rt::quote_excerpt(setting, quoted_bytes) + ": " + why;
        return false;
    }
    target = object + "." + name;
    return true;
}

bool try_start_options(game_config config, const std::string& room,
                       const std::vector<std::string>& settings, std::string& error) {
    if (room.empty() && settings.empty()) return true;
    // Declared outside the try block, so the game is destroyed before its folder goes.
    rt::scratch_folder scratch("snowrider-try");
    if (scratch.path().empty()) {
        error = "cannot make a scratch folder to try the options in";
        return false;
    }
    // config is a copy, so these changes do not reach the caller's.
    config.data_dir = scratch.path();
    config.sounds_dir.clear();  // silence: only names and fields are tried
    config.on_notice = nullptr;
    try {
        game g(config);
        g.start();
        rt::world& w = g.world();
        if (!room.empty() && !enter_room(w, room, error)) return false;
        std::string target, value;
        for (const std::string& s : settings)
            if (!apply_setting(w, s, target, value, error)) return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace snow::desktop
