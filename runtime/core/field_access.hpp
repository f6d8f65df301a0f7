// Reading and writing an instance's or the globals' fields by name, as text: used by
// room settings, the sim's `set` and `expect`, and the JSON dump.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include "runtime/core/fields.hpp"

namespace rt {

class Instance;

using field_value = std::variant<double, int, bool, std::string, instance_ref>;

// Something that lists named fields: an instance, or the globals struct.
using field_lister = std::function<void(field_visitor&)>;

field_lister fields_of(Instance& inst);  // the built-ins first, then the type's own

// The current value of a named field, if the lister has it.
bool get_field(const field_lister& l, const std::string& name, field_value& out);
// Parses text into the field's own type and stores it. Errors name the problem.
bool set_field(const field_lister& l, const std::string& name, const std::string& text,
               std::string& error);
// Every field, in listing order.
void for_each_field(const field_lister& l,
                    const std::function<void(const char*, const field_value&)>& f);

// A number for comparisons: reals as they are, integers, booleans as 0/1, refs as ids.
bool field_as_number(const field_value& v, double& out);
std::string field_to_json(const field_value& v);

}  // namespace rt

namespace rt {
// JSON text for a number (shortest round-trip form) and for a string.
std::string json_number(double d);
std::string json_quote(const std::string& s);
}  // namespace rt
