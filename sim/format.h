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
// otherwise. `separator` is written in place of the decimal point.
std::string FormatGeneral(Real x, std::string_view separator);

// The first character of the user's locale setting for decimals, UTF-8
// encoded; "." where the locale gives none. Reads the environment each time.
std::string LocaleDecimalSeparator();

}  // namespace kelmaritor
