// Numbers as text in saved files, independent of the process's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A whole number without a decimal point ("250", "-3"); any other number with exactly
// two digits after the point ("12.35").
std::string number_text_2dp(double value);

// A whole number without a decimal point; any other number in its shortest form of up to
// 15 significant digits ("0.5", "0.333333333333333").
std::string number_text_short(double value);

// A decimal number: optional blanks, an optional sign, digits with an optional point and
// an optional exponent, optional blanks. nullopt for anything else, the empty text
// included.
std::optional<double> parse_number(std::string_view text);

}  // namespace rt
