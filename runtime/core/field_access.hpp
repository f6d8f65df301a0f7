// Reading and writing an instance's or the globals' fields by name, as text: used by
// room settings, the sim's `set` and `expect`, and the JSON dump.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/core/fields.hpp"

namespace rt {

class Instance;

using field_value = std::variant<double, int, std::int64_t, bool, std::string, instance_ref,
                                 enum_value, sprite_id, sound_id, room_id>;

// Names of the asset handles, for handle fields shown or set as text. The game's asset
// tables give them; with no names a handle shows as its number and cannot be set.
class handle_names {
  public:
    virtual ~handle_names() = default;
    // Empty when the handle names nothing.
    virtual std::string sprite_name(sprite_id id) const = 0;
    virtual std::string sound_name(sound_id id) const = 0;
    virtual std::string room_name(room_id id) const = 0;
    // none for an unknown name.
    virtual sprite_id find_sprite(std::string_view name) const = 0;
    virtual sound_id find_sound(std::string_view name) const = 0;
    virtual room_id find_room(std::string_view name) const = 0;
};

// Something that lists named fields: an instance, or the globals struct.
using field_lister = std::function<void(field_visitor&)>;

field_lister fields_of(Instance& inst);  // the built-ins first, then the type's own

// The current value of a named field, if the lister has it.
bool get_field(const field_lister& l, const std::string& name, field_value& out);
// Parses text into the field's own type and stores it: an enumeration by its value's
// name, a handle by its asset's name. Errors name the problem.
bool set_field(const field_lister& l, const std::string& name, const std::string& text,
               std::string& error, const handle_names* names = nullptr);
// Every field, in listing order.
void for_each_field(const field_lister& l,
                    const std::function<void(const char*, const field_value&)>& f);

// A number for comparisons: reals as they are, integers, booleans as 0/1, refs as ids.
// Enumerations, handles and text are not numbers: they compare by field_text.
bool field_as_number(const field_value& v, double& out);
// A value as a script writes it: a number, true/false, the text itself, an enumeration's
// or an asset's name.
std::string field_text(const field_value& v, const handle_names* names = nullptr);
// JSON: numbers and booleans as they are; text, enumeration and asset names quoted; a
// handle that names nothing as null.
std::string field_to_json(const field_value& v, const handle_names* names = nullptr);

}  // namespace rt

namespace rt {
// JSON text for a number (shortest round-trip form) and for a string.
std::string json_number(double d);
std::string json_quote(const std::string& s);
}  // namespace rt
