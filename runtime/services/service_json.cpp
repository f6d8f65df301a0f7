/*
 * Writes the replies of the game, review, permission and notification services as JSON text. The
 * reply's type is tried against each variant in turn, and the first match builds the whole object.
 * Text fields go through json_quote, while flags are written bare as JSON booleans.
 */
#include "runtime/services/service_json.hpp"

#include <array>

#include "runtime/core/field_access.hpp"

namespace rt {

namespace {

const char* flag(bool b) {
    return b ? "true" : "false";
}

const char* game_service_kind(game_service_reply::kind k) {
    static constexpr std::array<const char*, 4> names{"sign_in", "achievement", "score",
                                                      "view_closed"};
    // The kind indexes the table directly, so the names must follow the enumerators' order and
    // cover each of them.
    return names[static_cast<size_t>(k)];
}

}  // namespace

std::string service_reply_json(const async_event& e) {
    if (const auto* g = std::get_if<game_service_reply>(&e))
        return std::string("{\"type\": \"game_service\", \"event\": ") +
               json_quote(game_service_kind(g->what)) + ", \"success\": " + flag(g->success) +
               ", \"id\": " + json_quote(g->id) + "}";
    // The explicit std::string is needed: flag returns a plain pointer, which can't be added to a
    // literal.
    if (const auto* r = std::get_if<review_reply>(&e))
        return std::string("{\"type\": \"review\", \"success\": ") + flag(r->success) + "}";
    // A kind other than status is written as "request".
    if (const auto* p = std::get_if<permission_reply>(&e))
        return std::string("{\"type\": \"permission\", \"event\": ") +
               (p->what == permission_reply::kind::status ? "\"status\"" : "\"request\"") +
               ", \"status\": " + json_quote(p->status) + ", \"success\": " + flag(p->success) +
               ", \"granted\": " + flag(p->granted) + "}";
    if (const auto* n = std::get_if<notification_received>(&e))
        return "{\"type\": \"notification\", \"id\": " + json_quote(n->id) +
               ", \"title\": " + json_quote(n->title) + ", \"message\": " + json_quote(n->message) +
               ", \"data\": " + json_quote(n->data) + "}";
    return "";
}

}  // namespace rt
