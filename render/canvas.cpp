#include "render/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace kelmaritor {
namespace {

constexpr std::uint32_t Pack(Rgb c) {
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

constexpr std::uint32_t White = 0xFFFFFFFFu;

// Dotted pen: two pixels painted, two left alone, counted from each line's
// start pixel, so every line (and every cube corner) starts with a dot.
constexpr std::int64_t DotRun = 2;

// Every computation below stays in 64-bit integers. Inside the range that
// Canvas documents (sides up to MaxSide, coordinates within
// +-CoordinateLimit, pens up to MaxPenWidth) no product comes near 2^63:
// the largest are w^2 l^2 of a wide line, below 2^16 * 2^43, and the
// squared doubled semi-axes of an ellipse, below 2^44. The entry points bring
// every other int into that range first; 1-pixel lines and rectangles need
// no such step, their arithmetic holds for any int.
constexpr std::int64_t CoordinateLimit = Canvas::CoordinateLimit;
constexpr std::int64_t MaxPenWidth = Canvas::MaxPenWidth;

// Ellipses whose doubled semi-axes stay below this use a quicker row test.
constexpr std::int64_t SmallEllipseAxis = std::int64_t{1} << 15;

// A wide line with an end beyond the range is cut to the stretch that can
// reach the picture: where its major coordinate lies within CutMargin of it.
// The cut ends are integer points of the line itself when those lie at most
// CutStep apart along the major axis. The major coordinates of the cut line
// then lie within CutStep of that window, and its minor ones within the
// window's span plus 2 CutStep of the picture, so the cut line is in range.
constexpr std::int64_t CutStep = std::int64_t{1} << 18;
constexpr std::int64_t CutMargin(std::int64_t width) { return width / 2 + 2; }
static_assert(2 * Canvas::MaxSide + 3 * CutMargin(MaxPenWidth) + 2 * CutStep <= CoordinateLimit);

// Pen widths whose disc rows come from a table instead of a square root.
constexpr int TableDiscWidth = 32;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && ((a < 0) == (b < 0))) ++q;
  return q;
}

// floor(x / 2) and ceil(x / 2); >> on signed values is arithmetic here.
std::int64_t FloorHalf(std::int64_t x) { return x >> 1; }
std::int64_t CeilHalf(std::int64_t x) { return (x + 1) >> 1; }

// floor(sqrt(n)) for 0 <= n < 2^62, exact: the double estimate is off by at
// most one there, and the two loops settle it without a division.
std::int64_t ISqrt(std::int64_t n) {
  if (n <= 0) return 0;
  std::int64_t r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// n / d rounded to the nearest integer, ties to even, for d > 0.
std::int64_t RoundDiv(std::uint64_t n, std::uint64_t d) {
  std::uint64_t q = n / d;
  const std::uint64_t r = n % d;
  if (r > d - r || (r == d - r && (q & 1) != 0)) ++q;
  return static_cast<std::int64_t>(q);
}

constexpr std::array<std::uint8_t, TableDiscWidth * TableDiscWidth + 1> MakeSqrtTable() {
  std::array<std::uint8_t, TableDiscWidth * TableDiscWidth + 1> t{};
  int r = 0;
  for (int n = 0; n < static_cast<int>(t.size()); ++n) {
    while ((r + 1) * (r + 1) <= n) ++r;
    t[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(r);
  }
  return t;
}
constexpr auto SmallSqrt = MakeSqrtTable();

// The raster the helpers draw on. Every helper clips to it.
struct Surface {
  std::uint32_t* bits;
  std::int64_t width;
  std::int64_t height;

  // Paints x0..x1 of row y (inside the picture), clipped left and right.
  void Span(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t c) const {
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min(x1, width - 1);
    if (x0 > x1) return;
    std::uint32_t* row = bits + y * width;
    std::fill(row + x0, row + x1 + 1, c);
  }

  // Paints the box x0..x1, y0..y1 (inclusive), clipped.
  void Box(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t c) const {
    y0 = std::max<std::int64_t>(y0, 0);
    y1 = std::min(y1, height - 1);
    for (std::int64_t y = y0; y <= y1; ++y) Span(y, x0, x1, c);
  }

  bool Inside(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The first step i of a 1-pixel line whose minor offset
// f(i) = floor((2 i minor + major) / (2 major)) reaches f, for 1 <= f <= minor:
// 2 i minor >= (2 f - 1) major, that is i minor >= f major - floor(major / 2).
// Any two int endpoints give major, minor <= 2^32 and a clipped f below
// 2^31 + MaxSide + 2, so the product stays below 2^64.
std::uint64_t FirstStepReaching(std::int64_t f, std::int64_t major, std::int64_t minor) {
  const std::uint64_t n =
      static_cast<std::uint64_t>(f) * static_cast<std::uint64_t>(major) - static_cast<std::uint64_t>(major / 2);
  const std::uint64_t m = static_cast<std::uint64_t>(minor);
  return n / m + (n % m != 0 ? 1 : 0);
}

// One-pixel line from (x0, y0) towards (x1, y1): pixel i of max(|dx|, |dy|)
// steps lies i steps along the major axis and round(i * minor / major) along
// the minor one, halves rounded away from the start. The start pixel is
// painted, the end pixel not. Only the visible steps are walked, with the
// error term set up exactly for the first of them, so the visible part is the
// same as that of the unclipped line.
void ThinLine(const Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t c,
              bool dotted) {
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
  const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
  if (major == 0) return;
  const std::int64_t a0 = xMajor ? x0 : y0;
  const std::int64_t b0 = xMajor ? y0 : x0;
  const std::int64_t sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t sb = (xMajor ? dy : dx) < 0 ? -1 : 1;

  std::int64_t first = 0;
  std::int64_t last = major - 1;
  if (!s.Inside(x0, y0) || !s.Inside(x1, y1)) {
    const std::int64_t aMax = (xMajor ? s.width : s.height) - 1;
    const std::int64_t bMax = (xMajor ? s.height : s.width) - 1;
    if (sa > 0) {
      first = std::max(first, -a0);
      last = std::min(last, aMax - a0);
    } else {
      first = std::max(first, a0 - aMax);
      last = std::min(last, a0);
    }
    // The minor offset f(i) = floor((2 i minor + major) / (2 major)) grows
    // with i up to at most `minor`; keep the steps where it stays inside
    // [fLo, fHi].
    const std::int64_t fLo = sb > 0 ? -b0 : b0 - bMax;
    const std::int64_t fHi = sb > 0 ? bMax - b0 : b0;
    if (fHi < 0 || first > last || fLo > minor) return;
    if (fLo > 0) {
      const std::uint64_t i = FirstStepReaching(fLo, major, minor);
      if (i > static_cast<std::uint64_t>(last)) return;
      first = std::max(first, static_cast<std::int64_t>(i));
    }
    if (fHi < minor) {
      const std::uint64_t i = FirstStepReaching(fHi + 1, major, minor);  // >= 1, as fHi >= 0
      if (i - 1 < static_cast<std::uint64_t>(first)) return;
      last = std::min(last, static_cast<std::int64_t>(i - 1));
    }
    if (first > last) return;
  }

  // Error term of step `first`: (2 first minor + major) split by 2 major.
  // With first minor = q major + r, that is q and 2 r + major, the latter
  // less one more major when it reaches 2 major.
  const std::int64_t twoMajor = 2 * major;
  std::int64_t error = major;
  std::int64_t b = b0;
  if (first > 0) {
    const std::uint64_t product = static_cast<std::uint64_t>(first) * static_cast<std::uint64_t>(minor);
    std::int64_t q = static_cast<std::int64_t>(product / static_cast<std::uint64_t>(major));
    error = 2 * static_cast<std::int64_t>(product % static_cast<std::uint64_t>(major)) + major;
    if (error >= twoMajor) {
      error -= twoMajor;
      ++q;
    }
    b += sb * q;
  }
  std::int64_t a = a0 + sa * first;
  for (std::int64_t i = first; i <= last; ++i) {
    if (!dotted || ((i / DotRun) & 1) == 0) {
      const std::int64_t x = xMajor ? a : b;
      const std::int64_t y = xMajor ? b : a;
      s.bits[y * s.width + x] = c;
    }
    a += sa;
    error += 2 * minor;
    if (error >= twoMajor) {
      error -= twoMajor;
      b += sb;
    }
  }
}

// floor(n / d) for d > 0 while n moves by a fixed step: quotient and
// remainder are carried along, so each step costs no division.
struct FloorTracker {
  std::int64_t q = 0;
  std::int64_t r = 0;
  std::int64_t d = 1;
  std::int64_t dq = 0;
  std::int64_t dr = 0;
  FloorTracker(std::int64_t n, std::int64_t divisor, std::int64_t step) : d(divisor) {
    q = FloorDiv(n, d);
    r = n - q * d;
    dq = FloorDiv(step, d);
    dr = step - dq * d;
  }
  void Step() {
    q += dq;
    r += dr;
    if (r >= d) {
      r -= d;
      ++q;
    }
  }
};

// The u with a <= u * m <= b (a <= b), where a and b move by `step` from one
// row to the next and m stays.
class LinearBound {
 public:
  LinearBound(std::int64_t m, std::int64_t a, std::int64_t b, std::int64_t step)
      : free_(m == 0),
        a_(m < 0 ? -b : a),
        b_(m < 0 ? -a : b),
        step_(m < 0 ? -step : step),
        lower_(-a_, free_ ? 1 : (m < 0 ? -m : m), -step_),
        upper_(b_, free_ ? 1 : (m < 0 ? -m : m), step_) {}

  // Narrows [lo, hi] for the current row; false when nothing is left.
  bool Narrow(std::int64_t& lo, bool& haveLo, std::int64_t& hi, bool& haveHi) const {
    if (free_) return a_ <= 0 && b_ >= 0;
    const std::int64_t newLo = -lower_.q;  // ceil(a / m)
    const std::int64_t newHi = upper_.q;   // floor(b / m)
    lo = haveLo ? std::max(lo, newLo) : newLo;
    hi = haveHi ? std::min(hi, newHi) : newHi;
    haveLo = haveHi = true;
    return lo <= hi;
  }

  void Step() {
    a_ += step_;
    b_ += step_;
    lower_.Step();
    upper_.Step();
  }

 private:
  bool free_;
  std::int64_t a_;
  std::int64_t b_;
  std::int64_t step_;
  FloorTracker lower_;  // floor(-a / |m|)
  FloorTracker upper_;  // floor(b / |m|)
};

// Half-width, in doubled units, of the row at doubled height e of a disc of
// doubled radius w: floor(sqrt(w^2 - e^2)), or -1 when the row misses it.
std::int64_t DiscHalf(std::int64_t w, std::int64_t w2, std::int64_t e) {
  const std::int64_t rest = w2 - e * e;
  if (rest < 0) return -1;
  if (w <= TableDiscWidth) return SmallSqrt[static_cast<std::size_t>(rest)];
  return ISqrt(rest);
}

// Wide line: every pixel whose centre lies within width/2 of the segment, that
// is a band with round caps. Worked in doubled coordinates; for an even width
// the pixel centres are taken half a pixel down and right of the segment, so
// that a disc of width w is exactly w pixels across. Row by row the capsule
// is convex, so its row is the hull of the rows of the two end discs and of
// the straight band between them. For each row from `first` to `last` that
// the capsule meets, emit(y, lo, hi) gets its pixels x0 + lo .. x0 + hi.
template <class Emit>
void CapsuleRows(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t width,
                 std::int64_t first, std::int64_t last, Emit emit) {
  const std::int64_t sh = (width % 2 == 0) ? 1 : 0;
  const std::int64_t w = width;
  const std::int64_t w2 = w * w;
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  const std::int64_t l2 = dx * dx + dy * dy;
  const std::int64_t k = ISqrt(w2 * l2);
  // Band: the foot of the perpendicular lies on the segment,
  // 0 <= u dx + e dy <= 2 l2, and the distance is at most w,
  // |u dy - e dx| <= floor(sqrt(w^2 l2)); e moves by 2 from row to row.
  const std::int64_t e0 = 2 * (first - y0) + sh;
  LinearBound foot(dx, -e0 * dy, 2 * l2 - e0 * dy, -2 * dy);
  LinearBound near(dy, e0 * dx - k, e0 * dx + k, 2 * dx);
  for (std::int64_t y = first; y <= last; ++y, foot.Step(), near.Step()) {
    const std::int64_t e = 2 * (y - y0) + sh;  // doubled row offset from the start
    std::int64_t lo = 0;
    std::int64_t hi = -1;
    bool any = false;
    const auto take = [&](std::int64_t a, std::int64_t b) {
      if (a > b) return;
      lo = any ? std::min(lo, a) : a;
      hi = any ? std::max(hi, b) : b;
      any = true;
    };
    // Pixel x = x0 + j has doubled offset u = 2 j + sh from the start.
    if (const std::int64_t h = DiscHalf(w, w2, e); h >= 0) take(CeilHalf(-h - sh), FloorHalf(h - sh));
    if (const std::int64_t h = DiscHalf(w, w2, e - 2 * dy); h >= 0)
      take(dx + CeilHalf(-h - sh), dx + FloorHalf(h - sh));
    if (l2 > 0) {
      std::int64_t uLo = 0;
      std::int64_t uHi = 0;
      bool haveLo = false;
      bool haveHi = false;
      if (foot.Narrow(uLo, haveLo, uHi, haveHi) && near.Narrow(uLo, haveLo, uHi, haveHi))
        take(CeilHalf(uLo - sh), FloorHalf(uHi - sh));
    }
    if (any) emit(y, lo, hi);
  }
}

// Rows a capsule can reach: its end rows plus half the width and one more.
std::int64_t CapsuleTop(std::int64_t y0, std::int64_t y1, std::int64_t width) {
  return std::min(y0, y1) - width / 2 - 1;
}
std::int64_t CapsuleBottom(std::int64_t y0, std::int64_t y1, std::int64_t width) {
  return std::max(y0, y1) + width / 2 + 1;
}

void Capsule(const Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t width,
             std::uint32_t c) {
  const std::int64_t first = std::max<std::int64_t>(CapsuleTop(y0, y1, width), 0);
  const std::int64_t last = std::min<std::int64_t>(CapsuleBottom(y0, y1, width), s.height - 1);
  CapsuleRows(x0, y0, x1, y1, width, first, last, [&](std::int64_t y, std::int64_t lo, std::int64_t hi) {
    const std::int64_t left = std::max<std::int64_t>(x0 + lo, 0);
    const std::int64_t right = std::min<std::int64_t>(x0 + hi, s.width - 1);
    if (left <= right) s.Span(y, left, right, c);
  });
}

// The beam is thousands of segments a pixel or two long. Their capsules, for
// every width up to TableCapsuleWidth and every step of at most
// TableCapsuleStep pixels each way, are worked out once by the same rule and
// kept as rows of offsets from the start pixel.
constexpr int TableCapsuleWidth = 20;
constexpr int TableCapsuleStep = 3;
constexpr int TableCapsuleSide = 2 * TableCapsuleStep + 1;
constexpr int TableCapsuleRows = TableCapsuleWidth + 2 * TableCapsuleStep + 3;

struct ShortCapsule {
  std::int8_t firstRow = 0;  // offset from the start pixel's row
  std::int8_t rowCount = 0;
  std::array<std::int8_t, TableCapsuleRows> lo{};
  std::array<std::int8_t, TableCapsuleRows> hi{};
};

using ShortCapsuleTable = std::array<ShortCapsule, (TableCapsuleWidth - 1) * TableCapsuleSide * TableCapsuleSide>;

std::size_t ShortCapsuleIndex(std::int64_t width, std::int64_t dx, std::int64_t dy) {
  return static_cast<std::size_t>(((width - 2) * TableCapsuleSide + dx + TableCapsuleStep) * TableCapsuleSide + dy +
                                  TableCapsuleStep);
}

const ShortCapsuleTable& ShortCapsules() {
  static const ShortCapsuleTable table = [] {
    ShortCapsuleTable t{};
    for (std::int64_t width = 2; width <= TableCapsuleWidth; ++width)
      for (std::int64_t dx = -TableCapsuleStep; dx <= TableCapsuleStep; ++dx)
        for (std::int64_t dy = -TableCapsuleStep; dy <= TableCapsuleStep; ++dy) {
          ShortCapsule& entry = t[ShortCapsuleIndex(width, dx, dy)];
          CapsuleRows(0, 0, dx, dy, width, CapsuleTop(0, dy, width), CapsuleBottom(0, dy, width),
                      [&](std::int64_t y, std::int64_t lo, std::int64_t hi) {
                        // The capsule is convex: its rows follow one another.
                        if (entry.rowCount == 0) entry.firstRow = static_cast<std::int8_t>(y);
                        entry.lo[entry.rowCount] = static_cast<std::int8_t>(lo);
                        entry.hi[entry.rowCount] = static_cast<std::int8_t>(hi);
                        ++entry.rowCount;
                      });
        }
    return t;
  }();
  return table;
}

void ShortCapsuleFill(const Surface& s, std::int64_t x0, std::int64_t y0, const ShortCapsule& entry, std::uint32_t c) {
  for (int row = 0; row < entry.rowCount; ++row) {
    const std::int64_t y = y0 + entry.firstRow + row;
    if (y < 0 || y >= s.height) continue;
    s.Span(y, x0 + entry.lo[static_cast<std::size_t>(row)], x0 + entry.hi[static_cast<std::size_t>(row)], c);
  }
}

// Row test of an ellipse with doubled semi-axes a, b at doubled row offset y:
// X lies strictly inside when X^2 b^2 < a^2 (b^2 - y^2).
struct SmallEllipseRow {
  std::int64_t b2;
  std::int64_t rhs;
  SmallEllipseRow(std::int64_t a, std::int64_t b, std::int64_t y) : b2(b * b), rhs(a * a * (b * b - y * y)) {}
  bool Inside(std::int64_t x) const { return x * x * b2 < rhs; }
};

// Largest X >= 0 with X = parity (mod 2) strictly inside the ellipse of
// doubled semi-axes a, b <= SmallEllipseAxis on doubled row offset y; -1 when
// there is none.
std::int64_t SmallEllipseHalfSpan(std::int64_t a, std::int64_t b, std::int64_t y, std::int64_t parity) {
  if (a <= 0 || b <= 0 || y >= b || -y >= b) return -1;
  const SmallEllipseRow row(a, b, y < 0 ? -y : y);
  const double t = static_cast<double>(y) / static_cast<double>(b);
  std::int64_t x = static_cast<std::int64_t>(static_cast<double>(a) * std::sqrt(std::max(0.0, 1.0 - t * t)));
  if ((x & 1) != parity) --x;
  while (row.Inside(x + 2)) x += 2;
  while (x >= 0 && !row.Inside(x)) x -= 2;
  return x >= 0 ? x : -1;
}

// The same for any doubled semi-axes up to 2^22, without products beyond
// 2^46. X is inside when X^2 < a^2 - a^2 y^2 / b^2, that is
// X^2 <= a^2 - 1 - F with F = floor((a y)^2 / b^2). With a y = q b + r and
// 2 q r = q2 b + r2, (a y)^2 = (q^2 + q2) b^2 + r2 b + r^2, where
// 0 <= r2 b + r^2 < 2 b^2.
std::int64_t LargeEllipseHalfSpan(std::int64_t a, std::int64_t b, std::int64_t y, std::int64_t parity) {
  if (a <= 0 || b <= 0 || y >= b || -y >= b) return -1;
  const std::int64_t ay = a * (y < 0 ? -y : y);
  const std::int64_t q = ay / b, r = ay % b;
  const std::int64_t q2 = 2 * q * r / b, r2 = 2 * q * r % b;
  const std::int64_t f = q * q + q2 + (r2 * b + r * r >= b * b ? 1 : 0);
  std::int64_t x = ISqrt(a * a - 1 - f);
  if ((x & 1) != parity) --x;
  return x >= 0 ? x : -1;
}

// Cuts a wide line of which an end lies beyond +-CoordinateLimit to the
// stretch that can reach the picture, as Canvas describes; false when none
// can. Along the major axis a, the line's integer points are
// (a0, b0) + k (pa, pb) for k = 0..g, with g = gcd(|da|, |db|).
bool CutToPicture(const Surface& s, std::int64_t width, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
                  std::int64_t& y1) {
  const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
  std::int64_t& a0 = xMajor ? x0 : y0;
  std::int64_t& b0 = xMajor ? y0 : x0;
  std::int64_t& a1 = xMajor ? x1 : y1;
  std::int64_t& b1 = xMajor ? y1 : x1;
  const std::int64_t da = a1 - a0, db = b1 - b0;
  // A dot: one end, and so the disc, lies far outside.
  if (da == 0) return false;
  const std::int64_t margin = CutMargin(width);
  const std::int64_t aLo = -margin, aHi = (xMajor ? s.width : s.height) - 1 + margin;
  const std::int64_t bLo = -margin, bHi = (xMajor ? s.height : s.width) - 1 + margin;
  // How far along a the line has to go to enter and to leave [aLo, aHi].
  const std::int64_t length = std::abs(da);
  const std::int64_t enter = da > 0 ? aLo - a0 : a0 - aHi;
  const std::int64_t leave = da > 0 ? aHi - a0 : a0 - aLo;
  if (leave < 0 || enter > length) return false;
  const std::int64_t g = std::gcd(length, std::abs(db));
  const std::int64_t step = length / g;
  std::int64_t na0 = a0, nb0 = b0, na1 = a1, nb1 = b1;
  if (step <= CutStep) {
    // The integer points just outside either side of the window.
    const std::int64_t kEnter = std::max<std::int64_t>(FloorDiv(enter, step), 0);
    const std::int64_t kLeave = std::min(CeilDiv(leave, step), g);
    const std::int64_t pa = da / g, pb = db / g;
    na0 = a0 + kEnter * pa;
    nb0 = b0 + kEnter * pb;
    na1 = a0 + kLeave * pa;
    nb1 = b0 + kLeave * pb;
  } else {
    // Too few integer points: cut where the line crosses the window's edges,
    // rounded to the nearest pixel. There 0 < along < |da| and
    // |db| <= |da| < 2^32, so the product stays below 2^64.
    const auto minorAt = [&](std::int64_t along) {
      const std::int64_t offset = RoundDiv(static_cast<std::uint64_t>(along) * static_cast<std::uint64_t>(std::abs(db)),
                                           static_cast<std::uint64_t>(length));
      return b0 + (db < 0 ? -offset : offset);
    };
    const std::int64_t sa = da > 0 ? 1 : -1;
    if (enter > 0) {
      na0 = a0 + sa * enter;
      nb0 = minorAt(enter);
    }
    if (leave < length) {
      na1 = a0 + sa * leave;
      nb1 = minorAt(leave);
    }
  }
  if ((nb0 < bLo && nb1 < bLo) || (nb0 > bHi && nb1 > bHi)) return false;
  a0 = na0;
  b0 = nb0;
  a1 = na1;
  b1 = nb1;
  return true;
}

// A wide line of any int coordinates: a capsule, cut first when an end lies
// beyond the range.
void WideLine(const Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t width,
              std::uint32_t c) {
  const auto inRange = [](std::int64_t v) { return v <= CoordinateLimit && -v <= CoordinateLimit; };
  if ((inRange(x0) && inRange(y0) && inRange(x1) && inRange(y1)) || CutToPicture(s, width, x0, y0, x1, y1))
    Capsule(s, x0, y0, x1, y1, width, c);
}

}  // namespace

Canvas::Canvas(int width, int height) : width_(0), height_(0) {
  fillStack_ = std::make_unique<FillRun[]>(FillStackCapacity);
  Resize(width, height);
}

PixelRect PixelRect::United(const PixelRect& other) const {
  if (other.Empty()) return *this;
  if (Empty()) return other;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

PixelRect PixelRect::ClippedTo(int width, int height) const {
  const PixelRect r{std::max(left, 0), std::max(top, 0), std::min(right, width), std::min(bottom, height)};
  return r.Empty() ? PixelRect{} : r;
}

void Canvas::Resize(int width, int height) {
  width_ = std::clamp(width, 0, MaxSide);
  height_ = std::clamp(height, 0, MaxSide);
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (count > pixelCapacity_ || !bits_) {
    bits_ = std::make_unique<std::uint32_t[]>(count);
    fillTaken_ = std::make_unique<std::uint64_t[]>(count / 64 + 1);  // zeroed
    pixelCapacity_ = count;
  }
  std::fill(bits_.get(), bits_.get() + count, White);
}

Rgb Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgb{};
  const std::uint32_t p =
      bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  return Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  const Surface s{bits_.get(), width_, height_};
  std::int64_t l = std::min(left, right), r = std::max(left, right);
  std::int64_t t = std::min(top, bottom), b = std::max(top, bottom);
  if (l == r || t == b) return;
  --r;  // inclusive from here on
  --b;
  if (brush.style == BrushStyle::Solid) s.Box(l, t, r, b, Pack(brush.colour));

  const std::uint32_t c = Pack(pen.colour);
  const std::int64_t w = std::max(pen.width, 1);
  if (pen.style == PenStyle::Dotted && w == 1) {
    // Walk the outline as four lines, each leaving its end pixel to the next.
    if (l == r || t == b) {
      ThinLine(s, l, t, r + (t == b ? 1 : 0), b + (t == b ? 0 : 1), c, true);
    } else {
      ThinLine(s, l, t, r, t, c, true);
      ThinLine(s, r, t, r, b, c, true);
      ThinLine(s, r, b, l, b, c, true);
      ThinLine(s, l, b, l, t, c, true);
    }
    return;
  }
  // A wider pen grows the outline inwards, so the box keeps its size.
  s.Box(l, t, r, std::min(b, t + w - 1), c);
  s.Box(l, std::max(t, b - w + 1), r, b, c);
  s.Box(l, t, std::min(r, l + w - 1), b, c);
  s.Box(std::max(l, r - w + 1), t, r, b, c);
}

// Each row from the highest to the lowest corner, clipped to the picture,
// takes the span between the leftmost and the rightmost point where an edge
// meets the row's centre line, rounded inwards; exact in 64-bit integers.
void Canvas::FillPolygon(const int* xs, const int* ys, int count) {
  count = std::clamp(count, 0, MaxPolygonPoints);
  if (count == 0) return;
  // Corners beyond the coordinate limit are drawn in to it, where the
  // products below stay far inside 64 bits.
  std::array<std::int64_t, MaxPolygonPoints> x{}, y{};
  for (int i = 0; i < count; ++i) {
    x[static_cast<std::size_t>(i)] = std::clamp(xs[i], -CoordinateLimit, CoordinateLimit);
    y[static_cast<std::size_t>(i)] = std::clamp(ys[i], -CoordinateLimit, CoordinateLimit);
  }
  const Surface s{bits_.get(), width_, height_};
  const std::uint32_t c = Pack(brush.colour);
  const auto at = [count](const std::array<std::int64_t, MaxPolygonPoints>& a, int i) {
    return a[static_cast<std::size_t>(i % count)];
  };
  std::int64_t top = y[0], bottom = y[0];
  for (int i = 1; i < count; ++i) {
    top = std::min(top, at(y, i));
    bottom = std::max(bottom, at(y, i));
  }
  top = std::max<std::int64_t>(top, 0);
  bottom = std::min<std::int64_t>(bottom, s.height - 1);
  const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  for (std::int64_t row = top; row <= bottom; ++row) {
    std::int64_t left = std::numeric_limits<std::int64_t>::max(), right = std::numeric_limits<std::int64_t>::min();
    for (int i = 0; i < count; ++i) {
      const std::int64_t x0 = at(x, i), y0 = at(y, i), x1 = at(x, i + 1), y1 = at(y, i + 1);
      if (row < std::min(y0, y1) || row > std::max(y0, y1)) continue;
      if (y0 == y1) {
        left = std::min({left, x0, x1});
        right = std::max({right, x0, x1});
        continue;
      }
      // x0 + (x1 - x0) (row - y0) / (y1 - y0), between its floor and its ceiling.
      const std::int64_t num = x0 * (y1 - y0) + (x1 - x0) * (row - y0), den = y1 - y0;
      const std::int64_t lo = floorDiv(num, den), hi = -floorDiv(-num, den);
      left = std::min(left, hi);
      right = std::max(right, lo);
    }
    if (left <= right) s.Span(row, left, right, c);
  }
}

// The outline lies on the ellipse that passes through the centres of the
// box's outermost pixels, width/2 to either side, measured along the axes: it
// is what lies strictly inside the ellipse with both semi-axes width/2 longer
// but not in the interior. The interior is what lies strictly inside the
// ellipse with both semi-axes width/2 shorter and has its four edge
// neighbours inside the longer one, so that the outline is closed against
// any fill through edge neighbours, however flat the ellipse. With width 1
// that is a ring on the box's outermost pixels; an even width leans inwards
// by half a pixel. A solid brush fills the interior. The outline is always
// solid. Worked in doubled coordinates relative to the box centre, exactly.
void Canvas::Ellipse(int left, int top, int right, int bottom) {
  const Surface s{bits_.get(), width_, height_};
  // Box and pen are brought into the range first, as Canvas describes.
  const auto limit = [](int v) { return std::clamp<std::int64_t>(v, -CoordinateLimit, CoordinateLimit); };
  const std::int64_t l = limit(std::min(left, right)), r = limit(std::max(left, right));
  const std::int64_t t = limit(std::min(top, bottom)), b = limit(std::max(top, bottom));
  if (l == r || t == b) return;
  const std::int64_t w = std::clamp<std::int64_t>(pen.width, 1, MaxPenWidth);
  const std::int64_t cx2 = l + r - 1;  // doubled centre
  const std::int64_t cy2 = t + b - 1;
  const std::int64_t outerA = (r - l - 1) + w, outerB = (b - t - 1) + w;
  const std::int64_t innerA = (r - l - 1) - w, innerB = (b - t - 1) - w;
  const std::int64_t parity = cx2 & 1;
  const bool large = outerA > SmallEllipseAxis || outerB > SmallEllipseAxis;
  // Half-spans in doubled units on row y (-1 for none).
  const auto halfSpan = [&](std::int64_t a, std::int64_t bb, std::int64_t y) {
    const std::int64_t dy = 2 * y - cy2;
    return large ? LargeEllipseHalfSpan(a, bb, dy, parity) : SmallEllipseHalfSpan(a, bb, dy, parity);
  };
  const std::uint32_t penColour = Pack(pen.colour);
  const std::uint32_t brushColour = Pack(brush.colour);
  const bool fill = brush.style == BrushStyle::Solid;

  const std::int64_t firstRow = std::max<std::int64_t>(FloorHalf(cy2 - outerB), 0);
  const std::int64_t lastRow = std::min<std::int64_t>(CeilHalf(cy2 + outerB), height_ - 1);
  if (firstRow > lastRow) return;
  std::int64_t above = halfSpan(outerA, outerB, firstRow - 1);
  std::int64_t outer = halfSpan(outerA, outerB, firstRow);
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    const std::int64_t below = halfSpan(outerA, outerB, y + 1);
    if (outer >= 0) {
      std::int64_t inner = -1;
      if (above >= 0 && below >= 0) inner = std::min({halfSpan(innerA, innerB, y), outer - 2, above, below});
      if (inner < 0) {
        s.Span(y, (cx2 - outer) / 2, (cx2 + outer) / 2, penColour);
      } else {
        if (fill) s.Span(y, (cx2 - inner) / 2, (cx2 + inner) / 2, brushColour);
        s.Span(y, (cx2 - outer) / 2, (cx2 - inner) / 2 - 1, penColour);
        s.Span(y, (cx2 + inner) / 2 + 1, (cx2 + outer) / 2, penColour);
      }
    }
    above = outer;
    outer = below;
  }
}

void Canvas::MoveTo(int x, int y) {
  currentX_ = x;
  currentY_ = y;
}

// A dotted pen wider than one pixel draws solid.
void Canvas::LineTo(int x, int y) {
  const Surface s{bits_.get(), width_, height_};
  const std::uint32_t c = Pack(pen.colour);
  const std::int64_t w = std::clamp<std::int64_t>(pen.width, 1, MaxPenWidth);
  if (w == 1) {
    ThinLine(s, currentX_, currentY_, x, y, c, pen.style == PenStyle::Dotted);
  } else {
    const std::int64_t dx = std::int64_t{x} - currentX_;
    const std::int64_t dy = std::int64_t{y} - currentY_;
    if (w <= TableCapsuleWidth && std::abs(dx) <= TableCapsuleStep && std::abs(dy) <= TableCapsuleStep)
      ShortCapsuleFill(s, currentX_, currentY_, ShortCapsules()[ShortCapsuleIndex(w, dx, dy)], c);
    else
      WideLine(s, currentX_, currentY_, x, y, w, c);
  }
  currentX_ = x;
  currentY_ = y;
}

// Scanline fill through edge neighbours. Each maximal horizontal run of
// non-border pixels is marked as taken when found, so pixels that already
// have the brush colour are neither missed nor visited twice, and pushed on
// the stack to be painted and spread from. A run that finds the stack full
// stays taken but unspread; sweeps over the taken rows then paint and spread
// from every taken run again, until one passes without a full stack. Painting twice
// changes nothing, so the result is the same either way. A clear brush
// paints nothing.
void Canvas::BorderFill(int x, int y, Rgb border) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || brush.style == BrushStyle::Clear) return;
  const std::uint32_t stop = Pack(border);
  const std::uint32_t colour = Pack(brush.colour);
  const std::size_t w = static_cast<std::size_t>(width_);
  std::uint32_t* const bits = bits_.get();
  std::uint64_t* const taken = fillTaken_.get();
  if (bits[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] == stop) return;
  const auto isTaken = [taken](std::size_t i) { return ((taken[i / 64] >> (i % 64)) & 1) != 0; };

  std::size_t top = 0;
  bool overflow = false;
  int firstRow = y;
  int lastRow = y;
  // Takes the whole run of non-border pixels through (px, row); returns its
  // right end.
  const auto takeRun = [&](int px, int row) {
    const std::size_t base = static_cast<std::size_t>(row) * w;
    int l = px;
    int r = px;
    while (l > 0 && bits[base + static_cast<std::size_t>(l - 1)] != stop) --l;
    while (r < width_ - 1 && bits[base + static_cast<std::size_t>(r + 1)] != stop) ++r;
    for (std::size_t i = base + static_cast<std::size_t>(l); i <= base + static_cast<std::size_t>(r); ++i)
      taken[i / 64] |= std::uint64_t{1} << (i % 64);
    if (top < FillStackCapacity)
      fillStack_[top++] = FillRun{row, l, r};
    else
      overflow = true;
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
    return r;
  };
  // Paints a taken run and takes the runs it touches above and below.
  const auto spread = [&](const FillRun run) {  // a copy: the stack slot is reused at once
    std::uint32_t* const row = bits + static_cast<std::size_t>(run.y) * w;
    std::fill(row + run.left, row + run.right + 1, colour);
    for (const int ny : {run.y - 1, run.y + 1}) {
      if (ny < 0 || ny >= height_) continue;
      const std::size_t base = static_cast<std::size_t>(ny) * w;
      for (int nx = run.left; nx <= run.right; ++nx) {
        const std::size_t i = base + static_cast<std::size_t>(nx);
        if (bits[i] != stop && !isTaken(i)) nx = takeRun(nx, ny) + 1;
      }
    }
  };
  takeRun(x, y);
  for (;;) {
    while (top > 0) spread(fillStack_[--top]);
    if (!overflow) break;
    // A sweep over every taken run; runs it takes below the current row are
    // swept too, and one more sweep follows if the stack was full again.
    overflow = false;
    for (int row = firstRow; row <= lastRow; ++row) {
      const std::size_t base = static_cast<std::size_t>(row) * w;
      for (int l = 0; l < width_; ++l) {
        if (!isTaken(base + static_cast<std::size_t>(l))) continue;
        int r = l;
        while (r < width_ - 1 && isTaken(base + static_cast<std::size_t>(r + 1))) ++r;
        spread(FillRun{row, l, r});
        while (top > 0) spread(fillStack_[--top]);
        l = r + 1;
      }
    }
  }
  const std::size_t firstWord = static_cast<std::size_t>(firstRow) * w / 64;
  const std::size_t endWord = (static_cast<std::size_t>(lastRow) + 1) * w / 64 + 1;
  std::fill(taken + firstWord, taken + endWord, std::uint64_t{0});
}

}  // namespace kelmaritor
