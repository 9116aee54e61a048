#include "render/draw_scene.h"

#include "render/electron_layer.h"
#include "render/palette.h"
#include "scene/view.h"

namespace kelmaritor {

namespace {

// Moves and lines take view-list slots and project them as they are drawn;
// pens, boxes and seeds are given on the SceneSize picture. The one place
// where the picture's size applies: points, boxes and pen widths are placed
// through PictureSize here.
class SceneStroker {
 public:
  SceneStroker(Canvas& canvas, std::uint8_t viewScale, PictureSize size)
      : canvas_(canvas),
        viewScale_(viewScale),
        size_(size),
        dotRun_(size.PenWidth(DotLength)),
        dotAcross_(size.PenWidth(1)) {}

  void SetPen(Rgb colour, int width, PenStyle style = PenStyle::Solid) {
    canvas_.pen = Pen{colour, size_.PenWidth(width), style};
  }
  void SetPenWidth(int width) { canvas_.pen.width = size_.PenWidth(width); }

  void MoveTo(const Point3& p) {
    current_ = size_.Project(p, viewScale_);
    canvas_.MoveTo(current_.x, current_.y);
  }
  void LineTo(const Point3& p) {
    const Pixel to = size_.Project(p, viewScale_);
    if (canvas_.pen.style == PenStyle::Dotted && (dotRun_ != DotLength || dotAcross_ != 1))
      DottedStrips(current_, to);
    else
      canvas_.LineTo(to.x, to.y);
    current_ = to;
  }
  // Points given on the SceneSize picture, placed.
  void MoveTo(Pixel p) {
    current_ = size_.Place(p);
    canvas_.MoveTo(current_.x, current_.y);
  }
  void LineTo(Pixel p) {
    current_ = size_.Place(p);
    canvas_.LineTo(current_.x, current_.y);
  }
  // The polygon through these corners of the SceneSize picture, placed,
  // filled with the brush.
  template <std::size_t N>
  void FillPolygon(const std::array<Pixel, N>& corners, int count) {
    static_assert(N <= Canvas::MaxPolygonPoints);
    std::array<int, N> x{}, y{};
    for (int i = 0; i < count; ++i) {
      const Pixel p = size_.Place(corners[static_cast<std::size_t>(i)]);
      x[static_cast<std::size_t>(i)] = p.x;
      y[static_cast<std::size_t>(i)] = p.y;
    }
    canvas_.FillPolygon(x.data(), y.data(), count);
  }

  PictureSize Size() const { return size_; }

  // The beam: a solid polyline through `count` view-list slots from 1 on.
  // With `drawn`, a piece painted before in this frame is not painted again,
  // nor, for pens wider than one pixel, a piece of no length after the first
  // (its round end lies within the piece before it): the pixels are the same.
  template <int N>
  void Beam(const PointList<N>& list, int count, BeamSegments* drawn) {
    MoveTo(list[1]);
    if (drawn == nullptr) {
      for (int k = 2; k <= count; ++k) LineTo(list[k]);
      return;
    }
    drawn->NextFrame();
    const bool wide = canvas_.pen.width > 1;
    for (int k = 2; k <= count; ++k) {
      const Pixel to = size_.Project(list[k], viewScale_);
      const int dx = to.x - current_.x;
      const int dy = to.y - current_.y;
      const bool again =
          (k > 2 && wide && dx == 0 && dy == 0) || (BeamSegments::Keepable(current_.x, current_.y, dx, dy) &&
                                                    drawn->SeenElseNote(current_.x, current_.y, dx, dy));
      if (again)
        canvas_.MoveTo(to.x, to.y);
      else
        canvas_.LineTo(to.x, to.y);
      current_ = to;
    }
  }

  template <int N>
  void Polyline(const PointList<N>& list, std::initializer_list<int> slots) {
    for (int slot : slots) LineTo(list[slot]);
  }

  // A box given on the SceneSize picture.
  void Rectangle(int left, int top, int right, int bottom) {
    canvas_.Rectangle(size_.Place(left), size_.Place(top), size_.Place(right), size_.Place(bottom));
  }
  void Ellipse(int left, int top, int right, int bottom) {
    canvas_.Ellipse(size_.Place(left), size_.Place(top), size_.Place(right), size_.Place(bottom));
  }
  void BorderFill(int x, int y, Rgb border) { canvas_.BorderFill(size_.Place(x), size_.Place(y), border); }

 private:
  // The canvas's dotted pen paints runs of two pixels and skips two.
  static constexpr int DotLength = 2;

  // The dotted pen at another size: the canvas's one-pixel dotted line from
  // `from` to `to` (start pixel painted, end pixel not, the minor offset
  // rounded half away from the start), with runs of dotRun_ painted and
  // skipped pixels and each painted pixel dotAcross_ pixels across the line,
  // placed as a pen of that width covers its centre. Only the steps that can
  // reach the picture are walked.
  void DottedStrips(Pixel from, Pixel to) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t major = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const std::int64_t minor = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
    if (major == 0) return;
    const std::int64_t a0 = xMajor ? from.x : from.y;
    const std::int64_t b0 = xMajor ? from.y : from.x;
    const std::int64_t sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t n = dotAcross_;
    const std::int64_t run = dotRun_;
    const std::int64_t lead = n / 2;  // the strip's reach before its pixel
    const std::int64_t extent = xMajor ? canvas_.width() : canvas_.height();
    const std::int64_t across = xMajor ? canvas_.height() : canvas_.width();
    // Steps whose major coordinate a0 + sa i lies in [0, extent - 1].
    std::int64_t first = sa > 0 ? -a0 : a0 - extent + 1;
    std::int64_t last = sa > 0 ? extent - 1 - a0 : a0;
    first = first < 0 ? 0 : first;
    last = last > major - 1 ? major - 1 : last;
    const Pen pen = canvas_.pen;
    const Brush brush = canvas_.brush;
    canvas_.pen = Pen{pen.colour, 1, PenStyle::Solid};
    canvas_.brush = Brush{pen.colour, BrushStyle::Solid};
    for (std::int64_t i = first; i <= last; ++i) {
      if (((i / run) & 1) != 0) continue;
      const std::int64_t a = a0 + sa * i;
      const std::int64_t b = b0 + sb * ((2 * i * minor + major) / (2 * major));
      if (b < -n || b > across + n) continue;
      const auto x = static_cast<int>(xMajor ? a : b - lead);
      const auto y = static_cast<int>(xMajor ? b - lead : a);
      canvas_.Rectangle(x, y, x + (xMajor ? 1 : dotAcross_), y + (xMajor ? dotAcross_ : 1));
    }
    canvas_.pen = pen;
    canvas_.brush = brush;
  }

  Canvas& canvas_;
  std::uint8_t viewScale_;
  PictureSize size_;
  int dotRun_;
  int dotAcross_;
  Pixel current_;
};

enum class BulbBrush { Keep, Disc, Clear };

struct BulbCircle {
  int inset;  // from the picture's edge, on every side
  Rgb colour;
  int width;
  BulbBrush brush;
};

// Drawn in this order: the outer shade (filled with the background brush), the
// glass disc, two inner shades and the rim, which leave the inside alone.
constexpr BulbCircle BulbCircles[] = {
    {102, palette::BulbOuterShade, 2, BulbBrush::Keep},   {106, palette::BulbDisc, 3, BulbBrush::Disc},
    {104, palette::BulbMiddleShade, 3, BulbBrush::Clear}, {101, palette::BulbInnerShade, 2, BulbBrush::Clear},
    {100, palette::BulbRim, 1, BulbBrush::Clear},
};

void DrawBulb(Canvas& canvas, SceneStroker& s) {
  for (const BulbCircle& c : BulbCircles) {
    s.SetPen(c.colour, c.width);
    if (c.brush == BulbBrush::Disc) canvas.brush = Brush{palette::BulbDisc, BrushStyle::Solid};
    if (c.brush == BulbBrush::Clear) canvas.brush.style = BrushStyle::Clear;
    s.Ellipse(c.inset, c.inset, SceneSize - c.inset, SceneSize - c.inset);
  }
}

void DrawCube(SceneStroker& s, const CubeList& cube) {
  s.SetPen(palette::CubeEdge, 1, PenStyle::Dotted);
  s.MoveTo(cube[1]);
  s.Polyline(cube, {2, 3, 4, 5, 6, 7, 8, 1});
  // The four edges the outline above does not reach.
  const int edges[4][2] = {{2, 7}, {6, 3}, {1, 4}, {5, 8}};
  for (const auto& e : edges) {
    s.MoveTo(cube[e[0]]);
    s.LineTo(cube[e[1]]);
  }
}

void DrawFieldArrow(Canvas& canvas, SceneStroker& s, const FieldArrowList& arrow) {
  s.SetPen(palette::FieldArrowOutline, 2);
  s.MoveTo(arrow[1]);
  s.Polyline(arrow, {2, 3, 4, 5, 6, 7, 1});
  // The shaft lies around the model origin, whose image is the picture's centre.
  canvas.brush = Brush{palette::FieldArrowFill, BrushStyle::Solid};
  s.BorderFill(PictureCentre, PictureCentre, palette::FieldArrowOutline);
}

// One axis of the coordinate system, as slots of the axes list.
// A polyline through consecutive slots.
struct Stroke {
  int first;
  int points;
};

struct AxisShape {
  int tail, tip, headSide, headOtherSide;  // the line runs tail to tip; the head is tip and both sides
  Stroke letter[2];                        // at width 2
  int firstTick;                           // 0: no ticks
};

using namespace AxesSlot;
constexpr AxisShape XAxis{XTail, XTip, XHeadUpper, XHeadLower, {{XLetter, 2}, {XLetter + 2, 2}}, XTickFirst(1)};
constexpr AxisShape YAxis{YLower, YTip, YHeadLeft, YHeadRight, {{YLetter, 2}, {YLetter + 2, 2}}, 0};
constexpr AxisShape ZAxis{ZNear, ZTip, ZHeadLower, ZHeadUpper, {{ZLetter, 4}, {ZLetterBar, 2}}, ZTickFirst(1)};

// The line, one side of the head and its base at width 1; the head's other
// side at width 2, so the side drawn last is the heavier one; the letter at
// width 2; then the 19 centimetre ticks at width 1.
void DrawAxis(SceneStroker& s, const AxesList& a, const AxisShape& axis) {
  s.SetPen(palette::CoordinateSystem, 1);
  s.MoveTo(a[axis.tail]);
  s.Polyline(a, {axis.tip, axis.headSide, axis.headOtherSide});
  s.SetPenWidth(2);
  s.LineTo(a[axis.tip]);
  for (const Stroke& stroke : axis.letter) {
    s.MoveTo(a[stroke.first]);
    for (int slot = stroke.first + 1; slot < stroke.first + stroke.points; ++slot) s.LineTo(a[slot]);
  }
  if (axis.firstTick == 0) return;
  s.SetPenWidth(1);
  for (int i = 0; i < TickPairs; ++i) {
    s.MoveTo(a[axis.firstTick + 2 * i]);
    s.LineTo(a[axis.firstTick + 2 * i + 1]);
  }
}

// The glyphs' strokes as polylines through their corners: 0 top left,
// 1 top right, 2 middle left, 3 middle right, 4 bottom left, 5 bottom right;
// -1 ends a polyline.
struct Glyph {
  int strokes[8];
};
constexpr Glyph Four{{0, 2, 3, -1, 1, 5, -1, -1}};
constexpr Glyph Six{{1, 0, 4, 5, 3, 2, -1, -1}};
constexpr Glyph Eight{{0, 1, 5, 4, 0, -1, 2, 3}};
constexpr Glyph One{{1, 5, -1, -1, -1, -1, -1, -1}};
constexpr Glyph Zero{{0, 1, 5, 4, 0, -1, -1, -1}};
constexpr const Glyph* MarkGlyphs[DiameterMarkSlot::Glyphs] = {&Four, &Six, &Eight, &One, &Zero};

// The four lines at width 2, then their numbers at width 1.
void DrawDiameterMarks(SceneStroker& s, const DiameterMarkList& marks) {
  using namespace DiameterMarkSlot;
  s.SetPen(palette::DiameterMark, 2);
  for (int i = 1; i <= Marks; ++i) {
    s.MoveTo(marks[LineFirst(i)]);
    s.LineTo(marks[LineFirst(i) + 1]);
  }
  s.SetPenWidth(1);
  for (int g = 1; g <= Glyphs; ++g) {
    const int first = GlyphFirst(g);
    bool drawing = false;
    for (int corner : MarkGlyphs[g - 1]->strokes) {
      if (corner < 0) {
        drawing = false;
        continue;
      }
      if (drawing) {
        s.LineTo(marks[first + corner]);
      } else {
        s.MoveTo(marks[first + corner]);
        drawing = true;
      }
    }
  }
}

// The two plates, each its outline round its four corners.
void DrawPlates(SceneStroker& s, const PlateList& plates) {
  s.SetPen(palette::Plate, 2);
  for (int p = 0; p < 2; ++p) {
    const int first = PlateSlot::First(p);
    s.MoveTo(plates[first + PlateSlot::Corners - 1]);
    for (int c = 0; c < PlateSlot::Corners; ++c) s.LineTo(plates[first + c]);
  }
}

}  // namespace

void DrawApparatus(Canvas& canvas, SceneLists& scene, const DrawInputs& in, FrameMemory* memory) {
  scene.ViewAngleX = ViewAngleXFromPosition(in.ViewPositionX);
  scene.ViewAngleY = ViewAngleYFromPosition(in.ViewPositionY);
  RotateTrajectory(scene, scene.ViewAngleX, scene.ViewAngleY);
  RotateModel(scene, scene.ViewAngleX, scene.ViewAngleY);

  SceneStroker s(canvas, in.ViewScale, in.Size);

  // The first frame's edge is its own; every later frame at this size starts
  // with the same background, edge and bulb.
  BulbRows* bulb = memory != nullptr && in.Edge == FrameEdge::Later ? &memory->bulb : nullptr;
  if (bulb != nullptr && bulb->Holds(in.Size)) {
    bulb->PaintOn(canvas);
  } else {
    canvas.brush = Brush{palette::Background, BrushStyle::Solid};
    s.SetPen(in.Edge == FrameEdge::First ? palette::FirstFrameEdge : palette::LaterFrameEdge, 1);
    s.Rectangle(0, 0, SceneSize, SceneSize);
    DrawBulb(canvas, s);
    if (bulb != nullptr) bulb->Keep(canvas, in.Size);
  }
  if (in.CubeVisible) DrawCube(s, scene.CubeView);
  if (in.FluxDensity != 0) DrawFieldArrow(canvas, s, scene.FieldArrowView);
  if (in.AxesVisible) {
    if (in.XAxisShown) DrawAxis(s, scene.AxesView, XAxis);
    if (in.YAxisShown) DrawAxis(s, scene.AxesView, YAxis);
    if (in.ZAxisShown) DrawAxis(s, scene.AxesView, ZAxis);
  }

  s.SetPen(palette::GunStem, 10);
  s.MoveTo(scene.GunStemView[1]);
  s.LineTo(scene.GunStemView[2]);
  s.SetPen(palette::GunBarrel, 20);
  s.MoveTo(scene.GunView[1]);
  s.LineTo(scene.GunView[2]);

  if (in.DiameterMarksVisible) DrawDiameterMarks(s, scene.DiameterMarksView);
  if (in.PlatesVisible) DrawPlates(s, scene.PlatesView);

  s.SetPen(palette::Beam, in.BeamWidth);
  s.Beam(scene.TrajectoryView, scene.TrajectoryCount, memory != nullptr ? &memory->beam : nullptr);
}

ArrowLetterBoxes DrawScene(Canvas& canvas, SceneLists& scene, const DrawInputs& in) {
  DrawApparatus(canvas, scene, in);
  ElectronLayer layer;
  ComposeElectronLayer(scene, in, canvas.width(), layer);
  return DrawElectronLayer(canvas, layer);
}

}  // namespace kelmaritor
