#pragma once

#include <cstdint>

#include "render/canvas.h"
#include "scene/scene.h"
#include "scene/view.h"
#include "sim/real.h"

namespace kelmaritor {

// The picture's one-pixel edge: black on the first frame a new picture
// shows, the beam's blue on every later one.
enum class FrameEdge { First, Later };

// Everything a frame reads besides the point lists.
struct DrawInputs {
  int ViewPositionX = ViewXControl.start;  // degrees about the x axis
  int ViewPositionY = ViewYControl.start;  // degrees left/right, the opposite of the y angle
  bool CubeVisible = true;
  bool AxesVisible = false;  // the coordinate system as a whole
  bool XAxisShown = true;    // each axis, while the coordinate system is on
  bool YAxisShown = true;
  bool ZAxisShown = true;
  Real FluxDensity = 0;  // the field arrow is drawn only while it is not 0
  std::uint8_t BeamWidth = 2;
  std::uint8_t ViewScale = ViewScaleStart;
  FrameEdge Edge = FrameEdge::Later;
  bool DiameterMarksVisible = false;  // drawn after the gun, under the beam
};

// The picture's size; the projection's centre is its middle.
inline constexpr int SceneSize = 600;

// Composes one complete frame on `canvas` (600 x 600): sets the view angles,
// rotates every list into its view list and paints background, bulb, cube,
// field arrow, coordinate system, gun, diameter marks and beam, in that order. The frame
// depends on its inputs alone; showing it is the caller's business.
void DrawScene(Canvas& canvas, SceneLists& scene, const DrawInputs& in);

}  // namespace kelmaritor
