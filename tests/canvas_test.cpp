#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "render/canvas.h"

namespace kelmaritor {

inline void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

namespace {

constexpr Rgb White{255, 255, 255};
constexpr Rgb Grey{100, 100, 100};
constexpr Rgb Green{0, 160, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Pink{255, 170, 170};

constexpr int Size = 16;

// The picture painted all over in one colour; pen and brush left solid.
void Paint(Canvas& c, Rgb colour) {
  c.pen = Pen{colour, 1, PenStyle::Solid};
  c.brush = Brush{colour, BrushStyle::Solid};
  c.Rectangle(0, 0, c.width(), c.height());
}

// Two colours in a checkerboard, so that "left unchanged" is visible.
Rgb Checker(int x, int y) { return ((x + y) & 1) ? Grey : Green; }
void PaintChecker(Canvas& c) {
  c.pen.width = 1;
  c.brush.style = BrushStyle::Solid;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      c.pen.colour = c.brush.colour = Checker(x, y);
      c.Rectangle(x, y, x + 1, y + 1);
    }
}

std::vector<std::uint32_t> Snapshot(const Canvas& c) {
  return std::vector<std::uint32_t>(c.bits(), c.bits() + static_cast<std::size_t>(c.width()) * c.height());
}

// One row as characters: '.' for `background`, 'R' red, 'B' blue, '?' other.
std::string Row(const Canvas& c, int y, Rgb background) {
  std::string s;
  for (int x = 0; x < c.width(); ++x) {
    const Rgb p = c.pixel(x, y);
    s += p == background ? '.' : p == Red ? 'R' : p == Blue ? 'B' : '?';
  }
  return s;
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double l2 = dx * dx + dy * dy;
  double t = l2 == 0 ? 0 : ((px - ax) * dx + (py - ay) * dy) / l2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

struct Segment {
  int x0, y0, x1, y1;
};

// A wide stroke covers exactly the pixels whose centre lies within width/2 of
// one of the segments. An odd width is centred on the pixel centres, an even
// one on the pixel corners (its endpoints at the top left of their pixels).
void ExpectWideStroke(const Canvas& c, const std::vector<Segment>& segments, int width, Rgb pen) {
  const double shift = width % 2 ? 0.5 : 0.0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      double d = 1e9;
      for (const Segment& s : segments)
        d = std::min(d, DistanceToSegment(x + 0.5, y + 0.5, s.x0 + shift, s.y0 + shift, s.x1 + shift, s.y1 + shift));
      const bool painted = c.pixel(x, y) == pen;
      if (d < width / 2.0 - 1e-9) {
        EXPECT_TRUE(painted) << "gap at " << x << "," << y << ", width " << width;
      }
      if (d > width / 2.0 + 1e-9) {
        EXPECT_FALSE(painted) << "spill at " << x << "," << y << ", width " << width;
      }
    }
}

TEST(Canvas, StartsWhiteWithBlackPenAndWhiteBrush) {
  Canvas c(Size, 9);
  EXPECT_EQ(c.width(), Size);
  EXPECT_EQ(c.height(), 9);
  EXPECT_EQ(c.bytesPerLine(), Size * 4);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < Size; ++x) ASSERT_EQ(c.pixel(x, y), White);
  EXPECT_EQ(c.pen.colour, (Rgb{0, 0, 0}));
  EXPECT_EQ(c.pen.width, 1);
  EXPECT_EQ(c.pen.style, PenStyle::Solid);
  EXPECT_EQ(c.brush.colour, White);
  EXPECT_EQ(c.brush.style, BrushStyle::Solid);

  // 0xFFRRGGBB, rows without padding.
  c.pen.colour = Rgb{1, 2, 3};
  c.MoveTo(5, 7);
  c.LineTo(6, 7);
  EXPECT_EQ(c.bits()[7 * Size + 5], 0xFF010203u);
  EXPECT_EQ(c.pixel(5, 7), (Rgb{1, 2, 3}));
}

TEST(Canvas, RectangleCoversLeftToRightMinusOne) {
  struct Case {
    int l, t, r, b, width;
    BrushStyle brush;
  };
  const Case cases[] = {
      {2, 3, 9, 7, 1, BrushStyle::Solid},
      {9, 7, 2, 3, 1, BrushStyle::Solid},  // corners given the other way round
      {2, 3, 9, 7, 2, BrushStyle::Clear},
      {1, 1, 15, 15, 3, BrushStyle::Solid},
      {3, 3, 7, 12, 5, BrushStyle::Solid},  // the outline fills the narrow box
      {5, 5, 6, 6, 1, BrushStyle::Solid},   // a single pixel: all outline
      {4, 4, 4, 9, 1, BrushStyle::Solid},   // empty
      {0, 0, Size, Size, 1, BrushStyle::Solid},
      {-5, -5, 6, 21, 1, BrushStyle::Solid},
      {-2000000000, 10, 2000000000, 2000000000, 1, BrushStyle::Solid},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 2, BrushStyle::Solid},
      {INT_MIN, 3, -1000, 9, 1, BrushStyle::Solid},  // wholly left of the picture
  };
  for (const Case& k : cases) {
    Canvas c(Size, Size);
    Paint(c, Grey);
    c.pen = Pen{Red, k.width, PenStyle::Solid};
    c.brush = Brush{Blue, k.brush};
    c.Rectangle(k.l, k.t, k.r, k.b);
    const std::int64_t l = std::min(k.l, k.r), r = std::max(k.l, k.r);
    const std::int64_t t = std::min(k.t, k.b), b = std::max(k.t, k.b);
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        Rgb expected = Grey;
        if (x >= l && x < r && y >= t && y < b) {
          const std::int64_t edge = std::min({x - l, r - 1 - x, y - t, b - 1 - y});
          expected = edge < k.width ? Red : (k.brush == BrushStyle::Solid ? Blue : Grey);
        }
        ASSERT_EQ(c.pixel(x, y), expected) << "box " << k.l << "," << k.t << "," << k.r << "," << k.b << " width "
                                           << k.width << " at " << x << "," << y;
      }
  }
}

TEST(Canvas, DottedRectangleLeavesGapsOnItsOutline) {
  Canvas c(Size, Size);
  PaintChecker(c);
  c.pen = Pen{Red, 1, PenStyle::Dotted};
  c.brush.style = BrushStyle::Clear;
  c.Rectangle(2, 2, 12, 9);
  int red = 0, gaps = 0;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      const bool outline = (x == 2 || x == 11 || y == 2 || y == 8) && x >= 2 && x <= 11 && y >= 2 && y <= 8;
      if (c.pixel(x, y) == Red) {
        EXPECT_TRUE(outline) << x << "," << y;
        ++red;
      } else {
        EXPECT_EQ(c.pixel(x, y), Checker(x, y)) << x << "," << y;
        gaps += outline;
      }
    }
  EXPECT_GT(gaps, 8);
  EXPECT_GT(red, 8);
  for (auto [x, y] : {std::pair{2, 2}, {11, 2}, {11, 8}, {2, 8}}) EXPECT_EQ(c.pixel(x, y), Red);
}

TEST(Canvas, ThinLinePaintsStartButNotEnd) {
  const Segment cases[] = {
      {2, 3, 12, 3}, {12, 3, 2, 3}, {4, 1, 4, 14}, {4, 14, 4, 1},  {1, 1, 14, 14}, {14, 14, 1, 1}, {1, 2, 14, 7},
      {14, 7, 1, 2}, {3, 1, 6, 15}, {6, 15, 3, 1}, {0, 15, 15, 0}, {9, 5, 10, 5},  {9, 5, 10, 13}, {15, 0, 0, 1},
  };
  for (const Segment& s : cases) {
    Canvas c(Size, Size);
    c.pen.colour = Red;
    c.MoveTo(s.x0, s.y0);
    c.LineTo(s.x1, s.y1);
    const int dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    SCOPED_TRACE(::testing::Message() << s.x0 << "," << s.y0 << " -> " << s.x1 << "," << s.y1);
    EXPECT_EQ(c.pixel(s.x0, s.y0), Red);
    EXPECT_EQ(c.pixel(s.x1, s.y1), White);
    int count = 0;
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        if (c.pixel(x, y) != Red) continue;
        ++count;
        // One pixel per step of the major axis, at most half a pixel off
        // the ideal line across it.
        const double along = xMajor ? double(x - s.x0) / dx : double(y - s.y0) / dy;
        EXPECT_GE(along, 0.0);
        EXPECT_LT(along, 1.0);
        const double across = xMajor ? s.y0 + along * dy - y : s.x0 + along * dx - x;
        EXPECT_LE(std::abs(across), 0.5) << x << "," << y;
      }
    EXPECT_EQ(count, steps);
  }
}

TEST(Canvas, MoveToPaintsNothingAndLinesContinueFromTheEnd) {
  Canvas c(Size, Size);
  c.pen.colour = Blue;
  c.MoveTo(3, 3);
  EXPECT_EQ(c.pixel(3, 3), White);
  c.LineTo(3, 3);  // zero length: nothing
  EXPECT_EQ(c.pixel(3, 3), White);
  c.LineTo(6, 3);
  c.LineTo(6, 6);
  EXPECT_EQ(Row(c, 3, White), "...BBBB.........");
  EXPECT_EQ(Row(c, 4, White), "......B.........");
  EXPECT_EQ(Row(c, 5, White), "......B.........");
  EXPECT_EQ(Row(c, 6, White), "................");
}

TEST(Canvas, DottedLinePaintsTwoOnTwoOffAndLeavesGaps) {
  const Segment cases[] = {{1, 4, 15, 4}, {15, 4, 1, 4}, {7, 0, 7, 15}, {0, 0, 14, 14}, {2, 13, 15, 3}};
  for (const Segment& s : cases) {
    SCOPED_TRACE(::testing::Message() << s.x0 << "," << s.y0 << " -> " << s.x1 << "," << s.y1);
    // The solid line's pixels, in order from the start.
    Canvas solid(Size, Size);
    solid.pen.colour = Red;
    solid.MoveTo(s.x0, s.y0);
    solid.LineTo(s.x1, s.y1);
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x)
        if (solid.pixel(x, y) == Red) pixels.emplace_back(x, y);
    std::sort(pixels.begin(), pixels.end(), [&](auto a, auto b) {
      return std::max(std::abs(a.first - s.x0), std::abs(a.second - s.y0)) <
             std::max(std::abs(b.first - s.x0), std::abs(b.second - s.y0));
    });

    Canvas c(Size, Size);
    PaintChecker(c);
    c.pen = Pen{Red, 1, PenStyle::Dotted};
    c.MoveTo(s.x0, s.y0);
    c.LineTo(s.x1, s.y1);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const auto [x, y] = pixels[i];
      EXPECT_EQ(c.pixel(x, y), i % 4 < 2 ? Red : Checker(x, y)) << "pixel " << i;
    }
    int red = 0;
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) red += c.pixel(x, y) == Red;
    const std::size_t n = pixels.size();
    EXPECT_EQ(static_cast<std::size_t>(red), n / 4 * 2 + std::min<std::size_t>(n % 4, 2));
  }
}

TEST(Canvas, WideLineIsABandWithRoundEnds) {
  const Segment segments[] = {{3, 8, 12, 8}, {8, 2, 8, 13}, {2, 3, 13, 11}, {13, 2, 3, 12},
                              {7, 7, 7, 7},  {5, 6, 6, 7},  {2, 12, 14, 5}, {1, 9, 4, 8}};
  for (const int width : {2, 3, 4, 5, 6, 7, 10, 20})
    for (const Segment& s : segments) {
      SCOPED_TRACE(::testing::Message() << s.x0 << "," << s.y0 << " -> " << s.x1 << "," << s.y1);
      Canvas c(Size, Size);
      c.pen = Pen{Blue, width, PenStyle::Solid};
      c.MoveTo(s.x0, s.y0);
      c.LineTo(s.x1, s.y1);
      ExpectWideStroke(c, {s}, width, Blue);
    }
}

TEST(Canvas, WideDiscIsExactlyItsWidthAcross) {
  for (int width = 2; width <= 12; ++width) {
    Canvas c(32, 32);
    c.pen = Pen{Blue, width, PenStyle::Solid};
    c.MoveTo(16, 16);
    c.LineTo(16, 16);
    int columns = 0, rows = 0;
    for (int i = 0; i < 32; ++i) {
      columns += c.pixel(i, 16) == Blue || c.pixel(i, 15) == Blue;
      rows += c.pixel(16, i) == Blue || c.pixel(15, i) == Blue;
    }
    EXPECT_EQ(columns, width);
    EXPECT_EQ(rows, width);
  }
}

TEST(Canvas, WidePolylineJoinsWithoutGaps) {
  const std::vector<std::vector<Segment>> polylines = {
      {{2, 2, 13, 8}, {13, 8, 2, 13}},                   // sharp turn
      {{1, 2, 14, 3}, {14, 3, 2, 5}},                    // almost back on itself
      {{3, 3, 12, 3}, {12, 3, 12, 12}, {12, 12, 3, 4}},  // right angle, then a diagonal
      {{8, 8, 9, 8}, {9, 8, 9, 9}, {9, 9, 8, 10}, {8, 10, 7, 9}, {7, 9, 7, 9}, {7, 9, 8, 8}},  // beam-like steps
  };
  for (const int width : {2, 3, 5})
    for (const auto& polyline : polylines) {
      Canvas c(Size, Size);
      c.pen = Pen{Blue, width, PenStyle::Solid};
      c.MoveTo(polyline.front().x0, polyline.front().y0);
      for (const Segment& s : polyline) c.LineTo(s.x1, s.y1);
      ExpectWideStroke(c, polyline, width, Blue);
    }
}

// A line far longer than the picture shows the same pixels as a short one on
// the same carrier whose ends lie just outside the picture.
TEST(Canvas, FarCoordinatesAreClippedToTheVisiblePart) {
  struct Direction {
    int dx, dy;
  };
  const Direction directions[] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}, {2, 1}, {1, -3}, {7, 5}, {-5, 2}, {13, -11}};
  for (const int width : {1, 2, 5})
    for (const Direction& d : directions) {
      const int px = 7, py = 8;
      const int major = std::max(std::abs(d.dx), std::abs(d.dy));
      const int nearSteps = (40 + major - 1) / major;
      const int farSteps = 1999999000 / major;
      Canvas nearCanvas(Size, Size), farCanvas(Size, Size);
      nearCanvas.pen = farCanvas.pen = Pen{Red, width, PenStyle::Solid};
      nearCanvas.MoveTo(px - nearSteps * d.dx, py - nearSteps * d.dy);
      nearCanvas.LineTo(px + nearSteps * d.dx, py + nearSteps * d.dy);
      farCanvas.MoveTo(px - farSteps * d.dx, py - farSteps * d.dy);
      farCanvas.LineTo(px + farSteps * d.dx, py + farSteps * d.dy);
      EXPECT_EQ(Snapshot(nearCanvas), Snapshot(farCanvas)) << d.dx << "," << d.dy << " width " << width;
      EXPECT_EQ(farCanvas.pixel(px, py), Red);
    }
}

TEST(Canvas, ExtremeCoordinatesAndWidthsDoNotFail) {
  const int extremes[] = {INT_MIN, -2000000000, -1, 0, 7, 15, 16, 2000000000, INT_MAX};
  for (const int width : {1, 2, 5, 20, 1000, INT_MAX}) {
    Canvas c(Size, Size);
    c.pen = Pen{Red, width, PenStyle::Solid};
    c.brush = Brush{Blue, BrushStyle::Solid};
    for (const int a : extremes)
      for (const int b : extremes) {
        c.MoveTo(a, b);
        c.LineTo(b, a);
        c.LineTo(b / 2 - a / 2, b);
        c.Ellipse(a, b, b, INT_MAX);
        c.Rectangle(a, a, b, INT_MIN);
      }
    c.BorderFill(INT_MIN, INT_MAX, Red);
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        const Rgb p = c.pixel(x, y);
        EXPECT_TRUE(p == Red || p == Blue || p == White);
      }
  }
  // A dotted line straight through, from one far end to the other, in both
  // directions: its dots stay on its row.
  Canvas c(Size, Size);
  c.pen = Pen{Red, 1, PenStyle::Dotted};
  c.MoveTo(INT_MIN, 5);
  c.LineTo(INT_MAX, 5);
  c.LineTo(INT_MIN, 5);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x)
      if (y != 5) {
        EXPECT_EQ(c.pixel(x, y), White);
      }
}

// A line between the ends of the int range shows, with every pen, the same
// pixels as the same line between two of its points in range: the far line
// runs from p - farBack d to p + farAhead d, the near one likewise. Far and
// near starts lie a multiple of four steps apart, so that a dotted pen's dots
// fall alike; a pen wider than MaxPenWidth draws as one MaxPenWidth wide.
TEST(Canvas, LinesFromTheEndsOfIntShowTheSameAsTheirPartInRange) {
  struct Case {
    int px, py, dx, dy;
    std::int64_t farBack, farAhead, nearBack, nearAhead;
  };
  constexpr std::int64_t Two31 = std::int64_t{1} << 31;
  const Case cases[] = {
      {0, 0, 1, 1, Two31, Two31 - 1, 1000, 1000},                       // INT_MIN, INT_MIN to INT_MAX, INT_MAX
      {0, 90, -1, 0, Two31 - 1, Two31, 1003, 1000},                     // INT_MAX to INT_MIN along a row
      {200, 0, 1, -1, INT_MAX, INT_MAX - 200, 1003, 1000},              // across, to the other corners
      {150, 90, 1, 0, Two31 + 150, 0, 1002, 0},                         // from INT_MIN to a round end inside
      {150, 90, 2, 1, (Two31 + 150) / 2, (Two31 - 151) / 2, 501, 500},  // halves on every other step
      {150, 90, -1, 3, (Two31 + 90) / 3, (Two31 - 91) / 3, 400, 400},   // steep, from INT_MIN + 2 to INT_MAX - 1
      {150, 90, 100003, 7, 21473, 21473, 1, 1},                         // integer points 100003 apart
      {150, 0, 3, 1, 715827932, 715827832, 400, 400},                   // in across the top edge
      {0, 100, 1, 4, 536870937, 536870886, 401, 400},                   // in across the left edge
  };
  const struct {
    int width;
    PenStyle style;
    int nearWidth;
  } pens[] = {{1, PenStyle::Solid, 1},
              {1, PenStyle::Dotted, 1},
              {2, PenStyle::Solid, 2},
              {5, PenStyle::Solid, 5},
              {80, PenStyle::Solid, 80},
              {Canvas::MaxPenWidth, PenStyle::Solid, Canvas::MaxPenWidth},
              {INT_MAX, PenStyle::Solid, Canvas::MaxPenWidth}};
  const auto point = [](const Case& k, std::int64_t steps) {
    const std::int64_t x = k.px + steps * k.dx, y = k.py + steps * k.dy;
    EXPECT_TRUE(x >= INT_MIN && x <= INT_MAX && y >= INT_MIN && y <= INT_MAX);
    return std::pair{static_cast<int>(x), static_cast<int>(y)};
  };
  for (const Case& k : cases)
    for (const auto& pen : pens) {
      Canvas farCanvas(300, 200), nearCanvas(300, 200);
      farCanvas.pen = Pen{Red, pen.width, pen.style};
      nearCanvas.pen = Pen{Red, pen.nearWidth, pen.style};
      const auto [fx0, fy0] = point(k, -k.farBack);
      const auto [fx1, fy1] = point(k, k.farAhead);
      const auto [nx0, ny0] = point(k, -k.nearBack);
      const auto [nx1, ny1] = point(k, k.nearAhead);
      farCanvas.MoveTo(fx0, fy0);
      farCanvas.LineTo(fx1, fy1);
      nearCanvas.MoveTo(nx0, ny0);
      nearCanvas.LineTo(nx1, ny1);
      SCOPED_TRACE(::testing::Message() << fx0 << "," << fy0 << " -> " << fx1 << "," << fy1 << " width " << pen.width
                                        << (pen.style == PenStyle::Dotted ? " dotted" : ""));
      EXPECT_EQ(Snapshot(farCanvas), Snapshot(nearCanvas));
      // The line's pixel at p, or before it where the line ends there.
      const auto [sx, sy] = point(k, k.farAhead == 0 ? -1 : 0);
      if (sx >= 0 && sx < 300 && sy >= 0 && sy < 200 && pen.style == PenStyle::Solid) {
        EXPECT_EQ(farCanvas.pixel(sx, sy), Red);
      }
    }

  // Far ends on a line that passes far from the picture paint nothing.
  for (const int width : {1, 2, 80, INT_MAX}) {
    Canvas c(300, 200);
    c.pen = Pen{Red, width, PenStyle::Solid};
    c.MoveTo(INT_MIN, INT_MIN);
    c.LineTo(INT_MAX, INT_MIN + 1);
    c.MoveTo(-5000, INT_MAX);
    c.LineTo(INT_MIN, 100);
    EXPECT_EQ(Snapshot(c), Snapshot(Canvas(300, 200))) << "width " << width;
  }
}

// Where a far line's integer points lie too far apart to cut it on them, it is
// cut at rounded points: its band may then lie up to half a pixel off. The
// integer points of these lines lie 2.5 * 10^8 or more apart.
TEST(Canvas, FarLineWithSparseIntegerPointsStaysWithinHalfAPixel) {
  std::vector<Segment> lines;
  for (int k = 0; k < 6; ++k) {
    lines.push_back({INT_MIN, 37 * k, INT_MAX, 201 - 53 * k});  // almost flat
    lines.push_back({INT_MAX, -5 + 29 * k, INT_MIN + 7, 180 - 31 * k});
    lines.push_back({3 + 41 * k, INT_MIN, 290 - 43 * k, INT_MAX});                 // almost upright
    lines.push_back({INT_MIN, -600000000 + 13 * k, INT_MAX, 600000100 + 17 * k});  // 0.28 across a step
    lines.push_back({600000300 - 11 * k, INT_MIN, -600000000 + 7 * k, INT_MAX});
  }
  for (const int width : {2, 5, 80})
    for (const Segment& s : lines) {
      Canvas c(300, 200);
      c.pen = Pen{Red, width, PenStyle::Solid};
      c.MoveTo(s.x0, s.y0);
      c.LineTo(s.x1, s.y1);
      const double shift = width % 2 ? 0.5 : 0.0;
      int painted = 0;
      for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
          const double d = DistanceToSegment(x + 0.5, y + 0.5, s.x0 + shift, s.y0 + shift, s.x1 + shift, s.y1 + shift);
          const bool red = c.pixel(x, y) == Red;
          painted += red;
          if (d < width / 2.0 - 0.5 - 1e-6) {
            ASSERT_TRUE(red) << x << "," << y << " width " << width;
          }
          if (d > width / 2.0 + 0.5 + 1e-6) {
            ASSERT_FALSE(red) << x << "," << y << " width " << width;
          }
        }
      EXPECT_GT(painted, 0) << "width " << width;
    }
}

// Beyond the range: sides, ellipse boxes and pen widths are clamped.
TEST(Canvas, SidesEllipseBoxesAndPensBeyondTheRangeAreClamped) {
  Canvas wide(INT_MAX, 1);
  EXPECT_EQ(wide.width(), Canvas::MaxSide);
  EXPECT_EQ(wide.height(), 1);
  EXPECT_EQ(wide.bytesPerLine(), 4 * Canvas::MaxSide);
  EXPECT_EQ(Canvas(-3, INT_MIN).width(), 0);
  // A wide line along the whole of the widest picture, ends at either extreme.
  wide.pen = Pen{Red, 3, PenStyle::Solid};
  wide.MoveTo(INT_MIN, 0);
  wide.LineTo(INT_MAX, 0);
  for (int x = 0; x < wide.width(); ++x) ASSERT_EQ(wide.pixel(x, 0), Red) << x;

  constexpr int L = Canvas::CoordinateLimit;
  struct Box {
    int l, t, r, b;
  };
  const struct {
    Box given, clamped;
  } boxes[] = {
      {{INT_MIN, -5, 8, 20}, {-L, -5, 8, 20}},
      {{INT_MIN, 3, INT_MAX, 12}, {-L, 3, L, 12}},
      {{-2000000000, 8 - 1000000000, 9, INT_MAX}, {-L, -L, 9, L}},
  };
  for (const auto& k : boxes)
    for (const int width : {1, 3, INT_MAX}) {
      Canvas given(Size, Size), clamped(Size, Size);
      given.pen = Pen{Red, width, PenStyle::Solid};
      clamped.pen = Pen{Red, std::min(width, int{Canvas::MaxPenWidth}), PenStyle::Solid};
      given.brush = clamped.brush = Brush{Blue, BrushStyle::Solid};
      given.Ellipse(k.given.l, k.given.t, k.given.r, k.given.b);
      clamped.Ellipse(k.clamped.l, k.clamped.t, k.clamped.r, k.clamped.b);
      EXPECT_EQ(Snapshot(given), Snapshot(clamped)) << k.given.l << "," << k.given.t << " width " << width;
      EXPECT_NE(Snapshot(given), Snapshot(Canvas(Size, Size)));
    }
}

// A filled polygon takes the pixels whose centres lie inside or on it, in
// the brush's colour, whichever way round its corners go; a flat or
// one-point polygon is its line or pixel; what lies outside the picture is
// clipped, and far corners do not fail. The pen draws nothing.
TEST(Canvas, FilledPolygonTakesThePixelsWhoseCentresItCovers) {
  struct Shape {
    std::vector<int> x, y;
  };
  const Shape shapes[] = {
      {{2, 12, 4}, {1, 5, 11}},        // a triangle
      {{7, 13, 7, 1}, {0, 6, 12, 6}},  // a diamond
      {{3, 11, 11, 3}, {2, 2, 2, 2}},  // flat: a row
      {{5}, {5}},                      // a pixel
      {{-20, 30, 6}, {-10, -10, 40}},  // beyond the picture on three sides
  };
  for (const Shape& shape : shapes) {
    const int n = static_cast<int>(shape.x.size());
    Canvas c(14, 13), reversed(14, 13);
    for (Canvas* canvas : {&c, &reversed}) {
      canvas->brush = Brush{Red, BrushStyle::Clear};
      canvas->pen = Pen{Blue, 3};
    }
    c.FillPolygon(shape.x.data(), shape.y.data(), n);
    const std::vector<int> rx(shape.x.rbegin(), shape.x.rend()), ry(shape.y.rbegin(), shape.y.rend());
    reversed.FillPolygon(rx.data(), ry.data(), n);
    EXPECT_EQ(Snapshot(c), Snapshot(reversed));
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        // Inside or on every edge of the convex polygon (either turn), or on
        // the segment or point it degenerates to.
        int positive = 0, negative = 0;
        double nearest = 1e9;
        for (int i = 0; i < n; ++i) {
          const int x0 = shape.x[i], y0 = shape.y[i], x1 = shape.x[(i + 1) % n], y1 = shape.y[(i + 1) % n];
          const long cross = static_cast<long>(x1 - x0) * (y - y0) - static_cast<long>(y1 - y0) * (x - x0);
          positive += cross > 0 ? 1 : 0;
          negative += cross < 0 ? 1 : 0;
          nearest = std::min(nearest, DistanceToSegment(x, y, x0, y0, x1, y1));
        }
        const bool flat = positive + negative == 0 || n < 3;
        const bool inside = flat ? nearest < 1e-9 : positive == 0 || negative == 0;
        EXPECT_EQ(c.pixel(x, y) == Red, inside) << x << "," << y << " of a shape of " << n;
        EXPECT_TRUE(c.pixel(x, y) == Red || c.pixel(x, y) == White) << x << "," << y;
      }
  }
  Canvas far(20, 20);
  const int x[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 10};
  const int y[] = {-5, -5, std::numeric_limits<int>::max()};
  far.brush = Brush{Red};
  far.FillPolygon(x, y, 3);
  EXPECT_EQ(far.pixel(10, 19), Red);
  EXPECT_EQ(far.pixel(0, 0), Red);
}

TEST(Canvas, EllipseWidthOneIsAClosedSymmetricRingInsideItsBox) {
  struct Box {
    int l, t, r, b;
  };
  const Box boxes[] = {{2, 2, 14, 14}, {1, 3, 15, 12}, {5, 5, 8, 8},  {0, 0, 16, 16},
                       {3, 4, 4, 12},  {6, 1, 9, 15},  {0, 5, 16, 9}, {4, 2, 13, 13}};
  for (const Box& k : boxes) {
    SCOPED_TRACE(::testing::Message() << k.l << "," << k.t << "," << k.r << "," << k.b);
    Canvas c(Size, Size);
    PaintChecker(c);
    c.pen = Pen{Red, 1, PenStyle::Solid};
    c.brush.style = BrushStyle::Clear;
    c.Ellipse(k.l, k.t, k.r, k.b);
    bool touches[4] = {};
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        const bool red = c.pixel(x, y) == Red;
        const bool inBox = x >= k.l && x < k.r && y >= k.t && y < k.b;
        if (!red) {
          EXPECT_EQ(c.pixel(x, y), Checker(x, y)) << x << "," << y;  // inside and outside untouched
          continue;
        }
        EXPECT_TRUE(inBox) << x << "," << y;
        if (!inBox) continue;
        EXPECT_EQ(c.pixel(k.l + k.r - 1 - x, y), Red) << x << "," << y;
        EXPECT_EQ(c.pixel(x, k.t + k.b - 1 - y), Red) << x << "," << y;
        touches[0] |= x == k.l;
        touches[1] |= x == k.r - 1;
        touches[2] |= y == k.t;
        touches[3] |= y == k.b - 1;
      }
    for (const bool t : touches) EXPECT_TRUE(t);

    // Closed: a fill from inside bounded by the ring stays inside the box.
    c.brush = Brush{Pink, BrushStyle::Solid};
    c.BorderFill((k.l + k.r - 1) / 2, (k.t + k.b - 1) / 2, Red);
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x)
        if (x < k.l || x >= k.r || y < k.t || y >= k.b) {
          EXPECT_EQ(c.pixel(x, y), Checker(x, y)) << x << "," << y;
        }
  }
}

TEST(Canvas, EllipseOutlineIsCentredOnTheOutermostPixels) {
  // Middle row of the box 2..13: width 1 on the outermost pixels, even widths
  // leaning inwards, odd widths reaching half their width outside.
  const struct {
    int width;
    const char* row;
  } cases[] = {
      {1, "..RBBBBBBBBBBR.."},
      {2, "..RRBBBBBBBBRR.."},
      {3, ".RRRBBBBBBBBRRR."},
      {4, ".RRRRBBBBBBRRRR."},
  };
  for (const auto& k : cases) {
    Canvas c(Size, Size);
    Paint(c, Grey);
    c.pen = Pen{Red, k.width, PenStyle::Solid};
    c.brush = Brush{Blue, BrushStyle::Solid};
    c.Ellipse(2, 2, 14, 14);
    EXPECT_EQ(Row(c, 7, Grey), k.row) << "width " << k.width;
    EXPECT_EQ(Row(c, 8, Grey), k.row) << "width " << k.width;
    if (k.width <= 2) {
      EXPECT_EQ(Row(c, 14, Grey), "................");
      EXPECT_EQ(Row(c, 1, Grey), "................");
    }
  }
}

TEST(Canvas, HugeEllipsesAreClipped) {
  Canvas c(Size, Size);
  Paint(c, Grey);
  c.pen = Pen{Red, 1, PenStyle::Solid};
  c.brush = Brush{Blue, BrushStyle::Solid};
  // A circle of radius a billion whose rightmost pixels are in column 8.
  c.Ellipse(9 - 2000000000, 8 - 1000000000, 9, 8 + 1000000000);
  for (int y = 0; y < Size; ++y) EXPECT_EQ(Row(c, y, Grey), "BBBBBBBBR.......") << y;

  c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // the picture lies deep inside
  for (int y = 0; y < Size; ++y) EXPECT_EQ(Row(c, y, Grey), "BBBBBBBBBBBBBBBB") << y;

  Paint(c, Grey);
  c.pen.colour = Red;
  c.brush.colour = Blue;
  c.Ellipse(100, -2000000000, 2000000000, 2000000000);  // wholly to the right
  for (int y = 0; y < Size; ++y) EXPECT_EQ(Row(c, y, Grey), "................") << y;
}

// Ellipses of any size in range follow one exact rule; these are chosen so
// that the test can work it out in 64 bits. With a solid brush the ellipse
// covers exactly the pixels strictly inside the outer ellipse, of doubled
// semi-axes (r - l - 1) + width and (b - t - 1) + width. With semi-axes in
// the ratio alpha : beta and doubled offsets X, Y from the centre, that is
// beta^2 X^2 < alpha^2 (beta^2 u^2 - Y^2), u being the common unit. A circle
// also shows its interior exactly: inside the inner circle, of doubled radius
// (r - l - 1) - width, with its four edge neighbours inside the outer one.
// The picture's pixel (8, 8) lies at doubled offset (x, y) from the centre.
TEST(Canvas, EllipsesOfAnySizeInRangeFollowTheExactRule) {
  const struct {
    std::int64_t alpha, beta, unit;
    int width;
    std::int64_t x, y;
  } cases[] = {
      {1, 1, 40, 3, 38, 0},          // small: by the right end
      {2, 1, 500000, 1, 999996, 0},  // large
      {2, 1, 500000, 80, 999996, 0},
      {1, 3, 300000, 1, 0, 899996},  // tall: by the bottom end
      {1, 3, 300000, 7, 0, 899996},
      {1, 1, 32770, 2, 32766, 0},  // just above the quicker test's limit
      {1, 1, 1000001, 1, 999997, 0},
      {1, 1, 1000001, 2, 999997, 0},
      {1, 1, 1000001, 5, 0, -999997},  // by the top end
      {1, 1, 999999, 256, 999995, 0},
      {5, 7, 40000, 1, 120000, 224000},  // on the rim, (3/5 a, 4/5 b) on it exactly
      {5, 7, 40000, 4, 120000, 224000},
      {7, 5, 40000, 2, -224000, -120000},
      {1, 1, 500000, 1, 300000, 400000},  // (3/5 r, 4/5 r)
  };
  for (const auto& k : cases) {
    const std::int64_t outerA = k.alpha * k.unit, outerB = k.beta * k.unit;
    const std::int64_t across = outerA + 1 - k.width, along = outerB + 1 - k.width;
    // Doubled centre 2 * 8 - x, as l + r - 1 with r - l = across: x takes the
    // parity that gives a whole l.
    const std::int64_t x = k.x + ((k.x + across) & 1 ? 0 : 1), y = k.y + ((k.y + along) & 1 ? 0 : 1);
    const std::int64_t l = (17 - x - across) / 2, t = (17 - y - along) / 2;
    const std::int64_t r = l + across, b = t + along;
    ASSERT_TRUE(l >= -Canvas::CoordinateLimit && t >= -Canvas::CoordinateLimit);
    ASSERT_TRUE(r <= Canvas::CoordinateLimit && b <= Canvas::CoordinateLimit);
    for (const bool circleRim : {false, true}) {
      if (circleRim && k.alpha != k.beta) continue;
      Canvas c(Size, Size);
      Paint(c, Grey);
      c.pen = Pen{Red, k.width, PenStyle::Solid};
      c.brush = Brush{Blue, BrushStyle::Solid};
      c.Ellipse(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
      const auto insideOuter = [&](std::int64_t X, std::int64_t Y) {
        return k.beta * k.beta * X * X < k.alpha * k.alpha * (k.beta * k.beta * k.unit * k.unit - Y * Y);
      };
      const std::int64_t inner = (r - l - 1) - k.width;
      int painted = 0;
      for (int py = 0; py < Size; ++py)
        for (int px = 0; px < Size; ++px) {
          const std::int64_t X = 2 * px - (l + r - 1), Y = 2 * py - (t + b - 1);
          const Rgb p = c.pixel(px, py);
          painted += p != Grey;
          if (!circleRim) {
            ASSERT_EQ(p != Grey, insideOuter(X, Y)) << px << "," << py << " unit " << k.unit << " width " << k.width;
            continue;
          }
          const std::int64_t ax = X < 0 ? -X : X, ay = Y < 0 ? -Y : Y;
          const bool interior =
              inner > 0 && X * X + Y * Y < inner * inner && insideOuter(ax + 2, Y) && insideOuter(X, ay + 2);
          const Rgb expected = !insideOuter(X, Y) ? Grey : interior ? Blue : Red;
          ASSERT_EQ(p, expected) << px << "," << py << " unit " << k.unit << " width " << k.width;
        }
      EXPECT_GT(painted, 0) << "unit " << k.unit << " width " << k.width;
      EXPECT_LT(painted, Size * Size) << "unit " << k.unit << " width " << k.width;
    }
  }
}

// The bulb's five circles, as the scene draws them.
TEST(Canvas, NestedCirclesLeaveNoGapInsideTheRim) {
  constexpr Rgb Background{212, 212, 212}, Disc{200, 200, 200}, Rim{128, 128, 128};
  Canvas c(600, 600);
  Paint(c, Background);
  const struct {
    int inset, width;
    Rgb colour;
    bool disc, clear;
  } circles[] = {
      {102, 2, {195, 195, 195}, false, false}, {106, 3, Disc, true, false}, {104, 3, {197, 197, 197}, false, true},
      {101, 2, {190, 190, 190}, false, true},  {100, 1, Rim, false, true},
  };
  for (const auto& k : circles) {
    c.pen = Pen{k.colour, k.width, PenStyle::Solid};
    if (k.disc) c.brush = Brush{Disc, BrushStyle::Solid};
    if (k.clear) c.brush.style = BrushStyle::Clear;
    c.Ellipse(k.inset, k.inset, 600 - k.inset, 600 - k.inset);
  }
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) {
      // The bulb covers exactly the pixel centres closer than 200 to its centre.
      const double d = std::hypot(x - 299.5, y - 299.5);
      ASSERT_EQ(d < 200, c.pixel(x, y) != Background) << x << "," << y;
    }
  EXPECT_EQ(c.pixel(300, 300), Disc);
  EXPECT_EQ(c.pixel(100, 300), Rim);
  EXPECT_EQ(c.pixel(499, 300), Rim);
  EXPECT_EQ(c.pixel(99, 300), Background);
  EXPECT_EQ(c.pixel(500, 300), Background);

  c.brush = Brush{Pink, BrushStyle::Solid};
  c.BorderFill(300, 300, Rim);
  EXPECT_EQ(c.pixel(300, 300), Pink);
  EXPECT_EQ(c.pixel(0, 0), Background);
  EXPECT_EQ(c.pixel(300, 99), Background);
}

// A fixed sequence of pseudo-random numbers, the same on every platform.
class Sequence {
 public:
  explicit Sequence(std::uint64_t seed) : state_(seed) {}
  std::int64_t Next(std::int64_t lo, std::int64_t hi) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return lo + static_cast<std::int64_t>((state_ >> 11) % static_cast<std::uint64_t>(hi - lo + 1));
  }
  int Coordinate(int side) {  // mostly near the picture, now and then anywhere in range
    return static_cast<int>(Next(0, 3) != 0 ? Next(-40, side + 40) : Next(-(1 << 20), 1 << 20));
  }

 private:
  std::uint64_t state_;
};

// FNV-1a over the picture's pixels, folded into `hash`.
void Fold(const Canvas& c, std::uint64_t& hash) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(c.width()) * c.height(); ++i) {
    hash ^= c.bits()[i];
    hash *= 1099511628211u;
  }
}

// Many drawings within the range, each on a fresh picture, folded into one
// checksum per kind. The values were recorded from an earlier implementation
// that worked the same rules in 128-bit integers: a change to any in-range
// pixel shows here.
TEST(Canvas, InRangeDrawingsKeepTheirPixels) {
  enum Kind { ThinLines, WideLines, Ellipses, Rectangles };
  const struct {
    Kind kind;
    std::uint64_t checksum;
  } kinds[] = {
      {ThinLines, 13335607810653388242u},
      {WideLines, 4050030849560019267u},
      {Ellipses, 4901821707768114234u},
      {Rectangles, 13225003253075129916u},
  };
  for (const auto& k : kinds) {
    Sequence next(1 + k.kind);
    std::uint64_t hash = 14695981039346656037u;
    Canvas c(96, 64);
    for (int drawing = 0; drawing < 400; ++drawing) {
      std::fill(c.bits(), c.bits() + 96 * 64, 0xFFFFFFFFu);
      c.pen = Pen{Red, 1, next.Next(0, 3) == 0 ? PenStyle::Dotted : PenStyle::Solid};
      c.brush = Brush{Blue, next.Next(0, 1) ? BrushStyle::Solid : BrushStyle::Clear};
      const int x0 = next.Coordinate(96), y0 = next.Coordinate(64);
      switch (k.kind) {
        case ThinLines:
        case WideLines: {
          if (k.kind == WideLines)
            c.pen.width = static_cast<int>(next.Next(0, 4) ? next.Next(2, 24) : next.Next(2, 256));
          c.MoveTo(x0, y0);
          for (int n = static_cast<int>(next.Next(1, 4)); n > 0; --n) {
            const bool shortStep = next.Next(0, 1) != 0;
            const int x1 = shortStep ? x0 + static_cast<int>(next.Next(-4, 4)) : next.Coordinate(96);
            const int y1 = shortStep ? y0 + static_cast<int>(next.Next(-4, 4)) : next.Coordinate(64);
            c.LineTo(x1, y1);
          }
          break;
        }
        case Ellipses: {
          c.pen.width = static_cast<int>(next.Next(0, 4) ? next.Next(1, 8) : next.Next(1, 256));
          // Small boxes, and large ones with a side by the picture, so that
          // their rims cross it.
          const std::int64_t across = next.Next(0, 1) ? next.Next(1, 120) : next.Next(1, 1 << 20);
          const std::int64_t along = next.Next(0, 1) ? next.Next(1, 120) : next.Next(1, 1 << 20);
          const std::int64_t near = next.Next(0, 1) ? x0 - across : x0;
          const std::int64_t side = y0 - along / 2 + next.Next(-40, 40);
          const auto limit = [](std::int64_t v) {
            return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 20), 1 << 20));
          };
          if (next.Next(0, 1))
            c.Ellipse(limit(near), limit(side), limit(near + across), limit(side + along));
          else
            c.Ellipse(limit(side), limit(near), limit(side + along), limit(near + across));
          break;
        }
        case Rectangles:
          c.pen.width = static_cast<int>(next.Next(1, 12));
          c.Rectangle(x0, y0, next.Coordinate(96), next.Coordinate(64));
          break;
      }
      Fold(c, hash);
    }
    EXPECT_EQ(hash, k.checksum) << "kind " << k.kind;
  }
}

class BorderFillTest : public ::testing::Test {
 protected:
  BorderFillTest() { Paint(c, Grey); }
  void Outline(int l, int t, int r, int b) {
    c.pen = Pen{Red, 1, PenStyle::Solid};
    c.brush.style = BrushStyle::Clear;
    c.Rectangle(l, t, r, b);
  }
  void Line(Rgb colour, int x0, int y0, int x1, int y1) {
    c.pen = Pen{colour, 1, PenStyle::Solid};
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
  }
  void Fill(int x, int y, Rgb colour) {
    c.brush = Brush{colour, BrushStyle::Solid};
    c.BorderFill(x, y, Red);
  }
  Canvas c{Size, Size};
};

TEST_F(BorderFillTest, PaintsEverythingEnclosedButTheBorder) {
  Outline(2, 3, 12, 11);
  Line(Blue, 4, 5, 10, 8);  // other colours inside are painted over
  Line(Red, 7, 4, 7, 7);    // a red stroke inside stays red
  Fill(5, 8, Pink);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      const bool border = x == 2 || x == 11 || y == 3 || y == 10 || (x == 7 && y >= 4 && y < 7);
      const bool inside = x > 2 && x < 11 && y > 3 && y < 10;
      const Rgb expected = !(x >= 2 && x < 12 && y >= 3 && y < 11) ? Grey : border ? Red : inside ? Pink : Grey;
      ASSERT_EQ(c.pixel(x, y), expected) << x << "," << y;
    }
}

TEST_F(BorderFillTest, StartOnTheBorderOrOutsideChangesNothing) {
  Outline(2, 3, 12, 11);
  const auto before = Snapshot(c);
  for (auto [x, y] : {std::pair{2, 5}, {-1, 5}, {5, -1}, {Size, 5}, {5, Size}, {INT_MIN, INT_MAX}}) {
    Fill(x, y, Pink);
    EXPECT_EQ(Snapshot(c), before) << x << "," << y;
  }
  c.brush = Brush{Pink, BrushStyle::Clear};
  c.BorderFill(5, 5, Red);  // a clear brush paints nothing
  EXPECT_EQ(Snapshot(c), before);
}

TEST_F(BorderFillTest, RegionAtThePictureEdgeStaysInThePicture) {
  // Column 8 cuts the picture in two; a fill on the left reaching the left
  // edge must not wrap into the right end of the row above.
  Line(Red, 8, 0, 8, Size);
  Fill(0, 0, Pink);
  for (int y = 0; y < Size; ++y) EXPECT_EQ(Row(c, y, Grey), "????????R.......") << y;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(c.pixel(x, y), Pink);
  Fill(15, 15, Blue);  // the other half, with the marks of the first fill gone
  for (int y = 0; y < Size; ++y) EXPECT_EQ(Row(c, y, Pink), "........RBBBBBBB") << y;
}

TEST_F(BorderFillTest, BrushColourAlreadyInsideDoesNotStopTheFill) {
  Outline(1, 1, 15, 15);
  Line(Pink, 8, 2, 8, 14);  // a wall of the brush colour across the region
  Line(Pink, 2, 8, 14, 8);
  c.pen = Pen{Pink, 1, PenStyle::Solid};
  c.brush = Brush{Pink, BrushStyle::Solid};
  c.Rectangle(3, 3, 6, 6);  // and a patch of it
  Fill(12, 12, Pink);
  for (int y = 2; y < 14; ++y) EXPECT_EQ(Row(c, y, Grey).substr(1, 14), "R????????????R") << y;
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) EXPECT_EQ(c.pixel(x, y), Pink) << x << "," << y;

  // Brush and border the same colour: the region becomes red, and the fill ends.
  Paint(c, Grey);
  Outline(1, 1, 15, 15);
  Fill(7, 7, Red);
  for (int y = 1; y < 15; ++y) EXPECT_EQ(Row(c, y, Grey), ".RRRRRRRRRRRRRR.") << y;
  EXPECT_EQ(Row(c, 0, Grey), "................");
}

TEST_F(BorderFillTest, GrowsThroughEdgeNeighboursOnly) {
  Line(Red, 0, 9, 10, -1);  // a one-pixel diagonal touching only at corners
  Fill(0, 0, Pink);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      const Rgb expected = x + y == 9 ? Red : x + y < 9 ? Pink : Grey;
      ASSERT_EQ(c.pixel(x, y), expected) << x << "," << y;
    }
}

TEST_F(BorderFillTest, FillsTheWholePictureAndMazes) {
  Fill(4, 4, Blue);
  for (int y = 0; y < Size; ++y) EXPECT_EQ(Row(c, y, Grey), "BBBBBBBBBBBBBBBB");

  // Border pixels on every odd column of every odd row: most runs are a single
  // pixel long, and all of them belong to the region.
  Canvas maze(61, 47);
  Paint(maze, Grey);
  maze.pen = Pen{Red, 1, PenStyle::Solid};
  for (int y = 1; y < maze.height(); y += 2)
    for (int x = 1; x < maze.width(); x += 2) {
      maze.MoveTo(x, y);
      maze.LineTo(x + 1, y);
    }
  maze.brush = Brush{Pink, BrushStyle::Solid};
  maze.BorderFill(60, 46, Red);
  for (int y = 0; y < maze.height(); ++y)
    for (int x = 0; x < maze.width(); ++x) ASSERT_EQ(maze.pixel(x, y), (x % 2 && y % 2) ? Red : Pink) << x << "," << y;
}

// The border fill by the book: every pixel reached through edge neighbours
// without crossing `border` gets `colour`.
std::vector<std::uint32_t> ReferenceFill(const Canvas& c, int x0, int y0, Rgb border, Rgb colour) {
  std::vector<std::uint32_t> pixels = Snapshot(c);
  const auto pack = [](Rgb p) {
    return 0xFF000000u | (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | std::uint32_t{p.b};
  };
  const int w = c.width(), h = c.height();
  std::vector<bool> seen(pixels.size());
  std::vector<int> todo;
  if (c.pixel(x0, y0) != border) todo.push_back(y0 * w + x0), seen[static_cast<std::size_t>(y0 * w + x0)] = true;
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    pixels[static_cast<std::size_t>(i)] = pack(colour);
    const int x = i % w, y = i / w;
    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
      const auto n = static_cast<std::size_t>(ny * w + nx);
      if (seen[n] || c.pixel(nx, ny) == border) continue;
      seen[n] = true;
      todo.push_back(ny * w + nx);
    }
  }
  return pixels;
}

// Regions of many thousand runs, more than the fill's stack holds at once:
// a comb whose every tooth is reached from one spine, and random walls with
// pixels of the brush colour among them. The fill gives what the book says.
TEST(BorderFill, RegionsOfMoreRunsThanTheStackHoldsAreFilledWhole) {
  Canvas comb(700, 300);
  Paint(comb, Grey);
  comb.pen = Pen{Red, 1, PenStyle::Solid};
  for (int x = 1; x < comb.width(); x += 2) {  // teeth one pixel wide, open at the top
    comb.MoveTo(x, 1);
    comb.LineTo(x, comb.height());
  }
  for (int y = 2; y < comb.height(); y += 2)  // and each tooth cut into short runs
    for (int x = 0; x < comb.width(); x += 2) {
      comb.MoveTo(x, y);
      comb.LineTo(x + 1, y);
    }
  auto expected = ReferenceFill(comb, 0, 0, Red, Pink);
  comb.brush = Brush{Pink, BrushStyle::Solid};
  comb.BorderFill(0, 0, Red);
  EXPECT_EQ(Snapshot(comb), expected);

  Canvas walls(640, 480);
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 3; ++round) {
    PaintChecker(walls);
    for (int y = 0; y < walls.height(); ++y)
      for (int x = 0; x < walls.width(); ++x) {
        const std::uint32_t r = next() >> 24;
        if (r < 90 || r > 250) {
          walls.pen = Pen{r < 90 ? Red : Pink, 1, PenStyle::Solid};
          walls.MoveTo(x, y);
          walls.LineTo(x + 1, y);
        }
      }
    const int x = static_cast<int>(next() % 640), y = static_cast<int>(next() % 480);
    expected = ReferenceFill(walls, x, y, Red, Pink);
    walls.brush = Brush{Pink, BrushStyle::Solid};
    walls.BorderFill(x, y, Red);
    EXPECT_EQ(Snapshot(walls), expected) << "round " << round;
  }
}

// A canvas takes another size without moving its pixels while they fit, all
// white again; pen and brush stay. Sides are clamped as at creation.
TEST(Canvas, ResizeKeepsItsPixelsWhileTheyFit) {
  Canvas c(300, 200);
  c.pen = Pen{Red, 3, PenStyle::Solid};
  c.brush = Brush{Blue, BrushStyle::Solid};
  c.Rectangle(0, 0, 300, 200);
  const std::uint32_t* const bits = c.bits();
  c.Resize(199, 301);
  EXPECT_EQ(c.bits(), bits);
  EXPECT_EQ(c.width(), 199);
  EXPECT_EQ(c.height(), 301);
  EXPECT_EQ(c.bytesPerLine(), 199 * 4);
  EXPECT_EQ(Snapshot(c), std::vector<std::uint32_t>(199 * 301, 0xFFFFFFFFu));
  EXPECT_EQ(c.pen.colour, Red);
  EXPECT_EQ(c.brush.colour, Blue);
  c.Resize(400, 400);
  EXPECT_EQ(c.width() * c.height(), 160000);
  EXPECT_EQ(c.pixel(399, 399), White);
  c.Resize(-5, INT_MAX);
  EXPECT_EQ(c.width(), 0);
  EXPECT_EQ(c.height(), Canvas::MaxSide);
  c.Resize(20, 10);
  c.BorderFill(5, 5, Red);  // the fill's marks fit the new size too
  EXPECT_EQ(c.pixel(19, 9), Blue);
}

}  // namespace
}  // namespace kelmaritor
