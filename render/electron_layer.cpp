#include "render/electron_layer.h"

#include "render/palette.h"

namespace kelmaritor {

namespace {

// The electron: a bright dot with a dark rim on its sample of the beam.
constexpr int ElectronRimWidth = 11;
constexpr int ElectronCoreWidth = 7;

// A band of width w reaches w / 2 and one pixel more beyond its ends' rows
// and columns (Canvas::LineTo); one more keeps the box safe at every width.
int Reach(int width) { return width / 2 + 2; }

void Add(ElectronLayer& layer, Rgb colour, int width, const PictureSize& size, std::uint8_t viewScale,
         const Point3* points, int count) {
  LayerStroke& s = layer.strokes[static_cast<std::size_t>(layer.count++)];
  s.colour = colour;
  s.width = size.PenWidth(width);
  s.points = count;
  const int reach = Reach(s.width);
  for (int i = 0; i < count; ++i) {
    const Pixel p = size.Project(points[i], viewScale);
    s.at[static_cast<std::size_t>(i)] = p;
    layer.box = layer.box.United({p.x - reach, p.y - reach, p.x + reach + 1, p.y + reach + 1});
  }
}

}  // namespace

void ComposeElectronLayer(SceneLists& scene, const DrawInputs& in, int side, ElectronLayer& out) {
  out.count = 0;
  out.box = {};
  if (in.ElectronSample < 1 || in.ElectronSample > scene.TrajectoryCount) return;
  // A dot: the pen's band from the electron's point to itself.
  const Point3 at = scene.TrajectoryView[in.ElectronSample];
  const Point3 dot[] = {at, at};
  Add(out, palette::ElectronRim, ElectronRimWidth, in.Size, in.ViewScale, dot, 2);
  Add(out, palette::Electron, ElectronCoreWidth, in.Size, in.ViewScale, dot, 2);
  if (in.ForceArrowsShown != ForceArrowSet{}) {
    RotateForceArrows(scene, scene.ViewAngleX, scene.ViewAngleY);
    ArrowStrokes strokes;
    ComposeForceArrows(scene.ForceArrowsView, in.ForceArrowsShown, strokes);
    for (int i = 0; i < strokes.count; ++i) {
      const ArrowStroke& stroke = strokes.strokes[static_cast<std::size_t>(i)];
      Add(out, stroke.colour, stroke.width, in.Size, in.ViewScale, stroke.at.data(), stroke.points);
    }
  }
  out.box = out.box.ClippedTo(side, side);
}

void DrawElectronLayer(Canvas& canvas, const ElectronLayer& layer) {
  for (int i = 0; i < layer.count; ++i) {
    const LayerStroke& s = layer.strokes[static_cast<std::size_t>(i)];
    canvas.pen = Pen{s.colour, s.width, PenStyle::Solid};
    canvas.MoveTo(s.at[0].x, s.at[0].y);
    for (int k = 1; k < s.points; ++k)
      canvas.LineTo(s.at[static_cast<std::size_t>(k)].x, s.at[static_cast<std::size_t>(k)].y);
  }
}

}  // namespace kelmaritor
