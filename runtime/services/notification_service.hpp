// The device's local notifications as the game asks for them: cancel by identifier,
// schedule one (identifier, delay in seconds, title, message, data) and, where the
// platform has one, the permission status and request. Replies (permission_reply,
// notification_received) come back later through the sink.
//
// Backends: `none` (every request dropped) and `simulated` (simulated_notifications.hpp).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/services/reply_sink.hpp"

namespace rt {

struct notification {
    std::string id, title, message, data;
};

// The statuses a permission reply carries.
inline constexpr const char* permission_not_determined = "NotDetermined";
inline constexpr const char* permission_authorized = "Authorized";
inline constexpr const char* permission_denied = "Denied";

class notification_service : public reply_sink {
  public:
    virtual ~notification_service() = default;

    virtual void cancel(const std::string& id) = 0;
    // Scheduling an identifier that is pending replaces it: each is pending at most once.
    virtual void schedule(const notification& n, std::int64_t delay_seconds) = 0;
    virtual void query_permission() = 0;
    virtual void request_permission() = 0;

    virtual void advance_frame() {}
};

class no_notifications final : public notification_service {
  public:
    void cancel(const std::string&) override {}
    void schedule(const notification&, std::int64_t) override {}
    void query_permission() override {}
    void request_permission() override {}
};

}  // namespace rt
