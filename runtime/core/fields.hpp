// Named fields: every object type and the globals struct list their fields once, by
// name, through a visitor. The headless tools, room settings and the dump read and set
// fields by these names, so no second table of names exists to drift.
//
// A type writes its list once, beside RT_OBJECT; each name is the member itself:
//
//   class objSkier : public ParElement {
//       RT_OBJECT(objSkier, ParElement)
//       RT_FIELDS(hsp, vsp, state, previd)
//       ...
//   };
//
// The list chains the parent's first, so a child shows its parents' fields too. A type
// with no fields of its own writes no list. Field kinds: double, int, 64-bit integer,
// bool, text, instance_ref, an enumeration declared with RT_ENUM (shown and set by the
// name of its value), and the asset handles sprite_id, sound_id and room_id (shown and
// set by the asset's name).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/core/ids.hpp"

namespace rt {

// An instance's identity; 0 means "no instance".
using instance_id = std::int32_t;
constexpr instance_id noone = 0;

// A reference to another instance, kept as its id so that a destroyed instance is never
// reached through a dangling pointer.
struct instance_ref {
    instance_id id = noone;
    bool operator==(const instance_ref&) const = default;
};

// The names of an enumeration's values, in value order from 0.
struct enum_names {
    const char* const* names;
    int count;
    // nullptr for a value without a name.
    const char* name(int value) const {
        return value >= 0 && value < count ? names[value] : nullptr;
    }
    // -1 for an unknown name.
    int find(std::string_view name) const {
        for (int i = 0; i < count; ++i)
            if (name == names[i]) return i;
        return -1;
    }
};

// An enumeration field as the visitors see it: its value and the names of its values.
struct enum_value {
    int value = 0;
    const enum_names* names = nullptr;
    bool operator==(const enum_value& o) const { return value == o.value && names == o.names; }
};

class field_visitor {
  public:
    virtual ~field_visitor() = default;
    virtual void field(const char* name, double& value) = 0;
    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, std::int64_t& value) = 0;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, instance_ref& value) = 0;
    virtual void field(const char* name, enum_value& value) = 0;
    virtual void field(const char* name, sprite_id& value) = 0;
    virtual void field(const char* name, sound_id& value) = 0;
    virtual void field(const char* name, room_id& value) = 0;
};

// An enumeration declared with RT_ENUM: its names are found next to it.
template <class E>
constexpr bool is_named_enum = requires(E e) {
    rt_enum_names(e);
};

// One member, by its kind: an RT_ENUM goes to the visitor as an enum_value.
template <class T>
void visit_field(field_visitor& v, const char* name, T& member) {
    if constexpr (is_named_enum<T>) {
        enum_value e{static_cast<int>(member), &rt_enum_names(member)};
        v.field(name, e);
        member = static_cast<T>(e.value);
    } else {
        v.field(name, member);
    }
}

}  // namespace rt

// --- Macros: one call per member of a list ---
#define RT_PARENS ()
#define RT_EXPAND(...) RT_EXPAND4(RT_EXPAND4(RT_EXPAND4(RT_EXPAND4(__VA_ARGS__))))
#define RT_EXPAND4(...) RT_EXPAND3(RT_EXPAND3(RT_EXPAND3(RT_EXPAND3(__VA_ARGS__))))
#define RT_EXPAND3(...) RT_EXPAND2(RT_EXPAND2(RT_EXPAND2(RT_EXPAND2(__VA_ARGS__))))
#define RT_EXPAND2(...) RT_EXPAND1(RT_EXPAND1(RT_EXPAND1(RT_EXPAND1(__VA_ARGS__))))
#define RT_EXPAND1(...) __VA_ARGS__
#define RT_FOR_EACH(macro, ...) __VA_OPT__(RT_EXPAND(RT_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define RT_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(RT_FOR_EACH_AGAIN RT_PARENS(macro, __VA_ARGS__))
#define RT_FOR_EACH_AGAIN() RT_FOR_EACH_STEP

#define RT_VISIT_MEMBER(member) ::rt::visit_field(rt_visitor, #member, member);
#define RT_NAME_TEXT(value) #value,

// The field list of an object type, after RT_OBJECT: the parent's fields, then these.
#define RT_FIELDS(...)                                           \
  public:                                                        \
    void list_fields(::rt::field_visitor& rt_visitor) override { \
        rt_parent::list_fields(rt_visitor);                      \
        RT_FOR_EACH(RT_VISIT_MEMBER, __VA_ARGS__)                \
    }                                                            \
                                                                 \
  private:

// The field list of a plain struct (the globals): these members, in this order.
#define RT_STRUCT_FIELDS(...)                           \
    void list_fields(::rt::field_visitor& rt_visitor) { \
        RT_FOR_EACH(RT_VISIT_MEMBER, __VA_ARGS__)       \
    }

// An enumeration inside a class whose values are named as written, numbered from 0 (no
// initialisers): a field of this type dumps as its value's name and is set by it.
#define RT_ENUM(Name, ...)                                                                   \
    enum class Name { __VA_ARGS__ };                                                         \
    friend const ::rt::enum_names& rt_enum_names(Name) {                                     \
        static const char* const names[] = {RT_FOR_EACH(RT_NAME_TEXT, __VA_ARGS__)};         \
        static const ::rt::enum_names table{names,                                           \
                                            static_cast<int>(sizeof names / sizeof *names)}; \
        return table;                                                                        \
    }
