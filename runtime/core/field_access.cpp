#include "runtime/core/field_access.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/core/instance.hpp"

namespace rt {
namespace {

// Visits until the named field is found, then reads or writes it.
class named_visitor : public field_visitor {
  public:
    named_visitor(const std::string& name, const std::function<void(field_value&)>& f)
        : name_(name), f_(f) {}
    bool found = false;
    field_value written;
    bool wrote = false;

    void field(const char* n, double& v) override { visit(n, v); }
    void field(const char* n, int& v) override { visit(n, v); }
    void field(const char* n, bool& v) override { visit(n, v); }
    void field(const char* n, std::string& v) override { visit(n, v); }
    void field(const char* n, instance_ref& v) override { visit(n, v); }

  private:
    template <class T>
    void visit(const char* n, T& v) {
        if (found || name_ != n) return;
        found = true;
        field_value value = v;
        f_(value);
        if (auto* p = std::get_if<T>(&value)) v = *p;
    }
    const std::string& name_;
    const std::function<void(field_value&)>& f_;
};

class all_visitor : public field_visitor {
  public:
    explicit all_visitor(const std::function<void(const char*, const field_value&)>& f) : f_(f) {}
    void field(const char* n, double& v) override { f_(n, v); }
    void field(const char* n, int& v) override { f_(n, v); }
    void field(const char* n, bool& v) override { f_(n, v); }
    void field(const char* n, std::string& v) override { f_(n, v); }
    void field(const char* n, instance_ref& v) override { f_(n, v); }

  private:
    const std::function<void(const char*, const field_value&)>& f_;
};

bool parse_number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

field_lister fields_of(Instance& inst) {
    return [&inst](field_visitor& v) {
        v.field("x", inst.x);
        v.field("y", inst.y);
        v.field("depth", inst.depth);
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
               std::string& error) {
    bool ok = true;
    std::function<void(field_value&)> write = [&](field_value& v) {
        double d = 0;
        if (auto* s = std::get_if<std::string>(&v)) {
            *s = text;
        } else if (auto* b = std::get_if<bool>(&v)) {
            if (text == "true" || text == "1")
                *b = true;
            else if (text == "false" || text == "0")
                *b = false;
            else
                ok = false;
        } else if (!parse_number(text, d)) {
            ok = false;
        } else if (auto* i = std::get_if<int>(&v)) {
            if (d != std::floor(d))
                ok = false;
            else
                *i = static_cast<int>(d);
        } else if (auto* r = std::get_if<instance_ref>(&v)) {
            r->id = static_cast<instance_id>(d);
        } else {
            v = d;
        }
    };
    named_visitor v(name, write);
    l(v);
    if (!v.found) {
        error = "unknown field '" + name + "'";
        return false;
    }
    if (!ok) {
        error = "bad value '" + text + "' for field '" + name + "'";
        return false;
    }
    return true;
}

void for_each_field(const field_lister& l,
                    const std::function<void(const char*, const field_value&)>& f) {
    all_visitor v(f);
    l(v);
}

bool field_as_number(const field_value& v, double& out) {
    if (auto* d = std::get_if<double>(&v))
        out = *d;
    else if (auto* i = std::get_if<int>(&v))
        out = *i;
    else if (auto* b = std::get_if<bool>(&v))
        out = *b ? 1 : 0;
    else if (auto* r = std::get_if<instance_ref>(&v))
        out = r->id;
    else
        return false;
    return true;
}

namespace {
std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (unsigned char ch : s) {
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
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out + "\"";
}
}  // namespace

std::string json_number(double d) {
    if (!std::isfinite(d)) return "null";
    if (d == std::floor(d) && std::abs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[40];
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

std::string field_to_json(const field_value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return json_string(*s);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    double d = 0;
    field_as_number(v, d);
    return json_number(d);
}

}  // namespace rt
