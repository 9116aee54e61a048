// make-view-table: writes scene/view_turns.inc, the view angles of the
// whole-degree positions with their sines and cosines as the extended build
// forms them, for the builds whose Real is double. Run from the extended build:
//   build/tools/make-view-table > scene/view_turns.inc

#include <cmath>
#include <cstdio>

#include "scene/view.h"
#include "sim/real.h"

int main() {
  static_assert(kelmaritor::RealIsExtended, "the table comes from the extended build");
  std::printf(
      "// Written by make-view-table: position, angle = p pi / 180 in extended\n"
      "// precision as a double, its cosine and sine in extended precision as\n"
      "// high + low. Do not edit.\n");
  for (int p = kelmaritor::ViewXControl.min; p <= kelmaritor::ViewXControl.max; ++p) {
    const double angle = kelmaritor::ViewAngleXFromPosition(p);
    const long double c = std::cos(static_cast<long double>(angle));
    const long double s = std::sin(static_cast<long double>(angle));
    const double cosHigh = static_cast<double>(c);
    const double cosLow = static_cast<double>(c - cosHigh);
    const double sinHigh = static_cast<double>(s);
    const double sinLow = static_cast<double>(s - sinHigh);
    if (static_cast<long double>(cosHigh) + cosLow != c || static_cast<long double>(sinHigh) + sinLow != s) {
      std::fprintf(stderr, "make-view-table: the split of position %d is not exact\n", p);
      return 1;
    }
    std::printf("    /* %4d */ {%a, %a, %a, %a, %a},\n", p, angle, cosHigh, cosLow, sinHigh, sinLow);
  }
  return 0;
}
