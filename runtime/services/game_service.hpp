// The platform's game service as the game asks for it: sign-in, achievements and one
// leaderboard. Identifiers are the service's own (configuration). Every answer comes
// back later as a game_service_reply.
//
// Backends: `none` (platforms without a game service: every request is dropped) and
// `simulated` (simulated_game_service.hpp).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/services/reply_sink.hpp"

namespace rt {

class game_service : public reply_sink {
  public:
    virtual ~game_service() = default;

    virtual bool signed_in() const = 0;
    virtual void sign_in() = 0;
    // Unlocks the achievement (a repeated post of an unlocked one changes nothing).
    virtual void post_achievement(const std::string& id) = 0;
    virtual void show_achievements() = 0;
    virtual void post_score(const std::string& leaderboard, std::int64_t score) = 0;
    virtual void show_leaderboards() = 0;

    // Once a frame, before the frame runs: replies that are due go to the sink.
    virtual void advance_frame() {}
};

class no_game_service final : public game_service {
  public:
    bool signed_in() const override { return false; }
    void sign_in() override {}
    void post_achievement(const std::string&) override {}
    void show_achievements() override {}
    void post_score(const std::string&, std::int64_t) override {}
    void show_leaderboards() override {}
};

}  // namespace rt
