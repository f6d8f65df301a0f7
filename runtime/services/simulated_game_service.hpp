// A simulated game service, for the sim and for the desktop playing as a phone. It
// answers each request on the next frame: sign-in as the script says when the flow
// ends (succeeds by default); a post or submission succeeds only while signed in, as the real
// service refuses a player who is not; a view opens only while signed in and closes by itself
// view_frames later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/services/delayed_replies.hpp"
#include "runtime/services/game_service.hpp"

namespace rt {

class simulated_game_service final : public game_service {
  public:
    static constexpr long view_frames = 120;

    struct score {
        std::string leaderboard;
        std::int64_t value;
    };

    // --- game_service ---
    bool signed_in() const override { return signed_in_; }
    void sign_in() override;
    void post_achievement(const std::string& id) override;
    void show_achievements() override;
    void post_score(const std::string& leaderboard, std::int64_t value) override;
    void show_leaderboards() override;
    void advance_frame() override;

    // --- What a script does ---
    // How the sign-in flows answer from now on.
    void set_sign_in_succeeds(bool ok) { sign_in_ok_ = ok; }

    // --- What it holds ---
    int sign_in_requests() const { return sign_in_requests_; }
    int achievement_posts() const { return achievement_posts_; }
    int score_posts() const { return score_posts_; }
    int achievement_views() const { return achievement_views_; }
    int leaderboard_views() const { return leaderboard_views_; }
    bool view_open() const { return view_open_; }
    // In the order first unlocked.
    const std::vector<std::string>& unlocked() const { return unlocked_; }
    bool is_unlocked(const std::string& id) const;
    // Every accepted submission, in order.
    const std::vector<score>& scores() const { return scores_; }
    // {"backend": "simulated", "signed_in": true, "sign_in_requests": 1, ...}
    std::string state_json() const;

  private:
    void open_view(int& counter);

    delayed_replies replies_;
    std::vector<std::string> unlocked_;
    std::vector<score> scores_;
    bool signed_in_ = false;
    bool sign_in_ok_ = true;
    bool sign_in_pending_ = false;
    bool view_open_ = false;
    int sign_in_requests_ = 0, achievement_posts_ = 0, score_posts_ = 0;
    int achievement_views_ = 0, leaderboard_views_ = 0;
};

}  // namespace rt
