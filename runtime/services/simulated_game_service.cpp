/*
 * Answers sign-in, posts and views from memory: a request counts itself and, unless it is ignored
 * or joined, queues a reply in replies_; advance_frame hands over what has fallen due. Posts are
 * judged at the call by signed_in_, whereas sign-in is judged when its reply falls due. A post
 * made right after the first sign_in, before a frame has advanced, is therefore refused even if
 * that flow then succeeds.
 */
#include "runtime/services/simulated_game_service.hpp"

#include <algorithm>

#include "runtime/core/field_access.hpp"

namespace rt {

namespace {
using kind = game_service_reply::kind;
}

// One flow at a time: a second request while one is open joins it.
void simulated_game_service::sign_in() {
    ++sign_in_requests_;
    if (sign_in_pending_) return;
    sign_in_pending_ = true;
    replies_.add(1, game_service_reply{kind::sign_in, false, ""});  // answered when due
}

void simulated_game_service::post_achievement(const std::string& id) {
    ++achievement_posts_;
    const bool ok = signed_in_;
    // Posting an unlocked id again still succeeds, but the list keeps one entry for it.
    if (ok && !is_unlocked(id)) unlocked_.push_back(id);
    replies_.add(1, game_service_reply{kind::achievement, ok, id});
}

void simulated_game_service::post_score(const std::string& leaderboard, std::int64_t value) {
    ++score_posts_;
    const bool ok = signed_in_;
    if (ok) scores_.push_back({leaderboard, value});
    replies_.add(1, game_service_reply{kind::score, ok, leaderboard});
}

void simulated_game_service::open_view(int& counter) {
    ++counter;
    // A refused view is counted but gets no reply. Both kinds share view_open_, so asking for
    // leaderboards while achievements are open opens nothing.
    if (!signed_in_ || view_open_) return;
    view_open_ = true;
    replies_.add(view_frames, game_service_reply{kind::view_closed, true, ""});
}

void simulated_game_service::show_achievements() {
    open_view(achievement_views_);
}

void simulated_game_service::show_leaderboards() {
    open_view(leaderboard_views_);
}

void simulated_game_service::advance_frame() {
    replies_.advance([this](async_event e) {
        auto& r = std::get<game_service_reply>(e);
        if (r.what == kind::sign_in) {
            // The flow's outcome is what the script says when it ends.
            r.success = sign_in_ok_;
            sign_in_pending_ = false;
            // A failed flow does not sign the player out: with signed_in_ true and sign_in_ok_
            // false, the reply says false and signed_in_ stays true.
            signed_in_ = signed_in_ || r.success;
        }
        if (r.what == kind::view_closed) view_open_ = false;
        // r refers into e, so the outcome set above travels with it; the flags change first, so
        // they are current when the reply goes out.
        reply(std::move(e));
    });
}

bool simulated_game_service::is_unlocked(const std::string& id) const {
    return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

std::string simulated_game_service::state_json() const {
    std::string unlocked;
    for (const std::string& id : unlocked_)
        unlocked += (unlocked.empty() ? "" : ", ") + json_quote(id);
    std::string scores;
    for (const score& s : scores_)
        scores += std::string(scores.empty() ? "" : ", ") +
                  "{\"leaderboard\": " + json_quote(s.leaderboard) +
                  ", \"score\": " + std::to_string(s.value) + "}";
    return std::string("{\"backend\": \"simulated\", \"signed_in\": ") +
           (signed_in_ ? "true" : "false") +
           ", \"sign_in_answer\": " + (sign_in_ok_ ? "\"ok\"" : "\"fail\"") +
           ", \"sign_in_requests\": " + std::to_string(sign_in_requests_) +
           ", \"achievement_posts\": " + std::to_string(achievement_posts_) + ", \"unlocked\": [" +
           unlocked + "], \"score_posts\": " + std::to_string(score_posts_) + ", \"scores\": [" +
           scores + "], \"achievement_views\": " + std::to_string(achievement_views_) +
           ", \"leaderboard_views\": " + std::to_string(leaderboard_views_) +
           ", \"view_open\": " + (view_open_ ? "true" : "false") + "}";
}

}  // namespace rt
