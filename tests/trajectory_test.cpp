/*
 * Checks the trajectory integration against fixed whole-number results: sample counts, single
 * samples and the box around a path. Integrate turns control positions into physical quantities
 * and fills one shared list, and the count it returns says how many slots, starting at 1, belong
 * to that run. Every test does its own run before it reads the list, so the tests do not depend on
 * their order. Slots above the count still hold older samples, which is why reads elsewhere stop
 * at the count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "sim/parameters.h"
#include "sim/trajectory.h"
#include "tests/printing.h"

namespace kelmaritor {
namespace {

// Slider steps, not physical units: volts, steps of 5 µT and tenths of a degree. {250, 160, 450}
// is therefore 250 V, 800 µT and 45°.
struct Positions {
  int voltage;
  int flux;
  int angle;
};

std::int32_t Integrate(Positions p, TrajectoryList& t) {
  return IntegrateTrajectory(VoltageFromPosition(p.voltage), FluxDensityFromPosition(p.flux),
                             GunAngleFromPosition(p.angle), t);
}

// Starts inside out, each minimum far above its maximum, so the first sample replaces both. With
// no samples it stays that way.
struct Extent {
  int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30), minZ = 1 << 30, maxZ = -(1 << 30);
};

Extent ExtentOf(const TrajectoryList& t, int n) {
  Extent e;
  for (int k = 1; k <= n; ++k) {
    e.minX = std::min(e.minX, t[k].x), e.maxX = std::max(e.maxX, t[k].x);
    e.minY = std::min(e.minY, t[k].y), e.maxY = std::max(e.maxY, t[k].y);
    e.minZ = std::min(e.minZ, t[k].z), e.maxZ = std::max(e.maxZ, t[k].z);
  }
  return e;
}

TrajectoryList trajectory;  // too big for the stack

TEST(Trajectory, StartParametersGiveTheKnownSamples) {
  const int n = Integrate({250, 160, 0}, trajectory);
  ASSERT_EQ(n, 6666);
  const struct {
    int k;
    Point3 p;
  } samples[] = {{1, {-160, -1, 0}},    {2, {-160, -2, 0}}, {3, {-160, -3, 0}},  {10, {-160, -9, 0}},
                 {100, {-131, -83, 0}}, {465, {107, 0, 0}}, {931, {-160, 0, 0}}, {6666, {-96, -114, 0}}};
  for (const auto& s : samples) EXPECT_EQ(trajectory[s.k], s.p) << "sample " << s.k;
  const Extent e = ExtentOf(trajectory, n);
  EXPECT_EQ(e.minX, -160);
  EXPECT_EQ(e.maxX, 107);
  EXPECT_EQ(e.minY, -134);
  EXPECT_EQ(e.maxY, 134);
  EXPECT_EQ(e.minZ, 0);
  EXPECT_EQ(e.maxZ, 0);
}

// Paths that end at the wall or at the step limit, with their first and last samples.
struct EndCase {
  Positions at;
  int count;
  // Left empty where only the count and the last sample are checked.
  std::optional<Point3> first;
  Point3 last;
};

class TrajectoryEnds : public testing::TestWithParam<EndCase> {};

TEST_P(TrajectoryEnds, CountAndEndsMatch) {
  const EndCase& c = GetParam();
  const int n = Integrate(c.at, trajectory);
  // Must stop the test on a mismatch, because n is the index of the last sample read below.
  ASSERT_EQ(n, c.count);
  if (c.first) {
    EXPECT_EQ(trajectory[1], *c.first);
  }
  EXPECT_EQ(trajectory[n], c.last);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrajectoryEnds,
                         testing::Values(
                             // no field: straight up to the wall
                             EndCase{{250, 0, 0}, 129, Point3{-160, -1, 0}, {-160, -116, 0}},
                             // negative field: bent the other way, into the wall
                             EndCase{{250, -160, 0}, 88, std::nullopt, {-183, -75, 0}},
                             EndCase{{400, -1000, 0}, 45, std::nullopt, {-196, -26, 0}},
                             // gun along the field: straight towards or away from the viewer
                             EndCase{{250, 160, 900}, 129, Point3{-160, 0, -1}, {-160, 0, -116}},
                             EndCase{{250, 160, -900}, 129, Point3{-160, 0, 1}, {-160, 0, 116}},
                             // a helix towards the viewer
                             EndCase{{250, 160, 450}, 266, std::nullopt, {-45, -92, -169}}));

TEST(Trajectory, StraightPathsAtTheVoltageEnds) {
  EXPECT_EQ(Integrate({400, 0, 0}, trajectory), 102);
  // Coordinates are whole numbers, and at 10 V the first two steps are too short to leave the
  // starting point after rounding.
  ASSERT_EQ(Integrate({10, 0, 0}, trajectory), 647);
  EXPECT_EQ(trajectory[1], (Point3{-160, 0, 0}));
  EXPECT_EQ(trajectory[2], (Point3{-160, 0, 0}));
}

TEST(Trajectory, StrongFieldsRunToTheStepLimitOnSmallCircles) {
  const struct {
    Positions at;
    int minX, maxX, minY, maxY;
  } cases[] = {{{250, 1000, 0}, -162, -115, -24, 24}, {{10, 160, 0}, -160, -107, -27, 27}};
  for (const auto& c : cases) {
    const int n = Integrate(c.at, trajectory);
    ASSERT_EQ(n, MaxTrajectorySamples);
    const Extent e = ExtentOf(trajectory, n);
    EXPECT_EQ(e.minX, c.minX);
    EXPECT_EQ(e.maxX, c.maxX);
    EXPECT_EQ(e.minY, c.minY);
    EXPECT_EQ(e.maxY, c.maxY);
  }
  EXPECT_EQ(Integrate({10, 1000, 0}, trajectory), MaxTrajectorySamples);
  EXPECT_EQ(Integrate({400, 1000, 0}, trajectory), MaxTrajectorySamples);
}

TEST(Trajectory, SlotsAboveTheCountKeepEarlierRuns) {
  Integrate({250, 160, 0}, trajectory);
  // A copy, since a reference into the list would compare the slot with itself.
  const Point3 before = trajectory[500];
  ASSERT_EQ(Integrate({250, 0, 0}, trajectory), 129);
  EXPECT_EQ(trajectory[500], before);
}

// Whatever the controls say, every sample stays inside the bulb.
TEST(Trajectory, SamplesStayInsideTheBulbAcrossTheControls) {
  // The fixed seed repeats the same 60 settings on each run, so a failure can be reproduced.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> voltage(10, 400), flux(-1000, 1000), angle(-900, 900);
  for (int run = 0; run < 60; ++run) {
    const Positions p{voltage(random), flux(random), angle(random)};
    const int n = Integrate(p, trajectory);
    // An empty run would leave the extent at its huge starting values.
    ASSERT_GE(n, 1);
    ASSERT_LE(n, MaxTrajectorySamples);
    const Extent e = ExtentOf(trajectory, n);
    for (int v : {e.minX, e.maxX, e.minY, e.maxY, e.minZ, e.maxZ})
      ASSERT_LE(std::abs(v), 198) << p.voltage << " V, " << p.flux << ", " << p.angle;
  }
}

}  // namespace
}  // namespace kelmaritor
