/*
 * Converts between calendar fields, seconds since 1970-01-01 and text. The clock itself holds a
 * start in seconds and a frame count; setting the local time replaces both, and asking for the
 * present time adds them and converts the sum to a date. Parsing leans on the same two
 * conversions, sending a date to days and back to see whether it exists and to find its weekday.
 */
#include "runtime/core/clock.hpp"

#include <cmath>
#include <cstdio>

#include "runtime/core/words.hpp"

namespace rt {

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t game_clock::days_from_civil(int y, int m, int d) {
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the end. 2000-03-01 gives era 5 and day 0 of it, hence 5 * 146097 - 719468 = 11017.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

date_time game_clock::from_seconds(std::int64_t s) {
    // Rounds down, so that rem stays in 0..86399 before 1970 too: s = -1 gives day -1 and rem
    // 86399, which is 23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rem = s - days * 86400;
    date_time t;
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    return t;
}

void game_clock::set_local(const date_time& t) {
    start_seconds_ =
        days_from_civil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    frames_ = 0;
}

date_time game_clock::now() const {
    // Floor, not a bare cast, so that a fraction before 1970 falls in the earlier second too.
    return from_seconds(static_cast<std::int64_t>(std::floor(local_seconds())));
}

std::string game_clock::format(const date_time& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

namespace {

// Each field of "YYYY-MM-DDTHH:MM:SS" in digits, up to its width: "2026-2-3T4:05:06" too.
bool fields_fit(std::string_view text) {
    static constexpr int widths[] = {4, 2, 2, 2, 2, 2};
    size_t i = 0;
    for (int width : widths) {
        int digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
        if (digits < 1 || digits > width) return false;
        if (i < text.size()) ++i;  // the separator, which read_joined checks
    }
    return i == text.size();
}

}  // namespace

bool game_clock::parse(const std::string& text, date_time& out) {
    date_time t;
    if (!fields_fit(text) ||
        !read_joined(text, "%-%-%T%:%:%", t.year, t.month, t.day, t.hour, t.minute, t.second))
        return false;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59 ||
        t.hour < 0 || t.minute < 0 || t.second < 0)
        return false;
    const date_time round_trip = from_seconds(days_from_civil(t.year, t.month, t.day) * 86400);
    if (round_trip.day != t.day || round_trip.month != t.month) return false;  // 2026-02-30
    t.weekday = round_trip.weekday;
    // Set on success alone; a refused text leaves out as it was.
    out = t;
    return true;
}

}  // namespace rt
