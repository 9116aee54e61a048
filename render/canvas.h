#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kelmaritor {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A box of pixels: columns left..right-1, rows top..bottom-1; empty when
// either span is.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  int Width() const { return Empty() ? 0 : right - left; }
  int Height() const { return Empty() ? 0 : bottom - top; }
  // The smallest box that holds both; an empty box adds nothing.
  PixelRect United(const PixelRect& other) const;
  // The part that lies inside a picture width x height.
  PixelRect ClippedTo(int width, int height) const;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class PenStyle { Solid, Dotted };
enum class BrushStyle { Solid, Clear };

struct Pen {
  Rgb colour{0, 0, 0};
  int width = 1;
  PenStyle style = PenStyle::Solid;
};

struct Brush {
  Rgb colour{255, 255, 255};
  BrushStyle style = BrushStyle::Solid;
};

// A raster picture with a pen and a brush that persist across calls, and the
// handful of drawing operations the scene needs. Nothing is anti-aliased:
// every touched pixel takes exactly the pen's or the brush's colour.
//
// Pixels are 32-bit words 0xFFRRGGBB, rows top to bottom without padding, so
// that a QImage of Format_RGB32 can wrap the buffer without copying.
// The buffer is allocated by the constructor, and again only when Resize asks
// for more pixels than it has ever held. Besides the pixels the canvas keeps
// a bit per pixel and a small stack of runs for the border fill: with its
// working memory it takes little more than its pixels' bytes.
//
// Range. The scene reaches the canvas through the projection: model points
// lie within 347 units of the origin, and 300 + round(1500 x / (z + 1500))
// has a divisor of at least 1153, so coordinates stay within [-160, 760] at
// ViewScale 1, and within 4 times that in a picture composed at up to 2400
// pixels square (pens up to 80 pixels wide). Every operation is
// exact, in 64-bit integers, far beyond that: for picture sides up to
// MaxSide, coordinates within +-CoordinateLimit and pen widths up to
// MaxPenWidth.
//
// Any other int is accepted too, and none makes the arithmetic overflow:
//  - the constructor clamps each side into 0..MaxSide;
//  - Rectangle and 1-pixel lines, solid or dotted, stay exact for any
//    coordinates (and a rectangle for any pen width);
//  - lines and ellipses draw with a pen wider than MaxPenWidth as if it were
//    MaxPenWidth wide;
//  - a wider line with an end beyond +-CoordinateLimit is first cut, along
//    itself, to the stretch that can reach the picture. Where the line's integer
//    points (x0, y0) + k (dx, dy) / gcd(dx, dy) lie at most 2^18 apart, the
//    cut ends are such points, and the picture shows exactly the pixels of the
//    whole line. Otherwise the cut ends are the line's crossings with the
//    edges of that stretch, rounded to the nearest pixel, and the band may lie
//    up to half a pixel off;
//  - an ellipse's box is clamped into +-CoordinateLimit first, so a larger
//    ellipse draws as the one inscribed in the clamped box;
//  - BorderFill from outside the picture paints nothing.
class Canvas {
 public:
  static constexpr int MaxSide = 1 << 15;
  static constexpr int CoordinateLimit = 1 << 20;
  static constexpr int MaxPenWidth = 1 << 8;

  Canvas(int width, int height);

  // Makes the canvas width x height pixels (each side clamped as by the
  // constructor), all white; pen, brush and current point stay. Memory is
  // allocated only when the canvas has never held that many pixels.
  void Resize(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t* bits() { return bits_.get(); }
  const std::uint32_t* bits() const { return bits_.get(); }
  int bytesPerLine() const { return width_ * 4; }

  Rgb pixel(int x, int y) const;
  PixelRect Whole() const { return {0, 0, width_, height_}; }

  Pen pen;      // black, 1 pixel, solid at creation
  Brush brush;  // white, solid at creation

  // Box covers left..right-1 and top..bottom-1. A solid brush fills it; the pen
  // draws the outline on the box's outermost pixels.
  void Rectangle(int left, int top, int right, int bottom);
  // The ellipse inscribed in such a box; the outline has the pen's width,
  // centred on the boundary; a clear brush leaves the inside unchanged.
  void Ellipse(int left, int top, int right, int bottom);
  void MoveTo(int x, int y);
  // Width 1: start pixel painted, end pixel not. Wider: a solid band with round
  // ends, so that consecutive lines join without gaps. A dotted pen paints dots
  // and leaves the gaps unchanged.
  void LineTo(int x, int y);
  // Fills with the brush colour, whatever its style, every pixel whose centre
  // lies inside or on the polygon through the `count` pixel centres (x, y)
  // (at most MaxPolygonPoints, in either order round); meant for convex
  // polygons, of which it fills each row between the outermost crossings.
  // The pen is not used.
  static constexpr int MaxPolygonPoints = 8;
  void FillPolygon(const int* x, const int* y, int count);
  // Paints with the brush colour the connected region around (x, y) bounded by
  // pixels of exactly `border`; nothing when (x, y) has that colour or lies
  // outside the picture.
  void BorderFill(int x, int y, Rgb border);

 private:
  int width_;
  int height_;
  std::unique_ptr<std::uint32_t[]> bits_;
  int currentX_ = 0;
  int currentY_ = 0;

  std::size_t pixelCapacity_ = 0;

  // Working memory of the border fill: a bit per pixel already taken into the
  // region, and a stack of horizontal runs still to be spread from. The stack
  // is small; when it is full, sweeps over the taken rows find the runs it
  // could not hold.
  struct FillRun {
    int y;
    int left;
    int right;
  };
  static constexpr std::size_t FillStackCapacity = 4096;
  std::unique_ptr<std::uint64_t[]> fillTaken_;
  std::unique_ptr<FillRun[]> fillStack_;
};

}  // namespace kelmaritor
