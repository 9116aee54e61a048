#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace kelmaritor {

// The physics and the unit conversions run in x87 extended precision
// (64-bit significand). Where long double is another format the same code
// runs in double; configure reports that case.
#if LDBL_MANT_DIG == 64
using Real = long double;
inline constexpr bool RealIsExtended = true;
#else
using Real = double;
inline constexpr bool RealIsExtended = false;
#endif

// pi rounded to the 64-bit significand.
inline constexpr Real Pi = 3.1415926535897932385L;

// Every real that becomes an integer goes to the nearest one, a value exactly
// halfway to the even neighbour: lrint under the default rounding mode. Built
// with -fno-math-errno, lrint is one instruction (fistp, cvtsd2si) instead of
// a call into the maths library.
inline std::int32_t RoundToEven(long double v) { return static_cast<std::int32_t>(std::lrint(v)); }
inline std::int32_t RoundToEven(double v) { return static_cast<std::int32_t>(std::lrint(v)); }

}  // namespace kelmaritor
