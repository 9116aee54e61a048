#pragma once

#include <array>

#include "render/canvas.h"
#include "scene/model.h"
#include "sim/electron_directions.h"

namespace kelmaritor {

// One polyline of the arrows at the electron, in view coordinates, with its
// pen (width on the SceneSize picture).
struct ArrowStroke {
  static constexpr int MaxPoints = 11;
  Rgb colour;
  int width = 0;
  int points = 0;
  std::array<Point3, MaxPoints> at{};
};

struct ArrowStrokes {
  static constexpr int Capacity = 5 * ForceArrowCount;
  int count = 0;
  std::array<ArrowStroke, Capacity> strokes{};
};

using ForceArrowSet = std::array<bool, ForceArrowCount>;

// The strokes of the arrows that `shown` asks for, from their turned points
// `view`, in the order v, B, F: the shaft, the head's two crossing pairs of
// barbs and the letter, each arrow in its own colour. The letters (v, B, F)
// are drawn with lines, as the coordinate system's letters are: upright in
// the picture, 12 units high around the turned centre of the letter and at
// its depth, so that they read from every side and grow with the picture. An
// arrow without a direction (B and F without a field, F along it) has no
// strokes.
void ComposeForceArrows(const ForceArrowList& view, const ForceArrowSet& shown, ArrowStrokes& out);

}  // namespace kelmaritor
