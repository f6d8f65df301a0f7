// Replies of platform services, delivered between frames to every instance. Each
// service replies in its own struct, with an enumeration of what happened, and
// async_event is the variant of them all: a handler takes the replies it cares about
// and lets the rest pass,
//
//   void on_async(const rt::async_event& e) override {
//       if (const auto* ad = std::get_if<rt::ad_reply>(&e);
//           ad && ad->what == rt::ad_reply::kind::reward) ...
//   }
//
// so a new service is one more struct in the variant, and a new reply one more value of
// its enumeration; no handler compares text.
#pragma once

#include <string>
#include <variant>

namespace rt {

// The advertising service: one reply per event of an ad of some format.
struct ad_reply {
    enum class format { interstitial, rewarded_video, rewarded_interstitial, banner };
    enum class kind { loaded, load_failed, shown, show_failed, closed, reward };
    format ad = format::interstitial;
    kind what = kind::loaded;
};

// The advertising service is ready for set-up and requests.
struct ads_initialised {};

// The advertising service's consent flow. status and type are the service's numbers
// (0 to 3) as they stood when the reply was sent.
struct consent_reply {
    enum class kind {
        updated,
        update_failed,
        form_loaded,
        form_load_failed,
        form_closed,
        form_show_failed
    };
    kind what = kind::updated;
    int status = 0;
    int type = 0;
};

// The game service (sign-in, achievements, leaderboard): whether a request went through,
// and when one of its views has been closed. id names the achievement or leaderboard.
struct game_service_reply {
    enum class kind { sign_in, achievement, score, view_closed };
    kind what = kind::sign_in;
    bool success = false;
    std::string id;
};

// The store's review prompt has been shown (or could not be).
struct review_reply {
    bool success = false;
};

// The notification permission: the status the device reports ("NotDetermined",
// "Authorized", "Denied"), or the answer to a request (granted counts only on success).
struct permission_reply {
    enum class kind { status, request };
    kind what = kind::status;
    std::string status;
    bool success = false;
    bool granted = false;
};

// A local notification reached the running game.
struct notification_received {
    std::string id, title, message, data;
};

using async_event = std::variant<ad_reply, ads_initialised, consent_reply, game_service_reply,
                                 review_reply, permission_reply, notification_received>;

}  // namespace rt
