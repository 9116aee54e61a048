#include "render/draw_scene.h"

#include "render/palette.h"
#include "scene/view.h"

namespace kelmaritor {

namespace {

// Moves and lines take view-list slots and project them as they are drawn.
class SceneStroker {
 public:
  SceneStroker(Canvas& canvas, std::uint8_t viewScale) : canvas_(canvas), viewScale_(viewScale) {}

  void MoveTo(const Point3& p) {
    const Pixel px = ProjectPoint(p, viewScale_);
    canvas_.MoveTo(px.x, px.y);
  }
  void LineTo(const Point3& p) {
    const Pixel px = ProjectPoint(p, viewScale_);
    canvas_.LineTo(px.x, px.y);
  }
  template <int N>
  void Polyline(const PointList<N>& list, std::initializer_list<int> slots) {
    for (int slot : slots) LineTo(list[slot]);
  }

 private:
  Canvas& canvas_;
  std::uint8_t viewScale_;
};

void SetPen(Canvas& canvas, Rgb colour, int width, PenStyle style = PenStyle::Solid) {
  canvas.pen = Pen{colour, width, style};
}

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

void DrawBulb(Canvas& canvas) {
  for (const BulbCircle& c : BulbCircles) {
    SetPen(canvas, c.colour, c.width);
    if (c.brush == BulbBrush::Disc) canvas.brush = Brush{palette::BulbDisc, BrushStyle::Solid};
    if (c.brush == BulbBrush::Clear) canvas.brush.style = BrushStyle::Clear;
    canvas.Ellipse(c.inset, c.inset, SceneSize - c.inset, SceneSize - c.inset);
  }
}

void DrawCube(Canvas& canvas, SceneStroker& s, const CubeList& cube) {
  SetPen(canvas, palette::CubeEdge, 1, PenStyle::Dotted);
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
  SetPen(canvas, palette::FieldArrowOutline, 2);
  s.MoveTo(arrow[1]);
  s.Polyline(arrow, {2, 3, 4, 5, 6, 7, 1});
  // The shaft lies around the model origin, whose image is the picture's centre.
  canvas.brush = Brush{palette::FieldArrowFill, BrushStyle::Solid};
  canvas.BorderFill(PictureCentre, PictureCentre, palette::FieldArrowOutline);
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
void DrawAxis(Canvas& canvas, SceneStroker& s, const AxesList& a, const AxisShape& axis) {
  SetPen(canvas, palette::CoordinateSystem, 1);
  s.MoveTo(a[axis.tail]);
  s.Polyline(a, {axis.tip, axis.headSide, axis.headOtherSide});
  canvas.pen.width = 2;
  s.LineTo(a[axis.tip]);
  for (const Stroke& stroke : axis.letter) {
    s.MoveTo(a[stroke.first]);
    for (int slot = stroke.first + 1; slot < stroke.first + stroke.points; ++slot) s.LineTo(a[slot]);
  }
  if (axis.firstTick == 0) return;
  canvas.pen.width = 1;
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
void DrawDiameterMarks(Canvas& canvas, SceneStroker& s, const DiameterMarkList& marks) {
  using namespace DiameterMarkSlot;
  SetPen(canvas, palette::DiameterMark, 2);
  for (int i = 1; i <= Marks; ++i) {
    s.MoveTo(marks[LineFirst(i)]);
    s.LineTo(marks[LineFirst(i) + 1]);
  }
  canvas.pen.width = 1;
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

}  // namespace

void DrawScene(Canvas& canvas, SceneLists& scene, const DrawInputs& in) {
  scene.ViewAngleX = ViewAngleXFromPosition(in.ViewPositionX);
  scene.ViewAngleY = ViewAngleYFromPosition(in.ViewPositionY);
  RotateTrajectory(scene, scene.ViewAngleX, scene.ViewAngleY);
  RotateModel(scene, scene.ViewAngleX, scene.ViewAngleY);

  SceneStroker s(canvas, in.ViewScale);

  canvas.brush = Brush{palette::Background, BrushStyle::Solid};
  SetPen(canvas, in.Edge == FrameEdge::First ? palette::FirstFrameEdge : palette::LaterFrameEdge, 1);
  canvas.Rectangle(0, 0, SceneSize, SceneSize);

  DrawBulb(canvas);
  if (in.CubeVisible) DrawCube(canvas, s, scene.CubeView);
  if (in.FluxDensity != 0) DrawFieldArrow(canvas, s, scene.FieldArrowView);
  if (in.AxesVisible) {
    if (in.XAxisShown) DrawAxis(canvas, s, scene.AxesView, XAxis);
    if (in.YAxisShown) DrawAxis(canvas, s, scene.AxesView, YAxis);
    if (in.ZAxisShown) DrawAxis(canvas, s, scene.AxesView, ZAxis);
  }

  SetPen(canvas, palette::GunStem, 10);
  s.MoveTo(scene.GunStemView[1]);
  s.LineTo(scene.GunStemView[2]);
  SetPen(canvas, palette::GunBarrel, 20);
  s.MoveTo(scene.GunView[1]);
  s.LineTo(scene.GunView[2]);

  if (in.DiameterMarksVisible) DrawDiameterMarks(canvas, s, scene.DiameterMarksView);

  SetPen(canvas, palette::Beam, in.BeamWidth);
  s.MoveTo(scene.TrajectoryView[1]);
  for (int k = 2; k <= scene.TrajectoryCount; ++k) s.LineTo(scene.TrajectoryView[k]);
}

}  // namespace kelmaritor
