#pragma once

#include <array>
#include <cstdint>

#include "render/beam_segments.h"
#include "render/bulb_rows.h"
#include "render/canvas.h"
#include "render/force_arrows.h"
#include "render/picture_size.h"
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
  // For the projector, the screen and printed worksheets: the picture's
  // size, and the sample of the beam that carries the electron (0: none).
  PictureSize Size{};
  int ElectronSample = 0;
  // The arrows v, B, F and E at the electron (render/force_arrows.h), drawn
  // after it from SceneLists::ForceArrows, only while it is drawn.
  std::array<bool, ForceArrowCount> ForceArrowsShown{};
  bool PlatesVisible = false;  // the deflection plates, drawn after the gun, under the beam
};

// The boxes of the arrows' letters on the frame just drawn, in the order the
// arrows are drawn (v, B, F, E, F_E, those shown).
struct ArrowLetterBoxes {
  int count = 0;
  std::array<LetterBox, DrawnArrowCount> boxes{};
};

// The whole scales of the picture that the export tool and the projector
// offer: N SceneSize pixels square.
inline constexpr int MaxPictureScale = PictureSize::MaxSide / SceneSize;

// Composes one complete frame on `canvas`, which is in.Size pixels square:
// sets the view angles, rotates every list into its view list and paints
// background, bulb, cube, field arrow, coordinate system, gun, diameter
// marks, beam, the electron and its arrows, in that order. The frame depends on its
// inputs alone; showing it is the caller's business. Returns where the
// arrows' letters went.
//
// At a size S other than SceneSize the picture is composed afresh by the same
// canvas rules, with every point, box corner and the fill's seed placed and
// every pen widened as PictureSize says. The dotted cube keeps its look: on
// the one-pixel dotted line between the placed corners its dots are as long
// as a pen of 2 pixels is wide, and as wide across the line as a pen of 1.
// At SceneSize nothing of this changes a pixel; at N SceneSize every point
// lies at N times its place.
ArrowLetterBoxes DrawScene(Canvas& canvas, SceneLists& scene, const DrawInputs& in);

// What a model keeps from frame to frame so that a slider step paints less:
// the bulb's rows at the picture's size and the beam's pieces drawn. Made
// once; the frames are the same, pixel for pixel, with it and without.
struct FrameMemory {
  BulbRows bulb;
  BeamSegments beam;
};

// The same frame without the electron and its arrows (render/electron_layer.h
// draws them over it): everything up to and including the beam. With
// `memory`, painted faster from what earlier frames kept.
void DrawApparatus(Canvas& canvas, SceneLists& scene, const DrawInputs& in, FrameMemory* memory = nullptr);

}  // namespace kelmaritor
