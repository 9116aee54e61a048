/*
 * Pins the integer coordinates that the Fill functions write into the model's point lists, and the
 * lists that RebuildModel fills in a whole scene. Each test fills a list of its own from start
 * values or table rows and compares slots with literal points. The lists count from 1 and the
 * expected arrays from 0, hence the k - 1. Slot order is checked too, so reordering points fails
 * here even when the shape stays the same.
 */
#include <gtest/gtest.h>

#include "scene/model.h"
#include "scene/scene.h"
#include "sim/parameters.h"
#include "tests/printing.h"

namespace kelmaritor {
namespace {

TEST(Model, CubeCornersAreOneUnitShortOnTheNegativeSide) {
  CubeList cube;
  FillCube(cube);
  // Corners 1 to 4 go round the face at z = -199, and 5 to 8 go round z = 200 the opposite way, so
  // 1 pairs with 8 and 2 with 7.
  const Point3 corners[] = {{-199, -199, -199}, {-199, 200, -199}, {200, 200, -199}, {200, -199, -199},
                            {200, -199, 200},   {200, 200, 200},   {-199, 200, 200}, {-199, -199, 200}};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(cube[k], corners[k - 1]) << "corner " << k;
  // corner 9 - k lies straight behind corner k
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(cube[k].x, cube[9 - k].x);
    EXPECT_EQ(cube[k].y, cube[9 - k].y);
  }
}

TEST(Model, GunBarrelFollowsTheAngle) {
  const struct {
    // In tenths of a degree: 300 is 30 degrees, so a barrel of length 30 has y = 30 cos 30 =
    // 25.98, rounded to 26, and z = 30 sin 30 = 15.
    int anglePosition;
    Point3 rear;
  } cases[] = {{0, {-160, 30, 0}},     {300, {-160, 26, 15}}, {600, {-160, 15, 26}},  {900, {-160, 0, 30}},
               {-900, {-160, 0, -30}}, {450, {-160, 21, 21}}, {-450, {-160, 21, -21}}};
  for (const auto& c : cases) {
    GunList gun;
    FillGun(gun, GunOffsetStart, GunAngleFromPosition(c.anglePosition));
    EXPECT_EQ(gun[1], c.rear) << c.anglePosition;
    // The barrel turns about this end, so it is the same at every angle.
    EXPECT_EQ(gun[2], (Point3{-160, 0, 0}));
  }
}

TEST(Model, GunStemReachesOutsideTheBulb) {
  GunStemList stem;
  FillGunStem(stem, GunOffsetStart);
  EXPECT_EQ(stem[1], (Point3{-220, 0, 0}));
  EXPECT_EQ(stem[2], (Point3{-156, 0, 0}));
}

TEST(Model, FieldArrowAtStartAndAtFullNegativeField) {
  const struct {
    int p;
    // For p = 160 the shaft ends at 160 * 0.25 = 40 and the tip lies 60 beyond, at 100; for -1000
    // the signs flip, giving -250 and -310.
    Point3 slots[7];
  } cases[] = {
      {160, {{-10, -10, -40}, {10, 10, -40}, {10, 10, 40}, {20, 20, 40}, {0, 0, 100}, {-20, -20, 40}, {-10, -10, 40}}},
      {-1000,
       {{-10, -10, 250},
        {10, 10, 250},
        {10, 10, -250},
        {20, 20, -250},
        {0, 0, -310},
        {-20, -20, -250},
        {-10, -10, -250}}},
  };
  for (const auto& c : cases) {
    FieldArrowList arrow;
    FillFieldArrow(arrow, c.p, FluxDensityFromPosition(c.p));
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(arrow[k], c.slots[k - 1]) << "p " << c.p << " slot " << k;
  }
}

// The shaft's half-length is the position times 0.25, halves to the even
// neighbour; the head points along the field, zero counting as positive.
TEST(Model, FieldArrowShaftAndTip) {
  const struct {
    int p;
    int r;
    // The sign follows p, not the rounded half-length: -2 gives -0.5, which rounds to 0, yet the
    // tip is at -60.
    int tipZ;
  } cases[] = {{0, 0, 60},  {1, 0, 60},    {-1, 0, -60},   {2, 0, 60},       {6, 2, 62},  {10, 2, 62},
               {14, 4, 64}, {-6, -2, -62}, {-10, -2, -62}, {1000, 250, 310}, {-2, 0, -60}};
  for (const auto& c : cases) {
    FieldArrowList arrow;
    FillFieldArrow(arrow, c.p, FluxDensityFromPosition(c.p));
    EXPECT_EQ(arrow[3].z, c.r) << c.p;
    EXPECT_EQ(arrow[1].z, -c.r) << c.p;
    EXPECT_EQ(arrow[5], (Point3{0, 0, c.tipZ})) << c.p;
  }
}

TEST(Model, AxesHoldTheCoordinateSystem) {
  AxesList axes;
  FillAxes(axes, GunOffsetStart);
  const Point3 named[26] = {{-180, 0, 0},    {200, 0, 0},     {194, -3, 0},    {194, 3, 0},     {212, -6, 0},
                            {202, 6, 0},     {212, 6, 0},     {202, -6, 0},    {-160, 200, 0},  {-160, -200, 0},
                            {-163, -194, 0}, {-157, -194, 0}, {-166, -208, 0}, {-154, -220, 0}, {-163, -220, 0},
                            {-160, -214, 0}, {-160, 0, -200}, {-160, 0, 200},  {-160, 3, 194},  {-160, -3, 194},
                            {-160, 6, 215},  {-160, 6, 203},  {-160, -6, 215}, {-160, -6, 203}, {-160, 0, 204},
                            {-160, 0, 215}};
  for (int k = 1; k <= 26; ++k) EXPECT_EQ(axes[k], named[k - 1]) << "slot " << k;

  const struct {
    int slot;
    // Ticks come in pairs 20 apart, 19 along x from slot 27 and 19 along z from slot 65. Slot 45
    // is 9 pairs past 27, at x = -180 + 9 * 20 = 0. The x pairs start with y = 5, the z pairs with
    // y = -5.
    Point3 p;
  } ticks[] = {{27, {-180, 5, 0}},  {28, {-180, -5, 0}},    {29, {-160, 5, 0}},    {45, {0, 5, 0}},
               {64, {180, -5, 0}},  {65, {-160, -5, -180}}, {66, {-160, 5, -180}}, {67, {-160, -5, -160}},
               {83, {-160, -5, 0}}, {101, {-160, -5, 180}}, {102, {-160, 5, 180}}};
  for (const auto& t : ticks) EXPECT_EQ(axes[t.slot], t.p) << "slot " << t.slot;
  for (int k = 103; k <= 120; ++k) EXPECT_EQ(axes[k], Point3{}) << "slot " << k;
}

TEST(Model, RebuildFillsTheFourParameterLists) {
  static SceneLists scene;
  RebuildModel(scene, GunOffsetStart, GunAngleFromPosition(0), 160, FluxDensityFromPosition(160));
  EXPECT_EQ(scene.Cube[6], (Point3{200, 200, 200}));
  EXPECT_EQ(scene.Gun[1], (Point3{-160, 30, 0}));
  EXPECT_EQ(scene.GunStem[2], (Point3{-156, 0, 0}));
  EXPECT_EQ(scene.FieldArrow[5], (Point3{0, 0, 100}));
  // A filled slot 1 would hold (-180, 0, 0), so a zero point here shows that the rebuild left the
  // axes alone.
  EXPECT_EQ(scene.Axes[1], Point3{}) << "the axes are filled once at start, not on a rebuild";
}

}  // namespace
}  // namespace kelmaritor
