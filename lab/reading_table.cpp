/*
 * Turns a measurement series into a line-based text and back. The writer stores only the slider
 * positions, the diameter or plate voltage, and the coil data; the reader recomputes the rest.
 * Reading goes from coarse to fine: split into lines, check the mark and version, then the two
 * other head lines, then each row field by field. The first refusal fills the error and ends the
 * read. Rows gather in a local table that replaces the caller's only at the very end.
 */
#include "lab/reading_table.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "sim/format.h"
#include "sim/parameters.h"

namespace kelmaritor {

namespace {

constexpr std::string_view Saved = "saved", Unsaved = "unsaved";
constexpr char Between = ';';
// Whole refuses a lone "-", so this placeholder can never be mistaken for a number.
constexpr std::string_view NoValue = "-";
// A field holds at most a sign and this many digits.
constexpr std::size_t MaxFieldDigits = 6;

// A whole number: an optional "-" and 1 to MaxFieldDigits digits, nothing else.
std::optional<long> Whole(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Checked after the sign is removed, so "-" alone is refused as empty. The digit limit also
  // keeps the sum below at no more than 999999, so it cannot overflow.
  if (text.empty() || text.size() > MaxFieldDigits) return std::nullopt;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

// Both bounds are inclusive. Text that is no whole number and a number out of range give the same
// empty result.
std::optional<int> InRange(std::string_view text, long least, long most) {
  const auto n = Whole(text);
  if (!n || *n < least || *n > most) return std::nullopt;
  return static_cast<int>(*n);
}

// The fields are views into the line and copy nothing, so they hold only as long as the caller's
// text. Empty fields are kept: "5;;7" gives "5", "" and "7", and an empty line gives one empty
// field.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t at = line.find(Between); at != std::string_view::npos; at = line.find(Between)) {
    fields.push_back(line.substr(0, at));
    line.remove_prefix(at + 1);
  }
  fields.push_back(line);
  return fields;
}

}  // namespace

std::string WriteReadingTable(const MeasurementSeries& series, bool saved) {
  // A single compensation reading switches the whole table to version 2, so circle rows gain the
  // extra column too.
  const bool withPlates = series.Any(MeasurementMethod::Compensation);
  std::string text;
  text += ReadingTableMark;
  text += ' ' + FormatInteger(withPlates ? 2 : 1) + '\n';
  (text += saved ? Saved : Unsaved) += '\n';
  (text += withPlates ? ReadingTableHeadsWithPlates : ReadingTableHeads) += '\n';
  for (const MeasurementRow& row : series.Rows()) {
    const bool byCompensation = row.method == MeasurementMethod::Compensation;
    // Rounded rather than truncated, because the product may land just beside the whole step:
    // 159.9999 must become 160, not 159.
    const auto steps = static_cast<std::int64_t>(std::llrint(row.fluxDensity * FluxDensityStepsPerTesla));
    for (const std::string& field :
         {FormatInteger(row.voltage), FormatInteger(steps), FormatInteger(row.gunAngleTenths),
          byCompensation ? std::string(NoValue) : FormatInteger(row.diameterUnits), FormatInteger(row.coils.turns)})
      (text += field) += Between;
    // Written outside the loop because no separator may follow the last field; Split would count
    // an empty one after it. The point is passed explicitly, as the reader passes it too.
    text += FormatFixed(row.coils.radiusMillimetres, CoilRadiusDecimals, ".");
    if (withPlates) (text += Between) += byCompensation ? FormatInteger(row.plateVoltage) : std::string(NoValue);
    text += '\n';
  }
  return text;
}

bool ReadReadingTable(std::string_view text, ReadingTable& table, ReadingTableError& error) {
  // Overwrites the whole error, so nothing from an earlier call remains. The field names passed in
  // are literals, so they outlive the text being read.
  const auto refuse = [&error](ReadingTableError::Kind kind, int line = 0, std::string_view field = {}) {
    error = {kind, line, field, 0};
    return false;
  };
  if (text.empty()) return refuse(ReadingTableError::Kind::Truncated, 1);
  // Whatever does not start with the mark is no table of ours, however it ends.
  if (text.substr(0, ReadingTableMark.size()) != ReadingTableMark) return refuse(ReadingTableError::Kind::Foreign, 1);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A last line without its end: the text was cut off.
    if (end == std::string_view::npos)
      return refuse(ReadingTableError::Kind::Truncated, static_cast<int>(lines.size()) + 1);
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
    if (lines.size() > MaxReadingRows + 3) return refuse(ReadingTableError::Kind::TooLong);
  }

  // The mark and the version.
  const std::string_view first = lines[0];
  // The length test comes first, as it guards the index behind the mark. The space is required, so
  // a longer word that merely begins with the mark is refused.
  if (first.size() <= ReadingTableMark.size() || first.substr(0, ReadingTableMark.size()) != ReadingTableMark ||
      first[ReadingTableMark.size()] != ' ')
    return refuse(ReadingTableError::Kind::Foreign, 1);
  const auto version = Whole(first.substr(ReadingTableMark.size() + 1));
  // Whole accepts a sign, so zero and negative versions are sorted out here as foreign; from 3 up
  // they are reported as unknown versions.
  if (!version || *version < 1) return refuse(ReadingTableError::Kind::Foreign, 1);
  if (*version != 1 && *version != 2) {
    error = {ReadingTableError::Kind::Version, 1, {}, *version};
    return false;
  }
  if (lines.size() < 3) return refuse(ReadingTableError::Kind::Truncated, static_cast<int>(lines.size()) + 1);
  if (lines[1] != Saved && lines[1] != Unsaved) return refuse(ReadingTableError::Kind::Field, 2, "saved");
  const bool withPlates = *version == 2;
  if (lines[2] != (withPlates ? ReadingTableHeadsWithPlates : ReadingTableHeads))
    return refuse(ReadingTableError::Kind::Field, 3, "heads");

  ReadingTable read;
  read.saved = lines[1] == Saved;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const auto fields = Split(lines[i]);
    const int wanted = withPlates ? ReadingTableFieldsWithPlates : ReadingTableFields;
    if (fields.size() != static_cast<std::size_t>(wanted)) {
      refuse(ReadingTableError::Kind::FieldCount, line);
      // Set after refuse, which resets this count to 0.
      error.fields = wanted;
      return false;
    }
    // A reading by compensation has a plate voltage and no diameter.
    const bool byCompensation = withPlates && fields[6] != NoValue;
    BeamMeasurement m;
    const auto voltage = InRange(fields[0], VoltageControl.min, VoltageControl.max);
    if (!voltage) return refuse(ReadingTableError::Kind::Field, line, "U");
    // No field, no turn, no e/m: a reading of the table never has B = 0.
    const auto steps = InRange(fields[1], FluxDensityControl.min, FluxDensityControl.max);
    if (!steps || *steps == 0) return refuse(ReadingTableError::Kind::Field, line, "B");
    const auto angle = InRange(fields[2], GunAngleControl.min, GunAngleControl.max);
    if (!angle) return refuse(ReadingTableError::Kind::Field, line, "phi");
    // For a compensation row the 0 only marks the "-" as accepted and is not stored. A number in
    // its place gives an empty result and is refused.
    const auto diameter = byCompensation ? (fields[3] == NoValue ? std::optional<int>(0) : std::nullopt)
                                         : InRange(fields[3], 1, MaxReadingDiameterUnits);
    if (!diameter) return refuse(ReadingTableError::Kind::Field, line, "d");
    // A circle row gets 0 here so that it passes the next check; the value goes unused.
    const auto plateVoltage =
        byCompensation ? InRange(fields[6], PlateVoltageControl.min, PlateVoltageControl.max) : std::optional<int>(0);
    if (!plateVoltage) return refuse(ReadingTableError::Kind::Field, line, "UP");
    const auto turns = ParseCoilTurns(fields[4]);
    if (!turns) return refuse(ReadingTableError::Kind::Field, line, "turns");
    const auto radius = ParseCoilRadius(fields[5], ".");
    if (!radius) return refuse(ReadingTableError::Kind::Field, line, "R");
    // The reading as MeasureBeam took it, worked out by the same functions.
    m.voltage = VoltageFromPosition(*voltage);
    m.fluxDensity = FluxDensityFromPosition(*steps);
    m.gunAngleTenths = *angle;
    m.gunAngle = GunAngleFromPosition(*angle);
    m.coils = {*turns, *radius};
    // Needs the flux density and coils set just above. The charge calculations below likewise read
    // members already filled in.
    m.coilCurrent = HelmholtzCoilCurrent(m.fluxDensity, m.coils);
    if (byCompensation) {
      // Taken only while the beam passed the plates straight.
      m.platesInBulb = true;
      m.plateVoltage = *plateVoltage;
      m.balanceVoltage = BalanceVoltage(m.voltage, m.fluxDensity, m.gunAngle);
      m.straight = true;
      m.compensationCharge = CompensationSpecificCharge(m.voltage, m.fluxDensity, m.gunAngle, m.plateVoltage);
      if (!m.compensationCharge) return refuse(ReadingTableError::Kind::Field, line, "UP");
    } else {
      m.diameterUnits = *diameter;
      m.closed = true;
      m.specificCharge = SpecificCharge(m.voltage, m.fluxDensity, m.gunAngle, m.diameterUnits, m.closed);
    }
    read.series.Add(m);
  }
  // Reached only when every row has passed, so a refusal halfway leaves the caller's table
  // untouched.
  table = std::move(read);
  return true;
}

}  // namespace kelmaritor
