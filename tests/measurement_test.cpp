// The e/m lab's measuring in the model: the coil current, the diameter and
// the closed turn on small paths built by hand, e/m, the typed coil data and
// the table's evaluation, each against values worked out without the code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "lab/measurement.h"
#include "sim/parameters.h"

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
  // The corners of a square about its centre: back at the first corner is a
  // whole turn, one corner short of it three quarters.
  p.count = 0;
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}) p.Add(x, y);
  EXPECT_TRUE(BeamClosesTurn(p.list, p.count));
  p.count -= 1;
  EXPECT_FALSE(BeamClosesTurn(p.list, p.count));
  // Too small to show a turn: a circle three units across, many times round.
  EXPECT_FALSE(BeamClosesTurn(Arc({1.4, 1080, 10}).list, Arc({1.4, 1080, 10}).count));
  // A zigzag turns left and right by the same amount: never round.
  p.count = 0;
  for (int k = 0; k < 200; ++k) p.Add(k, (k % 2) * 3);
  EXPECT_FALSE(BeamClosesTurn(p.list, p.count));
}

TEST(Measurement, SpecificChargeFromTheSpeedAcrossTheField) {
  // 8 U cos^2(phi) / (B^2 d^2), d in metres (20 units per centimetre).
  const struct {
    int voltage;
    double tesla, degrees;
    int units;
  } cases[] = {{250, 0.0013333, 0, 160},
               {10, -0.005, 0, 8},
               {185, 0.00255, -38.5, 110},
               {250, 0.005, 45, 60},
               {400, -0.003, 80, 30}};
  for (const auto& c : cases) {
    const double phi = c.degrees * 3.14159265358979323846 / 180, d = c.units / 2000.0;
    const auto em = SpecificCharge(c.voltage, c.tesla, phi, c.units, true);
    ASSERT_TRUE(em.has_value()) << c.degrees;
    const double circle = 8 * c.voltage / (c.tesla * c.tesla * d * d);
    EXPECT_NEAR(static_cast<double>(*em), circle * std::cos(phi) * std::cos(phi), 1e-12 * circle) << c.degrees;
    if (c.degrees != 0) {
      EXPECT_LT(static_cast<double>(*em), 0.99 * circle) << "a helix read as a circle";
    }
  }
  EXPECT_EQ(*SpecificCharge(250, 0.0008L, 0, 267, true),
            (8 * Real{250}) / ((Real{0.0008L} * Real{0.0008L}) * ((Real{267} / 2000) * (Real{267} / 2000))))
      << "a level gun: exactly the textbook formula";
  EXPECT_FALSE(SpecificCharge(250, 0, 0, 160, true)) << "no field";
  EXPECT_FALSE(SpecificCharge(250, 0.0008L, 0, 160, false)) << "open path";
  EXPECT_FALSE(SpecificCharge(250, 0.0008L, 0, 0, true)) << "no extent";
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

// Readings taken by hand: U, B, the gun angle, d and the e/m they give.
BeamMeasurement Reading(std::int32_t voltage, Real tesla, std::int32_t units, int tenths = 0) {
  BeamMeasurement m;
  m.voltage = voltage;
  m.fluxDensity = tesla;
  m.gunAngleTenths = tenths;
  m.gunAngle = GunAngleFromPosition(tenths);
  m.coilCurrent = HelmholtzCoilCurrent(tesla, SchoolCoils[0]);
  m.diameterUnits = units;
  m.closed = true;
  m.specificCharge = SpecificCharge(voltage, tesla, m.gunAngle, units, true);
  return m;
}

// printf's "%.*f" with the point replaced, and no sign on a zero.
std::string Decimal(double x, int decimals, char separator) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  std::string out = text;
  if (out.find_first_not_of("-0.") == std::string::npos && out[0] == '-') out.erase(0, 1);
  std::replace(out.begin(), out.end(), '.', separator);
  return out;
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
    int units, tenths;
  } taken[] = {{250, 0.00133, 160, 0}, {150, 0.00103, 160, 0}, {350, 0.00157, 160, 0}, {250, 0.00133, 140, 300}};
  for (const auto& t : taken) ASSERT_TRUE(series.Add(Reading(t.voltage, t.tesla, t.units, t.tenths)));
  ASSERT_EQ(series.Rows().size(), 4u);
  EXPECT_TRUE(series.AnyHelix());

  // Worked out in double: each e/m, their mean, deviation and standard error,
  // and the line through the origin with x = (rB)^2, y = 2U cos^2(phi): its
  // slope sum(x y) / sum(x^2) and the slope's standard error from the residuals.
  constexpr int n = 4;
  double em[n], x[n], y[n], sum = 0, xy = 0, xx = 0;
  for (int i = 0; i < n; ++i) {
    const double d = taken[i].units / 2000.0, b = taken[i].tesla;
    const double c = std::cos(taken[i].tenths / 10.0 * 3.14159265358979323846 / 180);
    em[i] = 8.0 * taken[i].voltage * c * c / (b * b * d * d);
    sum += em[i];
    x[i] = (d / 2 * b) * (d / 2 * b);
    y[i] = 2.0 * taken[i].voltage * c * c;
    xy += x[i] * y[i];
    xx += x[i] * x[i];
  }
  const double mean = sum / n, slope = xy / xx;
  double squares = 0, residuals = 0;
  for (int i = 0; i < n; ++i) {
    squares += (em[i] - mean) * (em[i] - mean);
    residuals += (y[i] - slope * x[i]) * (y[i] - slope * x[i]);
  }
  const double deviation = std::sqrt(squares / (n - 1)), meanError = deviation / std::sqrt(n);
  const double slopeError = std::sqrt(residuals / ((n - 1) * xx));
  const auto s = series.Summarise();
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->rows, n);
  EXPECT_NEAR(static_cast<double>(s->mean), mean, 1e-3);
  ASSERT_TRUE(s->standardDeviation && s->meanError && s->meanDeviation && s->slopeError && s->slopeDeviation);
  EXPECT_NEAR(static_cast<double>(*s->standardDeviation), deviation, 1e-3);
  EXPECT_NEAR(static_cast<double>(*s->meanError), meanError, 1e-3);
  EXPECT_NEAR(static_cast<double>(*s->meanDeviation), (mean - 1.76e11) / meanError, 1e-9);
  EXPECT_NEAR(static_cast<double>(s->relativeDeviation), (mean - 1.76e11) / 1.76e11, 1e-13);
  EXPECT_NEAR(static_cast<double>(s->slope), slope, 1e-3);
  EXPECT_NEAR(static_cast<double>(*s->slopeError), slopeError, 1e-3);
  EXPECT_NEAR(static_cast<double>(*s->slopeDeviation), (slope - 1.76e11) / slopeError, 1e-9);

  // The cells, CSV under a comma and a point, and tab-separated text.
  const auto cells = MeasurementSeries::Cells(series.Rows()[0], ",");
  const std::array<std::string, MeasurementColumns> first = {"250", "0,0", "1,707", "1,330", "8,00", "1,767"};
  EXPECT_EQ(cells, first);  // 0.00133 T: 1.70675 A; 1.7667e11 C/kg
  EXPECT_EQ(MeasurementSeries::Cells(series.Rows()[3], ".")[1], "30.0");
  const std::string csv = series.Csv(",", GermanEvaluationWords(","));
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "U in V;φ in °;I in A;B in mT;d in cm;e/m in 10¹¹ C/kg");
  EXPECT_NE(csv.find("\n250;0,0;1,707;1,330;8,00;1,767\n"), std::string::npos) << csv;
  EXPECT_NE(series.Csv(".", EnglishEvaluationWords(".")).find("\n250,0.0,1.707,1.330,8.00,1.767\n"), std::string::npos);
  EXPECT_NE(series.TabSeparated(",", GermanEvaluationWords(",")).find("\n250\t0,0\t1,707\t1,330\t8,00\t1,767\n"),
            std::string::npos);
  // Below the rows, after an empty line: the evaluation.
  const std::string evaluation =
      "\n\n;e/m in 10¹¹ C/kg;Standardfehler in 10¹¹ C/kg;Abweichung von 1,76 · 10¹¹ C/kg in Standardfehlern\n"
      "Mittelwert;" +
      Decimal(mean / 1e11, 3, ',') + ";" + Decimal(meanError / 1e11, 3, ',') + ";" +
      Decimal((mean - 1.76e11) / meanError, 1, ',') + "\nSteigung der Ursprungsgeraden;" +
      Decimal(slope / 1e11, 3, ',') + ";" + Decimal(slopeError / 1e11, 3, ',') + ";" +
      Decimal((slope - 1.76e11) / slopeError, 1, ',') + "\n";
  EXPECT_TRUE(csv.ends_with(evaluation)) << csv << "\n---\n" << evaluation;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + n + 4);
  const std::string english = series.Csv(".", EnglishEvaluationWords("."));
  EXPECT_NE(english.find("\nmean,"), std::string::npos) << english;
  EXPECT_NE(english.find(",deviation from 1.76 · 10¹¹ C/kg in standard errors\n"), std::string::npos) << english;

  // One row: no errors and no deviations in units of them, their fields
  // empty. Removing beyond the end does nothing.
  series.Remove(7);
  EXPECT_EQ(series.Rows().size(), 4u);
  series.Remove(0);
  series.Remove(0);
  series.Remove(1);
  EXPECT_EQ(series.Rows().size(), 1u);
  EXPECT_EQ(series.Rows()[0].voltage, 350);
  EXPECT_FALSE(series.AnyHelix());
  const auto one = series.Summarise();
  EXPECT_FALSE(one->standardDeviation || one->meanError || one->meanDeviation || one->slopeError ||
               one->slopeDeviation);
  EXPECT_NE(series.Csv(",", GermanEvaluationWords(",")).find("\nMittelwert;" + Decimal(em[2] / 1e11, 3, ',') + ";;\n"),
            std::string::npos);
  series.Clear();
  EXPECT_FALSE(series.Summarise().has_value());
  EXPECT_EQ(series.Csv(",", GermanEvaluationWords(",")), "U in V;φ in °;I in A;B in mT;d in cm;e/m in 10¹¹ C/kg\n");
}

// Readings that agree exactly have no spread: the errors are no more than
// rounding and no deviation is given in units of them.
TEST(Measurement, NoDeviationInUnitsOfAnErrorOfZero) {
  MeasurementSeries series;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(series.Add(Reading(250, 0.00133L, 160)));
  const auto s = series.Summarise();
  EXPECT_LE(*s->meanError, 1e-12L * s->mean);
  EXPECT_LE(*s->slopeError, 1e-12L * s->slope);
  EXPECT_FALSE(s->meanDeviation || s->slopeDeviation);
}

// Two readings that agree by chance, a level gun and one at 5 degrees whose
// circle is a unit narrower, have a tiny standard error: less than rounding
// the diameters gives, so no deviation is given in its units (once it was
// "-63.3 standard errors"). Readings that really spread keep theirs.
TEST(Measurement, NoDeviationInUnitsOfAnErrorBelowTheDiametersRounding) {
  MeasurementSeries chance;
  ASSERT_TRUE(chance.Add(Reading(250, 0.0008L, 267)));
  ASSERT_TRUE(chance.Add(Reading(250, 0.0008L, 266, 50)));
  const auto s = chance.Summarise();
  ASSERT_TRUE(s->meanError && s->slopeError);
  EXPECT_LT(*s->meanError, 1e-3L * s->mean);
  EXPECT_FALSE(s->meanDeviation);
  EXPECT_FALSE(s->slopeDeviation);

  MeasurementSeries spread;
  ASSERT_TRUE(spread.Add(Reading(250, 0.0008L, 267)));
  ASSERT_TRUE(spread.Add(Reading(250, 0.0008L, 262)));
  ASSERT_TRUE(spread.Add(Reading(300, 0.0009L, 262)));
  const auto t = spread.Summarise();
  ASSERT_TRUE(t->meanDeviation && t->slopeDeviation);
  EXPECT_NEAR(static_cast<double>(*t->meanDeviation),
              static_cast<double>((t->mean - ReferenceSpecificCharge) / *t->meanError), 1e-9);
}

// The plot's axes from 0 in round steps, 1, 2 or 5 times a power of ten:
// the ticks of a plot reaching 1059 were once 211.8, 423.6, 847.2.
TEST(Measurement, RoundPlotAxes) {
  const struct {
    Real most;
    double top, step;
    int decimals;
  } cases[] = {
      {1059, 1200, 200, 0}, {800, 800, 200, 0},
      {5, 5, 1, 0},         {974.28L, 1000, 200, 0},
      {0.95L, 1, 0.2, 1},   {6, 6, 1, 0},
      {6.01L, 8, 2, 0},     {0.0123L, 0.015, 0.005, 3},
      {31, 40, 10, 0},      {2.5e6L, 2.5e6, 5e5, 0},
      {0, 1, 0.2, 1},       {-3, 1, 0.2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.most));
    const PlotAxis a = RoundPlotAxis(c.most);
    EXPECT_NEAR(static_cast<double>(a.top), c.top, 1e-12 * c.top);
    EXPECT_NEAR(static_cast<double>(a.step), c.step, 1e-12 * c.step);
    EXPECT_EQ(a.decimals, c.decimals);
  }
  // Over many tops: the shortest round axis with at most six steps, every
  // tick a round number with the axis's decimals.
  for (Real most = 1e-4L; most < 1e7L; most = most * 1.0137L) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(most));
    const PlotAxis a = RoundPlotAxis(most);
    const Real steps = a.top / a.step;
    ASSERT_NEAR(static_cast<double>(steps), std::round(static_cast<double>(steps)), 1e-9);
    ASSERT_LE(std::lround(static_cast<double>(steps)), MaxPlotSteps);
    ASSERT_GE(a.top, most * (1 - 1e-15L));
    ASSERT_LT(a.top - a.step, most);
    const double mantissa = static_cast<double>(a.step) / std::pow(10.0, -a.decimals);
    const long m = std::lround(mantissa);
    ASSERT_TRUE(a.decimals == 0 || m == 1 || m == 2 || m == 5) << static_cast<double>(a.step);
    ASSERT_NEAR(mantissa, static_cast<double>(m), 1e-9 * mantissa);
  }
  // The plot: empty, to 5 across and 800 up; with rows beyond the farthest
  // point and the line, which ends at the across axis's top.
  MeasurementSeries series;
  PlotFrame empty = series.Plot();
  EXPECT_EQ(empty.across.top, 5);
  EXPECT_EQ(empty.up.top, 800);
  ASSERT_TRUE(series.Add(Reading(250, 0.0008L, 267)));
  ASSERT_TRUE(series.Add(Reading(400, 0.0013L, 210)));
  const PlotFrame plot = series.Plot();
  Real across = 0, up = 0;
  for (const MeasurementRow& row : series.Rows()) {
    across = std::max(across, MeasurementSeries::PlotAcross(row) * PlotAcrossScale);
    up = std::max(up, MeasurementSeries::PlotUp(row));
  }
  EXPECT_GT(plot.across.top, across);
  EXPECT_EQ(plot.lineAcross, plot.across.top);
  EXPECT_NEAR(static_cast<double>(plot.lineUp / (plot.lineAcross / PlotAcrossScale) / series.Summarise()->slope), 1,
              1e-15);
  EXPECT_GE(plot.up.top, std::max(up, plot.lineUp));
}

}  // namespace
}  // namespace kelmaritor
