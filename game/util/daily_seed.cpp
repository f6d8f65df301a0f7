#include "game/util/daily_seed.hpp"

namespace snow {

namespace {
constexpr std::uint64_t daily_tag = 0x6461696c79ull << 24;  // "daily" in the top five bytes

std::uint64_t day_number(const rt::date_time& t) {
    return static_cast<std::uint64_t>(t.year) * 10000 + static_cast<std::uint64_t>(t.month) * 100 +
           static_cast<std::uint64_t>(t.day);
}
}  // namespace

std::uint64_t daily_seed(const rt::date_time& today) {
    return daily_tag ^ day_number(today);
}

}  // namespace snow
