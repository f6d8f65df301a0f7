// A simulated review prompt: it opens, and on the next frame reports success, or
// failure when the script says so.
#pragma once

#include <string>

#include "runtime/services/delayed_replies.hpp"
#include "runtime/services/review_service.hpp"

namespace rt {

class simulated_review final : public review_service {
  public:
    void open_prompt() override;
    void advance_frame() override;

    // How the prompt answers from now on.
    void set_succeeds(bool ok) { ok_ = ok; }
    int requests() const { return requests_; }
    int successes() const { return successes_; }
    // {"backend": "simulated", "answer": "ok", "requests": 1, "successes": 1}
    std::string state_json() const;

  private:
    delayed_replies replies_;
    bool ok_ = true;
    int requests_ = 0, successes_ = 0;
};

}  // namespace rt
