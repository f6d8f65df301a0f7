/*
 * Translates the advertising enums to and from their text names and writes replies as JSON. Each
 * enum has one table that serves both directions, so a name that was written reads back as the
 * same value. The public functions only pick the table; name_in and find_in do the lookups, and
 * reply_json builds on the same names.
 */
#include <array>
#include <string>

#include "runtime/core/field_access.hpp"
#include "runtime/services/ad_service.hpp"

namespace rt {

namespace {

// The enum's value is the index into these tables, so their order must follow the enumerators. An
// enumerator added without a name here is written as an empty string and can't be found by name.
constexpr std::array<const char*, 4> format_names{"interstitial", "rewarded_video",
                                                  "rewarded_interstitial", "banner"};
constexpr std::array<const char*, 6> kind_names{"loaded",      "load_failed", "shown",
                                                "show_failed", "closed",      "reward"};
constexpr std::array<const char*, 6> consent_names{"updated",     "update_failed",
                                                   "form_loaded", "form_load_failed",
                                                   "form_closed", "form_show_failed"};

template <class E, size_t N>
const char* name_in(const std::array<const char*, N>& names, E value) {
    // A negative value turns into a huge index here, so the single comparison below covers both
    // ends of the range.
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : "";
}

template <class E, size_t N>
bool find_in(const std::array<const char*, N>& names, std::string_view name, E& out) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    // out keeps its old value when nothing matches, so callers must look at the result before
    // using it.
    return false;
}

}  // namespace

const char* ad_format_name(ad_format f) {
    return name_in(format_names, f);
}
bool ad_format_from_name(std::string_view name, ad_format& out) {
    return find_in(format_names, name, out);
}
const char* ad_kind_name(ad_reply::kind k) {
    return name_in(kind_names, k);
}
bool ad_kind_from_name(std::string_view name, ad_reply::kind& out) {
    return find_in(kind_names, name, out);
}
const char* consent_kind_name(consent_reply::kind k) {
    return name_in(consent_names, k);
}
bool consent_kind_from_name(std::string_view name, consent_reply::kind& out) {
    return find_in(consent_names, name, out);
}

std::string reply_json(const async_event& e) {
    if (const auto* a = std::get_if<ad_reply>(&e))
        return "{\"type\": \"ad\", \"format\": " + json_quote(ad_format_name(a->ad)) +
               ", \"event\": " + json_quote(ad_kind_name(a->what)) + "}";
    if (const auto* c = std::get_if<consent_reply>(&e))
        return "{\"type\": \"consent\", \"event\": " + json_quote(consent_kind_name(c->what)) +
               ", \"status\": " + std::to_string(c->status) +
               ", \"consent_type\": " + std::to_string(c->type) + "}";
    // This reply has no fields, so its type alone is the whole object.
    if (std::get_if<ads_initialised>(&e)) return "{\"type\": \"initialised\"}";
    return "";  // another service's reply
}

}  // namespace rt
