// The e/m lab on real beams: whether a beam closes a turn, checked against
// the angle it sweeps about the centre of its circle worked out here in
// double with atan2; e/m of tilted guns; and the lab object with its live
// readings, its coil pair and its table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// The deflection plates' rows: at 250 V and 1 mT the forces balance at
// U_P* = v B gap = 9.376e6 m/s * 0.001 T * 0.01 m = 93.8 V; at 94 V the beam
// passes straight and e/m = (9400 V/m)^2 / (2 * 250 V * (0.001 T)^2) =
// 1.767e11 C/kg. Off the balance, or without a field, there is none.
TEST(EmLab, LiveReadingsOfThePlates) {
  Settings s;
  s.fluxDensity = 200;  // 1 mT
  s.plateVoltage = 94;
  Experiment apparatus(s, ",");
  EmLab lab;
  const LiveReadings& live = lab.Read(apparatus);
  EXPECT_TRUE(live.measurement.platesInBulb);
  EXPECT_EQ(live.measurement.Method(), MeasurementMethod::Compensation);
  EXPECT_EQ(Text(live, LiveRow::PlateVoltage), "94 V");
  EXPECT_EQ(Text(live, LiveRow::FieldStrength), "9400 V/m");
  EXPECT_EQ(Text(live, LiveRow::BalanceVoltage), "93,8 V");
  EXPECT_EQ(live.Row(LiveRow::Straight).note, LiveNote::Yes);
  EXPECT_EQ(Text(live, LiveRow::CompensationCharge), "1,767 · 10¹¹ C/kg");
  // The circle's e/m is not offered while the plates stand in its way.
  EXPECT_EQ(live.Row(LiveRow::SpecificCharge).note, LiveNote::PlatesInBulb);
  EXPECT_TRUE(live.Row(LiveRow::SpecificCharge).value.Empty());

  // A plate voltage is part of the beam: it measures again.
  const long measured = lab.Measurements();
  apparatus.SetPlateVoltage(80);
  lab.Read(apparatus);
  EXPECT_EQ(lab.Measurements(), measured + 1);
  EXPECT_EQ(Text(live, LiveRow::PlateVoltage), "80 V");
  EXPECT_EQ(live.Row(LiveRow::Straight).note, LiveNote::No);
  EXPECT_EQ(live.Row(LiveRow::CompensationCharge).note, LiveNote::NotStraight);
  EXPECT_TRUE(live.Row(LiveRow::CompensationCharge).value.Empty());
  EXPECT_FALSE(lab.Take(apparatus));

  // The other sense of the field balances at a negative voltage.
  apparatus.SetFluxDensity(-200);
  apparatus.SetPlateVoltage(-94);
  lab.Read(apparatus);
  EXPECT_EQ(Text(live, LiveRow::BalanceVoltage), "-93,8 V");
  EXPECT_EQ(live.Row(LiveRow::Straight).note, LiveNote::Yes);
  EXPECT_EQ(Text(live, LiveRow::CompensationCharge), "1,767 · 10¹¹ C/kg");

  // No field: no balance and no e/m, though the beam at 0 V runs straight.
  apparatus.SetFluxDensity(0);
  apparatus.SetPlateVoltage(0);
  apparatus.ShowPlates(true);
  lab.Read(apparatus);
  EXPECT_EQ(live.Row(LiveRow::BalanceVoltage).note, LiveNote::NoField);
  EXPECT_EQ(live.Row(LiveRow::Straight).note, LiveNote::Yes);
  EXPECT_EQ(live.Row(LiveRow::CompensationCharge).note, LiveNote::NoField);
  EXPECT_FALSE(lab.Take(apparatus));

  // The switch alone puts the plates in the bulb; taking them out measures
  // again and leaves the plates' rows empty, as before there were plates.
  apparatus.SetFluxDensity(160);
  lab.Read(apparatus);
  EXPECT_EQ(live.Row(LiveRow::Straight).note, LiveNote::No) << "the field bends the beam onto a plate";
  apparatus.ShowPlates(false);
  lab.Read(apparatus);
  EXPECT_FALSE(live.measurement.platesInBulb);
  EXPECT_EQ(live.measurement.Method(), MeasurementMethod::Circle);
  EXPECT_EQ(Text(live, LiveRow::SpecificCharge), "1,753 · 10¹¹ C/kg");
  for (std::size_t row = static_cast<std::size_t>(FirstPlateRow); row < LiveRowCount; ++row) {
    EXPECT_TRUE(live.rows[row].value.Empty()) << row;
    EXPECT_EQ(live.rows[row].note, LiveNote::None) << row;
  }
}

// At the whole plate voltage nearest the balance the beam passes straight,
// and e/m by compensation differs from the beam's own e/m (the constant its
// integration uses) by no more than that voltage's rounding allows: e/m goes
// with U_P^2, so half a volt off U_P* shifts it by at most 1/|U_P*|, plus a
// little for the beam's own bend within the tolerance.
TEST(EmLab, CompensationFindsTheBeamsOwnSpecificCharge) {
  const struct {
    int voltage, flux;
  } cases[] = {{250, 200}, {250, -200}, {100, 400}, {400, -300}, {150, 260}, {320, -160}, {200, 380}};
  const Real own = physics::TwiceChargeOverMass / 2;
  Real worst = 0;
  for (const auto& c : cases) {
    Settings s;
    s.voltage = c.voltage;
    s.fluxDensity = c.flux;
    const Real balance = BalanceVoltage(c.voltage, FluxDensityFromPosition(c.flux), 0);
    s.plateVoltage = static_cast<int>(std::lrint(static_cast<double>(balance)));
    const Experiment apparatus(s);
    const BeamMeasurement m = MeasureBeam(apparatus, SchoolCoils[0]);
    ASSERT_TRUE(m.straight) << c.voltage << " V, " << c.flux << " steps, " << s.plateVoltage << " V";
    ASSERT_TRUE(m.compensationCharge.has_value());
    const Real off = std::fabs(*m.compensationCharge / own - 1);
    EXPECT_LE(off, 1 / std::fabs(balance)) << c.voltage << " V, " << c.flux << " steps";
    worst = std::max(worst, off);
  }
  std::printf("compensation at the nearest whole volt: e/m within %.3f %% of the beam's own\n",
              static_cast<double>(worst * 100));
}

// Both methods in one table: each row records its method, the table and
// the CSV gain the plate voltage and the method, the evaluation each
// method's own lines; the plot puts both on the line whose slope is e/m.
// Without a compensation row every byte is as it always was.
TEST(EmLab, BothMethodsInOneTable) {
  Experiment apparatus({}, ",");
  EmLab lab;
  ASSERT_TRUE(lab.Take(apparatus));  // the start circle
  apparatus.SetFluxDensity(260);
  ASSERT_TRUE(lab.Take(apparatus));
  const std::string circlesOnly = lab.Series().Csv(",", GermanEvaluationWords(","));
  const std::string tabsOnly = lab.Series().TabSeparated(",", GermanEvaluationWords(","));

  apparatus.SetFluxDensity(200);
  apparatus.SetPlateVoltage(94);
  ASSERT_TRUE(lab.Take(apparatus));
  apparatus.SetVoltage(300);
  apparatus.SetFluxDensity(-300);  // 1.5 mT the other way: U_P* = -154.0 V
  apparatus.SetPlateVoltage(-154);
  ASSERT_TRUE(lab.Take(apparatus));
  apparatus.SetPlateVoltage(-140);
  EXPECT_FALSE(lab.Take(apparatus)) << "bent between the plates";

  const MeasurementSeries& series = lab.Series();
  ASSERT_EQ(series.Rows().size(), 4u);
  const MeasurementRow& balanced = series.Rows()[2];
  EXPECT_EQ(balanced.method, MeasurementMethod::Compensation);
  EXPECT_EQ(balanced.plateVoltage, 94);
  EXPECT_EQ(balanced.diameterUnits, 0);
  EXPECT_EQ(series.Rows()[0].method, MeasurementMethod::Circle);
  EXPECT_TRUE(series.BothMethods());

  const std::string csv = series.Csv(",", GermanEvaluationWords(","));
  const std::string english = series.Csv(".", EnglishEvaluationWords("."));
  EXPECT_TRUE(
      csv.starts_with("U in V;φ in °;I in A;B in mT;d in cm;U_P in V;e/m in 10¹¹ C/kg;Methode\n"
                      "250;0,0;1,027;0,800;13,35;;1,753;Kreisbahn\n"))
      << csv;
  EXPECT_NE(csv.find("\n250;0,0;1,283;1,000;;94;1,767;Kompensation\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\n300;0,0;-1,925;-1,500;;-154;"), std::string::npos) << csv;
  EXPECT_NE(english.find("\n250,0.0,1.283,1.000,,94,1.767,compensation\n"), std::string::npos) << english;
  const auto circle = series.Summarise(MeasurementMethod::Circle);
  const auto balance = series.Summarise(MeasurementMethod::Compensation);
  ASSERT_TRUE(circle && balance);
  EXPECT_EQ(circle->rows, 2);
  EXPECT_EQ(balance->rows, 2);
  EXPECT_EQ(balance->mean, (series.Rows()[2].specificCharge + series.Rows()[3].specificCharge) / 2);
  for (const std::string& name : {std::string("Mittelwert (Kreisbahn);"), std::string("Mittelwert (Kompensation);"),
                                  std::string("Steigung der Ursprungsgeraden (Kreisbahn);"),
                                  std::string("Steigung der Ursprungsgeraden (Kompensation);")})
    EXPECT_NE(csv.find("\n" + name), std::string::npos) << name << "\n" << csv;
  EXPECT_NE(csv.find("\nMittelwert (Kompensation);" + FormatFixed(balance->mean / 1e11L, 3, ",") + ";"),
            std::string::npos);
  EXPECT_EQ(csv.find("\nMittelwert;"), std::string::npos);
  EXPECT_NE(series.TabSeparated(",", GermanEvaluationWords(",")).find("\t94\t1,767\tKompensation\n"),
            std::string::npos);

  // A compensation point lies where its speed's circle would: on the line
  // through the origin with slope e/m, as the circle's points do.
  for (const MeasurementRow& row : series.Rows())
    EXPECT_NEAR(
        static_cast<double>(MeasurementSeries::PlotUp(row) / MeasurementSeries::PlotAcross(row) / row.specificCharge),
        1, 1e-12);
  const PlotFrame plot = series.Plot();
  ASSERT_TRUE(plot.compensationLineUp.has_value());
  EXPECT_NEAR(static_cast<double>(*plot.compensationLineUp / (plot.lineAcross / PlotAcrossScale) / balance->slope), 1,
              1e-12);
  EXPECT_NEAR(static_cast<double>(plot.lineUp / (plot.lineAcross / PlotAcrossScale) / circle->slope), 1, 1e-12);

  // Without the compensation rows the table is the circles' alone, byte for byte.
  lab.Remove(3);
  lab.Remove(2);
  EXPECT_FALSE(lab.Series().Any(MeasurementMethod::Compensation));
  EXPECT_EQ(lab.Series().Csv(",", GermanEvaluationWords(",")), circlesOnly);
  EXPECT_EQ(lab.Series().TabSeparated(",", GermanEvaluationWords(",")), tabsOnly);
  EXPECT_FALSE(lab.Series().Plot().compensationLineUp.has_value());
  EXPECT_EQ(lab.Series().Headers(GermanEvaluationWords(",")).size(), std::size_t{MeasurementColumns});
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
