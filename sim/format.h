#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sim/real.h"

namespace kelmaritor {

// n in plain decimal, "-" for negatives, no grouping.
std::string FormatInteger(std::int64_t n);

// x rounded to 15 significant digits (a remainder of one half or more going
// away from zero), trailing zeros dropped, in positional notation for
// magnitudes from 0.0001 up to below 10^15 and in exponent form ("5E-6")
// otherwise. `separator` is written in place of the decimal point. Fewer
// digits (1 to 15) round the same way; derived quantities use fewer, so that
// the double build, whose last digits differ, prints them alike.
std::string FormatGeneral(Real x, std::string_view separator, int significantDigits = 15);

// The first character of the user's locale setting for decimals, UTF-8
// encoded; "." where the locale gives none. Reads the environment each time.
std::string LocaleDecimalSeparator();

}  // namespace kelmaritor
