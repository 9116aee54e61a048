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

const std::string Tool = KELMARITOR_EXPORT_PATH;
constexpr double Pi = 3.14159265358979323846;

std::map<std::string, std::string> Lines(const std::string& out) {
  std::map<std::string, std::string> values;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return values;
}

struct Sample {
  int x, y;
};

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
    if (std::sscanf(line.c_str(), "%d,%d,%d,%d", &k, &x, &y, &z) == 4) samples.push_back({x, y});
  }
  return samples;
}

// The largest angle the direction from sample to sample has turned through,
// either way, from its first direction: atan2 of each turn, added up.
double LargestTurn(const std::vector<Sample>& s) {
  double total = 0, largest = 0;
  double px = 0, py = 0;
  bool have = false;
  for (std::size_t k = 1; k < s.size(); ++k) {
    const double dx = s[k].x - s[k - 1].x, dy = s[k].y - s[k - 1].y;
    if (dx == 0 && dy == 0) continue;
    if (have) total += std::atan2(px * dy - py * dx, px * dx + py * dy);
    px = dx, py = dy, have = true;
    largest = std::max(largest, std::fabs(total));
  }
  return largest;
}

TEST(MeasureCommand, ReadingsAgreeWithValuesWorkedOutFromThePath) {
  const struct {
    const char* what;
    std::vector<std::string> parameters;
    double tesla;
    int voltage;
    bool closed;  // as the physics says
  } cases[] = {
      {"start: 250 V, 0.8 mT", {}, 0.0008, 250, true},
      {"smallest circle: 10 V, 5 mT, slow, samples repeat", {"--voltage", "10", "--flux", "0.005"}, 0.005, 10, true},
      {"400 V, 5 mT", {"--voltage", "400", "--flux", "0.005"}, 0.005, 400, true},
      {"100 V, -5 mT: the other way round", {"--voltage", "100", "--flux", "-0.005"}, -0.005, 100, true},
      {"400 V, -5 mT: into the glass", {"--voltage", "400", "--flux", "-0.005"}, -0.005, 400, false},
      {"400 V, 0.5 mT: too wide, into the glass", {"--voltage", "400", "--flux", "0.0005"}, 0.0005, 400, false},
      {"10 V, 5 microtesla", {"--voltage", "10", "--flux", "0.000005"}, 0.000005, 10, false},
      {"no field", {"--flux", "0"}, 0, 250, false},
      {"helix at 30 degrees leaves before a turn", {"--angle", "30"}, 0.0008, 250, false},
      {"helix at 45 degrees, 5 mT, turns twice", {"--flux", "0.005", "--angle", "45"}, 0.005, 250, true},
      {"gun along the field", {"--voltage", "400", "--flux", "-0.005", "--angle", "-90"}, -0.005, 400, false},
      {"gun almost along the field", {"--voltage", "10", "--flux", "0.005", "--angle", "89.9"}, 0.005, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"measure", "--separator", "."};
    args.insert(args.end(), c.parameters.begin(), c.parameters.end());
    const auto r = RunProcess(Tool, args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto values = Lines(r.out);
    ASSERT_EQ(values.size(), 4u) << r.out;

    const std::vector<Sample> path = PathOf(c.parameters);
    ASSERT_FALSE(path.empty());
    int least = path[0].x, most = path[0].x;
    for (const Sample& s : path) least = std::min(least, s.x), most = std::max(most, s.x);
    const int units = most - least;
    char diameter[32];
    std::snprintf(diameter, sizeof diameter, "%d.%02d", units / 20, units % 20 * 5);
    EXPECT_EQ(values["diameter"], diameter);

    const bool closed = LargestTurn(path) >= 2 * Pi;
    EXPECT_EQ(closed, c.closed) << "the path itself";
    EXPECT_EQ(values["closed"], closed ? "yes" : "no");

    const double current = c.tesla * 0.150 / (std::pow(0.8, 1.5) * 4e-7 * Pi * 130);
    EXPECT_NEAR(std::stod(values["coil-current"]), current, 1e-12 * std::fabs(current) + 1e-300);

    if (closed && c.tesla != 0) {
      const double d = units / 2000.0;
      const double em = 8 * c.voltage / (c.tesla * c.tesla * d * d);
      EXPECT_NEAR(std::stod(values["specific-charge"]), em, 1e-12 * em);
    } else {
      EXPECT_EQ(values["specific-charge"], "-");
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
  EXPECT_EQ(values["coil-current"], "1,02658059146708");
  // 8 * 250 / (0.0008^2 * 0.1335^2) = 1.75343e11 C/kg.
  EXPECT_EQ(values["specific-charge"].substr(0, 6), "175342");
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "diameter\t13,35") << "the lines in their order";

  // The other school pair, and one of one's own.
  const auto other = RunProcess(Tool, {"measure", "--separator", ".", "--coils", "124/147.5"});
  EXPECT_NEAR(std::stod(Lines(other.out)["coil-current"]), 1.0583162817946934, 1e-13);
  const auto own = RunProcess(Tool, {"measure", "--separator", ".", "--coils=320/68", "--flux", "0.001"});
  EXPECT_NEAR(std::stod(Lines(own.out)["coil-current"]), 0.23632740699398455, 1e-14);
}

TEST(MeasureCommand, BadValuesAreRefusedAndNothingIsPrinted) {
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
  };
  for (const auto& c : cases) {
    const auto r = RunProcess(Tool, c.args);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_TRUE(r.out.empty()) << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_FALSE(fs::exists("x.png"));
  const auto help = RunProcess(Tool, {"--help"});
  for (const char* word : {"measure", "--coils N/R", "--marks on|off"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

TEST(MeasureCommand, FrameWithMarksDiffersOnlyWhenTheyAreOn) {
  const fs::path dir = fs::temp_directory_path() / ("kelmaritor-marks-" + std::to_string(getpid()));
  fs::create_directories(dir);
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
