// The debug log: diagnostics for developers, never shown to the player. Lines are kept
// in memory so that tests and the sim's dump can match them by exact text.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {

class debug_log {
public:
    void write(std::string line) {
        if (sink_) sink_(line);
        lines_.push_back(std::move(line));
    }
    const std::vector<std::string>& lines() const { return lines_; }
    // A backend can echo lines to its own console.
    void set_sink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace rt
