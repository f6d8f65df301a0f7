/*
 * Gives access by name to the fields of an object that lists them to a visitor, and turns their
 * values into text and back. A field_lister calls the visitor for one field after another; one
 * visitor here acts on the first field of a given name, through a copy of its value, and the other
 * passes all of them on. Writing parses text according to the type the field holds, so a caller
 * need not know it. The text functions go the other way, for plain text or JSON, and handles show
 * as asset names when a handle_names is given.
 */
#include "runtime/core/field_access.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runtime/core/excerpt.hpp"
#include "runtime/core/instance.hpp"
#include "runtime/core/number_text.hpp"

namespace rt {
namespace {

// Visits until the named field is found, then reads or writes it.
class named_visitor : public field_visitor {
  public:
    // Both arguments are kept by reference, so they must outlive the visitor; a temporary function
    // would dangle once the declaration ends.
    named_visitor(const std::string& name, const std::function<void(field_value&)>& f)
        : name_(name), f_(f) {}
    bool found = false;
    field_value written;
    bool wrote = false;

    void field(const char* n, double& v) override { visit(n, v); }
    void field(const char* n, int& v) override { visit(n, v); }
    void field(const char* n, std::int64_t& v) override { visit(n, v); }
    void field(const char* n, bool& v) override { visit(n, v); }
    void field(const char* n, std::string& v) override { visit(n, v); }
    void field(const char* n, instance_ref& v) override { visit(n, v); }
    void field(const char* n, enum_value& v) override { visit(n, v); }
    void field(const char* n, sprite_id& v) override { visit(n, v); }
    void field(const char* n, sound_id& v) override { visit(n, v); }
    void field(const char* n, room_id& v) override { visit(n, v); }

  private:
    // The lister cannot be stopped, so after the first match the later calls return at once, and a
    // second field of the same name is ignored. The callback works on a copy, which lets one
    // signature serve all the field types.
    template <class T>
    void visit(const char* n, T& v) {
        if (found || name_ != n) return;
        found = true;
        field_value value = v;
        f_(value);
        // Copied back when the variant still holds the field's own type; a callback that put
        // another type in it changes nothing.
        if (auto* p = std::get_if<T>(&value)) v = *p;
    }
    const std::string& name_;
    const std::function<void(field_value&)>& f_;
};

// Passes the callback a temporary field_value made from the field, so the callback cannot change
// the field and must not keep the reference.
class all_visitor : public field_visitor {
  public:
    explicit all_visitor(const std::function<void(const char*, const field_value&)>& f) : f_(f) {}
    void field(const char* n, double& v) override { f_(n, v); }
    void field(const char* n, int& v) override { f_(n, v); }
    void field(const char* n, std::int64_t& v) override { f_(n, v); }
    void field(const char* n, bool& v) override { f_(n, v); }
    void field(const char* n, std::string& v) override { f_(n, v); }
    void field(const char* n, instance_ref& v) override { f_(n, v); }
    void field(const char* n, enum_value& v) override { f_(n, v); }
    void field(const char* n, sprite_id& v) override { f_(n, v); }
    void field(const char* n, sound_id& v) override { f_(n, v); }
    void field(const char* n, room_id& v) override { f_(n, v); }

  private:
    const std::function<void(const char*, const field_value&)>& f_;
};

bool is_handle(const field_value& v) {
    return std::holds_alternative<sprite_id>(v) || std::holds_alternative<sound_id>(v) ||
           std::holds_alternative<room_id>(v);
}

// The asset's name; with no names, the handle's number.
std::string handle_text(const field_value& v, const handle_names* names) {
    if (auto* s = std::get_if<sprite_id>(&v))
        return names ? names->sprite_name(*s) : std::to_string(index_of(*s));
    if (auto* s = std::get_if<sound_id>(&v))
        return names ? names->sound_name(*s) : std::to_string(index_of(*s));
    // What is left must be a room: std::get throws on another type, so callers test is_handle
    // first.
    const room_id r = std::get<room_id>(v);
    return names ? names->room_name(r) : std::to_string(index_of(r));
}

// Stores the named asset's handle; an unknown name leaves the value as it was.
template <class Id>
bool store_handle(field_value& v, Id found) {
    if (found == Id::none) return false;
    v = found;
    return true;
}

// v must hold a handle already, since its present type picks the kind of asset to look for.
bool set_handle(field_value& v, const std::string& text, const handle_names& names) {
    // "null" is no asset, as the dump writes it.
    if (text == "null") {
        if (std::holds_alternative<sprite_id>(v)) v = sprite_id::none;
        if (std::holds_alternative<sound_id>(v)) v = sound_id::none;
        if (std::holds_alternative<room_id>(v)) v = room_id::none;
        return true;
    }
    if (std::holds_alternative<sprite_id>(v)) return store_handle(v, names.find_sprite(text));
    if (std::holds_alternative<sound_id>(v)) return store_handle(v, names.find_sound(text));
    return store_handle(v, names.find_room(text));
}

// A whole-number field takes any number written as a real ("12", "1.2e1") if it is whole
// and fits the field: a cast of anything else would be undefined.
bool parse_whole_field(const std::string& name, const std::string& text, double min, double max,
                       double& out, std::string& error) {
    // The range goes to parse_real and the floor test then refuses fractions: "1.2e1" gives 12 and
    // passes, "1.5" does not. The message below replaces whatever parse_real wrote.
    if (parse_real("", text, {min, max}, out, error) && out == std::floor(out)) return true;
    error = "field " + quote_excerpt(name) + " needs a whole number from " + json_number(min) +
            " to " + json_number(max) + ", not " + quote_excerpt(text);
    return false;
}

}  // namespace

// The lister keeps a reference to inst and must not outlive it. The built-in fields come first, so
// in a search by name they win over a field of the same name from list_fields.
field_lister fields_of(Instance& inst) {
    return [&inst](field_visitor& v) {
        v.field("x", inst.x);
        v.field("y", inst.y);
        v.field("depth", inst.depth);
        v.field("sprite_index", inst.sprite_index);
        v.field("image_index", inst.image_index);
        v.field("image_speed", inst.image_speed);
        v.field("image_xscale", inst.image_xscale);
        v.field("image_yscale", inst.image_yscale);
        v.field("image_angle", inst.image_angle);
        v.field("image_alpha", inst.image_alpha);
        v.field("visible", inst.visible);
        inst.list_fields(v);
    };
}

bool get_field(const field_lister& l, const std::string& name, field_value& out) {
    std::function<void(field_value&)> read = [&](field_value& v) { out = v; };
    named_visitor v(name, read);
    l(v);
    return v.found;
}

bool set_field(const field_lister& l, const std::string& name, const std::string& text,
               std::string& error, const handle_names* names) {
    // The callback returns nothing, so a refusal comes out through why; empty means that the value
    // was taken.
    std::string why;
    std::function<void(field_value&)> write = [&](field_value& v) {
        double d = 0;
        const std::string what = "field " + quote_excerpt(name);
        if (auto* s = std::get_if<std::string>(&v)) {
            *s = text;
        } else if (auto* e = std::get_if<enum_value>(&v)) {
            // An enumeration without a name table gets -1 and is refused like an unknown name.
            const int value = e->names ? e->names->find(text) : -1;
            if (value < 0)
                why = what + " has no value named " + quote_excerpt(text);
            else
                e->value = value;
        } else if (is_handle(v)) {
            if (!names || !set_handle(v, text, *names))
                why = what + " has no asset named " + quote_excerpt(text);
        } else if (auto* b = std::get_if<bool>(&v)) {
            if (text == "true" || text == "1")
                *b = true;
            else if (text == "false" || text == "0")
                *b = false;
            else
                why = what + " needs true or false, not " + quote_excerpt(text);
        } else if (auto* i = std::get_if<int>(&v)) {
            if (parse_whole_field(name, text, INT_MIN, INT_MAX, d, why)) *i = static_cast<int>(d);
        } else if (auto* w = std::get_if<std::int64_t>(&v)) {
            // The largest double below 2^63: every whole double up to it fits.
            if (parse_whole_field(name, text, -9223372036854775808.0, 9223372036854774784.0, d,
                                  why))
                *w = static_cast<std::int64_t>(d);
        } else if (auto* r = std::get_if<instance_ref>(&v)) {
            if (parse_whole_field(name, text, 0, INT32_MAX, d, why))
                r->id = static_cast<instance_id>(d);
        } else if (parse_real(what, text, {}, d, why)) {
            // double is the type left over by the tests above, so the variant keeps its type and
            // visit copies the number back.
            v = d;
        }
    };
    named_visitor v(name, write);
    l(v);
    // An unknown name means the callback never ran, so it is tested before why. In both failures
    // the fields stay as they were.
    if (!v.found) {
        error = "unknown field " + quote_excerpt(name);
        return false;
    }
    if (!why.empty()) {
        error = why;
        return false;
    }
    return true;
}

void for_each_field(const field_lister& l,
                    const std::function<void(const char*, const field_value&)>& f) {
    all_visitor v(f);
    l(v);
}

// Strings, enumerations and handles have no number here: they give false and leave out alone. A
// 64-bit integer beyond 2^53 may be rounded.
bool field_as_number(const field_value& v, double& out) {
    if (auto* d = std::get_if<double>(&v))
        out = *d;
    else if (auto* i = std::get_if<int>(&v))
        out = *i;
    else if (auto* w = std::get_if<std::int64_t>(&v))
        out = static_cast<double>(*w);
    else if (auto* b = std::get_if<bool>(&v))
        out = *b ? 1 : 0;
    else if (auto* r = std::get_if<instance_ref>(&v))
        out = r->id;
    else
        return false;
    return true;
}

namespace {

// The length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t utf8_sequence(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xbf;  // the range of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        // The second byte's range is narrowed where the lead byte alone is not enough: e0 80 80
        // would be an overlong zero, and ed a0 80 the surrogate U+D800.
        if (c == 0xe0) lo = 0xa0;
        if (c == 0xed) hi = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        if (c == 0xf0) lo = 0x90;
        if (c == 0xf4) hi = 0x8f;
    } else {
        return 0;
    }
    // The length is tested first, so that a sequence cut by the end of the string is refused
    // before its missing bytes are read.
    if (i + n > s.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
    return n;
}

void append_escape(std::string& out, unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", c);
    out += buf;
}

// Text from saves and logs may hold any bytes: valid UTF-8 stands as it is, and a byte
// that is not part of it is written as \u00XX, so the dump is valid JSON and every byte
// still shows.
std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(s[i]);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (ch < 0x20) {
                    append_escape(out, ch);
                } else if (ch < 0x80) {
                    out += static_cast<char>(ch);
                } else if (const size_t n = utf8_sequence(s, i); n > 0) {
                    out.append(s, i, n);
                    // The loop's own ++i takes the last byte of the sequence.
                    i += n - 1;
                } else {
                    append_escape(out, ch);
                }
        }
    }
    return out + "\"";
}
}  // namespace

std::string json_number(double d) {
    if (!std::isfinite(d)) return "null";
    // Whole numbers below 1e15 print in plain digits; the search below would turn 100000 into
    // 1e+05.
    if (d == std::floor(d) && std::abs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[40];
    // Seventeen significant digits are enough for any double to read back unchanged, so this is
    // the fallback. 0.1 would come out here as 0.10000000000000001, but the loop already succeeds
    // with one digit.
    std::snprintf(buf, sizeof buf, "%.17g", d);
    // Use the shortest text that reads back as the same number.
    for (int p = 1; p <= 17; ++p) {
        char shorter[40];
        std::snprintf(shorter, sizeof shorter, "%.*g", p, d);
        if (std::strtod(shorter, nullptr) == d) return shorter;
    }
    return buf;
}

std::string json_quote(const std::string& s) {
    return json_string(s);
}

std::string field_text(const field_value& v, const handle_names* names) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    // Printed as an integer and not through double, which would turn 9007199254740993 into
    // 9007199254740992.
    if (auto* w = std::get_if<std::int64_t>(&v)) return std::to_string(*w);
    if (auto* e = std::get_if<enum_value>(&v)) {
        const char* n = e->names ? e->names->name(e->value) : nullptr;
        return n ? n : std::to_string(e->value);
    }
    if (is_handle(v)) return handle_text(v, names);
    // A double, an int or an instance_ref is left, and field_as_number takes all three.
    double d = 0;
    field_as_number(v, d);
    return json_number(d);
}

std::string field_to_json(const field_value& v, const handle_names* names) {
    if (std::holds_alternative<std::string>(v)) return json_string(field_text(v, names));
    if (auto* e = std::get_if<enum_value>(&v)) {
        const bool named = e->names && e->names->name(e->value);
        return named ? json_string(field_text(v, names)) : std::to_string(e->value);
    }
    if (is_handle(v)) {
        // Without names the text is the handle's number and needs no quotes; with them an empty
        // name becomes null, which set_handle reads back as no asset.
        const std::string text = handle_text(v, names);
        if (!names) return text;
        return text.empty() ? "null" : json_string(text);
    }
    // What remains is a bool or a number, whose text is JSON as it stands.
    return field_text(v, names);
}

}  // namespace rt
