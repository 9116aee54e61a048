/*
 * Checks the command-line export tool at two levels. The option tests call ParseExportArguments in
 * this process and compare the settings it yields, which are whole control positions rather than
 * physical units. The tool tests start the built program and compare its exit status, both output
 * streams and the files it writes with what the model computes here from the same settings. Tests
 * that need files clear and create a directory of their own under the system's temporary
 * directory, so leftovers of an earlier run cannot influence them.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <array>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "lab/experiment.h"
#include "scene/view.h"
#include "sim/format.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"
#include "tests/run_process.h"
#include "tools/export_options.h"

namespace kelmaritor {
namespace {

using testing_support::RunProcess;
namespace fs = std::filesystem;

// The build has to define this macro as a string literal. The path should be absolute, because
// BadInputIsRefusedWithOneLine changes the working directory and a relative path would then lead
// elsewhere for the tests that run after it.
const std::string Tool = KELMARITOR_EXPORT_PATH;

// Shortens the calls that build their arguments on the spot. It keeps only the options of the
// parse result, so a refusal shows up as an empty optional without its message. The views must
// stay valid during the call, which is why callers hold a formatted number in a named string
// first.
std::optional<ExportOptions> Parse(std::initializer_list<std::string_view> args) {
  return ParseExportArguments(std::vector<std::string_view>(args)).options;
}

TEST(ExportOptions, ValuesBecomeControlPositionsExactly) {
  const struct {
    std::vector<std::string_view> args;
    int voltage, flux, angle, viewX, viewY;
  } cases[] = {
      {{"path"}, 250, 160, 0, 4, -20},
      {{"path", "--flux", "0.0008"}, 250, 160, 0, 4, -20},
      {{"path", "--flux", "8e-4", "--voltage", "400"}, 400, 160, 0, 4, -20},
      {{"texts", "--flux=-2.5E-5", "--angle", "12.3"}, 250, -5, 123, 4, -20},
      {{"texts", "--flux", "-.005", "--angle", "-90.0", "--voltage", "10"}, 10, -1000, -900, 4, -20},
      {{"texts", "--flux", "0", "--angle", "-0", "--view-x", "-180", "--view-y", "180"}, 250, 0, 0, -180, 180},
      {{"frame", "--output", "x.png", "--flux", "0.000005", "--angle", "0.1e1"}, 250, 1, 10, 4, -20},
      {{"texts", "--voltage", "2.5e2", "--flux", "+0.00500"}, 250, 1000, 0, 4, -20},
  };
  for (const auto& c : cases) {
    const auto o = ParseExportArguments(c.args).options;
    ASSERT_TRUE(o) << c.args[1];
    EXPECT_EQ(o->settings.voltage, c.voltage);
    EXPECT_EQ(o->settings.fluxDensity, c.flux);
    EXPECT_EQ(o->settings.gunAngle, c.angle);
    EXPECT_EQ(o->settings.viewX, c.viewX);
    EXPECT_EQ(o->settings.viewY, c.viewY);
  }
}

// What a value box shows reads back as the same position, for every position.
TEST(ExportOptions, EveryValueBoxTextReadsBackAsItsPosition) {
  // Walks the control's whole range, because a rounding slip may hit single positions only. Small
  // values come out with an exponent, position -5 as -2.5E-5, so the parser has to read that form
  // too. The loop stops at the first position that fails, so a general fault does not print a
  // message for each step.
  for (int p = FluxDensityControl.min; p <= FluxDensityControl.max; ++p) {
    const std::string text = FormatGeneral(FluxDensityFromPosition(p), ".");
    const auto o = Parse({"texts", "--flux", text});
    ASSERT_TRUE(o) << text;
    ASSERT_EQ(o->settings.fluxDensity, p) << text;
  }
  for (int p = GunAngleControl.min; p <= GunAngleControl.max; ++p) {
    // The text passes through the angle the beam computation uses and back to degrees. Whatever
    // rounding that leaves must vanish in the formatted text, because the parser refuses values
    // between two tenths of a degree.
    const std::string text = FormatGeneral(GunAngleDegrees(GunAngleFromPosition(p)), ".");
    const auto o = Parse({"texts", "--angle", text});
    ASSERT_TRUE(o) << text;
    ASSERT_EQ(o->settings.gunAngle, p) << text;
  }
}

// Shows how the frame options combine. Naming single axes turns the coordinate system on with just
// those axes, in whatever order they are listed, so z,x shows x and z. A repeated option replaces
// the earlier one: --axes all followed by --axes none leaves the system off.
TEST(ExportOptions, FrameSwitches) {
  const struct {
    std::vector<std::string_view> args;
    bool cube, axes, x, y, z;
    int beam;
  } cases[] = {
      {{"frame", "--output", "f.png"}, true, false, true, true, true, 2},
      {{"frame", "--output", "f.png", "--axes", "all", "--cube", "off"}, false, true, true, true, true, 2},
      {{"frame", "--output", "f.png", "--axes", "y"}, true, true, false, true, false, 2},
      {{"frame", "--output", "f.png", "--axes", "z,x", "--beam-width", "5"}, true, true, true, false, true, 5},
      {{"frame", "--output", "f.png", "--axes", "all", "--axes", "none"}, true, false, true, true, true, 2},
  };
  // The picture's side: --scale N is --size 600 N, and the last of them counts.
  const std::pair<std::vector<std::string_view>, int> sides[] = {
      {{"frame", "--output", "f.png"}, 600},
      {{"frame", "--output", "f.png", "--size", "1040"}, 1040},
      {{"frame", "--output", "f.png", "--size=240"}, 240},
      {{"frame", "--output", "f.png", "--size", "2400"}, 2400},
      {{"frame", "--output", "f.png", "--scale", "3"}, 1800},
      {{"frame", "--output", "f.png", "--scale", "3", "--size", "1333"}, 1333},
      {{"frame", "--output", "f.png", "--size", "1333", "--scale", "2"}, 1200},
  };
  for (const auto& [args, side] : sides) {
    const auto o = ParseExportArguments(args).options;
    ASSERT_TRUE(o);
    EXPECT_EQ(o->pictureSide, side) << args.back();
  }
  for (const auto& c : cases) {
    const auto o = ParseExportArguments(c.args).options;
    ASSERT_TRUE(o);
    EXPECT_EQ(o->settings.cube, c.cube);
    EXPECT_EQ(o->settings.axes, c.axes);
    // The single axis switches are compared only while the coordinate system is on. In the rows
    // with axes false, the x, y and z columns have no effect on the result.
    if (c.axes) {
      EXPECT_EQ(o->settings.axisShown[0], c.x);
      EXPECT_EQ(o->settings.axisShown[1], c.y);
      EXPECT_EQ(o->settings.axisShown[2], c.z);
    }
    EXPECT_EQ(o->settings.beamWidth, c.beam);
  }
}

// The flags stand in the order v, b, f, e: the list f,v sets the first and the third, whatever
// order the letters are given in. A row with fewer initialisers than flags leaves the rest false.
// One row puts --arrows before --electron, so whether an electron is there can only be decided
// once all arguments have been read.
TEST(ExportOptions, Arrows) {
  const struct {
    std::vector<std::string_view> args;
    std::array<bool, ForceArrowCount> shown;
  } cases[] = {
      {{"frame", "--output", "f.png", "--electron", "9"}, {false, false, false}},
      {{"frame", "--output", "f.png", "--arrows", "all", "--electron", "9"}, {true, true, true, true}},
      {{"frame", "--output", "f.png", "--electron", "9", "--arrows", "f,v"}, {true, false, true, false}},
      {{"frame", "--output", "f.png", "--electron", "9", "--arrows=b"}, {false, true, false, false}},
      {{"frame", "--output", "f.png", "--electron", "9", "--arrows", "e,f"}, {false, false, true, true}},
      {{"frame", "--output", "f.png", "--electron", "9", "--arrows", "all", "--arrows", "none"},
       {false, false, false, false}},
  };
  for (const auto& c : cases) {
    const auto o = ParseExportArguments(c.args).options;
    ASSERT_TRUE(o);
    EXPECT_EQ(o->settings.forceArrows, c.shown);
  }
}

// Bad input: one line on standard error naming the option, exit status 2,
// nothing on standard output, nothing written.
TEST(ExportTool, BadInputIsRefusedWithOneLine) {
  // Besides misspelt numbers, the rows probe values that are in range but on no step. 0.000001
  // lies between two flux steps of 0.000005, and 0.00080000000000000000001 would round to the same
  // double as 0.0008, so the parser has to judge the decimal digits and not a converted double.
  // The electron's limit depends on the beam: at 400 V without a field it has 102 samples, so 103
  // is refused there, although the start settings with their 6666 samples would allow it.
  const struct {
    std::vector<std::string> args;
    std::string named;  // what the message must mention
  } cases[] = {
      {{}, "command"},
      {{"draw"}, "draw"},
      {{"path", "--volts", "250"}, "--volts"},
      {{"path", "--view-x", "4"}, "--view-x"},  // path has no view
      {{"texts", "--output", "x.png"}, "--output"},
      {{"path", "--voltage"}, "--voltage"},
      {{"path", "--voltage", "9"}, "--voltage"},
      {{"path", "--voltage", "401"}, "--voltage"},
      {{"path", "--voltage", "250.5"}, "--voltage"},
      {{"path", "--voltage", "abc"}, "--voltage"},
      {{"path", "--voltage", ""}, "--voltage"},
      {{"path", "--voltage", "0x10"}, "--voltage"},
      {{"path", "--voltage", "1e999999999"}, "--voltage"},
      {{"path", "--flux", "0.0051"}, "--flux"},
      {{"path", "--flux", "0.000001"}, "--flux"},
      {{"path", "--flux", "0.00080000000000000000001"}, "--flux"},
      {{"path", "--flux", "nan"}, "--flux"},
      {{"path", "--flux", "inf"}, "--flux"},
      {{"path", "--flux", "-Infinity"}, "--flux"},
      {{"path", "--flux", "1e"}, "--flux"},
      {{"path", "--flux", "-0.005005"}, "--flux"},
      {{"path", "--voltage", "inf"}, "--voltage"},
      {{"path", "--angle", "90.1"}, "--angle"},
      {{"path", "--angle", "-90.1"}, "--angle"},
      {{"path", "--angle", "0.05"}, "--angle"},
      {{"path", "--angle", "12,3"}, "--angle"},  // the decimal comma of the value box
      {{"path", "--angle", "NaN"}, "--angle"},
      {{"texts", "--view-y", "181"}, "--view-y"},
      {{"texts", "--view-y", "-20.5"}, "--view-y"},
      {{"texts", "--view-y"}, "--view-y"},
      {{"texts", "--view-x", "4.5"}, "--view-x"},
      {{"texts", "--view-x", "-181"}, "--view-x"},
      {{"texts", "--view-x", "vier"}, "--view-x"},
      {{"texts", "--view-x", "-inf"}, "--view-x"},
      {{"texts", "--separator"}, "--separator"},
      {{"texts", "--separator", ""}, "--separator"},
      {{"texts", "--separator", ",,"}, "--separator"},
      {{"texts", "--separator", "\t"}, "--separator"},
      {{"frame", "--output", "f.png", "--cube", "yes"}, "--cube"},
      {{"frame", "--output", "f.png", "--axes", "x,w"}, "--axes"},
      {{"frame", "--output", "f.png", "--axes", "x,x"}, "--axes"},
      {{"frame", "--output", "f.png", "--axes", ""}, "--axes"},
      {{"frame", "--output", "f.png", "--beam-width", "6"}, "--beam-width"},
      {{"frame", "--output", "f.png", "--beam-width", "0"}, "--beam-width"},
      {{"frame", "--output", "f.png", "--beam-width"}, "--beam-width"},
      {{"frame", "--output", "f.png", "--cube"}, "--cube"},
      {{"frame"}, "--output"},
      {{"frame", "--output"}, "--output"},
      {{"frame", "--output", "f.png", "--scale", "0"}, "--scale"},
      {{"frame", "--output", "f.png", "--scale", "5"}, "--scale"},
      {{"frame", "--output", "f.png", "--scale", "2.0"}, "--scale"},
      {{"frame", "--output", "f.png", "--scale", "-2"}, "--scale"},
      {{"frame", "--output", "f.png", "--scale"}, "--scale"},
      {{"texts", "--scale", "2"}, "--scale"},
      {{"frame", "--output", "f.png", "--size", "239"}, "240 to 2400"},
      {{"frame", "--output", "f.png", "--size", "2401"}, "--size"},
      {{"frame", "--output", "f.png", "--size", "0600"}, "--size"},
      {{"frame", "--output", "f.png", "--size", "1040.0"}, "--size"},
      {{"frame", "--output", "f.png", "--size", "-600"}, "--size"},
      {{"frame", "--output", "f.png", "--size"}, "--size"},
      {{"texts", "--size", "600"}, "--size"},
      {{"frame", "--output", "f.png", "--electron", "0"}, "--electron"},
      {{"frame", "--output", "f.png", "--electron", "-1"}, "--electron"},
      {{"frame", "--output", "f.png", "--electron", "12a"}, "--electron"},
      {{"frame", "--output", "f.png", "--electron", "99999999999"}, "--electron"},
      // Beyond the beam of the given settings: the message names its range.
      {{"frame", "--output", "f.png", "--electron", "6667"}, "1 to 6666"},
      {{"frame", "--output", "f.png", "--voltage", "400", "--flux", "0", "--electron", "103"}, "1 to 102"},
      {{"path", "--electron", "3"}, "--electron"},
      // The arrows stand at the electron and name only v, b and f.
      {{"frame", "--output", "f.png", "--arrows", "all"}, "--arrows needs --electron"},
      {{"frame", "--output", "f.png", "--arrows", "none"}, "--arrows needs --electron"},
      {{"frame", "--output", "f.png", "--electron", "5", "--arrows", "v,x"}, "--arrows"},
      {{"frame", "--output", "f.png", "--electron", "5", "--arrows", "f,f"}, "--arrows"},
      {{"frame", "--output", "f.png", "--electron", "5", "--arrows", "e,E"}, "--arrows"},
      {{"frame", "--output", "f.png", "--electron", "5", "--arrows", "V"}, "--arrows"},
      {{"frame", "--output", "f.png", "--electron", "5", "--arrows", ""}, "--arrows"},
      {{"frame", "--output", "f.png", "--electron", "5", "--arrows"}, "--arrows"},
      {{"texts", "--arrows", "all"}, "--arrows"},
      // A bad setup link refuses the whole command with the parser's line.
      {{"frame", "--output", "f.png", "--setup", "#v=1&U=401"}, "--setup: U '401' is not accepted"},
      {{"frame", "--setup", "#v=1&B=0160", "--output", "f.png"}, "--setup: B '0160'"},
      {{"path", "--setup", "#v=2&U=300"}, "newer"},
      {{"texts", "--setup", "https://school.example/k.html#U=300"}, "no version"},
      {{"measure", "--setup", "#v=1&u=300"}, "unknown key 'u'"},
      {{"table", "--setup", "#v=1&N=0", "--reading", "250,0.0008"}, "--setup: N '0'"},
      {{"texts", "--setup=#v=1&vx=4&vx=5"}, "given twice"},
      {{"path", "--setup"}, "--setup needs a value"},
      {{"path", "--setup", ""}, "the link is empty"},
  };
  const fs::path dir = fs::temp_directory_path() / "kelmaritor-export-bad";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The rows name their output relatively, as f.png or x.png. With the working directory set here,
  // a file written by mistake lands in this empty directory, where the check after the loop finds
  // it. The setting belongs to the whole process and outlasts this test, so later tests build
  // their paths from the temporary directory.
  fs::current_path(dir);
  for (const auto& c : cases) {
    const auto r = RunProcess(Tool, c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, 2) << joined;
    EXPECT_EQ(r.out, "") << joined;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << joined << "-> " << r.err;
    // Counting newlines checks two things at once: the message is ended by a newline, and no
    // second line, such as the usage text, follows it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << "-> " << r.err;
  }
  EXPECT_TRUE(fs::is_empty(dir)) << "a refused command wrote a file";
}

// Asking for help is a valid command, so the usage goes to standard output with status 0. An empty
// command line, by contrast, is refused with status 2 and a message on standard error.
TEST(ExportTool, HelpPrintsTheUsage) {
  const auto r = RunProcess(Tool, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("kelmaritor-export path"), std::string::npos);
}

// Builds the text the path command should print, straight from the model and from control
// positions instead of option texts. Samples count from 1 to the number IntegrateTrajectory
// returns. The list is static and reused by every call, so entries beyond that number may stem
// from an earlier, longer beam and must not be read. Coordinates use the stream's default number
// format, which the tool has to match for the texts to be equal.
std::string CorePath(int voltage, int flux, int angle) {
  static TrajectoryList t;
  const int n =
      IntegrateTrajectory(VoltageFromPosition(voltage), FluxDensityFromPosition(flux), GunAngleFromPosition(angle), t);
  std::ostringstream s;
  s << "k,x,y,z\n";
  for (int k = 1; k <= n; ++k) s << k << "," << t[k].x << "," << t[k].y << "," << t[k].z << "\n";
  return s.str();
}

TEST(ExportTool, PathIsTheComputedBeam) {
  const auto r = RunProcess(Tool, {"path"});
  ASSERT_EQ(r.status, 0);
  // One header line and 6666 samples make 6667 lines. This count and the fixed sample 465 below do
  // not come from CorePath, so they also notice a change in the integration that would alter the
  // tool and the expected text alike.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 6667);
  EXPECT_NE(r.out.find("\n465,107,0,0\n"), std::string::npos);
  EXPECT_EQ(r.out, CorePath(250, 160, 0));

  // The fixed seed makes a failure repeatable with the same standard library. The bounds below are
  // control positions, the same units CorePath takes, and span the full ranges of the three
  // controls.
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> voltage(10, 400), flux(-1000, 1000), angle(-900, 900);
  for (int i = 0; i < 8; ++i) {
    const int u = voltage(random), b = flux(random), phi = angle(random);
    // The drawn positions travel as the texts a value box would show: 123 is sent as 12.3 and has
    // to arrive as 123 again. A value read back one step off would give a different beam and fail
    // the comparison.
    const auto run = RunProcess(
        Tool, {"path", "--voltage", std::to_string(u), "--flux", FormatGeneral(FluxDensityFromPosition(b), "."),
               "--angle", FormatGeneral(GunAngleDegrees(GunAngleFromPosition(phi)), ".")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, CorePath(u, b, phi)) << u << " " << b << " " << phi;
  }
}

// The output is one line for each value box, name and value parted by a tab, in a fixed order. The
// separator changes only the decimal mark, and both rows pass it explicitly so that the expected
// text does not hang on a default. The second row enters -0.000025 and gets -2.5E-5 back, because
// the tool prints the box's own format and not the text it was given.
TEST(ExportTool, TextsAreTheValueBoxes) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"texts", "--separator", ","}, "voltage\t250\nflux-density\t0,0008\ngun-angle\t0\nview-x\t4\nview-y\t-20\n"},
      {{"texts", "--separator", ".", "--flux", "-0.000025", "--angle", "-12.3", "--view-x", "0", "--view-y", "7"},
       "voltage\t250\nflux-density\t-2.5E-5\ngun-angle\t-12.3\nview-x\t0\nview-y\t7\n"},
  };
  for (const auto& c : cases) {
    const auto r = RunProcess(Tool, c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
  }
}

// Covers a successful export, its repeatability and two targets that cannot be written. Such a
// failure ends with status 1, which keeps it apart from the status 2 of a refused command line.
TEST(ExportTool, FrameIsWrittenWholeOrNotAtAll) {
  const fs::path dir = fs::temp_directory_path() / "kelmaritor-export-frame";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path png = dir / "frame.png";
  auto r = RunProcess(Tool, {"frame", "--output", png.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  QImage image(QString::fromStdString(png.string()));
  ASSERT_EQ(image.size(), QSize(600, 600));
  EXPECT_FALSE(image.hasAlphaChannel());
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255)) << "the edge of a later frame is blue";

  // the same inputs give the same file, byte for byte
  const fs::path again = dir / "again.png";
  // Writes to a different name on purpose: the bytes must depend neither on the file's name nor on
  // the moment of writing.
  ASSERT_EQ(RunProcess(Tool, {"frame", "--output", again.string()}).status, 0);
  std::ifstream a(png, std::ios::binary), b(again, std::ios::binary);
  EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b)));

  // The first target lies in a directory that does not exist, the second is itself an existing
  // directory.
  const struct { fs::path target; } failures[] = {{dir / "missing" / "frame.png"}, {dir}};
  for (const auto& f : failures) {
    // By now the directory holds frame.png and again.png, so the count must stay at two. A
    // temporary file left by the tool, or the missing directory created on the way, would raise
    // it.
    const auto before = std::distance(fs::directory_iterator(dir), {});
    r = RunProcess(Tool, {"frame", "--output", f.target.string()});
    EXPECT_EQ(r.status, 1) << f.target;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(f.target.string()), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), before) << "something was left behind";
  }
}

// --scale N and --size S write the model's frame at that size, N x 600 or S
// pixels square; --electron K the frame with the electron at sample K: the
// sample's place in the electron's colour and the rest of the picture as
// without it.
TEST(ExportTool, FrameAtASizeAndWithTheElectron) {
  const fs::path dir = fs::temp_directory_path() / "kelmaritor-export-scale";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::pair<std::vector<std::string>, int> sizes[] = {{{"--scale", "1"}, 600},  {{"--scale", "2"}, 1200},
                                                            {{"--scale", "4"}, 2400}, {{"--size", "1040"}, 1040},
                                                            {{"--size", "241"}, 241}, {{"--size", "2400"}, 2400}};
  for (const auto& [option, side] : sizes) {
    const fs::path png = dir / ("size" + std::to_string(side) + ".png");
    const auto r = RunProcess(
        Tool, {"frame", option[0], option[1], "--view-x", "30", "--electron", "800", "--output", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // In this format a pixel is a 32-bit word with the top byte set to 255, which is also how the
    // canvas holds its pixels, so rows can be compared as raw memory.
    const QImage image = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(side, side));
    Settings s;
    s.viewX = 30;
    const auto lab = Experiment::Running(s);
    lab->SetPictureSize(side);
    // Showing has to come before placing: an electron that is switched on starts at sample 1, so a
    // place given earlier would be lost.
    lab->ShowElectron(true);
    lab->PlaceElectron(800);
    const Canvas& frame = lab->Frame();
    // Each image row is fetched through constScanLine and each canvas row by its offset of y times
    // the width, so the comparison does not assume that both store their rows alike, and a failure
    // names the row.
    for (int y = 0; y < frame.height(); ++y)
      ASSERT_EQ(std::memcmp(image.constScanLine(y), frame.bits() + static_cast<std::size_t>(y) * frame.width(),
                            static_cast<std::size_t>(frame.bytesPerLine())),
                0)
          << "row " << y << " at size " << side;
    // Matching frames alone would not prove that an electron was drawn, since both come from the
    // same drawing code. Projecting the turned beam's sample 800 at this picture size gives the
    // pixel where its yellow must appear.
    const Pixel p = PictureSize(side).Project(lab->Lists().TrajectoryView[800], ViewScaleStart);
    EXPECT_EQ(image.pixel(p.x, p.y), qRgb(255, 255, 0));
  }
  fs::remove_all(dir);
}

// A setup link sets what the options would: the frame, the texts, the path
// and the lab's numbers of a link are those of the same settings given as
// options. Options after --setup change it; the link overrides options before it.
TEST(ExportTool, SetupLinkGivesWhatTheSameOptionsGive) {
  const fs::path dir = fs::temp_directory_path() / "kelmaritor-export-setup";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A file that cannot be opened reads as an empty string, and two of those would compare equal.
  // That is why both exit statuses are asserted before the contents are compared.
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // A link carries control positions where the options take units, so B=-400 stands beside --flux
  // -0.002 and phi=255 beside --angle 25.5. A link also replaces the settings as a whole: keys it
  // leaves out return to their start values. Thus --voltage 300 before a link with only B=200 has
  // no effect, and the U=20 of a first link is gone after a second one with only vy=90.
  const struct {
    std::vector<std::string> withLink, withOptions;
  } cases[] = {
      {{"--setup", "#v=1"}, {}},
      {{"--setup",
        "#v=1&U=250&B=160&phi=0&vx=4&vy=-20&w=2&cube=1&axes=0&x=1&y=1&z=1&marks=0&arrowv=0&arrowB=0&"
        "arrowF=0&N=130&R=150"},
       {}},
      {{"--setup", "v=1&U=300&B=-400&phi=255&vx=-30&vy=70&w=4&cube=0&axes=1&x=1&y=0&z=1&marks=1"},
       {"--voltage", "300", "--flux", "-0.002", "--angle", "25.5", "--view-x", "-30", "--view-y", "70", "--beam-width",
        "4", "--cube", "off", "--axes", "x,z", "--marks", "on"}},
      {{"--setup", "https://school.example/kelmaritor.html#v=1&B=1000&axes=1&y=0"},
       {"--flux", "0.005", "--axes", "x,z"}},
      // The arrows are kept with the link and drawn at the electron.
      {{"--setup", "#v=1&phi=300&arrowB=1&arrowF=1", "--electron", "400"},
       {"--angle", "30", "--electron", "400", "--arrows", "b,f"}},
      {{"--setup", "#v=1&U=120&B=200", "--voltage", "300", "--cube", "off"},
       {"--voltage", "300", "--flux", "0.001", "--cube", "off"}},
      {{"--voltage", "300", "--axes", "all", "--setup", "#v=1&B=200"}, {"--flux", "0.001"}},
      {{"--setup", "#v=1&U=20", "--setup", "#v=1&vy=90"}, {"--view-y", "90"}},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.withLink) joined += a + " ";
    const fs::path linked = dir / "linked.png", plain = dir / "plain.png";
    // Size and output are placed before the link, so the rows also show that a link leaves both of
    // them alone. A link that reset the size would make the two files differ.
    std::vector<std::string> a = {"frame", "--size", "480", "--output", linked.string()};
    a.insert(a.end(), c.withLink.begin(), c.withLink.end());
    std::vector<std::string> b = {"frame", "--size", "480", "--output", plain.string()};
    b.insert(b.end(), c.withOptions.begin(), c.withOptions.end());
    const auto ra = RunProcess(Tool, a), rb = RunProcess(Tool, b);
    ASSERT_EQ(ra.status, 0) << joined << ra.err;
    ASSERT_EQ(rb.status, 0) << joined << rb.err;
    EXPECT_EQ(bytes(linked), bytes(plain)) << joined;
  }
  // The lab's numbers take the link's coil pair; a later --coils changes it.
  const std::pair<std::vector<std::string>, std::vector<std::string>> numbers[] = {
      {{"measure", "--setup", "#v=1&B=300&phi=-150&N=124&R=147.5"},
       {"measure", "--flux", "0.0015", "--angle", "-15", "--coils", "124/147.5"}},
      {{"measure", "--setup", "#v=1&N=124&R=147.5", "--coils", "200/99.125"}, {"measure", "--coils", "200/99.125"}},
      {{"table", "--setup", "#v=1&U=20&N=320&R=200.5", "--reading", "250,0.0013", "--reading", "300,0.002"},
       {"table", "--coils", "320/200.5", "--reading", "250,0.0013", "--reading", "300,0.002"}},
      {{"texts", "--separator", ",", "--setup", "#v=1&B=-5&phi=123&vx=-7"},
       {"texts", "--separator", ",", "--flux", "-2.5e-5", "--angle", "12.3", "--view-x", "-7"}},
      {{"path", "--setup", "#v=1&U=77&B=-999&phi=1"},
       {"path", "--voltage", "77", "--flux", "-0.004995", "--angle", "0.1"}},
  };
  // These commands print to standard output, so the texts are compared directly. The table row has
  // U=20 in its link and no voltage among its options: the link's voltage must not affect the
  // table, whose readings are passed separately.
  for (const auto& [withLink, withOptions] : numbers) {
    const auto ra = RunProcess(Tool, withLink), rb = RunProcess(Tool, withOptions);
    ASSERT_EQ(ra.status, 0) << withLink[2] << ra.err;
    EXPECT_EQ(ra.out, rb.out) << withLink[2];
    // Two empty outputs would be equal and prove nothing. Together with the comparison above, this
    // also makes sure that the command with plain options printed something.
    EXPECT_FALSE(ra.out.empty());
  }
  fs::remove_all(dir);
}

// --arrows draws the model's arrows at the electron: the frame is the
// model's, pixel for pixel, and `none` gives the frame of the electron alone.
TEST(ExportTool, FrameWithTheArrows) {
  const fs::path dir = fs::temp_directory_path() / "kelmaritor-export-arrows";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const struct {
    const char* list;
    std::array<bool, ForceArrowCount> shown;
  } cases[] = {{"none", {false, false, false}}, {"v,b", {true, true, false}}, {"all", {true, true, true}}};
  for (const auto& c : cases) {
    const fs::path png = dir / "arrows.png";
    const auto r = RunProcess(Tool, {"frame", "--angle", "20", "--view-y", "35", "--electron", "500", "--arrows",
                                     c.list, "--output", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    // Repeats the tool's options as positions: 20 degrees is gun angle 200 in tenths, while the
    // view angle keeps its number. The arrows enter with the settings and need the electron shown
    // below before they have a place to stand.
    Settings s;
    s.gunAngle = 200;
    s.viewY = 35;
    s.forceArrows = c.shown;
    const auto lab = Experiment::Running(s);
    lab->ShowElectron(true);
    lab->PlaceElectron(500);
    const Canvas& frame = lab->Frame();
    // The sizes must agree before the rows are compared, because the loop takes the row count and
    // row length from the model's frame and would read past the end of a smaller image.
    ASSERT_EQ(image.size(), QSize(frame.width(), frame.height()));
    for (int y = 0; y < frame.height(); ++y)
      ASSERT_EQ(std::memcmp(image.constScanLine(y), frame.bits() + static_cast<std::size_t>(y) * frame.width(),
                            static_cast<std::size_t>(frame.bytesPerLine())),
                0)
          << "row " << y << " with --arrows " << c.list;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kelmaritor
