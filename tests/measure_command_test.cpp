// `kelmaritor-export measure` and `frame --marks` as a teacher runs them. The
// readings are checked against values worked out here from the tool's own
// `path` output and the textbook formulas, without the program's measuring
// code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_process.h"

namespace kelmaritor {
namespace {

using testing_support::RunProcess;
namespace fs = std::filesystem;

// The tool's path is built in by the macro. Each test starts the tool as a separate process
// through RunProcess and judges it by its exit status, its two output streams and, for frame, the
// file it writes. Nothing of the tool is called directly.
const std::string Tool = KELMARITOR_EXPORT_PATH;
constexpr double Pi = 3.14159265358979323846;

// Cuts each line at its first tab, so a later tab stays in the value, and drops lines without one.
// A repeated name keeps its last value. Callers look names up with operator[], which adds an empty
// entry for a missing name, so a count of the lines has to be taken before the first lookup.
std::map<std::string, std::string> Lines(const std::string& out) {
  std::map<std::string, std::string> values;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return values;
}

// Coordinates in whole model units. The tests turn them into metres by dividing by 2000, so one
// unit is half a millimetre.
struct Sample {
  int x, y, z;
};

// Runs `path` with the same options as the `measure` run it is compared with. The exit status is
// not looked at here: a failed run shows up as an empty vector, which the caller must rule out
// before passing it to SweptAngle.
std::vector<Sample> PathOf(const std::vector<std::string>& parameters) {
  std::vector<std::string> args{"path"};
  args.insert(args.end(), parameters.begin(), parameters.end());
  const auto r = RunProcess(Tool, args);
  std::vector<Sample> samples;
  std::istringstream in(r.out);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    int k, x, y, z;
    // A row counts if it begins with four integers; the first, k, is read to keep the columns in
    // step and then dropped.
    if (std::sscanf(line.c_str(), "%d,%d,%d,%d", &k, &x, &y, &z) == 4) samples.push_back({x, y, z});
  }
  return samples;
}

// The angle the beam sweeps about the middle of its samples' box in x and y,
// either way: atan2 of each step, added up. Zero for a box less than four
// units wide in x or y, where rounding to whole units shows no turn.
double SweptAngle(const std::vector<Sample>& s) {
  // Reads the first sample unconditionally, so the path must not be empty.
  int x0 = s[0].x, x1 = x0, y0 = s[0].y, y1 = y0;
  for (const Sample& p : s)
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  if (x1 - x0 < 4 || y1 - y0 < 4) return 0;
  // Dividing by 2.0 keeps half units: a box from 0 to 5 has its middle at 2.5, not 2.
  const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
  double total = 0, px = 0, py = 0;
  bool have = false;
  for (const Sample& p : s) {
    const double vx = p.x - cx, vy = p.y - cy;
    // A sample exactly on the middle has no direction. Skipping it leaves px and py at the last
    // usable sample, so the next angle is measured from there.
    if (vx == 0 && vy == 0) continue;
    // atan2 of cross and dot product gives the signed angle between two successive directions,
    // with no jump at the half turn to correct. From (1, 0) to (0, 1) the cross product is 1 and
    // the dot product 0, which adds a quarter turn. A step of more than half a turn would be
    // counted the short way round, so the samples must lie close together.
    if (have) total += std::atan2(px * vy - py * vx, px * vx + py * vy);
    px = vx, py = vy, have = true;
  }
  // The sign goes after the sum, not step by step, so that movement to and fro cancels instead of
  // adding up to a turn.
  return std::fabs(total);
}

TEST(MeasureCommand, ReadingsAgreeWithValuesWorkedOutFromThePath) {
  // tesla, voltage and degrees repeat what the options in parameters say, or the tool's start
  // values where an option is left out (250 V, 0.0008 T, 0 degrees). Change both together, or the
  // formulas below are worked out for another beam than the one the tool ran.
  const struct {
    const char* what;
    std::vector<std::string> parameters;
    double tesla;
    int voltage;
    bool closed;  // as the physics says
    double degrees = 0;
  } cases[] = {
      {"start: 250 V, 0.8 mT", {}, 0.0008, 250, true},
      {"smallest circle: 10 V, 5 mT, slow, samples repeat", {"--voltage", "10", "--flux", "0.005"}, 0.005, 10, true},
      {"400 V, 5 mT", {"--voltage", "400", "--flux", "0.005"}, 0.005, 400, true},
      {"100 V, -5 mT: the other way round", {"--voltage", "100", "--flux", "-0.005"}, -0.005, 100, true},
      {"400 V, -5 mT: into the glass", {"--voltage", "400", "--flux", "-0.005"}, -0.005, 400, false},
      {"400 V, 0.5 mT: too wide, into the glass", {"--voltage", "400", "--flux", "0.0005"}, 0.0005, 400, false},
      {"10 V, 5 microtesla", {"--voltage", "10", "--flux", "0.000005"}, 0.000005, 10, false},
      {"no field", {"--flux", "0"}, 0, 250, false},
      {"helix at 30 degrees leaves before a turn", {"--angle", "30"}, 0.0008, 250, false, 30},
      {"helix at 45 degrees, 5 mT, turns 1.55 times", {"--flux", "0.005", "--angle", "45"}, 0.005, 250, true, 45},
      {"helix at -38.5 degrees leaves after 0.88 of a turn",
       {"--voltage", "185", "--flux", "0.00255", "--angle", "-38.5"},
       0.00255,
       185,
       false,
       -38.5},
      {"helix at 30 degrees, 2.55 mT, 1.04 turns",
       {"--voltage", "185", "--flux", "0.00255", "--angle", "30"},
       0.00255,
       185,
       true,
       30},
      {"gun along the field", {"--voltage", "400", "--flux", "-0.005", "--angle", "-90"}, -0.005, 400, false, -90},
      {"gun almost along the field", {"--voltage", "10", "--flux", "0.005", "--angle", "89.9"}, 0.005, 10, false, 89.9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The point as separator lets std::stod read the printed numbers whole; with a comma it would
    // stop after the integer part.
    std::vector<std::string> args{"measure", "--separator", "."};
    args.insert(args.end(), c.parameters.begin(), c.parameters.end());
    const auto r = RunProcess(Tool, args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto values = Lines(r.out);
    // Nine lines are expected without the plates. This stands before the first values[...] because
    // that lookup would add a missing name and so hide the gap in the count.
    ASSERT_EQ(values.size(), 9u) << r.out;

    const std::vector<Sample> path = PathOf(c.parameters);
    ASSERT_FALSE(path.empty());
    int least = path[0].x, most = path[0].x;
    for (const Sample& s : path) least = std::min(least, s.x), most = std::max(most, s.x);
    const int units = most - least;
    char diameter[32];
    // A unit is 0.05 cm, so 20 units make a centimetre and each one left over adds five
    // hundredths. 267 units give 13 and 7 * 5 = 35, printed as 13.35. Integer arithmetic keeps the
    // expected text free of rounding.
    std::snprintf(diameter, sizeof diameter, "%d.%02d", units / 20, units % 20 * 5);
    const bool closed = SweptAngle(path) >= 2 * Pi;
    // An open beam's extent is no diameter.
    EXPECT_EQ(values["diameter"], closed ? std::string(diameter) : "-");

    // Two separate comparisons: here the path against the table above, which guards the test's own
    // reckoning, and next the tool's answer against the path.
    EXPECT_EQ(closed, c.closed) << "the path itself";
    EXPECT_EQ(values["closed"], closed ? "yes" : "no");

    // The field of a Helmholtz pair solved for the current, with the default coils of 130 turns
    // and 0.150 m radius. The sign of the field carries over to the current. The tolerance below
    // is relative, and its tiny addend keeps it above zero when there is no current.
    const double current = c.tesla * 0.150 / (std::pow(0.8, 1.5) * 4e-7 * Pi * 130);
    // Twelve significant digits.
    EXPECT_NEAR(std::stod(values["coil-current"]), current, 1e-11 * std::fabs(current) + 1e-300);

    // The beam line says circle or helix and names the formula.
    EXPECT_EQ(values["beam"], c.degrees == 0
                                  ? std::string("circle, e/m = 8U/(B²d²)")
                                  : "helix at " +
                                        std::to_string(c.degrees).substr(0, std::to_string(c.degrees).find('.') + 2) +
                                        "°, e/m = 8U·cos²φ/(B²d²) from the speed across the field");
    // With the beam open there is no diameter, and without a field the formula would divide by
    // zero; the tool prints a dash for both.
    if (closed && c.tesla != 0) {
      const double d = units / 2000.0, across = std::cos(c.degrees * Pi / 180);
      // The field bends just the part of the velocity across it, hence the squared cosine: at 45
      // degrees it is 0.5 and halves the value that the same diameter would give an untilted beam.
      const double em = 8 * c.voltage * across * across / (c.tesla * c.tesla * d * d);
      EXPECT_NEAR(std::stod(values["specific-charge"]), em, 1e-12 * em);
    } else {
      EXPECT_EQ(values["specific-charge"], "-");
    }

    // The numbers of the lesson against the path: the circle's diameter
    // across the field is twice the radius (the explicit Euler steps let a
    // tight circle spiral outwards, by up to a tenth over all its turns), and
    // one period after the start the helix has advanced by its pitch along
    // the field.
    // They are printed to six significant digits.
    const double e = 1.6e-19, m = 9.1e-31, speed = std::sqrt(2 * e * c.voltage / m);
    // Rounding to six significant digits moves a number by at most 5e-6 of itself, the worst case
    // being a leading 1.00000. The same bound serves the period.
    EXPECT_NEAR(std::stod(values["speed"]), speed, 5e-6 * speed);
    // Without a field the path is a straight line with no radius, period or pitch. The loop has to
    // go on to the next case here, as the period below divides by the field.
    if (c.tesla == 0) {
      for (const char* name : {"radius", "period", "pitch"}) EXPECT_EQ(values[name], "-") << name;
      continue;
    }
    // The period depends on neither voltage nor angle, and the field's sign changes just the sense
    // of rotation. At 0.8 mT it is about 4.47e-8 s.
    const double period = 2 * Pi * m / (e * std::fabs(c.tesla));
    EXPECT_NEAR(std::stod(values["period"]), period, 5e-6 * period);
    const double radius = std::stod(values["radius"]), pitch = std::stod(values["pitch"]);
    if (closed) {
      // The 0.0015 m on both sides is three model units, room for rounding. For the start beam 2r
      // is 0.1333 m, so the bounds are about 0.1318 and 0.1508 m, and the measured 0.1335 m lies
      // between them.
      EXPECT_GE(units / 2000.0, 2 * radius - 0.0015) << "model units: " << units;
      EXPECT_LE(units / 2000.0, 1.12 * 2 * radius + 0.0015) << "model units: " << units;
    }
    // Samples are taken as 60 * 8e-13 = 4.8e-11 s apart. At 0.8 mT a period is 930.6 of these
    // steps, rounded to 931, and the sample used is path[930], since the first one counts as one
    // step after the start.
    const auto turn = static_cast<std::size_t>(std::lround(period / (60 * 8e-13)));
    // A beam that ends before a full period has no such sample, and the pitch is then not compared
    // with the path. The lower bound also keeps turn - 1 from wrapping round, as turn is unsigned.
    if (turn >= 1 && turn <= path.size()) {
      // The pitch is compared as a length, so a beam that drifts towards negative z needs the
      // absolute value.
      EXPECT_NEAR(pitch, std::abs(path[turn - 1].z) / 2000.0, 0.0015);
    }
    if (c.degrees == 0) {
      EXPECT_EQ(values["pitch"], "0");
    }
  }
}

TEST(MeasureCommand, StartValuesByHand) {
  // 250 V, 0.8 mT: r = sqrt(2 U m / e) / B = 6.67 cm, so d = 13.3 cm; the
  // samples put it at 13.35 cm. I = 0.0008 * 0.15 / (0.8^1.5 * 4 pi 1e-7 * 130) = 1.0266 A.
  const auto r = RunProcess(Tool, {"measure", "--separator", ","});
  ASSERT_EQ(r.status, 0);
  auto values = Lines(r.out);
  EXPECT_EQ(values["diameter"], "13,35");
  EXPECT_EQ(values["closed"], "yes");
  EXPECT_EQ(values["coil-current"], "1,02658059147");  // twelve significant digits
  // 8 * 250 / (0.0008^2 * 0.1335^2) = 1.75343e11 C/kg.
  EXPECT_EQ(values["specific-charge"].substr(0, 6), "175342");
  // Taken from the raw output because the map sorts by name and loses the order of the lines.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "diameter\t13,35") << "the lines in their order";

  // The other school pair, and one of one's own.
  const auto other = RunProcess(Tool, {"measure", "--separator", ".", "--coils", "124/147.5"});
  // The current grows with the radius and falls with the number of turns: 1.02658 * 147.5/150 *
  // 130/124 = 1.05832 A. The next run also covers the form of the option with an equals sign.
  EXPECT_EQ(Lines(other.out)["coil-current"], "1.05831628179");
  const auto own = RunProcess(Tool, {"measure", "--separator", ".", "--coils=320/68", "--flux", "0.001"});
  EXPECT_EQ(Lines(own.out)["coil-current"], "0.236327406994");
}

// The deflection plates' lines follow the others, and only while the plates
// are in the bulb. At the balance of the start beam (75 V) the beam passes
// straight and E^2 / (2 U B^2) comes within a whole volt's step of the
// model's e/m, 1.6e-19 / 9.1e-31 = 1.75824e11 C/kg.
TEST(MeasureCommand, PlateReadingsOnlyWithThePlates) {
  const auto plain = RunProcess(Tool, {"measure", "--separator", "."});
  const auto zero = RunProcess(Tool, {"measure", "--separator", ".", "--plate-voltage", "0"});
  // Plates at 0 V through this option count as no plates, and the output must be the same to the
  // byte. A link with plates=1, further down, puts them in the bulb without a voltage and does
  // bring their lines.
  EXPECT_EQ(zero.out, plain.out);
  EXPECT_EQ(Lines(plain.out).count("plate-voltage"), 0u);

  const auto balanced = RunProcess(Tool, {"measure", "--separator", ".", "--plate-voltage", "75"});
  ASSERT_EQ(balanced.status, 0) << balanced.err;
  EXPECT_TRUE(balanced.out.starts_with(plain.out.substr(0, plain.out.find("diameter\t")))) << balanced.out;
  auto values = Lines(balanced.out);
  EXPECT_EQ(values["plate-voltage"], "75");
  // 75 V across the gap of 0.01 m is 7500 V/m. The balance voltage is speed times flux times gap:
  // 9.376e6 * 0.0008 * 0.01 = 75.009 V.
  EXPECT_EQ(values["field-strength"], "7500");
  EXPECT_EQ(values["balance-voltage"], "75.0092");
  EXPECT_EQ(values["plate-gap"], "0.01");
  EXPECT_EQ(values["plate-length"], "0.04");
  EXPECT_EQ(values["straight"], "yes");
  // With the whole volt the result is 7500² / (2 * 250 * 0.0008²) = 1.75781e11, a little off the
  // model's value, so the tolerance is wider than for printing alone.
  EXPECT_NEAR(std::stod(values["specific-charge-compensation"]), 1.75824e11, 0.01e11);

  // A null compensation means that the value is not compared. The rows cover a beam off the
  // balance, field and plate voltage both reversed, which still balance, no field, which leaves
  // nothing to balance, and plates without a voltage.
  const struct {
    std::vector<std::string> args;
    const char* straight;
    const char* balance;
    const char* compensation;
  } cases[] = {
      {{"--plate-voltage", "65"}, "no", "75.0092", "-"},
      {{"--plate-voltage", "-75", "--flux", "-0.0008"}, "yes", "-75.0092", nullptr},
      {{"--plate-voltage", "20", "--flux", "0"}, "no", "-", "-"},
      {{"--setup", "#v=1&plates=1"}, "no", "75.0092", "-"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"measure", "--separator", "."};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto v = Lines(RunProcess(Tool, args).out);
    EXPECT_EQ(v["straight"], c.straight) << c.args[1];
    EXPECT_EQ(v["balance-voltage"], c.balance) << c.args[1];
    if (c.compensation) {
      EXPECT_EQ(v["specific-charge-compensation"], c.compensation) << c.args[1];
    }
  }

  const auto texts = RunProcess(Tool, {"texts", "--separator", ".", "--plate-voltage", "-4"});
  EXPECT_TRUE(texts.out.ends_with("view-y\t-20\nplate-voltage\t-4\n")) << texts.out;
}

TEST(MeasureCommand, BadValuesAreRefusedAndNothingIsPrinted) {
  // named is a piece of the expected message, not the whole of it. Where it quotes the value, it
  // also shows that the right option, or the right reading out of several, was blamed; readings
  // are numbered from 1.
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"measure", "--coils", "130"}, "--coils '130' is not accepted"},
      {{"measure", "--coils", "0/150"}, "--coils"},
      {{"measure", "--coils", "130/5"}, "--coils"},
      {{"measure", "--coils", "130/1000.5"}, "--coils"},
      {{"measure", "--coils", "130/150.0001"}, "--coils"},
      {{"measure", "--coils", "130/150/2"}, "--coils"},
      {{"measure", "--coils", "130/147,5"}, "--coils"},
      {{"measure", "--coils", "-130/150"}, "--coils"},
      {{"measure", "--coils"}, "--coils needs a value"},
      {{"measure", "--view-x", "3"}, "unknown option '--view-x' for measure"},
      {{"measure", "--marks", "on"}, "unknown option '--marks' for measure"},
      {{"path", "--coils", "130/150"}, "unknown option '--coils' for path"},
      {{"texts", "--marks", "on"}, "unknown option '--marks' for texts"},
      {{"frame", "--marks", "yes", "--output", "x.png"}, "--marks 'yes' is not accepted; it takes on or off"},
      {{"measure", "--separator", ""}, "--separator"},
      {{"measure", "--plate-voltage", "401"}, "--plate-voltage '401' is not accepted; it takes whole volts"},
      {{"path", "--plate-voltage", "7.5"}, "--plate-voltage '7.5' is not accepted"},
      {{"texts", "--plate-voltage"}, "--plate-voltage needs a value"},
      {{"table"}, "table needs at least one --reading V,B[,PHI[,UP]]"},
      {{"table", "--reading", "250"}, "--reading '250' is not accepted; it takes V,B[,PHI[,UP]]"},
      {{"table", "--reading", "250,0.0013,0,1,2"}, "--reading '250,0.0013,0,1,2'"},
      {{"table", "--reading", "250,0.0013,0,401"}, "--reading '250,0.0013,0,401'"},
      {{"table", "--reading", "250,0.0013,0,12.5"}, "--reading '250,0.0013,0,12.5'"},
      {{"table", "--reading", "250,0.0013,0,"}, "--reading '250,0.0013,0,'"},
      {{"table", "--reading", "250,0.0013", "--plate-voltage", "-401"}, "--plate-voltage '-401' is not accepted"},
      {{"table", "--reading", "5,0.0013"}, "--reading '5,0.0013'"},
      {{"table", "--reading", "250,0.0013001"}, "--reading '250,0.0013001'"},
      {{"table", "--reading", "250,0.0013,0.05"}, "--reading '250,0.0013,0.05'"},
      {{"table", "--reading", "250,,0"}, "--reading '250,,0'"},
      {{"table", "--reading", "250,0.0013", "--voltage", "300"}, "unknown option '--voltage' for table"},
      {{"measure", "--reading", "250,0.0013"}, "unknown option '--reading' for measure"},
      {{"table", "--reading", "250,0.0013", "--reading", "400,0.0005"},
       "--reading 2 (400 V, 0.0005 T, 0 degrees) gives no e/m: the beam does not close a turn"},
      {{"table", "--reading", "250,0"}, "--reading 1 (250 V, 0 T, 0 degrees) gives no e/m: there is no field"},
      {{"table", "--reading", "185,0.00255,-38.5"}, "--reading 1 (185 V, 0.00255 T, -38.5 degrees) gives no e/m"},
      // By compensation the beam must pass the plates straight: a plate
      // voltage off the balance bends it, whichever way the reading names it.
      {{"table", "--reading", "250,0.001,0,94", "--reading", "250,0.001,0,80"},
       "--reading 2 (250 V, 0.001 T, 0 degrees, 80 V on the plates) gives no e/m: the beam does not pass the plates "
       "straight (the forces balance at 93.8 V)"},
      {{"table", "--plate-voltage", "-94", "--reading", "250,0.001"},
       "--reading 1 (250 V, 0.001 T, 0 degrees, -94 V on the plates) gives no e/m: the beam does not pass"},
      {{"table", "--reading", "250,0,0,94"},
       "--reading 1 (250 V, 0 T, 0 degrees, 94 V on the plates) gives no e/m: there is no field"},
  };
  for (const auto& c : cases) {
    const auto r = RunProcess(Tool, c.args);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_TRUE(r.out.empty()) << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // One newline means one message: the tool must stop at the first complaint and not add its
    // usage text.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // The path is relative to the working directory, so an x.png already lying there fails the test
  // too.
  EXPECT_FALSE(fs::exists("x.png"));
  const auto help = RunProcess(Tool, {"--help"});
  for (const char* word : {"measure", "--coils N/R", "--marks on|off", "table --reading V,B[,PHI[,UP]]"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

// `table` for three readings, one of them tilted: each row is what `measure`
// says for its settings, and the evaluation below is worked out here from
// those readings.
TEST(TableCommand, RowsAreTheReadingsAndTheEvaluationFollows) {
  const struct {
    int voltage;
    double tesla, degrees;
  } readings[] = {{250, 0.0013, 0}, {300, 0.0014, 0}, {250, 0.005, 45}};
  std::vector<std::string> args{"table", "--separator", ".", "--coils", "124/147.5"};
  double x[3], y[3], em[3];
  std::vector<std::string> rows;
  for (int i = 0; i < 3; ++i) {
    const auto& r = readings[i];
    const std::string v = std::to_string(r.voltage), b = std::to_string(r.tesla), a = std::to_string(r.degrees);
    // The same strings go to `table` and to `measure`, so both work from identical settings. They
    // carry six decimals, as in 0.001300, which the options accept.
    args.insert(args.end(), {"--reading", v + "," + b + "," + a});
    auto m = Lines(RunProcess(Tool, {"measure", "--separator", ".", "--coils", "124/147.5", "--voltage", v, "--flux", b,
                                     "--angle", a})
                       .out);
    // Has to stop the test: an open beam prints dashes, and std::stod would throw on them.
    ASSERT_EQ(m["closed"], "yes");
    em[i] = std::stod(m["specific-charge"]);
    const double d = std::stod(m["diameter"]) / 100, across = std::cos(r.degrees * Pi / 180);
    // With r = d/2, the motion across the field gives 2U·cos²φ = (e/m)·(rB)², so y over x is e/m
    // and the points lie on a line through the origin. For 250 V, 1.3 mT and 8.30 cm, x is
    // 2.911e-9 and y is 500, which gives about 1.718e11.
    x[i] = (d / 2 * r.tesla) * (d / 2 * r.tesla);
    y[i] = 2 * r.voltage * across * across;
    char row[160];
    std::snprintf(row, sizeof row, "%d,%.1f,%.3f,%.3f,%s,%.3f", r.voltage, r.degrees, std::stod(m["coil-current"]),
                  r.tesla * 1000, m["diameter"].c_str(), em[i] / 1e11);
    rows.push_back(row);
  }
  const auto table = RunProcess(Tool, args);
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_TRUE(table.err.empty());

  double sum = 0, xy = 0, xx = 0;
  for (int i = 0; i < 3; ++i) sum += em[i], xy += x[i] * y[i], xx += x[i] * x[i];
  // The least-squares line without an intercept has the slope sum(xy) / sum(x²).
  const double mean = sum / 3, slope = xy / xx;
  double squares = 0, residuals = 0;
  for (int i = 0; i < 3; ++i)
    squares += (em[i] - mean) * (em[i] - mean), residuals += (y[i] - slope * x[i]) * (y[i] - slope * x[i]);
  // Both errors divide by n - 1 = 2, since one quantity, the mean or the slope, was fitted to
  // three readings. The mean's spread is divided by the root of 3 as well, the slope's by sum(x²).
  const double meanError = std::sqrt(squares / 2) / std::sqrt(3.0), slopeError = std::sqrt(residuals / (2 * xx));
  char evaluation[400];
  std::snprintf(evaluation, sizeof evaluation,
                ",e/m in 10¹¹ C/kg,standard error in 10¹¹ C/kg,deviation from 1.76 · 10¹¹ C/kg in standard errors\n"
                "mean,%.3f,%.3f,%.1f\nslope of the line through the origin,%.3f,%.3f,%.1f\n",
                mean / 1e11, meanError / 1e11, (mean - 1.76e11) / meanError, slope / 1e11, slopeError / 1e11,
                (slope - 1.76e11) / slopeError);
  EXPECT_EQ(table.out, "U in V,φ in °,I in A,B in mT,d in cm,e/m in 10¹¹ C/kg\n" + rows[0] + "\n" + rows[1] + "\n" +
                           rows[2] + "\n\n" + evaluation);

  // Under a decimal comma the fields go between semicolons.
  const auto comma = RunProcess(Tool, {"table", "--separator", ",", "--reading", "250,0.0013"});
  EXPECT_EQ(comma.out.substr(0, comma.out.find('\n')), "U in V;φ in °;I in A;B in mT;d in cm;e/m in 10¹¹ C/kg");
  EXPECT_NE(comma.out.find("\n250;0,0;1,"), std::string::npos) << comma.out;
}

// Both methods in one table: the circle's rows as before, the compensation
// rows with their plate voltage and no diameter, each method's evaluation
// on its own lines. Each compensation row's e/m is what `measure` says for
// its settings; --plate-voltage serves the readings that name no plate
// voltage, a link's plate voltage none.
TEST(TableCommand, BothMethodsKeptApart) {
  // The beam must pass straight, or the tool prints a dash for the result and std::stod throws.
  const auto compensation = [](const std::vector<std::string>& settings) {
    std::vector<std::string> args{"measure", "--separator", "."};
    args.insert(args.end(), settings.begin(), settings.end());
    auto m = Lines(RunProcess(Tool, args).out);
    EXPECT_EQ(m["straight"], "yes");
    return std::stod(m["specific-charge-compensation"]);
  };
  // The plate voltages are the balance rounded to whole volts: 93.76 V for 250 V at 1 mT, and
  // 154.07 V for 300 V at 1.5 mT, negative with the reversed field.
  const double em[] = {compensation({"--voltage", "250", "--flux", "0.001", "--plate-voltage", "94"}),
                       compensation({"--voltage", "300", "--flux", "-0.0015", "--plate-voltage", "-154"})};
  // The first reading names no plate voltage and takes the option's 94. The second says 0 and so
  // is a circle, and the third brings its own -154. Were the link's -50 used for the first, its
  // beam would be off the balance and the table refused.
  const auto table =
      RunProcess(Tool, {"table", "--separator", ".", "--plate-voltage", "94", "--setup", "#v=1&UP=-50", "--reading",
                        "250,0.001", "--reading", "250,0.0013,0,0", "--reading", "300,-0.0015,0,-154"});
  ASSERT_EQ(table.status, 0) << table.err;
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    // Keeps empty lines, so the blank one between rows and evaluation has its own index; text
    // after the last newline would be dropped.
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      out.push_back(text.substr(at, end - at));
    return out;
  };
  const auto got = lines(table.out);
  // The header, three rows, the blank line, the evaluation's header and two lines for each method.
  // The indexes below rely on this count.
  ASSERT_EQ(got.size(), 10u) << table.out;
  EXPECT_EQ(got[0], "U in V,φ in °,I in A,B in mT,d in cm,U_P in V,e/m in 10¹¹ C/kg,method");
  char row[120];
  std::snprintf(row, sizeof row, "250,0.0,1.283,1.000,,94,%.3f,compensation", em[0] / 1e11);
  EXPECT_EQ(got[1], row);
  EXPECT_TRUE(got[2].starts_with("250,0.0,1.668,1.300,8.30,,")) << got[2];
  EXPECT_TRUE(got[2].ends_with(",circle")) << got[2];
  std::snprintf(row, sizeof row, "300,0.0,-1.925,-1.500,,-154,%.3f,compensation", em[1] / 1e11);
  EXPECT_EQ(got[3], row);
  EXPECT_EQ(got[4], "");
  EXPECT_TRUE(got[6].starts_with("mean (circle),")) << got[6];
  EXPECT_TRUE(got[7].starts_with("slope of the line through the origin (circle),")) << got[7];
  const double mean = (em[0] + em[1]) / 2;
  char line[80];
  std::snprintf(line, sizeof line, "mean (compensation),%.3f,", mean / 1e11);
  EXPECT_TRUE(got[8].starts_with(line)) << got[8];
  EXPECT_TRUE(got[9].starts_with("slope of the line through the origin (compensation),")) << got[9];

  // Without a compensation reading the table is today's, column for column.
  const auto circles = RunProcess(Tool, {"table", "--separator", ".", "--reading", "250,0.0013,0,0"});
  EXPECT_EQ(circles.out.substr(0, circles.out.find('\n')), "U in V,φ in °,I in A,B in mT,d in cm,e/m in 10¹¹ C/kg");
  EXPECT_NE(circles.out.find("\nmean,"), std::string::npos) << circles.out;
}

TEST(MeasureCommand, FrameWithMarksDiffersOnlyWhenTheyAreOn) {
  // The process id in the name keeps runs at the same time from overwriting each other's pictures.
  const fs::path dir = fs::temp_directory_path() / ("kelmaritor-marks-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // A null marks leaves the option out altogether, which is a different call from passing off. The
  // files are compared byte by byte, so the same picture has to be encoded the same way in each
  // run.
  const auto frame = [&](const char* marks, const char* name) {
    std::vector<std::string> args{"frame", "--output", (dir / name).string()};
    if (marks != nullptr) args.insert(args.end(), {"--marks", marks});
    EXPECT_EQ(RunProcess(Tool, args).status, 0);
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string plain = frame(nullptr, "plain.png");
  EXPECT_EQ(frame("off", "off.png"), plain);
  EXPECT_NE(frame("on", "on.png"), plain);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kelmaritor
