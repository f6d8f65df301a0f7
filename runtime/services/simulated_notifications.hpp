// Simulated local notifications on a device whose local time is the game's clock. It
// keeps what is pending with its due local time, and hands a notification to the
// running game when the clock reaches it (or when a script says it arrives).
//
// The permission dialog stands open until the player answers: a script's grant or
// refuse answers the open request, and every later one at once. A status query is
// answered on the next frame.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/clock.hpp"
#include "runtime/services/delayed_replies.hpp"
#include "runtime/services/notification_service.hpp"

namespace rt {

class simulated_notifications final : public notification_service {
  public:
    struct pending {
        notification n;
        std::int64_t due;  // local seconds, as game_clock counts them
    };

    explicit simulated_notifications(const game_clock& clock) : clock_(clock) {}

    // --- notification_service ---
    void cancel(const std::string& id) override;
    void schedule(const notification& n, std::int64_t delay_seconds) override;
    void query_permission() override;
    void request_permission() override;
    void advance_frame() override;

    // --- What a script does ---
    // The player answers the permission dialog.
    void answer_permission(bool grant);
    // The pending notification with this id reaches the game now; false when none is.
    bool arrive(const std::string& id);

    // --- What it holds ---
    const std::vector<pending>& pending_list() const { return pending_; }
    const pending* find(const std::string& id) const;
    int schedules(const std::string& id) const;
    int cancels() const { return cancels_; }
    int received() const { return received_; }
    const std::string& permission_status() const { return status_; }
    int permission_queries() const { return queries_; }
    int permission_requests() const { return requests_; }
    bool dialog_open() const { return dialog_open_; }
    // {"backend": "simulated", "pending": [{"id": ..., "due": "2026-02-01T18:00:00", ...}],
    //  "permission": {...}, ...}
    std::string state_json() const;

  private:
    void deliver(std::vector<pending>::iterator it);

    const game_clock& clock_;
    delayed_replies replies_;
    std::vector<pending> pending_;
    std::map<std::string, int> schedules_;
    std::string status_ = permission_not_determined;
    std::optional<bool> answer_;  // what the player answers; none yet: the dialog waits
    bool dialog_open_ = false;
    int cancels_ = 0, received_ = 0, queries_ = 0, requests_ = 0;
};

}  // namespace rt
