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

#include <variant>

namespace rt {

// The advertising service: one reply per event of an ad of some format.
struct ad_reply {
    enum class format { interstitial, rewarded };
    enum class kind { loaded, load_failed, shown, show_failed, closed, reward };
    format ad = format::interstitial;
    kind what = kind::loaded;
};

using async_event = std::variant<ad_reply>;

}  // namespace rt
