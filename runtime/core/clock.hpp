// The game's local date and time. It starts where the backend sets it (the real local
// time on a device, a given time in the headless simulator) and advances by exactly
// 1/60 s per frame, so that a replay sees the same dates as the recorded session.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

struct date_time {
    int year = 2000, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int weekday = 6;  // 0 = Sunday
};

class game_clock {
  public:
    void set_local(const date_time& t);
    void advance_frame() { ++frames_; }
    // Seconds since 1970-01-01 00:00 local time, fractional.
    double local_seconds() const { return start_seconds_ + frames_ / 60.0; }
    date_time now() const;

    static std::int64_t days_from_civil(int y, int m, int d);
    static date_time from_seconds(std::int64_t s);
    // "YYYY-MM-DDTHH:MM:SS"; false on any other form or an impossible date.
    static bool parse(const std::string& text, date_time& out);
    // The same form back: "YYYY-MM-DDTHH:MM:SS".
    static std::string format(const date_time& t);

  private:
    std::int64_t start_seconds_ = 946684800;  // 2000-01-01
    std::int64_t frames_ = 0;
};

}  // namespace rt
