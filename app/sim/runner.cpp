/*
 * Plays a parsed script against a running game. validate looks up the names and targets of the
 * whole script first; run then hands each command to execute, which queues input, runs frames,
 * changes the world or passes an expectation to check. Two results travel separately: a false
 * return means a command could not be carried out and ends the run, while the `failed` flag
 * records an unmet expectation and lets the script go on. validate has to come before run, because
 * later steps dereference or ignore the results of lookups that it has already tested.
 */
#include "app/sim/runner.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/sim/audio_targets.hpp"
#include "app/sim/device_targets.hpp"
#include "app/sim/service_commands.hpp"
#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_dump.hpp"
#include "game/save/save_keys.hpp"
#include "runtime/core/excerpt.hpp"
#include "runtime/core/number_text.hpp"
#include "runtime/platform/headless/recorded_device_feel.hpp"
#include "runtime/platform/window_fit.hpp"
#include "runtime/services/simulated_ads.hpp"
#include "runtime/store/atomic_file.hpp"

namespace sim {
namespace {

// An operator other than the first five is taken as >=, so the caller must pass one of the six. If
// either number is NaN, only != holds.
bool compare(double a, const std::string& op, double b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

// A literal on the value side: true, false or a finite number (never nan or inf: they
// compare with nothing).
bool parse_value(const std::string& s, double& out) {
    if (s == "true") return out = 1, true;
    if (s == "false") return out = 0, true;
    std::string ignored;
    // The parser's own error text is dropped, because callers word their message around the whole
    // command.
    return rt::parse_real("value", s, {}, out, ignored);
}

// Gives the actual value in failure messages the same form as in the dump, as both use
// field_to_json.
std::string value_text(const rt::field_value& v, const rt::handle_names* names) {
    return rt::field_to_json(v, names);
}

// "OBJECT#K" -> OBJECT, K (0 without "#K").
bool split_instance(const std::string& t, std::string& object, int& k) {
    object = t;
    k = 0;
    // Without a '#', any text that is not empty passes, even one with a dot in it; whether the
    // object exists is for the caller to look up. "door#2" gives "door" and 2, while "#2" is
    // refused for its empty name.
    const auto hash = t.find('#');
    if (hash == std::string::npos) return !t.empty();
    long long index = 0;
    std::string ignored;
    if (hash == 0 ||
        !rt::parse_whole("K", std::string_view(t).substr(hash + 1), 0, INT_MAX, index, ignored))
        return false;
    // Cut only after the number has parsed, so on failure `object` still holds the whole text. The
    // INT_MAX limit above lets the cast below keep the value.
    object.resize(hash);
    k = static_cast<int>(index);
    return true;
}

// "OBJECT#K.NAME" -> OBJECT, K, NAME.
bool split_target(const std::string& t, std::string& object, int& k, std::string& name) {
    // The first dot splits, so the name may hold more of them: "ads.banner.visible" gives the
    // object "ads" and the name "banner.visible". An empty part on either side of that dot is
    // refused.
    const auto dot = t.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == t.size()) return false;
    name = t.substr(dot + 1);
    return split_instance(t.substr(0, dot), object, k);
}

// The view, the interface layer, the render surface and the window, as targets
// (view.x, gui.w, surface.h, window.w): none for any other name.
rt::field_lister screen_fields(rt::world& w, const std::string& object) {
    // Captures a pointer to the view rather than a copy, so the lister reaches the world's own
    // numbers whenever it is used. It must not outlive the world.
    if (object == "view")
        return [v = &w.view](rt::field_visitor& f) {
            rt::visit_field(f, "x", v->x);
            rt::visit_field(f, "y", v->y);
            rt::visit_field(f, "w", v->w);
            rt::visit_field(f, "h", v->h);
        };
    auto pair = [](auto* a, auto* b) {
        return [a, b](rt::field_visitor& f) {
            rt::visit_field(f, "w", *a);
            rt::visit_field(f, "h", *b);
        };
    };
    if (object == "gui") return pair(&w.gui_w, &w.gui_h);
    if (object == "surface") return pair(&w.surface_w, &w.surface_h);
    if (object == "window") return pair(&w.window_w, &w.window_h);
    // An empty lister tests as false, which is how validate and resolve learn that the name is not
    // one of these four.
    return {};
}

// saved.KEY: a key of "save1" in gamedata.ini, written with `_` for its spaces unless the
// key holds `_` itself ("saved.free_spin", "saved.body_item3"); empty when it names none.
std::string saved_key(const std::string& name) {
    const std::vector<std::string> keys = snow::save_keys::all_gamedata_keys();
    auto known = [&](const std::string& k) {
        return std::find(keys.begin(), keys.end(), k) != keys.end();
    };
    // The name as written is tried first, which keeps a key's own underscores. Only when that is
    // unknown are the underscores turned into spaces, all of them at once.
    if (known(name)) return name;
    std::string spaced = name;
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    return known(spaced) ? spaced : std::string();
}

}  // namespace

// Always returns false, so that a caller can report and give up in one statement: `return error(c,
// why)`. With no report function set, the message is dropped but the command still counts as not
// carried out.
bool runner::error(const command& c, const std::string& why) const {
    if (report) report(line_error(c.line, why, c.text));
    return false;
}

// Stops at the first bad command and leaves its line and reason in `error`. What can change while
// the script runs is not decided here: whether the K-th instance exists, whether an object has the
// field, and what the expected value means are settled when the command executes.
bool runner::validate(const std::vector<command>& script, std::string& error) const {
    rt::world& w = game_.world();
    for (const command& c : script) {
        std::string object, name;
        int k = 0;
        auto fail = [&](const std::string& why) {
            error = line_error(c.line, why, c.text);
            return false;
        };
        switch (c.type) {
            case command::kind::go:
                if (w.rooms().find(c.name) == rt::room_id::none)
                    return fail("unknown room " + rt::quote_excerpt(c.name));
                break;
            // Both kinds are looked up here because execute and check dereference
            // find_type(c.name) without a test of their own.
            case command::kind::expect_count:
            case command::kind::create:
                if (!w.find_type(c.name))
                    return fail("unknown object " + rt::quote_excerpt(c.name));
                break;
            case command::kind::destroy:
                // Tested before the split, because split_instance would take "door.x" for an
                // object name and the message would then speak of an unknown object.
                if (c.target.find('.') != std::string::npos)
                    return fail("destroy takes OBJECT or OBJECT#K, not a field");
                // Only the form of the text is judged. Whether there is a K-th instance is found
                // out by instance_of when the command runs.
                if (!split_instance(c.target, object, k))
                    return fail("bad instance " + rt::quote_excerpt(c.target));
                if (!w.find_type(object))
                    return fail("unknown object " + rt::quote_excerpt(object));
                break;
            case command::kind::ad_auto:
            case command::kind::ad_event:
            case command::kind::consent_event:
                // execute uses the `simulated` pointer for these kinds without a null test, so the
                // script has to be turned away here.
                if (!game_.context().simulated)
                    return fail(
                        "ad and consent commands need the simulated ad network (platform "
                        "android or ios)");
                break;
            case command::kind::service: {
                std::string why;
                if (!validate_service_use(game_, c, why)) return fail(why);
                break;
            }
            case command::kind::set:
            case command::kind::expect:
            case command::kind::expect_near:
                // The targets with a reader of their own come first and leave the switch on their
                // own, since split_target and the object lookup further down would not know them.
                // check goes through the same families before it turns to fields.
                if (is_audio_target(c.target)) {
                    double ignored = 0;
                    if (c.type == command::kind::set)
                        return fail("the sound's values are read, never set");
                    // The value is read only to learn whether the name is known, and the number is
                    // thrown away. check_audio cuts the same six characters off the target, so the
                    // two must stay in step.
                    if (!audio_value(game_, c.target.substr(6), ignored))
                        return fail("unknown audio value " + rt::quote_excerpt(c.target));
                    break;
                }
                if (is_device_target(c.target) || is_music_ini_target(c.target)) {
                    double ignored = 0;
                    std::string text;
                    if (c.type == command::kind::set)
                        return fail("the device and music.ini are read, never set");
                    if (is_device_target(c.target)
                            ? !device_value(game_, c.target.substr(7), ignored)
                            : !music_ini_text(game_, c.target.substr(10), text))
                        return fail("unknown value " + rt::quote_excerpt(c.target));
                    break;
                }
                if (is_service_target(c.target)) {
                    std::string why;
                    if (c.type == command::kind::set) return fail("services are read-only");
                    if (!validate_service_use(game_, c, why)) return fail(why);
                    break;
                }
                if (!split_target(c.target, object, k, name))
                    return fail("bad target " + rt::quote_excerpt(c.target));
                if (object == "saved") {
                    if (c.type == command::kind::set)
                        return fail("saved values are read from the file, never set");
                    // check_saved uses the key without looking whether it is empty, and relies on
                    // this test.
                    if (saved_key(name).empty())
                        return fail("unknown save key " + rt::quote_excerpt(name));
                    break;
                }
                if (object == "ads") {
                    double ignored = 0;
                    if (!game_.context().simulated)
                        return fail(
                            "ads.NAME needs the simulated ad network (platform android "
                            "or ios)");
                    if (c.type == command::kind::set)
                        return fail("the ad network's values are read, never set");
                    // `name` is what follows "ads.", for example "consent.status", the same text
                    // that check_ads passes on.
                    if (!ads_value(name, ignored))
                        return fail("unknown ads value " + rt::quote_excerpt(name));
                    break;
                }
                // Accepts three sorts of object: the globals, a known object type, or one of the
                // four screen names.
                if (object != "global" && !w.find_type(object) && !screen_fields(w, object))
                    return fail("unknown object " + rt::quote_excerpt(object));
                // Globals and screen values exist before the script starts, so their field names
                // can be checked now. For an object type only the type is checked: its fields are
                // listed from a live instance, and an unknown one comes up in check or execute.
                if (object == "global") {
                    rt::field_value v;
                    if (!w.globals || !rt::get_field(w.globals, name, v))
                        return fail("unknown global " + rt::quote_excerpt(name));
                } else if (rt::field_lister f = screen_fields(w, object)) {
                    rt::field_value v;
                    if (!rt::get_field(f, name, v))
                        return fail("unknown field " + rt::quote_excerpt(c.target));
                }
                break;
            // The remaining kinds name nothing that is looked up before the run.
            default:
                break;
        }
    }
    return true;
}

// ads.FORMAT.load_requests, .show_requests, .loaded, .showing (FORMAT interstitial,
// rewarded_video, rewarded_interstitial, banner); ads.banner.visible, .created,
// .creations; ads.consent.status, .type, .update_requests, .form_loads, .form_shows,
// .resets, .non_personalised.
bool runner::ads_value(const std::string& name, double& out) const {
    const rt::simulated_ads* ads = game_.context().simulated;
    // Null when the game does not run on the simulated network. validate tests this first to give
    // a clearer message than "unknown ads value".
    if (!ads) return false;
    const auto dot = name.find('.');
    if (dot == std::string::npos) return false;
    const std::string group = name.substr(0, dot), what = name.substr(dot + 1);
    // No return false ends this group: a name such as "banner.loaded" matches none of the three
    // and goes on to the counters by format below. The results are doubles, so a flag reads as 1
    // or 0 and can be compared with true or false.
    if (group == "banner") {
        const auto& b = ads->banner();
        if (what == "visible") return out = b.visible, true;
        if (what == "created") return out = b.created, true;
        if (what == "creations") return out = b.creations, true;
    }
    if (group == "consent") {
        const auto& c = ads->consent();
        if (what == "status") return out = c.status, true;
        if (what == "type") return out = c.type, true;
        if (what == "update_requests") return out = c.update_requests, true;
        if (what == "form_loads") return out = c.form_loads, true;
        if (what == "form_shows") return out = c.form_shows, true;
        if (what == "resets") return out = c.resets, true;
        if (what == "non_personalised") return out = c.non_personalised, true;
        // Unlike the banner, consent is not an ad format, so an unknown name ends here.
        return false;
    }
    rt::ad_format f;
    if (!rt::ad_format_from_name(group, f)) return false;
    const auto& s = ads->of(f);
    if (what == "load_requests") return out = s.load_requests, true;
    if (what == "show_requests") return out = s.show_requests, true;
    if (what == "loaded") return out = s.loaded, true;
    if (what == "showing") return out = s.showing, true;
    return false;
}

// Finds the fields behind a target, with two kinds of miss. False means the text is malformed or
// names no known object, and `error` says why. True with `found` unset means the type is known but
// has no K-th instance at the moment. Whether the field itself exists is left to get_field or
// set_field.
bool runner::resolve(const std::string& target, resolved& out, std::string& error) const {
    rt::world& w = game_.world();
    std::string object, name;
    int k = 0;
    if (!split_target(target, object, k, name)) {
        error = "bad target " + rt::quote_excerpt(target);
        return false;
    }
    out.field = name;
    if (object == "global") {
        out.fields = w.globals;
        out.found = true;
        return true;
    }
    // Comes before the object types, so an object type called "view", "gui", "surface" or "window"
    // could not be reached by that name.
    if (rt::field_lister f = screen_fields(w, object)) {
        out.fields = std::move(f);
        out.found = true;
        return true;
    }
    const rt::object_type* t = w.find_type(object);
    if (!t) {
        error = "unknown object " + rt::quote_excerpt(object);
        return false;
    }
    rt::Instance* inst = w.nth(*t, k);
    out.found = inst != nullptr;
    // The lister belongs to this one instance. Callers resolve the target afresh for each command
    // and keep the result in a local, so none is held over frames in which the instance may go
    // away.
    if (inst) out.fields = rt::fields_of(*inst);
    return true;
}

// Returns null with a single message for malformed text, an unknown object and a missing instance
// alike. That is enough because validate has already told the first two apart, which leaves the
// missing instance.
rt::Instance* runner::instance_of(const std::string& target, std::string& error) const {
    rt::world& w = game_.world();
    std::string object;
    int k = 0;
    const rt::object_type* t = split_instance(target, object, k) ? w.find_type(object) : nullptr;
    rt::Instance* inst = t ? w.nth(*t, k) : nullptr;
    if (!inst) error = "no such instance";
    return inst;
}

// Never inlined: bench/instructions counts the frames alone through this function.
[[gnu::noinline]] void runner::run_frames(long n) {
    rt::world& w = game_.world();
    // The target size is worked out anew on each pass, since the game may ask for another surface
    // during a frame. An n of 0 or less runs no frame.
    for (long i = 0; i < n; ++i) {
        // The render surface the game asked for; until it asks, the one a device would
        // have: 800 high, as wide as the display's shape.
        const bool asked = w.surface_w > 0 && w.surface_h > 0;
        // Both sides must be positive for the request to count; with only one set, the width comes
        // from the display's shape and the height is 800.
        const int target_w =
            asked ? w.surface_w : rt::platform::portrait_width(w.display_w, w.display_h);
        game_.frame(canvas_, target_w, asked ? w.surface_h : 800);
        w.window_centre_requested = false;  // the sim has no window to centre
    }
}

// Serves the script's dump command as well as the dump at the end of the run. The text is complete
// before the destination is touched, and `why` is filled only when a file cannot be replaced.
bool runner::write_dump(const std::string& path, std::string& why) {
    const std::string text = dump_json(game_.world(), extras_);
    if (path == "-") {
        // Flushed at once, so a dump from the middle of a script is out before the next command
        // runs.
        std::cout << text << std::flush;
        return true;
    }
    // A full disk leaves the old file or none, never a cut JSON.
    rt::file_error e;
    if (rt::atomic_replace(path, text, nullptr, &e)) return true;
    why = e.reason();
    return false;
}

// The value side of an expectation may name another field: OBJECT.NAME or global.NAME.
bool runner::value_of(const std::string& target, double& out) const {
    resolved r;
    std::string error;
    rt::field_value v;
    // The order matters: the lister is used only once an instance was found, and the conversion
    // only once the field was read. A text field ends in false. The reason is dropped, as callers
    // report the whole value instead. Only what resolve knows can stand here: globals, screen
    // values and instance fields.
    return resolve(target, r, error) && r.found && rt::get_field(r.fields, r.field, v) &&
           rt::field_as_number(v, out);
}

// The return value says whether the comparison could be made, not whether it held. An unmet
// expectation sets `failed` and still returns true, so the script continues; false comes from
// error and ends the run.
bool runner::check(const command& c, bool& failed) {
    rt::world& w = game_.world();
    auto fail = [&](const std::string& actual) {
        failed = true;
        if (report)
            report(line_error(c.line, "expectation failed", c.text) +
                   " (actual: " + rt::quote_excerpt(actual, 60) + ")");
        return true;
    };
    if (c.type == command::kind::expect_count) {
        // The dereference relies on validate having found the type. An object with no instances
        // simply counts as 0.
        const int n = w.count(*w.find_type(c.name));
        double want = 0;
        parse_value(c.value, want);
        if (!compare(n, c.op, want)) return fail(std::to_string(n));
        return true;
    }
    // These families must be sorted out before resolve, which would take a prefix such as "ads"
    // for an object type and stop the run with "unknown object".
    if (c.target.rfind("ads.", 0) == 0) return check_ads(c, failed);
    if (is_audio_target(c.target)) return check_audio(c, failed);
    if (c.target.rfind("saved.", 0) == 0) return check_saved(c, failed);
    if (is_device_target(c.target)) {
        double actual = 0;
        // The result can be ignored because validate has already read the same name through
        // device_value.
        device_value(game_, c.target.substr(7), actual);
        return expect_number(c, actual, failed);
    }
    if (is_music_ini_target(c.target)) return check_music_ini(c, failed);
    if (is_service_target(c.target)) return check_service(c, failed);
    resolved r;
    std::string why;
    if (!resolve(c.target, r, why)) return error(c, why);
    // A missing instance is an unmet expectation and not an error, so a script may go on after
    // testing something that has been destroyed. An unknown object, one line up, ends the run.
    if (!r.found) return fail("no such instance");
    rt::field_value v;
    if (!rt::get_field(r.fields, r.field, v))
        return error(c, "unknown field " + rt::quote_excerpt(r.field));
    double actual = 0, want = 0;
    const bool numeric = rt::field_as_number(v, actual);
    if (!numeric) {  // text, an enumeration or a handle compares as its text
        const bool equal = rt::field_text(v, w.asset_names) == c.value;
        if (c.type != command::kind::expect || (c.op != "==" && c.op != "!="))
            return error(c, "text fields take == or !=");
        // Fails when equality and operator disagree. With != and two equal texts, `equal` is true
        // and the right side is false, so the expectation fails; with == and equal texts both are
        // true and it holds.
        if (equal != (c.op == "==")) return fail(value_text(v, w.asset_names));
        return true;
    }
    // The literal is tried first, and a field is read only when that fails: "10" is the number,
    // while "view.w" takes the view's width at this moment.
    if (!parse_value(c.value, want) && !value_of(c.value, want))
        return error(c, "the value " + rt::quote_excerpt(c.value) +
                            " is neither a finite number, true, false nor a field");
    if (c.type == command::kind::expect_near) {
        const double tol = std::strtod(c.tolerance.c_str(), nullptr);
        // Written as "not within" rather than "greater than", so that a NaN difference fails as
        // well. The limit itself is included: 1.5 against 1 with a tolerance of 0.5 passes.
        if (!(std::abs(actual - want) <= tol)) return fail(value_text(v, w.asset_names));
    } else if (!compare(actual, c.op, want)) {
        return fail(value_text(v, w.asset_names));
    }
    return true;
}

// A number read from outside the fields (the ad network, the sound, the services):
// compared as a field's number is.
bool runner::expect_number(const command& c, double actual, bool& failed) {
    // Accepts the same values as a field's expectation does: a literal first, then a field that
    // holds a number. When it is neither, the command is an error and `failed` stays as it was.
    double want = 0;
    if (!parse_value(c.value, want) && !value_of(c.value, want))
        return error(c, "the value " + rt::quote_excerpt(c.value) +
                            " is neither a finite number, true, false nor a field");
    const bool ok = c.type == command::kind::expect_near
                        ? std::abs(actual - want) <= std::strtod(c.tolerance.c_str(), nullptr)
                        : compare(actual, c.op, want);
    if (!ok) {
        failed = true;
        if (report)
            report(line_error(c.line, "expectation failed", c.text) +
                   " (actual: " + rt::json_number(actual) + ")");
    }
    return true;
}

bool runner::check_ads(const command& c, bool& failed) {
    // The starting 0 is never what gets compared for a known name, because validate has accepted
    // it and ads_value sets `actual`. The four characters cut off are "ads.".
    double actual = 0;
    ads_value(c.target.substr(4), actual);
    return expect_number(c, actual, failed);
}

// As saved.KEY: a number compares as one, "missing" as text.
bool runner::check_music_ini(const command& c, bool& failed) {
    std::string text;
    music_ini_text(game_, c.target.substr(10), text);
    return compare_file_text(c, text, failed);
}

// Reads the value at this moment through the lookup that validate has tried, then leaves the
// comparison to expect_number.
bool runner::check_audio(const command& c, bool& failed) {
    double actual = 0;
    audio_value(game_, c.target.substr(6), actual);
    return expect_number(c, actual, failed);
}

// What the file holds now, as a launch after a kill at this moment would read it: the
// stored value as a number, or the text "missing" when neither the key nor the file is
// there.
bool runner::check_saved(const command& c, bool& failed) {
    snow::kelsave_state& s = game_.context().save;
    const std::string key = saved_key(c.target.substr(6));
    const auto map = snow::save_file_map(
        snow::kelsave_path(s, std::string(snow::save_keys::gamedata_file)), true);
    // Stays in place when there is no map or the map lacks the key, so `== missing` can test for
    // absence. A numeric test such as `>= 0` on an absent key fails without being an error.
    std::string text = "missing";
    if (map) {
        // The map's keys join section and key with a colon, so the bare key would not be found.
        const auto it = map->find(std::string(snow::save_keys::section) + ":" + key);
        if (it != map->end()) text = it->second;
    }
    return compare_file_text(c, text, failed);
}

// A value as a file holds it: a number compares as one; a text (or a number against a
// text) with == or != only.
bool runner::compare_file_text(const command& c, const std::string& text, bool& failed) {
    double actual = 0, want = 0;
    std::string ignored;
    const bool numeric = rt::parse_real("saved", text, {}, actual, ignored);
    bool ok = false;
    // The expected side may also be a field, so a stored number can be compared with a live one.
    const bool number_given = parse_value(c.value, want) || value_of(c.value, want);
    // Text is compared only when at least one side is not a number. A stored "12" against "12.0"
    // therefore goes to the branch below and is equal, while "12" against "abc" with != is
    // compared as text and holds.
    if (c.type == command::kind::expect && (c.op == "==" || c.op == "!=") &&
        (!numeric || !number_given)) {
        ok = (text == c.value) == (c.op == "==");
    } else {
        if (!number_given)
            return error(c, "the value " + rt::quote_excerpt(c.value) +
                                " is neither a finite number nor a field");
        // Reached with text that is not a number when the test is an ordering or a tolerance;
        // `numeric` then makes it fail. Text on the expected side has already been reported as an
        // error above.
        ok = numeric && (c.type == command::kind::expect_near
                             ? std::abs(actual - want) <= std::strtod(c.tolerance.c_str(), nullptr)
                             : compare(actual, c.op, want));
    }
    if (!ok) {
        failed = true;
        if (report)
            report(line_error(c.line, "expectation failed", c.text) +
                   " (actual: " + rt::quote_excerpt(text, 60) + ")");
    }
    return true;
}

// A service value: a text compares with == or != only; a number like a field's.
bool runner::check_service(const command& c, bool& failed) {
    service_value v;
    std::string why;
    // A target that cannot be read ends the run, unlike a value that differs, which only marks the
    // expectation as failed.
    if (!read_service_target(game_, c.target, v, why)) return error(c, why);
    auto fail = [&](const std::string& actual) {
        failed = true;
        if (report)
            report(line_error(c.line, "expectation failed", c.text) +
                   " (actual: " + rt::quote_excerpt(actual, 60) + ")");
        return true;
    };
    if (v.is_text) {
        // The operator is tested before the texts, so an ordering or a tolerance on text is an
        // error whatever the value is.
        if (c.type != command::kind::expect || (c.op != "==" && c.op != "!="))
            return error(c, "text values take == or !=");
        if ((v.text == c.value) != (c.op == "==")) return fail(v.text);
        return true;
    }
    return expect_number(c, v.number, failed);
}

// Carries out one command and returns false only when that was impossible, after reporting why.
// `failed` is passed through to check and is not touched by the other commands here.
bool runner::execute(const command& c, bool& failed) {
    rt::world& w = game_.world();
    using k = command::kind;
    using ev = rt::input_event::kind;
    switch (c.type) {
        case k::wait:
            run_frames(c.n);
            return true;
        // The input commands queue an event and run no frame of their own, so several can be
        // queued between two waits.
        case k::touch_down:
            w.input.queue({ev::touch_down, static_cast<int>(c.n), c.x, c.y});
            return true;
        case k::touch_move:
            w.input.queue({ev::touch_move, static_cast<int>(c.n), c.x, c.y});
            return true;
        case k::touch_up:
            w.input.queue({ev::touch_up, static_cast<int>(c.n)});
            return true;
        case k::key_down:
            w.input.queue({ev::key_down, static_cast<int>(c.n)});
            return true;
        case k::key_up:
            w.input.queue({ev::key_up, static_cast<int>(c.n)});
            return true;
        case k::focus_lost:
            w.input.queue({ev::focus_lost});
            return true;
        case k::focus_gained:
            w.input.queue({ev::focus_gained});
            return true;
        case k::go:
            // We are between frames: the change happens at this boundary.
            w.room_goto(c.name);
            // Applied here rather than left pending, so the next command, such as an expectation,
            // already meets the new room without a wait.
            w.apply_pending_room();
            return true;
        case k::dump: {
            std::string why;
            if (write_dump(c.name, why)) return true;
            return error(c, "cannot write " + rt::quote_excerpt(c.name) + ": " + why);
        }
        case k::set: {
            resolved r;
            std::string why;
            // `why` collects whichever step went wrong: resolve's message, the missing instance or
            // set_field's reason. Setting a field is skipped once it is filled. In contrast to an
            // expectation, a missing instance ends the run here, because the commands after it
            // would build on a value that was never set.
            if (resolve(c.target, r, why) && !r.found) why = "no such instance";
            if (why.empty() && rt::set_field(r.fields, r.field, c.value, why, w.asset_names))
                return true;
            return error(c, why);
        }
        case k::create:
            // As a spawner would: the creation handler runs now and may remove it at once.
            w.create(*w.find_type(c.name), c.x, c.y);
            return true;
        case k::destroy: {
            std::string why;
            rt::Instance* inst = instance_of(c.target, why);
            // With no instance to destroy, the script's assumption is wrong, so the run ends
            // rather than passing over the command.
            if (!inst) return error(c, why);
            inst->destroy();
            return true;
        }
        case k::service: {
            std::string why;
            if (run_service_command(game_, c, why)) return true;
            return error(c, why);
        }
        case k::spawn:
            game_.context().spawner_on = c.n != 0;
            return true;
        case k::device: {
            // The cast gives null when the game has no device or one of another class, and the
            // command is then reported as an error. Any name other than "vibrator" switches
            // reduced motion.
            auto* device =
                dynamic_cast<rt::platform::recorded_device_feel*>(game_.context().device);
            if (!device) return error(c, "this program has no scripted device");
            (c.name == "vibrator" ? device->vibrator : device->reduced_motion) = c.n != 0;
            return true;
        }
        case k::fps_real:
            // A rate fixed from outside the script wins: the command is then passed over and still
            // counts as done.
            if (!fps_real_fixed) w.fps_real = static_cast<int>(c.n);
            return true;
        case k::expect:
        case k::expect_near:
        case k::expect_count:
            return check(c, failed);
        case k::ad_auto:
            // No null test is needed, because validate refuses the ad and consent commands when
            // there is no simulated network.
            game_.context().simulated->set_auto(c.n != 0);
            return true;
        case k::ad_event: {
            rt::ad_format f{};
            rt::ad_reply::kind what{};
            rt::ad_format_from_name(c.name, f);
            rt::ad_kind_from_name(c.value, what);
            game_.context().simulated->send(f, what);
            return true;
        }
        case k::consent_event: {
            rt::consent_reply::kind what{};
            rt::consent_kind_from_name(c.value, what);
            // This command reuses x and y to carry the two whole numbers of the reply, hence the
            // casts.
            game_.context().simulated->send_consent(what, static_cast<int>(c.x),
                                                    static_cast<int>(c.y));
            return true;
        }
    }
    // Each case above returns by itself, so only a kind without a case gets here, and it counts as
    // done.
    return true;
}

// Returns 0 when the expectations held, 1 when at least one failed and 2 when a command could not
// be carried out. The 2 comes at once and outranks earlier failures, as the rest of the script is
// not run. After a 1 the script has run to its end, so a later dump still shows its final state.
int runner::run(const std::vector<command>& script) {
    bool failed = false;
    for (const command& c : script)
        if (!execute(c, failed)) return 2;
    return failed ? 1 : 0;
}

}  // namespace sim
