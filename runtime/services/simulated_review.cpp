/*
 * Counts each prompt and fixes its result from ok_ at the call, so a later set_succeeds leaves a
 * queued reply unchanged; advance_frame passes on replies that are due.
 */
#include "runtime/services/simulated_review.hpp"

namespace rt {

void simulated_review::open_prompt() {
    ++requests_;
    if (ok_) ++successes_;
    replies_.add(1, review_reply{ok_});
}

void simulated_review::advance_frame() {
    replies_.advance([this](async_event e) { reply(std::move(e)); });
}

std::string simulated_review::state_json() const {
    return std::string("{\"backend\": \"simulated\", \"answer\": ") +
           (ok_ ? "\"ok\"" : "\"fail\"") + ", \"requests\": " + std::to_string(requests_) +
           ", \"successes\": " + std::to_string(successes_) + "}";
}

}  // namespace rt
