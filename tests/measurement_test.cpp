// The e/m lab's measuring in the model: the coil current, the diameter and
// the closed turn on small paths built by hand, e/m, the typed coil data and
// the table's evaluation, each against values worked out without the code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "lab/measurement.h"

namespace kelmaritor {
namespace {

// A path from its x-y samples (z stays 0).
struct Path {
  TrajectoryList list;
  std::int32_t count = 0;
  void Add(std::int32_t x, std::int32_t y) { list[++count] = {x, y, 0}; }
};

// `degrees` of a circle of `radius` units around (cx, 0), starting at its
// left end and turning with `sense` (+1 or -1), one sample every `step`
// degrees, each sample rounded to whole units and stored `repeat` times
// (a slow beam stores the same point several times).
struct ArcShape {
  double radius, degrees, step;
  int sense = 1, repeat = 1;
  double cx = 0;
};

const Path& Arc(const ArcShape& a) {
  static Path p;  // too large for the stack
  p.count = 0;
  for (double deg = 0; deg <= a.degrees + 1e-9; deg += a.step) {
    const double t = deg * 3.14159265358979323846 / 180;
    for (int r = 0; r < a.repeat; ++r)
      p.Add(static_cast<std::int32_t>(std::lround(a.cx - a.radius * std::cos(t))),
            static_cast<std::int32_t>(std::lround(-a.sense * a.radius * std::sin(t))));
  }
  return p;
}

TEST(Measurement, CoilCurrentOfAHelmholtzPair) {
  // I = B R / ((4/5)^(3/2) mu0 n), worked out in double with mu0 = 4 pi 10^-7.
  const struct {
    double tesla;
    CoilPair coils;
    double amperes;
  } cases[] = {
      {0.0008, {130, 150}, 1.0265805914670822},
      {0.0008, {124, 147.5L}, 1.0583162817946934},
      {-0.005, {130, 150}, -6.416128696669263},
      {0.001, {320, 68}, 0.23632740699398455},
      {0, {130, 150}, 0},
  };
  for (const auto& c : cases) {
    const double current = static_cast<double>(HelmholtzCoilCurrent(c.tesla, c.coils));
    EXPECT_NEAR(current, c.amperes, 1e-13 * std::fabs(c.amperes)) << c.tesla << " T, " << c.coils.turns;
  }
  EXPECT_EQ(SchoolCoils[0], (CoilPair{130, 150})) << "the default pair";
  EXPECT_EQ(SchoolCoils[1], (CoilPair{124, 147.5L}));
}

TEST(Measurement, DiameterAndClosedTurnOnPathsBuiltByHand) {
  const struct {
    const char* what;
    ArcShape arc;
    std::int32_t diameter;
    bool closed;
  } cases[] = {
      {"a whole circle", {80, 360, 2}, 160, true},
      {"the other way round", {80, 360, 2, -1}, 160, true},
      {"two turns", {40, 720, 3}, 80, true},
      {"330 degrees, then the glass", {80, 330, 2}, 160, false},
      {"half a circle", {80, 180, 2}, 160, false},
      {"a quarter", {80, 90, 2}, 80, false},
      {"a slow beam: each point stored five times", {5, 370, 4, 1, 5}, 10, true},
      {"a circle four units across", {2, 400, 5, -1}, 4, true},
      {"a circle off the centre", {30, 365, 1, 1, 1, -130}, 60, true},
  };
  for (const auto& c : cases) {
    const Path& path = Arc(c.arc);
    EXPECT_EQ(BeamDiameterUnits(path.list, path.count), c.diameter) << c.what;
    EXPECT_EQ(BeamClosesTurn(path.list, path.count), c.closed) << c.what;
  }

  static Path p;
  // Straight up, as with B = 0: no extent, no turn.
  p.count = 0;
  for (int k = 0; k < 100; ++k) p.Add(-160, -k);
  EXPECT_EQ(BeamDiameterUnits(p.list, p.count), 0);
  EXPECT_FALSE(BeamClosesTurn(p.list, p.count));
  // Back and forth between two points, as a beam along the field may jitter: no turn.
  p.count = 0;
  for (int k = 0; k < 100; ++k) p.Add(k % 2, 0);
  EXPECT_EQ(BeamDiameterUnits(p.list, p.count), 1);
  EXPECT_FALSE(BeamClosesTurn(p.list, p.count));
  // One point only, and none at all.
  p.count = 0;
  p.Add(3, 4);
  EXPECT_EQ(BeamDiameterUnits(p.list, p.count), 0);
  EXPECT_FALSE(BeamClosesTurn(p.list, p.count));
  EXPECT_EQ(BeamDiameterUnits(p.list, 0), 0);
  // A square walked exactly once ends in its first direction: a whole turn.
  p.count = 0;
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}) p.Add(x, y);
  EXPECT_TRUE(BeamClosesTurn(p.list, p.count));
  p.count -= 1;  // three quarters and the last side: 270 degrees
  EXPECT_FALSE(BeamClosesTurn(p.list, p.count));
  // A zigzag turns left and right by the same amount: never round.
  p.count = 0;
  for (int k = 0; k < 200; ++k) p.Add(k, (k % 2) * 3);
  EXPECT_FALSE(BeamClosesTurn(p.list, p.count));
}

TEST(Measurement, SpecificChargeOnlyForAClosedTurnInAField) {
  // 8 U / (B^2 d^2), d = 160 units = 0.08 m.
  const auto em = SpecificCharge(250, 0.0013333L, 160, true);
  ASSERT_TRUE(em.has_value());
  EXPECT_NEAR(static_cast<double>(*em), 8 * 250 / (0.0013333 * 0.0013333 * 0.08 * 0.08), 1e-3);
  EXPECT_NEAR(static_cast<double>(*SpecificCharge(10, -0.005L, 8, true)), 8 * 10 / (0.005 * 0.005 * 0.004 * 0.004),
              1e-2);
  EXPECT_FALSE(SpecificCharge(250, 0, 160, true)) << "no field";
  EXPECT_FALSE(SpecificCharge(250, 0.0008L, 160, false)) << "open path";
  EXPECT_FALSE(SpecificCharge(250, 0.0008L, 0, true)) << "no extent";
}

TEST(Measurement, NumbersAsTheLabShowsThem) {
  const struct {
    std::int32_t units;
    const char* text;
  } centimetres[] = {{160, "8,00"}, {1, "0,05"}, {0, "0,00"}, {267, "13,35"}, {-3, "-0,15"}, {396, "19,80"}};
  for (const auto& c : centimetres) EXPECT_EQ(FormatCentimetres(c.units, ","), c.text);
  const struct {
    long double x;
    int decimals;
    const char* text;
  } fixed[] = {{1.0265805914670822L, 3, "1.027"},
               {0.0625L, 3, "0.062"},
               {0.1875L, 3, "0.188"},
               {-6.4161L, 3, "-6.416"},
               {0.8L, 3, "0.800"},
               {1758.4L, 0, "1758"},
               {2.5L, 0, "2"},
               {3.5L, 0, "4"}};
  for (const auto& c : fixed) EXPECT_EQ(FormatFixed(c.x, c.decimals, "."), c.text) << static_cast<double>(c.x);
  EXPECT_EQ(FormatFixed(1e30L, 2, ","), "1E30") << "too large for whole numbers: the general form";
}

TEST(Measurement, TypedCoilDataIsReadStrictly) {
  const struct {
    const char* text;
    std::optional<int> turns;
  } turns[] = {{"130", 130},
               {"1", 1},
               {"10000", 10000},
               {"0", std::nullopt},
               {"10001", std::nullopt},
               {"", std::nullopt},
               {"-5", std::nullopt},
               {"+5", std::nullopt},
               {" 130", std::nullopt},
               {"13 0", std::nullopt},
               {"1e2", std::nullopt},
               {"130,0", std::nullopt},
               {"9999999999", std::nullopt}};
  for (const auto& c : turns) EXPECT_EQ(ParseCoilTurns(c.text), c.turns) << '"' << c.text << '"';

  const struct {
    const char* text;
    const char* separator;
    std::optional<long double> radius;
  } radii[] = {
      {"150", ",", 150},           {"147,5", ",", 147.5L},          {"147.5", ",", 147.5L},
      {"147.5", ".", 147.5L},      {"147,5", ".", std::nullopt},    {"10", ",", 10},
      {"1000", ",", 1000},         {"1000,001", ",", std::nullopt}, {"9,999", ",", std::nullopt},
      {"68,125", ",", 68.125L},    {"68,1255", ",", std::nullopt},  {"150,", ",", std::nullopt},
      {",5", ",", std::nullopt},   {"", ",", std::nullopt},         {"1.475,0", ",", std::nullopt},
      {"-150", ",", std::nullopt}, {"150 ", ",", std::nullopt},     {"1e2", ",", std::nullopt},
  };
  for (const auto& c : radii) {
    const auto r = ParseCoilRadius(c.text, c.separator);
    EXPECT_EQ(r.has_value(), c.radius.has_value()) << '"' << c.text << "\" with " << c.separator;
    if (r && c.radius) {
      EXPECT_EQ(*r, *c.radius) << c.text;
    }
  }
  EXPECT_EQ(*ParseCoilRadius("68,125", ","), static_cast<Real>(68125) / 1000) << "one rounding only";
}

// Three readings taken by hand: U, B, d and the e/m each gives.
BeamMeasurement Reading(std::int32_t voltage, Real tesla, std::int32_t units) {
  BeamMeasurement m;
  m.voltage = voltage;
  m.fluxDensity = tesla;
  m.coilCurrent = HelmholtzCoilCurrent(tesla, SchoolCoils[0]);
  m.diameterUnits = units;
  m.closed = true;
  m.specificCharge = SpecificCharge(voltage, tesla, units, true);
  return m;
}

TEST(Measurement, TheTableAndItsEvaluation) {
  MeasurementSeries series;
  EXPECT_FALSE(series.Summarise().has_value());
  BeamMeasurement open = Reading(250, 0.0008L, 267);
  open.closed = false;
  open.specificCharge.reset();
  EXPECT_FALSE(series.Add(open)) << "a reading without e/m is not taken";

  const struct {
    int voltage;
    double tesla;
    int units;
  } taken[] = {{250, 0.00133, 160}, {150, 0.00103, 160}, {350, 0.00157, 160}};
  for (const auto& t : taken) ASSERT_TRUE(series.Add(Reading(t.voltage, t.tesla, t.units)));
  ASSERT_EQ(series.Rows().size(), 3u);

  // Worked out in double: each e/m, their mean and sample deviation, and the
  // slope sum(x y) / sum(x^2) with x = (rB)^2, y = 2U.
  double em[3], sum = 0, xy = 0, xx = 0;
  for (int i = 0; i < 3; ++i) {
    const double d = taken[i].units / 2000.0, b = taken[i].tesla;
    em[i] = 8.0 * taken[i].voltage / (b * b * d * d);
    sum += em[i];
    const double x = (d / 2 * b) * (d / 2 * b);
    xy += x * 2 * taken[i].voltage;
    xx += x * x;
  }
  const double mean = sum / 3;
  double squares = 0;
  for (double e : em) squares += (e - mean) * (e - mean);
  const auto s = series.Summarise();
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->rows, 3);
  EXPECT_NEAR(static_cast<double>(s->mean), mean, 1e-3);
  ASSERT_TRUE(s->standardDeviation.has_value());
  EXPECT_NEAR(static_cast<double>(*s->standardDeviation), std::sqrt(squares / 2), 1e-3);
  EXPECT_NEAR(static_cast<double>(s->relativeDeviation), (mean - 1.76e11) / 1.76e11, 1e-13);
  EXPECT_NEAR(static_cast<double>(s->slope), xy / xx, 1e-3);

  // The cells, CSV under a comma and a point, and tab-separated text.
  const auto cells = MeasurementSeries::Cells(series.Rows()[0], ",");
  EXPECT_EQ(cells[0], "250");
  EXPECT_EQ(cells[1], "1,707");  // 0.00133 T: 1.70675 A
  EXPECT_EQ(cells[2], "1,330");
  EXPECT_EQ(cells[3], "8,00");
  EXPECT_EQ(cells[4], "1,767");  // 1.7667e11 C/kg
  const std::string csv = series.Csv(",");
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "U in V;I in A;B in mT;d in cm;e/m in 10^11 C/kg");
  EXPECT_NE(csv.find("\n250;1,707;1,330;8,00;1,767\n"), std::string::npos) << csv;
  EXPECT_NE(series.Csv(".").find("\n250,1.707,1.330,8.00,1.767\n"), std::string::npos);
  EXPECT_NE(series.TabSeparated(",").find("\n250\t1,707\t1,330\t8,00\t1,767\n"), std::string::npos);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);

  // One row: no deviation yet. Removing beyond the end does nothing.
  series.Remove(7);
  EXPECT_EQ(series.Rows().size(), 3u);
  series.Remove(0);
  series.Remove(0);
  EXPECT_EQ(series.Rows().size(), 1u);
  EXPECT_EQ(series.Rows()[0].voltage, 350);
  EXPECT_FALSE(series.Summarise()->standardDeviation.has_value());
  series.Clear();
  EXPECT_FALSE(series.Summarise().has_value());
  EXPECT_EQ(series.Csv(","), "U in V;I in A;B in mT;d in cm;e/m in 10^11 C/kg\n");
}

}  // namespace
}  // namespace kelmaritor
