// What a model keeps from frame to frame (the bulb's rows, the beam's pieces
// drawn) changes no pixel: a run of frames drawn with the memory equals each
// frame drawn afresh without it, through changes of every input between them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "lab/experiment.h"
#include "render/draw_scene.h"

namespace kelmaritor {
namespace {

bool SameState(const Canvas& a, const Canvas& b) {
  return a.pen.colour == b.pen.colour && a.pen.width == b.pen.width && a.pen.style == b.pen.style &&
         a.brush.colour == b.brush.colour && a.brush.style == b.brush.style;
}

// Beams worth telling apart: the start circle (it runs round many times and
// its pieces repeat), a helix leaving the bulb, a wide circle cut by the
// wall, no field, and the plates in the beam.
Settings Beam(int which) {
  Settings s;
  s.axes = true;
  s.diameterMarks = which % 2 == 0;
  switch (which) {
    case 1:
      s.gunAngle = 300;
      break;
    case 2:
      s.voltage = 400, s.fluxDensity = 40;
      break;
    case 3:
      s.fluxDensity = 0;
      break;
    case 4:
      s.plates = true, s.plateVoltage = 75;
      break;
    default:
      break;
  }
  return s;
}
constexpr int BeamCount = 5;

TEST(FrameMemory, FramesDrawnWithItEqualFramesDrawnAfresh) {
  static SceneLists lists[BeamCount];  // too large for the stack
  for (int which = 0; which < BeamCount; ++which) lists[which] = Experiment::Running(Beam(which))->Lists();
  auto memory = std::make_unique<FrameMemory>();
  static SceneLists used, fresh;
  std::mt19937 random(2718);
  int side = SceneSize;
  Canvas withMemory(side, side), afresh(side, side);
  DrawInputs in;
  for (int frame = 0; frame < 160; ++frame) {
    // Change one or two inputs, now and then the picture's size.
    if (frame % 23 == 22) side = std::uniform_int_distribution<int>(241, 2112)(random);
    if (frame % 37 == 36) side = SceneSize;
    in.Size = PictureSize(side);
    in.Edge = frame % 19 == 0 ? FrameEdge::First : FrameEdge::Later;
    in.ViewPositionX = std::uniform_int_distribution<int>(ViewXControl.min, ViewXControl.max)(random);
    if (frame % 3 == 0)
      in.ViewPositionY = std::uniform_int_distribution<int>(ViewYControl.min, ViewYControl.max)(random);
    in.BeamWidth = static_cast<std::uint8_t>(1 + frame % 5);
    in.CubeVisible = frame % 4 != 1;
    in.AxesVisible = frame % 5 != 2;
    in.DiameterMarksVisible = frame % 2 == 0;
    const int which = static_cast<int>(random() % BeamCount);
    in.PlatesVisible = which == 4;
    in.FluxDensity = which == 3 ? 0 : 1;
    used = lists[which];
    fresh = lists[which];
    withMemory.Resize(side, side);
    afresh.Resize(side, side);
    DrawApparatus(withMemory, used, in, memory.get());
    DrawApparatus(afresh, fresh, in);
    const std::size_t count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    const auto at = std::mismatch(withMemory.bits(), withMemory.bits() + count, afresh.bits());
    ASSERT_EQ(at.first, withMemory.bits() + count)
        << "frame " << frame << ", side " << side << ", beam " << which << ", width " << int{in.BeamWidth}
        << ": first different pixel " << (at.first - withMemory.bits());
    ASSERT_TRUE(SameState(withMemory, afresh)) << "frame " << frame;
  }
}

// The beam's memory of pieces is per frame: a piece drawn in one frame is
// drawn again in the next.
TEST(FrameMemory, BeamPiecesAreForgottenFromFrameToFrame) {
  BeamSegments drawn;
  drawn.NextFrame();
  EXPECT_FALSE(drawn.SeenElseNote(10, 20, 1, -1));
  EXPECT_TRUE(drawn.SeenElseNote(10, 20, 1, -1));
  EXPECT_FALSE(drawn.SeenElseNote(10, 20, -1, 1));
  drawn.NextFrame();
  EXPECT_FALSE(drawn.SeenElseNote(10, 20, 1, -1));
  EXPECT_TRUE(BeamSegments::Keepable(0, 0, -3, 3));
  EXPECT_FALSE(BeamSegments::Keepable(-1, 0, 0, 0));
  EXPECT_FALSE(BeamSegments::Keepable(0, 0, 4, 0));
  EXPECT_FALSE(BeamSegments::Keepable(0, BeamSegments::StartLimit, 0, 0));
}

}  // namespace
}  // namespace kelmaritor
