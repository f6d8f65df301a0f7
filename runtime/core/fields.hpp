// Named fields: every object type and the globals struct list their fields once, by
// name, through a visitor. The headless tools read and set fields by these names.
#pragma once

#include <cstdint>
#include <string>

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

class field_visitor {
  public:
    virtual ~field_visitor() = default;
    virtual void field(const char* name, double& value) = 0;
    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, instance_ref& value) = 0;
};

}  // namespace rt
