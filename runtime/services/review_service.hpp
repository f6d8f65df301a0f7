// The store's in-app review prompt: open it; a review_reply says whether it was shown.
//
// Backends: `none` (nothing opens, nothing answers) and `simulated` (simulated_review.hpp).
#pragma once

#include "runtime/services/reply_sink.hpp"

namespace rt {

class review_service : public reply_sink {
  public:
    virtual ~review_service() = default;
    virtual void open_prompt() = 0;
    virtual void advance_frame() {}
};

class no_review final : public review_service {
  public:
    void open_prompt() override {}
};

}  // namespace rt
