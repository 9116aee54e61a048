#pragma once

#include <bit>
#include <cfloat>
#include <cstring>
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
// halfway to the even neighbour. Adding 1.5 x 2^(p-1), where p is the
// significand's width, puts the units in the sum's last bit: the default
// rounding mode rounds to the nearest integer, ties to even, and the low 32
// bits of the significand are that integer in two's complement. One addition
// instead of a call into the maths library or a change of the x87 control
// word. Exact for magnitudes below 2^31, far beyond any coordinate of ours.
inline std::int32_t RoundToEven(double v) {
  const double sum = v + 0x1.8p52;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(sum)));
}

inline std::int32_t RoundToEven(long double v) {
#if LDBL_MANT_DIG == 64
  const long double sum = v + 0x1.8p63L;
  std::uint64_t significand;  // the x87 format keeps it, explicit leading bit and all, in the low 8 bytes
  std::memcpy(&significand, &sum, sizeof significand);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(significand));
#else
  return static_cast<std::int32_t>(std::lrint(v));
#endif
}

}  // namespace kelmaritor
