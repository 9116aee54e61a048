#include "scene/double_view.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "sim/real.h"

namespace kelmaritor {

namespace {

__extension__ using UInt128 = unsigned __int128;

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;

// The angles -180..180 degrees and their extended sines and cosines, written
// out by make-view-table from the extended build (and checked against it by
// the tests).
constexpr ViewTurn ViewTurns[361] = {
#include "scene/view_turns.inc"
};

// v x 2^exponent rounded to a 64-bit significand, ties to even. v is not 0.
// Bits below the rounding position that the caller has folded into bit 0
// act as sticky bits: bit 0 lies far below it.
Extended RoundTo64(UInt128 v, std::int32_t exponent, bool negative) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  const int shift = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
  v <<= shift;
  exponent -= shift;
  std::uint64_t significand = static_cast<std::uint64_t>(v >> 64);
  const auto rest = static_cast<std::uint64_t>(v);
  if (rest > TopBit || (rest == TopBit && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {  // carried out of the top: 2^64
      significand = TopBit;
      ++exponent;
    }
  }
  return {significand, exponent + 64, negative};
}

Extended Normalized(std::uint64_t significand, std::int32_t exponent, bool negative) {
  if (significand == 0) return {};
  const int shift = std::countl_zero(significand);
  return {significand << shift, exponent - shift, negative};
}

}  // namespace

Extended Extended::FromDouble(double d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return Normalized(fraction, -1074, negative);  // zero or subnormal
  return Normalized(fraction | (std::uint64_t{1} << 52), biased - 1075, negative);
}

Extended Extended::FromInt(std::int32_t n) {
  const std::uint64_t magnitude =
      n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return Normalized(magnitude, 0, n < 0);
}

double Extended::ToDouble() const {
  if (significand == 0) return 0.0;
  std::uint64_t kept = significand >> 11;
  const std::uint64_t rest = significand & 0x7FF;
  std::int32_t e = exponent + 11;
  if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
    ++kept;
    if (kept == (std::uint64_t{1} << 53)) {
      kept >>= 1;
      ++e;
    }
  }
  // kept x 2^e with kept in [2^52, 2^53): the bits of a normal double.
  const std::int32_t biased = e + 52 + 1023;
  if (biased < 1 || biased > 2046) {
    const double magnitude = std::ldexp(static_cast<double>(kept), e);
    return negative ? -magnitude : magnitude;
  }
  const std::uint64_t bits =
      (negative ? TopBit : 0) | (static_cast<std::uint64_t>(biased) << 52) | (kept & ((std::uint64_t{1} << 52) - 1));
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

Extended operator*(const Extended& a, const Extended& b) {
  if (a.significand == 0 || b.significand == 0) return {};
  const UInt128 product = static_cast<UInt128>(a.significand) * b.significand;
  return RoundTo64(product, a.exponent + b.exponent, a.negative != b.negative);
}

Extended operator+(const Extended& a, const Extended& b) {
  if (a.significand == 0) return b;
  if (b.significand == 0) return a;
  const bool aLarger = a.exponent != b.exponent ? a.exponent > b.exponent : a.significand >= b.significand;
  const Extended& large = aLarger ? a : b;
  const Extended& small = aLarger ? b : a;
  // Both aligned to the larger one's significand in bits 63..126; bits of the
  // smaller one shifted out below bit 0 are folded into bit 0.
  const std::int32_t distance = large.exponent - small.exponent;
  const UInt128 big = static_cast<UInt128>(large.significand) << 63;
  const UInt128 whole = static_cast<UInt128>(small.significand) << 63;
  UInt128 aligned = 0;
  bool lost = true;
  if (distance < 128) {
    aligned = whole >> distance;
    lost = distance > 0 && (whole << (128 - distance)) != 0;
  }
  if (lost) aligned |= 1;
  const UInt128 sum = large.negative == small.negative ? big + aligned : big - aligned;
  if (sum == 0) return {};
  return RoundTo64(sum, large.exponent - 63, large.negative);
}

const ViewTurn* FindViewTurn(double angle) {
  const double degrees = angle * (180 / 3.141592653589793);
  if (!(std::fabs(degrees) < 180.5)) return nullptr;
  const ViewTurn& turn = ViewTurns[RoundToEven(degrees) + 180];
  return turn.angle == angle ? &turn : nullptr;
}

const ViewTurn& ViewTurnAt(int position) { return ViewTurns[position + 180]; }

namespace {

struct SineCosine {
  double cosHigh, cosLow, sinHigh, sinLow;
};

SineCosine TurnOf(double angle) {
  if (const ViewTurn* turn = FindViewTurn(angle)) return {turn->cosHigh, turn->cosLow, turn->sinHigh, turn->sinLow};
  return {std::cos(angle), 0, std::sin(angle), 0};
}

// high + low, which fits a 64-bit significand: the sum is exact.
Extended Joined(double high, double low) { return Extended::FromDouble(high) + Extended::FromDouble(low); }

}  // namespace

DoubleRotation::DoubleRotation(double angleX, double angleY) {
  const SineCosine a = TurnOf(angleX);
  const SineCosine b = TurnOf(angleY);
  cosA_ = a.cosHigh;
  sinA_ = a.sinHigh;
  cosB_ = b.cosHigh;
  sinB_ = b.sinHigh;
  cosAx_ = Joined(a.cosHigh, a.cosLow);
  sinAx_ = Joined(a.sinHigh, a.sinLow);
  cosBx_ = Joined(b.cosHigh, b.cosLow);
  sinBx_ = Joined(b.sinHigh, b.sinLow);
}

// With u = 2^-53 and M = |x| + |y| + |z|, each double result here lies within
// about 8 u M of the extended build's double: 3 u M from the rounded sine and
// cosine and the three double roundings of a step, 1 u M from the extended
// build's own roundings, and 4 u M carried from the z of the first step into
// the second. A coordinate nearer than 32 u M to a half-integer is left to the
// exact emulation.
bool DoubleRotation::ApplyFast(Point3 p, Point3& out) const {
  const double x0 = p.x;
  const double y = p.y;
  const double z = p.z;
  const double y1 = cosA_ * y - sinA_ * z;
  const double z1 = sinA_ * y + cosA_ * z;
  const double x2 = cosB_ * x0 + sinB_ * z1;
  const double z2 = cosB_ * z1 - sinB_ * x0;
  constexpr double ErrorPerUnit = 0x1p-48;  // 32 u
  const double margin = 0.5 - ((std::fabs(x0) + std::fabs(y)) + std::fabs(z)) * ErrorPerUnit;
  out = {RoundToEven(x2), RoundToEven(y1), RoundToEven(z2)};
  return std::fabs(x2 - out.x) < margin && std::fabs(y1 - out.y) < margin && std::fabs(z2 - out.z) < margin;
}

Point3 DoubleRotation::ApplyExactly(Point3 p) const {
  const Extended x0 = Extended::FromInt(p.x);
  const Extended y = Extended::FromInt(p.y);
  const Extended z = Extended::FromInt(p.z);
  const double y1 = (cosAx_ * y - sinAx_ * z).ToDouble();
  const Extended z1 = Extended::FromDouble((sinAx_ * y + cosAx_ * z).ToDouble());
  const double x2 = (cosBx_ * x0 + sinBx_ * z1).ToDouble();
  const double z2 = (cosBx_ * z1 - sinBx_ * x0).ToDouble();
  return {RoundToEven(x2), RoundToEven(y1), RoundToEven(z2)};
}

}  // namespace kelmaritor
