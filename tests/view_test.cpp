/*
 * Pins the numbers of the view's arithmetic: bar positions become angles in radians, RotatePoint
 * turns model points by those angles, and ProjectPoint maps turned points to pixels. The first
 * three projection cases take up results of the rotation cases, so the two tables join into one
 * path from model to pixel. The last test checks which slots of a SceneLists the list-wide
 * functions write.
 */
#include <gtest/gtest.h>

#include "scene/model.h"
#include "scene/view.h"
#include "tests/printing.h"

namespace kelmaritor {
namespace {

TEST(View, StartAnglesAreDoubles) {
  EXPECT_EQ(ViewAngleXFromPosition(ViewXControl.start), 0.06981317007977318);
  // The Y angle has the opposite sign to its position: the start, -20, gives +0.349 and 20 gives
  // -0.349, while the X bar keeps its sign.
  EXPECT_EQ(ViewAngleYFromPosition(ViewYControl.start), 0.3490658503988659);
  EXPECT_EQ(ViewAngleYFromPosition(20), -0.3490658503988659);
}

struct RotationCase {
  int viewX, viewY;
  Point3 in, out;
};

TEST(View, RotatePoint) {
  const RotationCase cases[] = {
      {4, -20, {200, 200, 200}, {261, 186, 132}}, {4, -20, {-160, 0, 0}, {-150, 0, 55}},
      {4, -20, {0, 0, 310}, {106, -22, 291}},     {0, 0, {123, -45, 67}, {123, -45, 67}},
      {90, 0, {0, 100, 0}, {0, 0, 100}},          {90, 0, {0, 0, 100}, {0, -100, 0}},
      {90, 0, {100, 0, 0}, {100, 0, 0}},          {0, -90, {100, 0, 0}, {0, 0, -100}},
      {0, -90, {0, 0, 100}, {100, 0, 0}},         {0, 90, {100, 0, 0}, {0, 0, 100}},
      {0, 90, {0, 0, 100}, {-100, 0, 0}},         {180, 0, {0, 100, 0}, {0, -100, 0}},
      {180, 0, {0, 0, 100}, {0, 0, -100}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RotatePoint(c.in, ViewAngleXFromPosition(c.viewX), ViewAngleYFromPosition(c.viewY)), c.out)
        << c.viewX << "/" << c.viewY << " (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
  }
}

TEST(View, ProjectPointWithTiesToEven) {
  const struct {
    Point3 in;
    Pixel out;
  } cases[] = {
      {{261, 186, 132}, {540, 471}}, {{-150, 0, 55}, {155, 300}},  {{106, -22, 291}, {389, 282}},
      {{2, 2, -300}, {302, 302}},    {{-2, -2, -300}, {298, 298}}, {{6, 10, -300}, {308, 312}},
      {{3, 3, 300}, {302, 302}},     {{37, -12, 0}, {337, 288}},   {{0, 0, 500}, {300, 300}},
  };
  // At scale 1 a coordinate becomes 300 + 1500 * x / (1500 + z), rounded. {6, 10, -300} gives 7.5
  // and 12.5, and the ties go to 8 and 12.
  for (const auto& c : cases) EXPECT_EQ(ProjectPoint(c.in, 1), c.out);
}

TEST(View, ScaleMultipliesAllThreeCoordinates) {
  EXPECT_EQ(ProjectPoint({10, 20, 300}, 2), (Pixel{314, 329}));  // 1500 * 20 / 2100, 1500 * 40 / 2100
}

TEST(View, RotateTouchesOnlyTheListedSlots) {
  static SceneLists scene;
  FillAxes(scene.Axes, GunOffsetStart);
  scene.TrajectoryCount = 0;
  // Serves as a marker: with a count of 0 not even slot 1 may be overwritten.
  scene.TrajectoryView[1] = {7, 8, 9};
  RotateTrajectory(scene, 0.5, 0.5);
  EXPECT_EQ(scene.TrajectoryView[1], (Point3{7, 8, 9}));

  scene.Trajectory[1] = {1, 2, 3};
  scene.Trajectory[2] = {4, 5, 6};
  scene.TrajectoryView[2] = {7, 7, 7};
  scene.TrajectoryCount = 1;
  RotateTrajectory(scene, 0, 0);
  EXPECT_EQ(scene.TrajectoryView[1], (Point3{1, 2, 3}));
  EXPECT_EQ(scene.TrajectoryView[2], (Point3{7, 7, 7}));

  RotateModel(scene, ViewAngleXFromPosition(30), ViewAngleYFromPosition(-50));
  for (int k = 1; k <= AxesSlot::LastFilled; ++k)
    EXPECT_EQ(scene.AxesView[k], RotatePoint(scene.Axes[k], ViewAngleXFromPosition(30), ViewAngleYFromPosition(-50)));
  for (int k = AxesSlot::LastFilled + 1; k <= AxesList::Capacity; ++k) EXPECT_EQ(scene.AxesView[k], Point3{});
}

}  // namespace
}  // namespace kelmaritor
