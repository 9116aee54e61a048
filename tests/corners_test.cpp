// The corners of the parameter space through the real export tool: lowest and
// highest voltage, the strongest and the weakest field either way and none,
// the gun at either side, the view turned to either end about both axes, the
// thinnest and the thickest beam, cube and coordinate system on and off.
// Every combination is written as a frame and every beam as a path. In the
// sanitized build this is where a stray read or an overflow at an extreme
// would show, so the tool must also print nothing at all on standard error.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "lab/experiment.h"
#include "tests/run_process.h"

namespace kelmaritor {
namespace {

using testing_support::RunProcess;
namespace fs = std::filesystem;

const std::string Tool = KELMARITOR_EXPORT_PATH;

// The beam never leaves the bulb: every coordinate of every sample.
constexpr int SampleBound = 198;

// A control setting as the tool takes it and as the scroll bar holds it.
struct Setting {
  const char* text;
  int position;
};

constexpr int Voltages[] = {10, 400};
const Setting FluxDensities[] = {{"-0.005", -1000}, {"-0.000005", -1}, {"0", 0}, {"0.000005", 1}, {"0.005", 1000}};
const Setting GunAngles[] = {{"-90", -900}, {"90", 900}};
const Setting ViewEnds[] = {{"-180", -180}, {"180", 180}};
constexpr int BeamWidths[] = {1, 5};

// The beam for a setting, computed here with the core.
int SampleCount(int voltage, int flux, int angle) {
  Settings settings;
  settings.voltage = voltage;
  settings.fluxDensity = flux;
  settings.gunAngle = angle;
  return Experiment(settings).Lists().TrajectoryCount;
}

// The frame the tool must write for a setting: the model's frame once the
// window's controls stand there. The beam is computed once per parameter set.
QImage ExpectedFrame(const Settings& settings) {
  static std::unique_ptr<Experiment> lab;
  if (!lab || lab->CurrentSettings().voltage != settings.voltage ||
      lab->CurrentSettings().fluxDensity != settings.fluxDensity ||
      lab->CurrentSettings().gunAngle != settings.gunAngle) {
    lab = Experiment::Running(settings);
  } else {
    lab->SetViewX(settings.viewX);
    lab->SetViewY(settings.viewY);
    lab->SetBeamWidth(settings.beamWidth);
    lab->ShowCube(settings.cube);
    lab->ShowAxes(settings.axes);
  }
  const Canvas& frame = lab->Frame();
  return QImage(reinterpret_cast<const uchar*>(frame.bits()), frame.width(), frame.height(), frame.bytesPerLine(),
                QImage::Format_RGB32)
      .copy();
}

class ExportCorner : public testing::TestWithParam<std::tuple<int, Setting>> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelmaritor-corners-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_P(ExportCorner, PathsAndFramesComeOutClean) {
  const int voltage = std::get<0>(GetParam());
  const Setting flux = std::get<1>(GetParam());
  const std::string volts = std::to_string(voltage);

  for (const Setting& angle : GunAngles) {
    const std::vector<std::string> physics = {"--voltage", volts, "--flux", flux.text, "--angle", angle.text};
    const std::string where = "U " + volts + " B " + flux.text + " angle " + angle.text;

    // The path: a header and one line per sample, numbered from 1, inside the bulb.
    std::vector<std::string> args = {"path"};
    args.insert(args.end(), physics.begin(), physics.end());
    const auto path = RunProcess(Tool, args);
    ASSERT_EQ(path.status, 0) << where << ": " << path.err;
    EXPECT_EQ(path.err, "") << where;
    const int samples = SampleCount(voltage, flux.position, angle.position);
    ASSERT_GE(samples, 1) << where;
    EXPECT_EQ(std::count(path.out.begin(), path.out.end(), '\n'), samples + 1) << where;
    std::istringstream lines(path.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "k,x,y,z") << where;
    for (int k = 1; std::getline(lines, line); ++k) {
      int n = 0, x = 0, y = 0, z = 0;
      char c1 = 0, c2 = 0, c3 = 0;
      std::istringstream fields(line);
      ASSERT_TRUE(fields >> n >> c1 >> x >> c2 >> y >> c3 >> z) << where << ": " << line;
      ASSERT_EQ(n, k) << where;
      ASSERT_TRUE(std::abs(x) <= SampleBound && std::abs(y) <= SampleBound && std::abs(z) <= SampleBound)
          << where << ": sample " << line << " lies outside the bulb";
    }

    // Every frame: a 600 x 600 PNG with the pixels the core composes.
    for (const Setting& viewX : ViewEnds)
      for (const Setting& viewY : ViewEnds)
        for (int beam : BeamWidths)
          for (bool cube : {true, false})
            for (bool axes : {true, false}) {
              const fs::path png = dir_ / "frame.png";
              args = {"frame"};
              args.insert(args.end(), physics.begin(), physics.end());
              args.insert(args.end(),
                          {"--view-x", viewX.text, "--view-y", viewY.text, "--beam-width", std::to_string(beam),
                           "--cube", cube ? "on" : "off", "--axes", axes ? "all" : "none", "--output", png.string()});
              std::string setting;
              for (const auto& a : args) setting += a + " ";
              const auto frame = RunProcess(Tool, args);
              ASSERT_EQ(frame.status, 0) << setting << "-> " << frame.err;
              EXPECT_EQ(frame.out, "") << setting;
              EXPECT_EQ(frame.err, "") << setting;
              const QImage written(QString::fromStdString(png.string()));
              ASSERT_EQ(written.size(), QSize(SceneSize, SceneSize)) << setting;

              Settings settings;
              settings.voltage = voltage;
              settings.fluxDensity = flux.position;
              settings.gunAngle = angle.position;
              settings.viewX = viewX.position;
              settings.viewY = viewY.position;
              settings.beamWidth = beam;
              settings.cube = cube;
              settings.axes = axes;
              EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == ExpectedFrame(settings))
                  << setting << "-> the picture differs from the core's frame";
              fs::remove(png);
            }
  }
}

std::string CornerName(const testing::TestParamInfo<std::tuple<int, Setting>>& info) {
  const int voltage = std::get<0>(info.param);
  const int flux = std::get<1>(info.param).position;
  std::string name = "U";
  name += std::to_string(voltage);
  name += flux < 0 ? "_Bminus" : flux > 0 ? "_Bplus" : "_B";
  name += std::to_string(std::abs(flux));
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corners, ExportCorner,
                         testing::Combine(testing::ValuesIn(Voltages), testing::ValuesIn(FluxDensities)), CornerName);

}  // namespace
}  // namespace kelmaritor
