/*
 * Keeps pending notifications with their due times and turns them into events once clock_ reaches
 * them. Permission answers take another path: they wait in replies_, and advance_frame passes them
 * on before it looks for due notifications. status_ leaves its undetermined state when an answer
 * meets an open dialog, and from then on requests repeat that decision.
 */
#include "runtime/services/simulated_notifications.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/field_access.hpp"

namespace rt {

void simulated_notifications::cancel(const std::string& id) {
    ++cancels_;
    std::erase_if(pending_, [&](const pending& p) { return p.n.id == id; });
}

void simulated_notifications::schedule(const notification& n, std::int64_t delay_seconds) {
    // One id has at most one pending entry, which lets find and arrive stop at the first match.
    // Replacing does not count as a cancel.
    std::erase_if(pending_, [&](const pending& p) { return p.n.id == n.id; });
    // The fraction of the current second is dropped: at 100.7 with a delay of 5, due is 105, so it
    // arrives about 4.3 seconds later.
    const auto now = static_cast<std::int64_t>(std::floor(clock_.local_seconds()));
    pending_.push_back({n, now + delay_seconds});
    ++schedules_[n.id];
}

void simulated_notifications::query_permission() {
    ++queries_;
    replies_.add(1, permission_reply{permission_reply::kind::status, status_, true, false});
}

void simulated_notifications::request_permission() {
    ++requests_;
    // Once decided, the device does not ask again: it answers with the decision.
    if (status_ != permission_not_determined) {
        replies_.add(1, permission_reply{permission_reply::kind::request, status_, true,
                                         status_ == permission_authorized});
        return;
    }
    dialog_open_ = true;
    // An answer given earlier closes the dialog within this same call.
    if (answer_) answer_permission(*answer_);
}

void simulated_notifications::answer_permission(bool grant) {
    // Kept even with no dialog open, so a script can answer ahead; once status_ is decided, a new
    // answer does not change it.
    answer_ = grant;
    if (!dialog_open_) return;
    dialog_open_ = false;
    status_ = grant ? permission_authorized : permission_denied;
    replies_.add(1, permission_reply{permission_reply::kind::request, status_, true, grant});
}

void simulated_notifications::deliver(std::vector<pending>::iterator it) {
    // Copied first, because erasing invalidates the iterator and the entry it points to.
    const notification n = it->n;
    pending_.erase(it);
    ++received_;
    reply(notification_received{n.id, n.title, n.message, n.data});
}

bool simulated_notifications::arrive(const std::string& id) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const pending& p) { return p.n.id == id; });
    if (it == pending_.end()) return false;
    deliver(it);
    return true;
}

void simulated_notifications::advance_frame() {
    replies_.advance([this](async_event e) { reply(std::move(e)); });
    const double now = clock_.local_seconds();
    // Delivering erases from pending_, so each pass searches afresh. Overdue entries go out
    // earliest first, equal times in list order, and an empty list ends the loop.
    for (;;) {
        auto it =
            std::min_element(pending_.begin(), pending_.end(),
                             [](const pending& a, const pending& b) { return a.due < b.due; });
        if (it == pending_.end() || static_cast<double>(it->due) > now) break;
        deliver(it);
    }
}

// The pointer holds only until pending_ next changes.
const simulated_notifications::pending* simulated_notifications::find(const std::string& id) const {
    for (const pending& p : pending_)
        if (p.n.id == id) return &p;
    return nullptr;
}

int simulated_notifications::schedules(const std::string& id) const {
    const auto it = schedules_.find(id);
    return it == schedules_.end() ? 0 : it->second;
}

std::string simulated_notifications::state_json() const {
    std::string list;
    for (const pending& p : pending_)
        list += std::string(list.empty() ? "" : ",\n      ") + "{\"id\": " + json_quote(p.n.id) +
                ", \"due\": " + json_quote(game_clock::format(game_clock::from_seconds(p.due))) +
                ", \"title\": " + json_quote(p.n.title) +
                ", \"message\": " + json_quote(p.n.message) +
                ", \"data\": " + json_quote(p.n.data) + "}";
    std::string counts;
    for (const auto& [id, n] : schedules_)
        counts += (counts.empty() ? "" : ", ") + json_quote(id) + ": " + std::to_string(n);
    return "{\"backend\": \"simulated\", \"pending\": [" + list + "], \"schedules\": {" + counts +
           "}, \"cancels\": " + std::to_string(cancels_) +
           ", \"received\": " + std::to_string(received_) +
           ", \"permission\": {\"status\": " + json_quote(status_) +
           ", \"queries\": " + std::to_string(queries_) +
           ", \"requests\": " + std::to_string(requests_) +
           ", \"dialog_open\": " + (dialog_open_ ? "true" : "false") + "}}";
}

}  // namespace rt
