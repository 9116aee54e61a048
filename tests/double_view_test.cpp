// The double rotation of the WebAssembly build against the extended build it
// must reproduce: the emulated extended arithmetic against the x87 itself, the
// table of view turns against the extended sines and cosines, and the rotation
// against RotatePoint on every pair of view positions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "scene/double_view.h"
#include "scene/model.h"
#include "scene/view.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"
#include "tests/printing.h"

namespace kelmaritor {
namespace {

static_assert(RealIsExtended, "these tests compare with the x87 extended format");

long double ToLong(const Extended& e) {
  const long double m = std::ldexp(static_cast<long double>(e.significand), e.exponent);
  return e.negative ? -m : m;
}

Extended FromLong(long double v) {
  if (v == 0) return {};
  int e = 0;
  const long double fraction = std::frexp(std::fabs(v), &e);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), e - 64, v < 0};
}

// Same value; zeros compare equal whatever their sign.
::testing::AssertionResult Same(const Extended& got, long double want, const char* what) {
  const Extended w = FromLong(want);
  if (got.significand == w.significand &&
      (got.significand == 0 || (got.exponent == w.exponent && got.negative == w.negative)))
    return ::testing::AssertionSuccess();
  char text[200];
  std::snprintf(text, sizeof text, "%s: got %La, the x87 gives %La", what, ToLong(got), want);
  return ::testing::AssertionFailure() << text;
}

// Operands that end in long runs of zeros make ties and exact cancellations
// common; fully random ones cover the rest.
long double RandomOperand(std::mt19937_64& random) {
  std::uint64_t significand = random() | (std::uint64_t{1} << 63);
  if (random() % 2 == 0) significand &= ~std::uint64_t{0} << (random() % 64);
  const int exponent = static_cast<int>(random() % 90) - 110;
  const long double v = std::ldexp(static_cast<long double>(significand), exponent);
  return random() % 2 == 0 ? v : -v;
}

TEST(Extended, ArithmeticMatchesTheX87) {
  struct Case {
    long double a, b;
  };
  const long double sig = 0x1p63L;  // one unit in the last place of 1 is 2^-63
  const Case cases[] = {
      {3, 1 + 1 / sig},            // product a tie, rounded up to even
      {3, 1 + 3 / sig},            // product a tie, rounded down to even
      {1, 0x1p-64L},               // sum a tie, kept even
      {1 + 1 / sig, 0x1p-64L},     // sum a tie, rounded up to even
      {1, 0x1p-64L + 0x1p-120L},   // just above the tie, sticky bit far below
      {1, -0x1p-64L - 0x1p-120L},  // cancellation of a far operand
      {1, 0x1p-200L},              // beyond every alignment
      {1, -0x1p-200L},
      {2 - 1 / sig, 1 / sig},  // carries into a new binade
      {1.5L, -1.5L},           // exact cancellation
      {0x1.fffffffffffffffep0L, 0x1.fffffffffffffffep0L},
      {0, 5},
      {-7, 0},
  };
  for (const Case& c : cases) {
    const Extended a = FromLong(c.a), b = FromLong(c.b);
    EXPECT_TRUE(Same(a * b, c.a * c.b, "product"));
    EXPECT_TRUE(Same(a + b, c.a + c.b, "sum"));
    EXPECT_TRUE(Same(a - b, c.a - c.b, "difference"));
    EXPECT_TRUE(Same(b - a, c.b - c.a, "difference"));
  }

  std::mt19937_64 random(20240611);
  for (int i = 0; i < 400000; ++i) {
    const long double a = RandomOperand(random);
    const long double b = RandomOperand(random);
    const Extended ea = FromLong(a), eb = FromLong(b);
    ASSERT_TRUE(Same(ea * eb, a * b, "product"));
    ASSERT_TRUE(Same(ea + eb, a + b, "sum"));
    ASSERT_TRUE(Same(ea - eb, a - b, "difference"));
    ASSERT_EQ(ea.ToDouble(), static_cast<double>(a)) << static_cast<double>(a);
  }
}

TEST(Extended, ConversionsAreExact) {
  const std::int32_t ints[] = {0, 1, -1, 3, 200, -199, 2147483647, -2147483647 - 1};
  for (std::int32_t n : ints) EXPECT_TRUE(Same(Extended::FromInt(n), n, "integer"));
  const double doubles[] = {0.0,       1.0,         -2.5,  0x1.fffffffffffffp-1,
                            0x1p-1074, 0x1.8p-1070, 1e300, -0x1.23456789abcdep-40};
  for (double d : doubles) {
    EXPECT_TRUE(Same(Extended::FromDouble(d), d, "double"));
    EXPECT_EQ(Extended::FromDouble(d).ToDouble(), d);
  }
  // To a double: ties to even, both ways, and the carry into the next binade.
  const long double halfUlp = 0x1p-53L;
  const long double toDouble[] = {1 + halfUlp, 1 + 3 * halfUlp, 1 + halfUlp + 0x1p-63L, 2 - halfUlp / 2,
                                  -(1 + 3 * halfUlp)};
  for (long double v : toDouble) EXPECT_EQ(FromLong(v).ToDouble(), static_cast<double>(v)) << static_cast<double>(v);
}

TEST(DoubleView, TableHoldsTheExtendedSinesAndCosines) {
  for (int p = ViewXControl.min; p <= ViewXControl.max; ++p) {
    const ViewTurn& turn = ViewTurnAt(p);
    const double angle = ViewAngleXFromPosition(p);
    ASSERT_EQ(turn.angle, angle) << p;
    EXPECT_EQ(static_cast<long double>(turn.cosHigh) + turn.cosLow, std::cos(static_cast<long double>(angle))) << p;
    EXPECT_EQ(static_cast<long double>(turn.sinHigh) + turn.sinLow, std::sin(static_cast<long double>(angle))) << p;
    EXPECT_EQ(turn.cosHigh, static_cast<double>(std::cos(static_cast<long double>(angle)))) << p;
    EXPECT_EQ(FindViewTurn(angle), &turn) << p;
    EXPECT_EQ(FindViewTurn(ViewAngleYFromPosition(p)), &ViewTurnAt(-p)) << p;
  }
  EXPECT_EQ(FindViewTurn(0.5), nullptr);
  EXPECT_EQ(FindViewTurn(std::nextafter(ViewAngleXFromPosition(30), 1.0)), nullptr);
  EXPECT_EQ(FindViewTurn(4.0), nullptr);
  EXPECT_EQ(FindViewTurn(NAN), nullptr);
}

// The points a frame turns: the apparatus for a few settings, beams sampled
// along their length, and points scattered through and beyond the bulb.
std::vector<Point3> ApparatusPoints() {
  std::vector<Point3> points;
  static SceneLists scene;
  FillAxes(scene.Axes, GunOffsetStart);
  for (int k = 1; k <= AxesSlot::LastFilled; ++k) points.push_back(scene.Axes[k]);
  for (int gun : {-900, -450, -1, 0, 333, 900}) {
    RebuildModel(scene, GunOffsetStart, GunAngleFromPosition(gun), 160, FluxDensityFromPosition(160));
    for (int k = 1; k <= 2; ++k) points.push_back(scene.Gun[k]);
  }
  for (int k = 1; k <= 8; ++k) points.push_back(scene.Cube[k]);
  for (int k = 1; k <= 2; ++k) points.push_back(scene.GunStem[k]);
  for (int flux : {-1000, -161, 0, 160, 1000}) {
    RebuildModel(scene, GunOffsetStart, 0, flux, FluxDensityFromPosition(flux));
    for (int k = 1; k <= 7; ++k) points.push_back(scene.FieldArrow[k]);
  }
  return points;
}

std::vector<Point3> BeamAndScatteredPoints() {
  std::vector<Point3> points;
  static TrajectoryList beam;
  const struct { int voltage, flux, angle; } beams[] = {{250, 160, 0}, {150, 400, 300}, {400, -1000, -850}};
  for (const auto& b : beams) {
    const int n = IntegrateTrajectory(b.voltage, FluxDensityFromPosition(b.flux), GunAngleFromPosition(b.angle), beam);
    for (int k = 1; k <= n; k += 13) points.push_back(beam[k]);
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> near(-420, 420), far(-100000, 100000);
  for (int i = 0; i < 200; ++i) points.push_back({near(random), near(random), near(random)});
  for (int i = 0; i < 20; ++i) points.push_back({far(random), far(random), far(random)});
  return points;
}

TEST(DoubleView, EveryViewTurnsLikeTheExtendedBuild) {
  // The extended build turns the whole list at once, as a frame does.
  static SceneLists scene;
  const std::vector<Point3> apparatus = ApparatusPoints();
  const std::vector<Point3> others = BeamAndScatteredPoints();
  int n = 0;
  for (const auto* list : {&apparatus, &others})
    for (const Point3& p : *list) scene.Trajectory[++n] = p;
  scene.TrajectoryCount = n;
  const int apparatusCount = static_cast<int>(apparatus.size());

  long exactOnly = 0, mismatches = 0;
  for (int px = ViewXControl.min; px <= ViewXControl.max; ++px) {
    for (int py = ViewYControl.min; py <= ViewYControl.max; ++py) {
      const double ax = ViewAngleXFromPosition(px), ay = ViewAngleYFromPosition(py);
      RotateTrajectory(scene, ax, ay);
      const DoubleRotation rotation(ax, ay);
      for (int k = 1; k <= n; ++k) {
        const Point3 p = scene.Trajectory[k];
        const Point3 want = scene.TrajectoryView[k];
        Point3 got;
        if (!rotation.ApplyFast(p, got)) {
          ++exactOnly;
          got = rotation.ApplyExactly(p);
        }
        // The exact emulation on its own, for the apparatus on every view.
        if (got != want || (k <= apparatusCount && rotation.ApplyExactly(p) != want)) {
          if (++mismatches <= 10)
            ADD_FAILURE() << "view " << px << "/" << py << " point (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The exact path must have had work, or this test proves nothing about it.
  EXPECT_GT(exactOnly, 0);
  std::printf("%ld points turned, %ld of them by the exact emulation\n", 361L * 361 * n, exactOnly);
}

}  // namespace
}  // namespace kelmaritor
