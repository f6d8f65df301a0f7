/*
 * Turns the world into one JSON text by plain concatenation, with each helper returning a complete
 * JSON value that its caller can paste in. dump_json writes the fixed keys itself, sends the
 * globals through fields_object and each instance through instance_json, then appends the sections
 * its caller supplies as functions. Those functions are called while the text is being built, so
 * they report the state of that moment. draw_json and sounds_json need no world and can serve as
 * such sections.
 */
#include "app/sim/dump.hpp"

#include <string>

namespace sim {
namespace {

using rt::json_number;
using rt::json_quote;

template <class List>
std::string string_list(const List& items) {
    std::string out = "[";
    // The separator goes before each item but the first, so no trailing comma can appear: no items
    // give [] and two give ["a", "b"].
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + json_quote(items[i]);
    return out + "]";
}

std::string fields_object(const rt::field_lister& l, const rt::handle_names* names) {
    std::string out = "{";
    bool first = true;
    // The lister calls back once per field, so `first` lives outside the lambda to carry the comma
    // state from one call to the next. With no fields the result is {}.
    rt::for_each_field(l, [&](const char* name, const rt::field_value& v) {
        out += (first ? "" : ", ") + json_quote(name) + ": " + rt::field_to_json(v, names);
        first = false;
    });
    return out + "}";
}

// The collision mask's bounding box in room coordinates, or null without a mask.
std::string bbox_json(const rt::Instance& i) {
    if (!i.has_mask()) return "null";
    const rt::rect b = i.bbox();
    return "[" + json_number(b.left) + ", " + json_number(b.top) + ", " + json_number(b.right) +
           ", " + json_number(b.bottom) + "]";
}

// A sprite index that the table does not hold becomes a bare null, which a reader can tell from a
// quoted sprite name. The index is tested before get is called with it.
std::string instance_json(rt::Instance& i) {
    const rt::sprite_table& sprites = i.w().sprites();
    return "{\"id\": " + std::to_string(i.id) + ", \"object\": " + json_quote(i.object().name) +
           ", \"x\": " + json_number(i.x) + ", \"y\": " + json_number(i.y) +
           ", \"depth\": " + json_number(i.depth) + ", \"sprite\": " +
           (sprites.valid(i.sprite_index) ? json_quote(sprites.get(i.sprite_index).name) : "null") +
           ", \"image_index\": " + json_number(i.image_index) +
           ", \"image_xscale\": " + json_number(i.image_xscale) +
           ", \"image_yscale\": " + json_number(i.image_yscale) +
           ", \"image_angle\": " + json_number(i.image_angle) + ", \"bbox\": " + bbox_json(i) +
           ", \"fields\": " +
           fields_object([&i](rt::field_visitor& v) { i.list_fields(v); }, i.w().asset_names) + "}";
}

}  // namespace

std::string draw_json(const rt::gfx::frame_stats& s) {
    using std::to_string;
    return "{\"draw_calls\": " + to_string(s.draw_calls) +
           ", \"vertices\": " + to_string(s.vertices) +
           ", \"texture_binds\": " + to_string(s.texture_binds) +
           ", \"target_switches\": " + to_string(s.target_switches) +
           ", \"blend_switches\": " + to_string(s.blend_switches) +
           ", \"surfaces\": " + to_string(s.surfaces_live) + "}";
}

std::string sounds_json(const rt::voice_manager& voices) {
    std::string out = "[";
    bool first = true;
    for (const rt::sound_record& r : voices.records()) {
        // One operand must be a std::string here: the conditional yields a plain character
        // pointer, and two of those cannot be added.
        out += std::string(first ? "\n    " : ",\n    ") +
               "{\"frame\": " + std::to_string(r.frame) + ", \"name\": " + json_quote(r.name) +
               ", \"gain\": " + json_number(r.gain) + "}";
        first = false;
    }
    // `first` is still true when nothing was recorded, which closes the array on the same line as
    // []; otherwise the bracket gets a line of its own.
    return out + (first ? "]" : "\n  ]");
}

std::string dump_json(rt::world& w, const dump_extras& extras) {
    using std::to_string;
    std::string o =
        "{\n  \"frame\": " + to_string(w.frame()) +
        ",\n  \"now\": " + json_quote(rt::game_clock::format(w.clock.now())) +
        ",\n  \"display\": [" + to_string(w.display_w) + ", " + to_string(w.display_h) + "]" +
        ",\n  \"platform\": " + json_quote(rt::os_name(w.os)) +
        ",\n  \"fps_real\": " + to_string(w.fps_real) +
        ",\n  \"room\": " + json_quote(w.room_name()) + ",\n  \"room_size\": [" +
        json_number(w.room_width()) + ", " + json_number(w.room_height()) +
        "],\n  \"view\": {\"x\": " + json_number(w.view.x) + ", \"y\": " + json_number(w.view.y) +
        ", \"w\": " + json_number(w.view.w) + ", \"h\": " + json_number(w.view.h) +
        "},\n  \"gui\": [" + json_number(w.gui_w) + ", " + json_number(w.gui_h) +
        "],\n  \"surface\": [" + to_string(w.surface_w) + ", " + to_string(w.surface_h) +
        "],\n  \"window\": [" + to_string(w.window_w) + ", " + to_string(w.window_h) +
        "],\n  \"globals\": " + (w.globals ? fields_object(w.globals, w.asset_names) : "{}") +
        ",\n  \"instances\": [";
    // Decides both the comma before an instance and, after the loop, how the array is closed.
    bool first = true;
    w.for_each([&](rt::Instance& i) {
        o += (first ? "\n    " : ",\n    ") + instance_json(i);
        first = false;
    });
    o += std::string(first ? "]" : "\n  ]") +
         ",\n  \"sounds\": " + (extras.sounds ? extras.sounds() : "[]") +
         ",\n  \"log\": " + string_list(w.log.lines()) +
         ",\n  \"messages\": " + string_list(w.messages);
    // These four keys are left out when their function is empty, while "sounds" is always present
    // and falls back to []. A function that is set must return a whole JSON value, since its text
    // goes in unchecked.
    if (extras.files) o += ",\n  \"files\": " + extras.files();
    if (extras.draw) o += ",\n  \"draw\": " + extras.draw();
    if (extras.services) o += ",\n  \"services\": " + extras.services();
    if (extras.settings) o += ",\n  \"settings\": " + extras.settings();
    return o + "\n}\n";
}

}  // namespace sim
