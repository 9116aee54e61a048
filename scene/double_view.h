#pragma once

#include <cstdint>

#include "sim/point3.h"

// The view rotation where Real is double (WebAssembly has no x87 format).
// The extended build turns each point with sines and cosines in extended
// precision and forms every product and sum there; the pictures of this build
// must be the same to the last pixel. So the rotation runs in double with a
// known error bound, and the rare point whose result lies too close to a
// rounding tie is turned again in exact emulation of the extended format.
// Everything here is plain double and integer arithmetic: the extended build
// compiles it too, and its tests compare it with the real thing.

namespace kelmaritor {

// A number of the x87 extended format: 64-bit significand, worked with
// integers. Operations round to the nearest, ties to even, as the x87 does.
struct Extended {
  std::uint64_t significand = 0;  // top bit set, or 0 for zero
  std::int32_t exponent = 0;      // value = significand x 2^exponent
  bool negative = false;

  static Extended FromDouble(double d);     // exact
  static Extended FromInt(std::int32_t n);  // exact
  // The nearest double, ties to even (the store of an x87 register to a double).
  double ToDouble() const;

  friend Extended operator*(const Extended& a, const Extended& b);
  friend Extended operator+(const Extended& a, const Extended& b);
  friend Extended operator-(const Extended& a, Extended b) {
    b.negative = !b.negative;
    return a + b;
  }
};

// The view angle of a whole-degree position and its sine and cosine as the
// extended build forms them, each sine and cosine split exactly into a double
// and a short remainder: value = high + low.
struct ViewTurn {
  double angle;
  double cosHigh, cosLow;
  double sinHigh, sinLow;
};

// Positions -180..180; nullptr for any other angle.
const ViewTurn* FindViewTurn(double angle);
const ViewTurn& ViewTurnAt(int position);  // position in -180..180

class DoubleRotation {
 public:
  // Angles of whole degrees, as ViewAngleXFromPosition and
  // ViewAngleYFromPosition give them, take the extended build's sines and
  // cosines from the table; any other angle takes the double ones and may
  // differ from the extended build in the last place.
  DoubleRotation(double angleX, double angleY);

  Point3 Apply(Point3 p) const {
    Point3 q;
    return ApplyFast(p, q) ? q : ApplyExactly(p);
  }

  // The double rotation, when each coordinate lies far enough from a rounding
  // tie that the extended build must round it the same way; false otherwise.
  bool ApplyFast(Point3 p, Point3& out) const;
  // Every product, sum and rounding of the extended build, emulated exactly.
  Point3 ApplyExactly(Point3 p) const;

 private:
  double cosA_, sinA_, cosB_, sinB_;
  Extended cosAx_, sinAx_, cosBx_, sinBx_;
};

}  // namespace kelmaritor
