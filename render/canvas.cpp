#include "render/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace kelmaritor {
namespace {

// Coordinates may lie anywhere in the int range; products of two differences
// then need more than 64 bits. GCC's 128-bit integers carry those cases.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

constexpr std::uint32_t Pack(Rgb c) {
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

constexpr std::uint32_t White = 0xFFFFFFFFu;

// Dotted pen: two pixels painted, two left alone, counted from each line's
// start pixel, so every line (and every cube corner) starts with a dot.
constexpr std::int64_t DotRun = 2;

// Below these magnitudes the wide-line and ellipse arithmetic fits in 64 bits;
// beyond them the same rules run in 128 bits.
constexpr std::int64_t SmallCoordinate = std::int64_t{1} << 20;
constexpr std::int64_t SmallPenWidth = std::int64_t{1} << 8;
constexpr std::int64_t SmallEllipseAxis = std::int64_t{1} << 15;

// Pen widths whose disc rows come from a table instead of a square root.
constexpr int TableDiscWidth = 32;

template <class I>
I FloorDiv(I a, I b) {
  I q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

template <class I>
I CeilDiv(I a, I b) {
  I q = a / b;
  if (a % b != 0 && ((a < 0) == (b < 0))) ++q;
  return q;
}

// floor(x / 2) and ceil(x / 2); >> on signed values is arithmetic here.
template <class I>
I FloorHalf(I x) {
  return x >> 1;
}
template <class I>
I CeilHalf(I x) {
  return (x + 1) >> 1;
}

// floor(sqrt(n)) for n >= 0, exact: a floating estimate, one Newton step to
// land at or above the root, then Newton downwards until it stops falling.
template <class I>
I ISqrt(I n) {
  if (n <= 0) return 0;
  I r = static_cast<I>(std::sqrt(static_cast<double>(n)));
  if (r < 1) r = 1;
  r = (r + n / r) / 2;
  for (;;) {
    const I next = (r + n / r) / 2;
    if (next >= r) return r;
    r = next;
  }
}

// Below 2^62 the double estimate is off by at most one; no division needed.
template <>
std::int64_t ISqrt(std::int64_t n) {
  if (n <= 0) return 0;
  std::int64_t r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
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
    // with i; keep the steps where it stays inside [fLo, fHi].
    const std::int64_t fLo = sb > 0 ? -b0 : b0 - bMax;
    const std::int64_t fHi = sb > 0 ? bMax - b0 : b0;
    if (fHi < 0 || first > last) return;
    if (fLo > 0) {
      if (minor == 0) return;
      const Int128 i = CeilDiv<Int128>(Int128{2 * fLo - 1} * major, Int128{2} * minor);
      if (i > last) return;
      first = std::max(first, static_cast<std::int64_t>(i));
    }
    if (minor > 0) {
      const Int128 i = CeilDiv<Int128>(Int128{2 * fHi + 1} * major, Int128{2} * minor) - 1;
      if (i < first) return;
      last = std::min(last, static_cast<std::int64_t>(i));
    }
    if (first > last) return;
  }

  // Error term of step `first`: (2 first minor + major) split by 2 major.
  const std::int64_t twoMajor = 2 * major;
  std::int64_t error = major;
  std::int64_t b = b0;
  if (first > 0) {
    const Int128 numerator = Int128{2} * first * minor + major;
    error = static_cast<std::int64_t>(numerator % twoMajor);
    b += sb * static_cast<std::int64_t>(numerator / twoMajor);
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
template <class I>
struct FloorTracker {
  I q = 0;
  I r = 0;
  I d = 1;
  I dq = 0;
  I dr = 0;
  FloorTracker(I n, I divisor, I step) : d(divisor) {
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
template <class I>
class LinearBound {
 public:
  LinearBound(I m, I a, I b, I step)
      : free_(m == 0),
        a_(m < 0 ? -b : a),
        b_(m < 0 ? -a : b),
        step_(m < 0 ? -step : step),
        lower_(-a_, free_ ? 1 : (m < 0 ? -m : m), -step_),
        upper_(b_, free_ ? 1 : (m < 0 ? -m : m), step_) {}

  // Narrows [lo, hi] for the current row; false when nothing is left.
  bool Narrow(I& lo, bool& haveLo, I& hi, bool& haveHi) const {
    if (free_) return a_ <= 0 && b_ >= 0;
    const I newLo = -lower_.q;  // ceil(a / m)
    const I newHi = upper_.q;   // floor(b / m)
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
  I a_;
  I b_;
  I step_;
  FloorTracker<I> lower_;  // floor(-a / |m|)
  FloorTracker<I> upper_;  // floor(b / |m|)
};

// Half-width, in doubled units, of the row at doubled height e of a disc of
// doubled radius w: floor(sqrt(w^2 - e^2)), or -1 when the row misses it.
template <class I>
I DiscHalf(I w, I w2, I e) {
  const I rest = w2 - e * e;
  if (rest < 0) return -1;
  if (w <= TableDiscWidth) return SmallSqrt[static_cast<std::size_t>(rest)];
  return ISqrt<I>(rest);
}

// Wide line: every pixel whose centre lies within width/2 of the segment, that
// is a band with round caps. Worked in doubled coordinates; for an even width
// the pixel centres are taken half a pixel down and right of the segment, so
// that a disc of width w is exactly w pixels across. Row by row the capsule
// is convex, so its row is the hull of the rows of the two end discs and of
// the straight band between them. For each row from `first` to `last` that
// the capsule meets, emit(y, lo, hi) gets its pixels x0 + lo .. x0 + hi.
template <class I, class Emit>
void CapsuleRows(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t width,
                 std::int64_t first, std::int64_t last, Emit emit) {
  const I sh = (width % 2 == 0) ? 1 : 0;
  const I w = width;
  const I w2 = w * w;
  const I dx = I{x1} - x0;
  const I dy = I{y1} - y0;
  const I l2 = dx * dx + dy * dy;
  const I k = ISqrt<I>(w2 * l2);
  // Band: the foot of the perpendicular lies on the segment,
  // 0 <= u dx + e dy <= 2 l2, and the distance is at most w,
  // |u dy - e dx| <= floor(sqrt(w^2 l2)); e moves by 2 from row to row.
  const I e0 = I{2} * (first - y0) + sh;
  LinearBound<I> foot(dx, -e0 * dy, 2 * l2 - e0 * dy, -2 * dy);
  LinearBound<I> near(dy, e0 * dx - k, e0 * dx + k, 2 * dx);
  for (std::int64_t y = first; y <= last; ++y, foot.Step(), near.Step()) {
    const I e = I{2} * (y - y0) + sh;  // doubled row offset from the start
    I lo = 0;
    I hi = -1;
    bool any = false;
    const auto take = [&](I a, I b) {
      if (a > b) return;
      lo = any ? std::min(lo, a) : a;
      hi = any ? std::max(hi, b) : b;
      any = true;
    };
    // Pixel x = x0 + j has doubled offset u = 2 j + sh from the start.
    if (const I h = DiscHalf(w, w2, e); h >= 0) take(CeilHalf<I>(-h - sh), FloorHalf<I>(h - sh));
    if (const I h = DiscHalf(w, w2, e - 2 * dy); h >= 0) take(dx + CeilHalf<I>(-h - sh), dx + FloorHalf<I>(h - sh));
    if (l2 > 0) {
      I uLo = 0;
      I uHi = 0;
      bool haveLo = false;
      bool haveHi = false;
      if (foot.Narrow(uLo, haveLo, uHi, haveHi) && near.Narrow(uLo, haveLo, uHi, haveHi))
        take(CeilHalf<I>(uLo - sh), FloorHalf<I>(uHi - sh));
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

template <class I>
void Capsule(const Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t width,
             std::uint32_t c) {
  const std::int64_t first = std::max<std::int64_t>(CapsuleTop(y0, y1, width), 0);
  const std::int64_t last = std::min<std::int64_t>(CapsuleBottom(y0, y1, width), s.height - 1);
  CapsuleRows<I>(x0, y0, x1, y1, width, first, last, [&](std::int64_t y, I lo, I hi) {
    const I left = std::max<I>(I{x0} + lo, 0);
    const I right = std::min<I>(I{x0} + hi, s.width - 1);
    if (left <= right) s.Span(y, static_cast<std::int64_t>(left), static_cast<std::int64_t>(right), c);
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
          CapsuleRows<std::int64_t>(0, 0, dx, dy, width, CapsuleTop(0, dy, width), CapsuleBottom(0, dy, width),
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

// 256-bit unsigned products for the exact ellipse test with huge boxes.
struct UInt256 {
  UInt128 hi;
  UInt128 lo;
};

UInt256 Multiply(UInt128 a, UInt128 b) {
  const UInt128 mask = ~std::uint64_t{0};
  const UInt128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
  const UInt128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const UInt128 mid = (p00 >> 64) + (p01 & mask) + (p10 & mask);
  return {p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64), (mid << 64) | (p00 & mask)};
}

bool Less(const UInt256& a, const UInt256& b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

// Row test of an ellipse with doubled semi-axes a, b at doubled row offset y:
// X lies strictly inside when X^2 b^2 < a^2 (b^2 - y^2).
struct SmallEllipseRow {
  std::int64_t b2;
  std::int64_t rhs;
  SmallEllipseRow(std::int64_t a, std::int64_t b, std::int64_t y) : b2(b * b), rhs(a * a * (b * b - y * y)) {}
  bool Inside(std::int64_t x) const { return x * x * b2 < rhs; }
};

struct LargeEllipseRow {
  UInt128 b2;
  UInt256 rhs;
  LargeEllipseRow(std::int64_t a, std::int64_t b, std::int64_t y)
      : b2(UInt128(b) * UInt128(b)),
        rhs(Multiply(UInt128(a) * UInt128(a), UInt128(b) * UInt128(b) - UInt128(y) * UInt128(y))) {}
  bool Inside(std::int64_t x) const {
    const UInt128 ux = static_cast<UInt128>(x);
    return Less(Multiply(ux * ux, b2), rhs);
  }
};

// Largest X >= 0 with X = parity (mod 2) strictly inside the ellipse of
// doubled semi-axes a, b on doubled row offset y; -1 when there is none.
template <class Row>
std::int64_t EllipseHalfSpan(std::int64_t a, std::int64_t b, std::int64_t y, std::int64_t parity) {
  if (a <= 0 || b <= 0 || y >= b || -y >= b) return -1;
  const Row row(a, b, y < 0 ? -y : y);
  const double t = static_cast<double>(y) / static_cast<double>(b);
  std::int64_t x = static_cast<std::int64_t>(static_cast<double>(a) * std::sqrt(std::max(0.0, 1.0 - t * t)));
  if ((x & 1) != parity) --x;
  while (row.Inside(x + 2)) x += 2;
  while (x >= 0 && !row.Inside(x)) x -= 2;
  return x >= 0 ? x : -1;
}

}  // namespace

Canvas::Canvas(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  bits_ = std::make_unique<std::uint32_t[]>(count);
  std::fill(bits_.get(), bits_.get() + count, White);
  fillTaken_ = std::make_unique<std::uint8_t[]>(count);  // zeroed
  // Every run on the stack is a distinct maximal run of non-border pixels; a
  // row holds at most (width + 1) / 2 of them.
  fillCapacity_ = static_cast<std::size_t>(height_) * ((static_cast<std::size_t>(width_) + 1) / 2) + 1;
  fillStack_ = std::make_unique<FillRun[]>(fillCapacity_);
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
  const std::int64_t l = std::min(left, right), r = std::max(left, right);
  const std::int64_t t = std::min(top, bottom), b = std::max(top, bottom);
  if (l == r || t == b) return;
  const std::int64_t w = std::max(pen.width, 1);
  const std::int64_t cx2 = l + r - 1;  // doubled centre
  const std::int64_t cy2 = t + b - 1;
  const std::int64_t outerA = (r - l - 1) + w, outerB = (b - t - 1) + w;
  const std::int64_t innerA = (r - l - 1) - w, innerB = (b - t - 1) - w;
  const std::int64_t parity = cx2 & 1;
  const bool large = outerA > SmallEllipseAxis || outerB > SmallEllipseAxis;
  // Half-spans in doubled units on row y (-1 for none).
  const auto halfSpan = [&](std::int64_t a, std::int64_t bb, std::int64_t y) {
    const std::int64_t dy = 2 * y - cy2;
    return large ? EllipseHalfSpan<LargeEllipseRow>(a, bb, dy, parity)
                 : EllipseHalfSpan<SmallEllipseRow>(a, bb, dy, parity);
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
  const std::int64_t w = std::max(pen.width, 1);
  if (w == 1) {
    ThinLine(s, currentX_, currentY_, x, y, c, pen.style == PenStyle::Dotted);
  } else {
    const std::int64_t dx = std::int64_t{x} - currentX_;
    const std::int64_t dy = std::int64_t{y} - currentY_;
    const auto small = [](std::int64_t v) { return v <= SmallCoordinate && -v <= SmallCoordinate; };
    if (w <= TableCapsuleWidth && std::abs(dx) <= TableCapsuleStep && std::abs(dy) <= TableCapsuleStep)
      ShortCapsuleFill(s, currentX_, currentY_, ShortCapsules()[ShortCapsuleIndex(w, dx, dy)], c);
    else if (small(currentX_) && small(currentY_) && small(x) && small(y) && small(width_) && small(height_) &&
             w <= SmallPenWidth)
      Capsule<std::int64_t>(s, currentX_, currentY_, x, y, w, c);
    else
      Capsule<Int128>(s, currentX_, currentY_, x, y, w, c);
  }
  currentX_ = x;
  currentY_ = y;
}

// Scanline fill through edge neighbours. Each maximal horizontal run of
// non-border pixels is marked as taken when found and pushed once, so the
// fixed stack cannot overflow and pixels that already have the brush colour
// are neither missed nor visited twice. A clear brush paints nothing.
void Canvas::BorderFill(int x, int y, Rgb border) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || brush.style == BrushStyle::Clear) return;
  const std::uint32_t stop = Pack(border);
  const std::uint32_t colour = Pack(brush.colour);
  const std::size_t w = static_cast<std::size_t>(width_);
  std::uint32_t* const bits = bits_.get();
  std::uint8_t* const taken = fillTaken_.get();
  if (bits[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] == stop) return;

  std::size_t top = 0;
  int firstRow = y;
  int lastRow = y;
  // Takes the whole run of non-border pixels through (x, row).
  const auto takeRun = [&](int px, int row) {
    const std::size_t base = static_cast<std::size_t>(row) * w;
    int l = px;
    int r = px;
    while (l > 0 && bits[base + static_cast<std::size_t>(l - 1)] != stop) --l;
    while (r < width_ - 1 && bits[base + static_cast<std::size_t>(r + 1)] != stop) ++r;
    std::memset(taken + base + static_cast<std::size_t>(l), 1, static_cast<std::size_t>(r - l + 1));
    if (top < fillCapacity_) fillStack_[top++] = FillRun{row, l, r};
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
    return r;
  };
  takeRun(x, y);
  while (top > 0) {
    const FillRun run = fillStack_[--top];
    std::uint32_t* const row = bits + static_cast<std::size_t>(run.y) * w;
    std::fill(row + run.left, row + run.right + 1, colour);
    for (const int ny : {run.y - 1, run.y + 1}) {
      if (ny < 0 || ny >= height_) continue;
      const std::size_t base = static_cast<std::size_t>(ny) * w;
      for (int nx = run.left; nx <= run.right; ++nx) {
        const std::size_t i = base + static_cast<std::size_t>(nx);
        if (bits[i] != stop && !taken[i]) nx = takeRun(nx, ny) + 1;
      }
    }
  }
  std::memset(taken + static_cast<std::size_t>(firstRow) * w, 0, static_cast<std::size_t>(lastRow - firstRow + 1) * w);
}

}  // namespace kelmaritor
