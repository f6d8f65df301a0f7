// Where a service's replies go: the game posts them to the world, which hands them to
// every instance between frames. Nothing answers inside a call, as on a phone.
#pragma once

#include <functional>
#include <utility>

#include "runtime/core/async_event.hpp"

namespace rt {

class reply_sink {
  public:
    using sink = std::function<void(async_event)>;
    void set_sink(sink s) { sink_ = std::move(s); }

  protected:
    void reply(async_event e) const {
        if (sink_) sink_(std::move(e));
    }

  private:
    sink sink_;
};

}  // namespace rt
