// Numbers written as text, read the one strict way every tool and script shares: the
// whole text is the number, in plain decimal, with no spaces, no '+', no hexadecimal and
// no inf or nan; a value outside the range asked for is refused, never clamped. On
// failure the message names what was asked for and quotes a short excerpt of the text.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace rt {

// A whole number from min to max ("12", "-3"; not "1e3", not "12.0").
bool parse_whole(std::string_view what, std::string_view text, long long min, long long max,
                 long long& out, std::string& error);
// A whole number from 0 to max, for values that use all 64 bits (seeds).
bool parse_whole(std::string_view what, std::string_view text, std::uint64_t max,
                 std::uint64_t& out, std::string& error);

struct real_bounds {
    double min = -std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::max();
    bool above_min = false;  // min itself is refused
};
// A finite number ("0.5", "-2", "1e-3"; not ".5", not "5.").
bool parse_real(std::string_view what, std::string_view text, const real_bounds& b, double& out,
                std::string& error);

// Two whole numbers as WxH ("1080x1920"), each from min to max.
bool parse_size(std::string_view what, std::string_view text, int min, int max, int& w, int& h,
                std::string& error);

}  // namespace rt
