#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "sim/deflection_plates.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"
#include "tests/printing.h"

namespace kelmaritor {
namespace {

using namespace physics;

TrajectoryList withPlates;  // too big for the stack
TrajectoryList without;

Real Speed(int voltage) { return std::sqrt(static_cast<Real>(voltage) * TwiceChargeOverMass); }

// A sample's coordinates in metres.
Real Metres(std::int32_t units) { return static_cast<Real>(units) / ModelUnitsPerMetre; }

// A model unit is half a millimetre: a rounded sample lies within half of one
// of the exact position along each axis.
constexpr Real HalfUnit = 0.5L / ModelUnitsPerMetre;

// At 0 V the plates change nothing for a beam that misses them; a beam that
// reaches one keeps today's samples up to there.
TEST(DeflectionPlates, ZeroVoltageKeepsTodaysSamples) {
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> voltage(10, 400), flux(-1000, 1000), angle(-900, 900);
  int hits = 0;
  for (int run = 0; run < 40; ++run) {
    const int u = voltage(random), b = flux(random), a = angle(random);
    const Real fluxDensity = FluxDensityFromPosition(b), gunAngle = GunAngleFromPosition(a);
    PlatePassage passage;
    const int n = IntegrateTrajectory(u, fluxDensity, gunAngle, 0, withPlates, passage);
    const int m = IntegrateTrajectory(u, fluxDensity, gunAngle, without);
    if (passage.hitPlate) {
      ++hits;
      ASSERT_LT(n, m);
    } else {
      ASSERT_EQ(n, m) << u << " V, " << b << ", " << a;
    }
    for (int k = 1; k <= n; ++k) ASSERT_EQ(withPlates[k], without[k]) << u << " V, " << b << ", " << a << ": " << k;
  }
  EXPECT_GT(hits, 0);  // small circles in strong fields end on a plate
}

// Without a magnetic field the electron falls across the gap like a stone
// thrown sideways: a parabola between the plates, a straight line beyond.
TEST(DeflectionPlates, ParabolaBetweenThePlatesWithoutField) {
  const struct { int voltage, plateVoltage; } cases[] = {{250, 25}, {400, -40}, {100, 5}, {250, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.voltage << " V, " << c.plateVoltage << " V on the plates");
    PlatePassage passage;
    const int n = IntegrateTrajectory(c.voltage, 0, 0, c.plateVoltage, withPlates, passage);
    ASSERT_TRUE(passage.leftAtFarEnd);
    ASSERT_FALSE(passage.hitPlate);
    const Real v = Speed(c.voltage);
    const Real acceleration = (-ElementaryCharge * PlateFieldStrength(c.plateVoltage)) / ElectronMass;
    // The deviation at the far end, e E L^2 / (2 m v^2), against -x for a positive voltage.
    const Real expected = (acceleration * plates::Length * plates::Length) / (2 * v * v);
    EXPECT_NEAR(passage.exitX - StartX, expected, std::fabs(expected) * 1e-3L + 1e-7L);
    EXPECT_NEAR(passage.largestDeviation, std::fabs(expected), std::fabs(expected) * 1e-3L + 1e-7L);
    int inside = 0, beyond = 0;
    for (int k = 1; k <= n; ++k) {
      const Real x = Metres(withPlates[k].x), y = Metres(withPlates[k].y);
      if (y > -plates::Length + HalfUnit) {
        const Real t = -y / v;
        EXPECT_NEAR(x, StartX + (acceleration * t * t) / 2, 2 * HalfUnit) << "sample " << k;
        ++inside;
      } else if (y < passage.exitY - HalfUnit) {
        // Across the line from the exit along the exit velocity.
        const Real dx = x - passage.exitX, dy = y - passage.exitY;
        const Real across = (dx * passage.exitVy - dy * passage.exitVx) / std::hypot(passage.exitVx, passage.exitVy);
        EXPECT_LT(std::fabs(across), 2 * HalfUnit) << "sample " << k;
        ++beyond;
      }
    }
    EXPECT_GT(inside, 50);
    EXPECT_GE(beyond, 10);
  }
}

// At the balance voltage the two forces cancel: the beam runs straight
// through the plates and then bends into the circle of today's beam.
TEST(DeflectionPlates, BalancedBeamRunsStraightThenCircles) {
  for (int voltage : {100, 250, 400}) {
    for (int flux : {400, 160, 60, -60, -160, -400}) {
      SCOPED_TRACE(testing::Message() << voltage << " V, flux position " << flux);
      const Real fluxDensity = FluxDensityFromPosition(flux);
      const Real balance = BalanceVoltage(voltage, fluxDensity, 0);
      ASSERT_EQ(balance > 0, flux > 0);
      ASSERT_LE(std::fabs(balance), 400);
      const auto plateVoltage = static_cast<std::int32_t>(std::lrint(balance));
      PlatePassage passage;
      const int n = IntegrateTrajectory(voltage, fluxDensity, 0, plateVoltage, withPlates, passage);
      ASSERT_TRUE(PassesStraight(passage)) << passage.largestDeviation;
      EXPECT_LT(passage.largestDeviation, plates::StraightTolerance);

      // The circle from the exit: radius m v / (e |B|), its centre on the
      // side of the magnetic force.
      const Real speed = std::hypot(passage.exitVx, passage.exitVy);
      // E does work only over the little sideways way: e E times under 0.5 mm.
      const Real v = Speed(voltage);
      EXPECT_LE(std::fabs(speed * speed - v * v),
                TwiceChargeOverMass * std::fabs(PlateFieldStrength(plateVoltage)) * plates::StraightTolerance);
      const Real radius = (ElectronMass * speed) / (ElementaryCharge * std::fabs(fluxDensity));
      const Real side = flux > 0 ? 1 : -1;
      const Real cx = passage.exitX + (side * -passage.exitVy / speed) * radius;
      const Real cy = passage.exitY + (side * passage.exitVx / speed) * radius;
      const Real exitTime = -passage.exitY / Speed(voltage);
      const Real halfTurn = (Pi * ElectronMass) / (ElementaryCharge * std::fabs(fluxDensity));
      int checked = 0;
      for (int k = 1; k <= n; ++k) {
        const Real t = static_cast<Real>(k * SampleInterval) * TimeStep;
        if (t < exitTime + 2 * SampleInterval * TimeStep || t > exitTime + halfTurn) continue;
        const Real r = std::hypot(Metres(withPlates[k].x) - cx, Metres(withPlates[k].y) - cy);
        EXPECT_NEAR(r, radius, 2 * HalfUnit) << "sample " << k;
        ++checked;
      }
      EXPECT_GT(checked, 10);
    }
  }
}

// Too much voltage throws the beam onto a plate, on the side the sign says;
// so does a circle too small for the gap. The beam ends at its last sample
// between the plates.
TEST(DeflectionPlates, BeamThatReachesAPlateEndsThere) {
  const struct {
    int voltage, flux, plateVoltage;
    Real plateX;
  } cases[] = {{250, 0, 100, StartX - plates::HalfGap},
               {250, 0, -100, StartX + plates::HalfGap},
               {100, 160, 400, StartX - plates::HalfGap},
               {400, 1000, 0, StartX + plates::HalfGap},
               {400, -1000, 0, StartX - plates::HalfGap}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.voltage << " V, flux position " << c.flux << ", " << c.plateVoltage << " V");
    PlatePassage passage;
    const int n =
        IntegrateTrajectory(c.voltage, FluxDensityFromPosition(c.flux), 0, c.plateVoltage, withPlates, passage);
    EXPECT_TRUE(passage.hitPlate);
    EXPECT_FALSE(passage.leftAtFarEnd);
    EXPECT_FALSE(PassesStraight(passage));
    ASSERT_GE(n, 1);
    for (int k = 1; k <= n; ++k) {
      EXPECT_LT(std::fabs(Metres(withPlates[k].x) - StartX), plates::HalfGap + HalfUnit) << "sample " << k;
      EXPECT_GT(Metres(withPlates[k].y), -plates::Length - HalfUnit) << "sample " << k;
    }
    // The last sample lies within a sample's way of the plate (the field speeds the electron up).
    const Real sampleWay = Speed(c.voltage) * (SampleInterval * TimeStep);
    EXPECT_LT(std::fabs(Metres(withPlates[n].x) - c.plateX), 2 * sampleWay + HalfUnit);
  }
}

// The balance lies within the control's range over the lesson's settings,
// at B > 0 on the positive side, and nowhere without a field.
TEST(DeflectionPlates, BalanceVoltageWithinTheControl) {
  EXPECT_EQ(BalanceVoltage(250, 0, 0), 0);
  EXPECT_NEAR(BalanceVoltage(400, FluxDensityFromPosition(400), 0), 237.2L, 0.1L);
  EXPECT_NEAR(BalanceVoltage(100, FluxDensityFromPosition(-400), 0), -118.6L, 0.1L);
  for (int voltage = 100; voltage <= 400; voltage += 50) {
    EXPECT_LE(std::fabs(BalanceVoltage(voltage, FluxDensityFromPosition(400), 0)), PlateVoltageControl.max);
    EXPECT_GE(BalanceVoltage(voltage, FluxDensityFromPosition(-400), 0), PlateVoltageControl.min);
  }
}

}  // namespace
}  // namespace kelmaritor
