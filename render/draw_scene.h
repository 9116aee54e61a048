#pragma once

#include <array>
#include <cstdint>

#include "render/canvas.h"
#include "scene/scene.h"
#include "scene/view.h"
#include "sim/electron_directions.h"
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
  // For the projector and printed worksheets: the picture's whole-number
  // scale, and the sample of the beam that carries the electron (0: none).
  std::uint8_t PictureScale = 1;
  int ElectronSample = 0;
  // The arrows v, B and F at the electron (render/force_arrows.h), drawn
  // after it from SceneLists::ForceArrows, only while it is drawn.
  std::array<bool, ForceArrowCount> ForceArrowsShown{};
};

// The picture's size at scale 1; the projection's centre is its middle.
inline constexpr int SceneSize = 600;
inline constexpr int MaxPictureScale = 4;

// Composes one complete frame on `canvas` (SceneSize x PictureScale pixels
// square): sets the view angles, rotates every list into its view list and
// paints background, bulb, cube, field arrow, coordinate system, gun, diameter
// marks, beam, the electron and its arrows, in that order. The frame depends on its inputs alone;
// showing it is the caller's business.
//
// At scale N the picture is the scale-1 picture N times as large, drawn by
// the same canvas rules: a point that projects to the pixel (x, y) at scale 1
// lies at (N x, N y); every box, the fill's seed and every pen width are
// multiplied by N. The dotted cube keeps its look: on the one-pixel dotted
// line between the scaled corners its dots are N times as long and N pixels
// across the line. At scale 1 nothing of this changes a pixel.
void DrawScene(Canvas& canvas, SceneLists& scene, const DrawInputs& in);

}  // namespace kelmaritor
