// What a user types and what is written from it: the coil data typed into
// the measurement window, and the rows of the measurement table that are
// written out as CSV and as text. Out-of-range values are refused as
// documented; nothing is undefined.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "lab/measurement.h"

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

// Rows of any values: a row is added exactly when it has an e/m, and the
// CSV and the tab-separated text have the header and one line of six fields
// per row, then, below an empty line, the evaluation's three lines of four.
void CheckTable(Input& in) {
  MeasurementSeries series;
  std::size_t rows = 0;
  const int readings = in.Choice(8);
  for (int r = 0; r < readings; ++r) {
    BeamMeasurement m;
    m.voltage = in.Int();
    m.fluxDensity = in.Double();
    m.gunAngleTenths = in.Int();
    m.gunAngle = in.Double();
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
    const EvaluationWords words = GermanEvaluationWords(separator);
    for (const auto& [text, between] : {std::pair{series.Csv(separator, words), csvBetween},
                                        std::pair{series.TabSeparated(separator, words), std::string_view("\t")}}) {
      const std::size_t evaluation = rows > 0 ? 4 : 0;  // the empty line and three lines
      std::size_t lines = 0;
      for (std::size_t start = 0; start < text.size(); ++lines) {
        const std::size_t end = text.find('\n', start);
        FUZZ_REQUIRE(end != std::string::npos, "the last line has no line break");
        std::size_t fields = 1;
        for (std::size_t at = text.find(between, start); at < end; at = text.find(between, at + between.size()))
          ++fields;
        const std::size_t expected = lines <= rows ? MeasurementColumns : lines == rows + 1 ? 1 : 4;
        FUZZ_REQUIRE(fields == expected, "line %zu has %zu fields, not %zu", lines, fields, expected);
        if (lines == rows + 1) FUZZ_REQUIRE(end == start, "no empty line before the evaluation");
        start = end + 1;
      }
      FUZZ_REQUIRE(lines == rows + 1 + evaluation, "%zu lines for %zu rows", lines, rows);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  switch (in.Choice(3)) {
    case 0:
      CheckCoilTurns(in);
      break;
    case 1:
      CheckCoilRadius(in);
      break;
    default:
      CheckTable(in);
      break;
  }
  return 0;
}
