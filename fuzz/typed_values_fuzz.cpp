// Everything a user types or a front end hands the model as a number: the
// coil data typed into the measurement window, the positions, scales, sample
// numbers, speeds and separators the model takes, and the rows of the
// measurement table that are written out as CSV. Out-of-range values are
// refused or clamped as documented; nothing is undefined.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "lab/experiment.h"
#include "lab/measurement.h"
#include "sim/format.h"

using namespace kelmaritor;
using fuzz::Input;

namespace {

// The turns as the window takes them: plain digits, at most six of them
// (leading zeros allowed), from 1 to 10000.
void CheckCoilTurns(Input& in) {
  const std::string_view text = in.Text(12);
  const auto turns = ParseCoilTurns(text);
  const bool digits = !text.empty() && text.size() <= 6 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int value = digits ? std::stoi(std::string(text)) : 0;
  const bool taken = digits && value >= MinCoilTurns && value <= MaxCoilTurns;
  FUZZ_REQUIRE(turns.has_value() == taken, "turns '%.*s' %s", int(text.size()), text.data(),
               turns ? "accepted" : "refused");
  if (turns) FUZZ_REQUIRE(*turns == value, "turns '%.*s' read as %d", int(text.size()), text.data(), *turns);
}

// A radius is taken only from 10 to 1000 mm and with at most three decimals,
// and what is taken reads back to the same value.
void CheckCoilRadius(Input& in) {
  static constexpr std::array<std::string_view, 3> Separators = {",", ".", "\xD9\xAB"};  // the last: Arabic
  const int pick = in.Choice(4);
  const std::string_view separator = pick < 3 ? Separators[static_cast<std::size_t>(pick)] : in.Text(4);
  const std::string_view text = in.Text(16);
  const auto radius = ParseCoilRadius(text, separator);
  if (!radius) return;
  FUZZ_REQUIRE(*radius >= MinCoilRadiusMillimetres && *radius <= MaxCoilRadiusMillimetres, "radius '%.*s' read as %Lg",
               int(text.size()), text.data(), static_cast<long double>(*radius));
  const std::string again = FormatFixed(*radius, CoilRadiusDecimals, ".");
  const auto reread = ParseCoilRadius(again, ".");
  FUZZ_REQUIRE(reread && *reread == *radius, "radius '%.*s' does not read back from '%s'", int(text.size()),
               text.data(), again.c_str());
}

int Clamp(long long v, ControlRange range) { return static_cast<int>(std::clamp<long long>(v, range.min, range.max)); }

// Positions and switches from anywhere: a start and then operations, each
// checked against its documented clamping.
void CheckModelValues(Input& in) {
  Settings start;
  start.voltage = in.Int();
  start.fluxDensity = in.Int();
  start.gunAngle = in.Int();
  start.viewX = in.Int();
  start.viewY = in.Int();
  start.beamWidth = in.Int();
  Settings expected = start;
  expected.voltage = Clamp(start.voltage, VoltageControl);
  expected.fluxDensity = Clamp(start.fluxDensity, FluxDensityControl);
  expected.gunAngle = Clamp(start.gunAngle, GunAngleControl);
  expected.viewX = Clamp(start.viewX, ViewXControl);
  expected.viewY = Clamp(start.viewY, ViewYControl);
  expected.beamWidth = Clamp(start.beamWidth, BeamWidthControl);
  Experiment lab(start);
  FUZZ_REQUIRE(lab.CurrentSettings() == expected, "the start settings are not clamped");
  lab.Activate();

  for (int step = 0; step < 6 && !in.Empty(); ++step) {
    const int v = in.Int();
    switch (in.Choice(11)) {
      case 0:
        lab.SetVoltage(v);
        expected.voltage = Clamp(v, VoltageControl);
        break;
      case 1:
        lab.SetFluxDensity(v);
        expected.fluxDensity = Clamp(v, FluxDensityControl);
        break;
      case 2:
        lab.SetGunAngle(v);
        expected.gunAngle = Clamp(v, GunAngleControl);
        break;
      case 3:
        lab.SetViewX(v);
        expected.viewX = Clamp(v, ViewXControl);
        break;
      case 4:
        lab.SetViewY(v);
        expected.viewY = Clamp(v, ViewYControl);
        break;
      case 5: {
        const int dy = in.Int();
        lab.TurnView(v, dy);
        expected.viewX = Clamp(static_cast<long long>(expected.viewX) + dy, ViewXControl);
        expected.viewY = Clamp(static_cast<long long>(expected.viewY) + v, ViewYControl);
        break;
      }
      case 6:
        lab.SetBeamWidth(v);
        expected.beamWidth = Clamp(v, BeamWidthControl);
        break;
      case 7: {
        lab.SetPictureScale(v);
        const int scale = std::clamp(v, 1, MaxPictureScale);
        FUZZ_REQUIRE(lab.PictureScale() == scale && lab.Frame().width() == SceneSize * scale, "scale %d gave %d", v,
                     lab.PictureScale());
        break;
      }
      case 8: {
        lab.ShowElectron(true);
        lab.PlaceElectron(v);
        const int count = lab.Lists().TrajectoryCount;
        FUZZ_REQUIRE(lab.Electron().sample == std::clamp(v, 1, std::max(count, 1)), "sample %d placed at %d", v,
                     lab.Electron().sample);
        break;
      }
      case 9: {
        // The speed arrives as a number from a front end; only 1, 4 and 16 are speeds.
        const ElectronSpeed before = lab.Electron().speed;
        lab.ShowElectron(true);
        lab.SetElectronSpeed(static_cast<ElectronSpeed>(v));
        const bool known = v == 1 || v == 4 || v == 16;
        FUZZ_REQUIRE(lab.Electron().speed == (known ? static_cast<ElectronSpeed>(v) : before), "speed %d taken", v);
        for (int tick = in.Choice(4); tick >= 0; --tick) lab.AdvanceElectron();
        const int count = lab.Lists().TrajectoryCount;
        FUZZ_REQUIRE(lab.Electron().sample >= 1 && lab.Electron().sample <= std::max(count, 1),
                     "the electron ran off the beam to %d", lab.Electron().sample);
        break;
      }
      default: {
        // Any separator: the value boxes' texts are the "." texts with it in
        // place of the point.
        const std::string_view separator = in.Text(8);
        lab.SetDecimalSeparator(separator);
        // A new flux density, so that its text is made afresh.
        const int current = lab.CurrentSettings().fluxDensity;
        const int position = Clamp(v, FluxDensityControl);
        lab.SetFluxDensity(position != current ? position : current == 0 ? 1 : 0);
        expected.fluxDensity = lab.CurrentSettings().fluxDensity;
        std::string withPoint = FormatGeneral(lab.FluxDensity(), ".");
        if (const std::size_t point = withPoint.find('.'); point != std::string::npos)
          withPoint.replace(point, 1, separator);
        FUZZ_REQUIRE(lab.Text(ValueBox::FluxDensity) == withPoint, "separator '%.*s' gave '%s'", int(separator.size()),
                     separator.data(), lab.Text(ValueBox::FluxDensity).c_str());
        break;
      }
    }
    FUZZ_REQUIRE(lab.CurrentSettings() == expected, "step %d left other settings than documented", step);
  }
}

// Rows of any values: a row is added exactly when it has an e/m, and the
// CSV and the tab-separated text have the header and one line of five fields
// per row.
void CheckTable(Input& in) {
  MeasurementSeries series;
  std::size_t rows = 0;
  const int readings = in.Choice(8);
  for (int r = 0; r < readings; ++r) {
    BeamMeasurement m;
    m.voltage = in.Int();
    m.fluxDensity = in.Double();
    m.coilCurrent = in.Double();
    m.diameterUnits = in.Int();
    m.closed = in.Bool();
    if (in.Bool()) m.specificCharge = in.Double();
    const bool added = series.Add(m);
    FUZZ_REQUIRE(added == m.specificCharge.has_value(), "a row %s", added ? "without e/m was added" : "was refused");
    rows += added ? 1 : 0;
  }
  if (in.Bool()) {
    const std::size_t index = in.Byte();
    series.Remove(index);
    if (index < rows) --rows;
  }
  FUZZ_REQUIRE(series.Rows().size() == rows, "%zu rows where %zu were kept", series.Rows().size(), rows);
  const auto summary = series.Summarise();
  FUZZ_REQUIRE(summary.has_value() == (rows > 0) && (!summary || summary->rows == static_cast<int>(rows)),
               "the summary counts other rows");

  for (std::string_view separator : {",", ".", "\xD9\xAB"}) {
    const std::string_view csvBetween = separator == "," ? ";" : ",";
    for (const auto& [text, between] : {std::pair{series.Csv(separator), csvBetween},
                                        std::pair{series.TabSeparated(separator), std::string_view("\t")}}) {
      std::size_t lines = 0;
      for (std::size_t start = 0; start < text.size(); ++lines) {
        const std::size_t end = text.find('\n', start);
        FUZZ_REQUIRE(end != std::string::npos, "the last line has no line break");
        std::size_t fields = 1;
        for (std::size_t at = text.find(between, start); at < end; at = text.find(between, at + between.size()))
          ++fields;
        FUZZ_REQUIRE(fields == MeasurementColumns, "a line of %zu fields", fields);
        start = end + 1;
      }
      FUZZ_REQUIRE(lines == rows + 1, "%zu lines for %zu rows", lines, rows);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  switch (in.Choice(4)) {
    case 0:
      CheckCoilTurns(in);
      break;
    case 1:
      CheckCoilRadius(in);
      break;
    case 2:
      CheckModelValues(in);
      break;
    default:
      CheckTable(in);
      break;
  }
  return 0;
}
