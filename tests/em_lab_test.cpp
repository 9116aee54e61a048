// The e/m lab on real beams: whether a beam closes a turn, checked against
// the angle it sweeps about the centre of its circle worked out here in
// double with atan2; e/m of tilted guns; and the lab object with its live
// readings, its coil pair and its table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <string_view>

#include "lab/em_lab.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"

namespace kelmaritor {
namespace {

constexpr double TwoPi = 2 * 3.14159265358979323846;

// A beam for these control positions: voltage in V, flux density in steps of
// 5 microtesla, gun angle in tenths of a degree.
struct Beam {
  TrajectoryList samples;
  std::int32_t count = 0;
};

const Beam& BeamOf(int voltage, int flux, int angle) {
  static Beam beam;  // too large for the stack
  beam.count = IntegrateTrajectory(VoltageFromPosition(voltage), FluxDensityFromPosition(flux),
                                   GunAngleFromPosition(angle), beam.samples);
  return beam;
}

// The turns the beam sweeps about the middle of its samples' box in x and y,
// signed, added up from atan2 of each step; and that box's smaller side.
struct Sweep {
  double turns = 0;
  int extent = 0;
};

Sweep SweptTurns(const Beam& b) {
  int x0 = b.samples[1].x, x1 = x0, y0 = b.samples[1].y, y1 = y0;
  for (int k = 1; k <= b.count; ++k) {
    x0 = std::min(x0, b.samples[k].x), x1 = std::max(x1, b.samples[k].x);
    y0 = std::min(y0, b.samples[k].y), y1 = std::max(y1, b.samples[k].y);
  }
  const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
  double total = 0, px = 0, py = 0;
  bool have = false;
  for (int k = 1; k <= b.count; ++k) {
    const double vx = b.samples[k].x - cx, vy = b.samples[k].y - cy;
    if (vx == 0 && vy == 0) continue;
    if (have) total += std::atan2(px * vy - py * vx, px * vx + py * vy);
    px = vx, py = vy, have = true;
  }
  return {total / TwoPi, std::min(x1 - x0, y1 - y0)};
}

// Near one turn on both sides. A level gun closes its circle only with B > 0
// (with B < 0 the circle lies outside the muzzle, in the glass) and then
// sweeps less than a turn only when it leaves the bulb, before half a turn:
// its cases near one turn are those where the time runs out. Tilted guns
// leave the bulb along the field after any part of a turn, either way round.
TEST(ClosedTurn, NearOneTurnOnBothSides) {
  const struct {
    const char* what;
    int voltage, flux, angle;
    double turns;  // as swept, signed: + with B > 0
  } cases[] = {
      {"level, B > 0, time runs out after 1.07 turns", 10, 24, 0, 1.074},
      {"level, B > 0, 1.2 turns", 10, 27, 0, 1.209},
      {"tilted -38.5 degrees: leaves the bulb after 0.88 of a turn", 185, 510, -385, 0.877},
      {"tilted -41 degrees, 0.85 turns", 185, 510, -410, 0.852},
      {"tilted -33 degrees, 0.95 turns", 185, 510, -330, 0.952},
      {"tilted +30 degrees, 1.04 turns", 185, 510, 300, 1.036},
      {"tilted -57 degrees, 1.18 turns", 178, 900, -570, 1.176},
      {"B < 0, tilted 70 degrees, 0.85 turns", 220, -900, 700, -0.852},
      {"B < 0, tilted 75 degrees, 0.97 turns", 178, -900, 750, -0.969},
      {"B < 0, tilted 60 degrees, 1.07 turns", 178, -900, 600, -1.067},
      {"B < 0, tilted -60 degrees, 1.18 turns", 150, -1000, -600, -1.184},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Beam& beam = BeamOf(c.voltage, c.flux, c.angle);
    const Sweep sweep = SweptTurns(beam);
    EXPECT_NEAR(sweep.turns, c.turns, 0.002) << "the beam itself";
    EXPECT_EQ(BeamClosesTurn(beam.samples, beam.count), std::fabs(c.turns) >= 1);
  }
}

// Random settings: closed exactly when the beam sweeps a whole turn about the
// centre of its circle and is wide enough to show it; where it is closed,
// e/m is that of the speed across the field, never 8U/(B^2 d^2) at an angle.
TEST(ClosedTurn, ThousandRandomSettingsAgainstTheSweptAngle) {
  std::mt19937 random(20261217);
  int closed = 0, open = 0, tiltedClosed = 0, nearOneTurn = 0;
  for (int i = 0; i < 1000; ++i) {
    const int voltage = std::uniform_int_distribution(VoltageControl.min, VoltageControl.max)(random);
    const int flux = std::uniform_int_distribution(FluxDensityControl.min, FluxDensityControl.max)(random);
    // A third level, the rest tilted.
    const int angle = i % 3 == 0 ? 0 : std::uniform_int_distribution(GunAngleControl.min, GunAngleControl.max)(random);
    const Beam& beam = BeamOf(voltage, flux, angle);
    const Sweep sweep = SweptTurns(beam);
    const bool isClosed = BeamClosesTurn(beam.samples, beam.count);
    SCOPED_TRACE(testing::Message() << voltage << " V, flux " << flux << ", angle " << angle << ": " << sweep.turns
                                    << " turns, extent " << sweep.extent);
    if (isClosed) {
      EXPECT_GE(std::fabs(sweep.turns), 1 - 1e-12);
    } else if (sweep.extent >= MinClosedExtentUnits) {
      EXPECT_LT(std::fabs(sweep.turns), 1 + 1e-12);
    }
    (isClosed ? closed : open) += 1;
    nearOneTurn += std::fabs(std::fabs(sweep.turns) - 1) < 0.3 ? 1 : 0;

    const std::int32_t units = BeamDiameterUnits(beam.samples, beam.count);
    const auto em =
        SpecificCharge(voltage, FluxDensityFromPosition(flux), GunAngleFromPosition(angle), units, isClosed);
    ASSERT_EQ(em.has_value(), isClosed && flux != 0 && units > 0);
    if (!em) continue;
    const double b = flux * 5e-6, d = units / 2000.0, c = std::cos(angle / 10.0 * TwoPi / 360);
    const double circle = 8 * voltage / (b * b * d * d);
    EXPECT_NEAR(static_cast<double>(*em), circle * c * c, 1e-9 * circle);
    if (angle != 0) {
      EXPECT_NE(static_cast<double>(*em), circle);
      tiltedClosed += 1;
    }
  }
  EXPECT_GT(closed, 100);
  EXPECT_GT(open, 100);
  EXPECT_GT(tiltedClosed, 50);
  EXPECT_GT(nearOneTurn, 10);
}

std::string Text(const LiveReadings& live, LiveRow row) { return std::string(live.Row(row).value.View()); }

// The live readings of an apparatus started with these settings, writing a comma.
LiveReadings ReadingsAt(int voltage, int flux, int angle) {
  Settings s;
  s.voltage = voltage;
  s.fluxDensity = flux;
  s.gunAngle = angle;
  const Experiment apparatus(s, ",");
  EmLab lab;
  return lab.Read(apparatus);
}

TEST(EmLab, LiveReadingsOfTheApparatus) {
  Experiment apparatus({}, ",");
  EmLab lab;
  const LiveReadings& live = lab.Read(apparatus);
  // Start: 250 V, 0.8 mT, the 130/150 pair, a level gun; d = 267 units.
  EXPECT_EQ(Text(live, LiveRow::Voltage), "250 V");
  EXPECT_EQ(Text(live, LiveRow::FluxDensity), "0,800 mT");
  EXPECT_EQ(Text(live, LiveRow::CoilCurrent), "1,027 A");
  EXPECT_EQ(Text(live, LiveRow::Diameter), "13,35 cm");
  EXPECT_EQ(live.Row(LiveRow::Closed).note, LiveNote::Yes);
  EXPECT_EQ(live.Row(LiveRow::Beam).note, LiveNote::Circle);
  EXPECT_EQ(Text(live, LiveRow::Beam), "0,0°");
  // 8 * 250 / (0.0008^2 * 0.1335^2) = 1.7534e11 C/kg.
  EXPECT_EQ(Text(live, LiveRow::SpecificCharge), "1,753 · 10¹¹ C/kg");
  EXPECT_EQ(live.Row(LiveRow::SpecificCharge).note, LiveNote::None);

  // The view does not measure again; the coil pair and the beam do.
  const long measured = lab.Measurements();
  apparatus.SetViewX(30);
  lab.Read(apparatus);
  EXPECT_EQ(lab.Measurements(), measured);
  lab.SetCoils(SchoolCoils[1]);
  EXPECT_EQ(Text(lab.Read(apparatus), LiveRow::CoilCurrent), "1,058 A");
  EXPECT_EQ(lab.Measurements(), measured + 1);

  // The helix: tilted, leaving the bulb before a whole turn.
  apparatus.SetVoltage(185);
  apparatus.SetFluxDensity(510);
  apparatus.SetGunAngle(-385);
  lab.Read(apparatus);
  EXPECT_EQ(live.Row(LiveRow::Closed).note, LiveNote::No);
  EXPECT_EQ(live.Row(LiveRow::Beam).note, LiveNote::Helix);
  EXPECT_EQ(Text(live, LiveRow::Beam), "-38,5°");
  EXPECT_EQ(live.Row(LiveRow::SpecificCharge).note, LiveNote::NotClosed);
  EXPECT_TRUE(live.Row(LiveRow::SpecificCharge).value.Empty());
  EXPECT_FALSE(lab.Take(apparatus)) << "no e/m, no row";
  apparatus.ResetFluxDensity();
  EXPECT_EQ(lab.Read(apparatus).Row(LiveRow::SpecificCharge).note, LiveNote::NoField);
}

// The numbers of the lesson, worked out by hand in textbook units:
// v = sqrt(2 * 1.6e-19 C * U / 9.1e-31 kg), r = m v cos(phi) / (e |B|),
// T = 2 pi m / (e |B|), the pitch |v sin(phi)| T.
TEST(EmLab, LiveReadingsOfTheElectronsMotion) {
  const struct {
    int voltage, flux, angle;
    const char *speed, *radius, *period, *pitch;
  } cases[] = {
      // 9.376e6 m/s; 6.666 cm; 44.67 ns; a level gun has no pitch.
      {250, 160, 0, "9,38 · 10⁶ m/s", "6,67 cm", "44,67 ns", "0,00 cm"},
      // The other sense of the field turns the other way, the numbers stay.
      {250, -160, 0, "9,38 · 10⁶ m/s", "6,67 cm", "44,67 ns", "0,00 cm"},
      // 30 degrees: r = 6.666 cos 30 = 5.77 cm, pitch 9.376e6 * 0.5 * 44.67 ns = 20.94 cm.
      {250, 160, 300, "9,38 · 10⁶ m/s", "5,77 cm", "44,67 ns", "20,94 cm"},
      // 10 V at 5 mT: 1.875e6 m/s, r = 2.13 mm, T = 7.15 ns.
      {10, 1000, 0, "1,88 · 10⁶ m/s", "0,21 cm", "7,15 ns", "0,00 cm"},
      // 400 V at -38.5 degrees, 2.55 mT: v = 1.186e7 m/s, T = 14.01 ns,
      // r = 2.07 cm, pitch 10.35 cm.
      {400, -510, -385, "11,86 · 10⁶ m/s", "2,07 cm", "14,01 ns", "10,35 cm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.voltage << " V, flux " << c.flux << ", angle " << c.angle);
    const LiveReadings live = ReadingsAt(c.voltage, c.flux, c.angle);
    EXPECT_EQ(Text(live, LiveRow::Speed), c.speed);
    EXPECT_EQ(Text(live, LiveRow::Radius), c.radius);
    EXPECT_EQ(Text(live, LiveRow::Period), c.period);
    EXPECT_EQ(Text(live, LiveRow::Pitch), c.pitch);
  }
  // Without a field the electron runs straight: a speed, and no circle.
  Settings s;
  s.fluxDensity = 0;
  const Experiment apparatus(s, ".");
  EmLab lab;
  const LiveReadings& live = lab.Read(apparatus);
  EXPECT_EQ(Text(live, LiveRow::Speed), "9.38 · 10⁶ m/s");
  for (LiveRow row : {LiveRow::Radius, LiveRow::Period, LiveRow::Pitch}) {
    EXPECT_EQ(live.Row(row).note, LiveNote::NoField);
    EXPECT_TRUE(live.Row(row).value.Empty());
  }
}

// A beam that leaves the bulb after a short arc spans a few centimetres that
// are no diameter of its circle: the row says why there is none.
TEST(EmLab, AnOpenBeamShowsNoDiameter) {
  const struct {
    int voltage, flux, angle;
    LiveNote note;
  } cases[] = {
      {250, 100, 0, LiveNote::NotClosed},     // 0.5 mT: a circle wider than the bulb
      {400, 20, 0, LiveNote::NotClosed},      // 0.1 mT: r = 67 cm, a short arc
      {400, 1000, 899, LiveNote::NotClosed},  // 89.9 degrees: almost along the field
      {250, 0, 0, LiveNote::NoField},         // straight
      {250, -100, 0, LiveNote::NotClosed},    // the other way round
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.voltage << " V, flux " << c.flux << ", angle " << c.angle);
    const LiveReadings live = ReadingsAt(c.voltage, c.flux, c.angle);
    ASSERT_FALSE(live.measurement.closed);
    EXPECT_EQ(live.Row(LiveRow::Diameter).note, c.note);
    EXPECT_TRUE(live.Row(LiveRow::Diameter).value.Empty()) << Text(live, LiveRow::Diameter);
    EXPECT_EQ(live.Row(LiveRow::SpecificCharge).note, c.note);
  }
}

TEST(EmLab, TheTableTakesWhatTheApparatusShows) {
  Experiment apparatus;
  EmLab lab;
  const struct { int voltage, flux, angle; } settings[] = {{250, 260, 0}, {300, 280, 0}, {250, 1000, 450}};
  for (const auto& s : settings) {
    apparatus.SetVoltage(s.voltage);
    apparatus.SetFluxDensity(s.flux);
    apparatus.SetGunAngle(s.angle);
    ASSERT_TRUE(lab.Take(apparatus)) << s.voltage;
  }
  ASSERT_EQ(lab.Series().Rows().size(), 3u);
  const MeasurementRow& helix = lab.Series().Rows()[2];
  EXPECT_EQ(helix.gunAngleTenths, 450);
  EXPECT_EQ(helix.specificCharge, *lab.Live().measurement.specificCharge);
  EXPECT_TRUE(lab.Live().measurement.Helix());
  // At 45 degrees the across-field speed halves the textbook value.
  const Real d = static_cast<Real>(helix.diameterUnits) / 2000, b = helix.fluxDensity;
  EXPECT_NEAR(static_cast<double>(helix.specificCharge / (8 * 250 / (b * b * d * d))), 0.5, 1e-12);
  EXPECT_EQ(lab.Evaluate()->rows, 3);
  lab.Remove(0);
  EXPECT_EQ(lab.Series().Rows()[0].voltage, 300);
  lab.Clear();
  EXPECT_FALSE(lab.Evaluate().has_value());
}

TEST(EmLab, FixedTextKeepsWhatFitsAndWholeCharacters) {
  FixedText text;
  text.Assign("1,753");
  text.Append(" · 10¹¹ C/kg");
  EXPECT_EQ(text.View(), "1,753 · 10¹¹ C/kg");
  const std::string longer(FixedText::Capacity - 1, 'x');
  text.Assign(longer);
  text.Append("¹¹");  // two bytes where one is left: none of it
  EXPECT_EQ(text.View(), longer);
  text.Append("y");
  EXPECT_EQ(text.View().size(), FixedText::Capacity);
  text.Append("z");
  EXPECT_EQ(text.View().back(), 'y');
}

}  // namespace
}  // namespace kelmaritor
