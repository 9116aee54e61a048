#pragma once

#include <cstdint>

#include "render/canvas.h"
#include "scene/scene.h"
#include "sim/real.h"

namespace kelmaritor {

// Everything a frame reads besides the point lists.
struct DrawInputs {
  int ViewPositionX = 4;    // ScrollBar1, degrees
  int ViewPositionY = -20;  // ScrollBar2, degrees
  bool CubeVisible = true;
  bool AxesVisible = false;
  bool XAxisChecked = true;  // CheckBox2
  bool YAxisChecked = true;  // CheckBox3
  bool ZAxisChecked = true;  // CheckBox4
  Real FluxDensity = 0;
  std::uint8_t BeamWidth = 2;
  std::uint8_t ViewScale = 1;
};

// The picture's size; the projection's centre is its middle.
inline constexpr int SceneSize = 600;

// Composes one complete frame on `canvas` (600 x 600): sets the view angles,
// rotates every list into its view list and paints background, bulb, cube,
// field arrow, coordinate system, gun and beam, in that order. Showing the
// frame is the caller's business.
void DrawScene(Canvas& canvas, SceneLists& scene, const DrawInputs& in);

}  // namespace kelmaritor
