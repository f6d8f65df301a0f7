// The debug log: diagnostics for developers, never shown to the player. Lines are kept
// in memory (the newest ones, up to a limit, for long sessions) so that tests and the
// sim's dump can match them by exact text.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace rt {

class debug_log {
  public:
    static constexpr std::size_t default_limit = 100000;

    void write(std::string line) {
        if (sink_) sink_(line);
        lines_.push_back(std::move(line));
        if (lines_.size() > limit_) {
            lines_.pop_front();
            ++dropped_;
        }
    }
    const std::deque<std::string>& lines() const { return lines_; }
    std::size_t dropped() const { return dropped_; }
    void set_limit(std::size_t n) { limit_ = n > 0 ? n : 1; }
    // A backend can echo lines to its own console.
    void set_sink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  private:
    std::deque<std::string> lines_;
    std::size_t limit_ = default_limit;
    std::size_t dropped_ = 0;
    std::function<void(const std::string&)> sink_;
};

}  // namespace rt
