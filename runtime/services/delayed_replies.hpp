// Replies a simulated service has promised, each due some frames from now.
#pragma once

#include <vector>

#include "runtime/core/async_event.hpp"

namespace rt {

class delayed_replies {
  public:
    void add(long frames, async_event e) { queue_.push_back({now_ + frames, std::move(e)}); }
    // Advances one frame and hands every reply now due to f, in the order promised.
    template <class F>
    void advance(F&& f) {
        ++now_;
        std::vector<entry> due;
        std::erase_if(queue_, [&](entry& x) {
            if (x.due > now_) return false;
            due.push_back(std::move(x));
            return true;
        });
        for (entry& x : due) f(std::move(x.event));
    }
    bool empty() const { return queue_.empty(); }

  private:
    struct entry {
        long due;
        async_event event;
    };
    std::vector<entry> queue_;
    long now_ = 0;
};

}  // namespace rt
