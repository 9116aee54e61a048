#pragma once

#include <array>

#include "render/canvas.h"
#include "render/draw_scene.h"
#include "render/force_arrows.h"
#include "scene/scene.h"
#include "scene/view.h"

namespace kelmaritor {

// One stroke of the electron or its arrows, placed on the picture: a
// polyline through `points` pixels with a solid pen.
struct LayerStroke {
  Rgb colour;
  int width = 1;
  int points = 0;
  std::array<Pixel, ArrowStroke::MaxPoints> at{};
};

// The electron and its arrows as the frame draws them over the apparatus,
// last of everything: their strokes in drawing order, and a box that holds
// every pixel they paint (clipped to the picture; empty when nothing is
// drawn). Since nothing is drawn after them and every stroke only paints,
// the apparatus's pixels of that box are all a tick needs to take them off.
struct ElectronLayer {
  static constexpr int Capacity = 2 + ArrowStrokes::Capacity;
  int count = 0;
  std::array<LayerStroke, Capacity> strokes{};
  PixelRect box;
};

// The layer of the frame `in` on a picture `side` pixels square: the
// electron at in.ElectronSample and the arrows in.ForceArrowsShown, placed
// from the view lists as the frame turned them (SceneLists::ForceArrows is
// turned here). No strokes when the frame draws no electron.
void ComposeElectronLayer(SceneLists& scene, const DrawInputs& in, int side, ElectronLayer& out);

// Paints the layer's strokes in order.
void DrawElectronLayer(Canvas& canvas, const ElectronLayer& layer);

}  // namespace kelmaritor
