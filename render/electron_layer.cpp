/*
 * Works out where the electron and its arrows go, paints them, and tells which pixels they took.
 * ComposeElectronLayer comes first: it fills an ElectronLayer from the view lists, with one box
 * for everything paintable and one without letters. DrawElectronLayer paints from that struct and
 * returns the letters' boxes, which PaintedBox then needs for the same layer. The boxes hold the
 * strokes because measuring and painting take their pen widths from the same constants.
 */
#include "render/electron_layer.h"

#include <algorithm>

#include "render/palette.h"

namespace kelmaritor {

namespace {

// The electron: a bright dot with a dark rim on its sample of the beam.
constexpr int ElectronRimWidth = 11;
// Painted over the rim, so at SceneSize (11 - 7) / 2 = 2 pixels of rim stay visible all round.
constexpr int ElectronCoreWidth = 7;

// A band of width w reaches w / 2 and one pixel more beyond its ends' rows
// and columns (Canvas::LineTo); one more keeps the box safe at every width.
int Reach(int width) { return width / 2 + 2; }

// The box of a point on the picture under a pen `width` pixels wide.
PixelRect Around(Pixel p, int reach) { return {p.x - reach, p.y - reach, p.x + reach + 1, p.y + reach + 1}; }

// A polyline through points of the SceneSize picture, placed.
template <std::size_t N>
void Polyline(Canvas& canvas, PictureSize size, const std::array<Pixel, N>& at, int points, bool closed) {
  // Needs at least one point. A single point paints nothing when open, but a dot when closed.
  const Pixel first = size.Place(at[0]);
  canvas.MoveTo(first.x, first.y);
  for (int k = 1; k < points; ++k) {
    const Pixel p = size.Place(at[static_cast<std::size_t>(k)]);
    canvas.LineTo(p.x, p.y);
  }
  if (closed) canvas.LineTo(first.x, first.y);
}

}  // namespace

void ComposeElectronLayer(SceneLists& scene, const DrawInputs& in, int side, ElectronLayer& out) {
  out.count = 0;
  out.box = {};
  out.shapes = {};
  out.arrows.count = 0;
  out.size = in.Size;
  // Samples count from 1. Outside 1..TrajectoryCount the layer stays as reset above: count 0 and
  // empty boxes.
  if (in.ElectronSample < 1 || in.ElectronSample > scene.TrajectoryCount) return;
  out.electron = in.Size.Project(scene.TrajectoryView[in.ElectronSample], in.ViewScale);
  // The rim is the wider pen, so its box holds the core too. At width 11 the reach is 11 / 2 + 2 =
  // 7, giving a box 15 pixels square.
  out.box = Around(out.electron, Reach(in.Size.PenWidth(ElectronRimWidth)));
  if (in.ForceArrowsShown != ForceArrowSet{}) {
    // Must precede composing, which reads the list turned here.
    RotateForceArrows(scene, scene.ViewAngleX, scene.ViewAngleY);
    ComposeForceArrows(scene.ForceArrowsView, in.ForceArrowsShown, in.ViewScale, out.arrows);
    const int shaft = Reach(in.Size.PenWidth(ArrowShaftWidth));
    const int letter = Reach(in.Size.PenWidth(ArrowLetterWidth));
    for (int i = 0; i < out.arrows.count; ++i) {
      const ComposedArrow& arrow = out.arrows.arrows[static_cast<std::size_t>(i)];
      // The tip needs no box of its own: it is among the points the head's outline encloses.
      out.box = out.box.United(Around(in.Size.Place(arrow.tail), shaft));
      for (int k = 0; k < arrow.headPoints; ++k)
        out.box = out.box.United(Around(in.Size.Place(arrow.head[static_cast<std::size_t>(k)]), shaft));
    }
    // Taken before the letters widen the box below.
    out.shapes = out.box;
    for (int i = 0; i < out.arrows.count; ++i) {
      const ComposedArrow& arrow = out.arrows.arrows[static_cast<std::size_t>(i)];
      // Wherever its letter goes, it stays this near the tip.
      const Pixel low = in.Size.Place({arrow.tip.x - ArrowLetterReach, arrow.tip.y - ArrowLetterReach});
      const Pixel high = in.Size.Place({arrow.tip.x + ArrowLetterReach, arrow.tip.y + ArrowLetterReach});
      // The farthest letter centre is 27 from the tip; 1 for rounding and 7 for half the letter
      // make 35, which ArrowLetterReach is asserted to cover. The pen's reach is already in
      // picture pixels, so it is added after placing.
      out.box = out.box.United({low.x - letter, low.y - letter, high.x + letter + 1, high.y + letter + 1});
    }
  } else {
    out.shapes = out.box;
  }
  out.count = 1 + out.arrows.count;
  out.box = out.box.ClippedTo(side, side);
  out.shapes = out.shapes.ClippedTo(side, side);
}

PixelRect PaintedBox(const ElectronLayer& layer, const ArrowLetterBoxes& letters) {
  if (layer.count == 0) return {};
  PixelRect painted = layer.shapes;
  const int reach = Reach(layer.size.PenWidth(ArrowLetterWidth));
  for (int i = 0; i < letters.count; ++i) {
    const LetterBox& b = letters.boxes[static_cast<std::size_t>(i)];
    // A letter's box includes its right and bottom pixels, while a PixelRect ends one past them,
    // hence the + 1.
    painted = painted.United({b.left - reach, b.top - reach, b.right + reach + 1, b.bottom + reach + 1});
  }
  // Inside the layer's box, which is clipped to the picture.
  const PixelRect& box = layer.box;
  const PixelRect inside{std::max(painted.left, box.left), std::max(painted.top, box.top),
                         std::min(painted.right, box.right), std::min(painted.bottom, box.bottom)};
  // Boxes that do not meet give crossed edges here, so they become the plain empty box.
  return inside.Empty() ? PixelRect{} : inside;
}

ArrowLetterBoxes DrawElectronLayer(Canvas& canvas, const ElectronLayer& layer) {
  if (layer.count == 0) return {};
  const PictureSize size = layer.size;
  // A dot: the pen's band from the electron's point to itself.
  canvas.pen = Pen{palette::ElectronRim, size.PenWidth(ElectronRimWidth), PenStyle::Solid};
  canvas.MoveTo(layer.electron.x, layer.electron.y);
  canvas.LineTo(layer.electron.x, layer.electron.y);
  canvas.pen = Pen{palette::Electron, size.PenWidth(ElectronCoreWidth), PenStyle::Solid};
  // No MoveTo is needed, as the rim's stroke ended on this point.
  canvas.LineTo(layer.electron.x, layer.electron.y);

  const ComposedArrows& arrows = layer.arrows;
  for (int i = 0; i < arrows.count; ++i) {
    const ComposedArrow& arrow = arrows.arrows[static_cast<std::size_t>(i)];
    canvas.pen = Pen{arrow.colour, size.PenWidth(ArrowShaftWidth), PenStyle::Solid};
    const std::array<Pixel, 2> shaft{arrow.tail, arrow.tip};
    Polyline(canvas, size, shaft, 2, false);
    canvas.brush = Brush{arrow.colour, BrushStyle::Solid};
    std::array<int, ComposedArrow::MaxHeadPoints> x{}, y{};
    for (int k = 0; k < arrow.headPoints; ++k) {
      const Pixel p = size.Place(arrow.head[static_cast<std::size_t>(k)]);
      x[static_cast<std::size_t>(k)] = p.x;
      y[static_cast<std::size_t>(k)] = p.y;
    }
    canvas.FillPolygon(x.data(), y.data(), arrow.headPoints);
    // A head seen edge on has an outline of two points or fewer and no area to fill; this stroke
    // still shows it.
    Polyline(canvas, size, arrow.head, arrow.headPoints, true);
  }
  ArrowLetterBoxes boxes;
  // A second loop, because PlaceArrowLetter judges places by the canvas's pixels: every shaft and
  // head must be there first, and each letter then also avoids those before it.
  for (int i = 0; i < arrows.count; ++i) {
    const ComposedArrow& arrow = arrows.arrows[static_cast<std::size_t>(i)];
    const ArrowLetterLines letter =
        PlaceArrowLetter(canvas, size, arrow, boxes.boxes[static_cast<std::size_t>(boxes.count++)]);
    canvas.pen = Pen{arrow.colour, size.PenWidth(ArrowLetterWidth), PenStyle::Solid};
    // A letter can take several strokes: F is one of 3 points and one of 2.
    for (int line = 0; line < letter.lines; ++line)
      Polyline(canvas, size, letter.at[static_cast<std::size_t>(line)], letter.points[static_cast<std::size_t>(line)],
               false);
  }
  return boxes;
}

}  // namespace kelmaritor
