#include "lab/measurement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sim/format.h"

namespace kelmaritor {

namespace {

constexpr Real ModelUnitsPerMetre = 2000;
constexpr std::int32_t ModelUnitsPerCentimetre = 20;

// ---------------------------------------------------------------------------
// The turn of the beam's direction

struct Direction {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

std::int64_t Cross(Direction a, Direction b) { return a.x * b.y - a.y * b.x; }
std::int64_t Dot(Direction a, Direction b) { return a.x * b.x + a.y * b.y; }

// Whether the directions from sample to sample turn through a whole
// revolution with a positive cross product (x towards y); `mirror` -1 turns
// x round, so that the same count sees the other sense of rotation.
//
// u is the first direction of the count. The direction passes u forwards
// when a positive turn from `previous` to `next` sweeps over u, u excluded at
// the start and included at the end; it passes backwards when a negative turn
// sweeps over u, u included at the start and excluded at the end. The sum of
// the passes is the number of whole revolutions the direction has turned from
// u, rounded down; every single turn is less than half a revolution, so the
// conditions below decide exactly.
bool TurnsOnceAround(const TrajectoryList& t, std::int32_t count, int mirror) {
  bool started = false;
  Direction u, previous;
  long passes = 0;
  for (std::int32_t k = 2; k <= count; ++k) {
    const Direction next{mirror * (std::int64_t{t[k].x} - t[k - 1].x), std::int64_t{t[k].y} - t[k - 1].y};
    if (next.x == 0 && next.y == 0) continue;
    if (!started || (Cross(previous, next) == 0 && Dot(previous, next) < 0)) {
      // The first direction, or one straight back: the count starts here.
      started = true;
      u = previous = next;
      passes = 0;
      continue;
    }
    const std::int64_t turn = Cross(previous, next);
    const std::int64_t fromPrevious = Cross(previous, u);
    const std::int64_t toNext = Cross(u, next);
    if (turn > 0 && fromPrevious > 0 && toNext >= 0) ++passes;
    if (turn < 0 && toNext < 0 && (fromPrevious < 0 || (fromPrevious == 0 && Dot(previous, u) > 0))) --passes;
    if (passes >= 1) return true;
    previous = next;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Numbers

// The digits of n >= 0 with `decimals` of them after the separator.
std::string WithDecimals(std::uint64_t n, int decimals, std::string_view separator) {
  std::string digits = std::to_string(n);
  if (decimals <= 0) return digits;
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), separator);
  return digits;
}

// Whole numbers of up to `maxDigits` digits, nothing else.
std::optional<std::uint64_t> Digits(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Measuring

Real HelmholtzCoilCurrent(Real fluxDensity, const CoilPair& coils) {
  const Real fourFifths = static_cast<Real>(4) / 5;
  const Real helmholtzFactor = fourFifths * std::sqrt(fourFifths);  // (4/5)^(3/2)
  const Real radius = coils.radiusMillimetres / 1000;
  return (fluxDensity * radius) / ((helmholtzFactor * MagneticConstant) * coils.turns);
}

std::int32_t BeamDiameterUnits(const TrajectoryList& trajectory, std::int32_t count) {
  if (count < 1) return 0;
  std::int32_t least = trajectory[1].x;
  std::int32_t most = least;
  for (std::int32_t k = 2; k <= count; ++k) {
    least = std::min(least, trajectory[k].x);
    most = std::max(most, trajectory[k].x);
  }
  return most - least;
}

bool BeamClosesTurn(const TrajectoryList& trajectory, std::int32_t count) {
  return TurnsOnceAround(trajectory, count, 1) || TurnsOnceAround(trajectory, count, -1);
}

std::optional<Real> SpecificCharge(std::int32_t voltage, Real fluxDensity, std::int32_t diameterUnits, bool closed) {
  if (fluxDensity == 0 || !closed || diameterUnits <= 0) return std::nullopt;
  const Real d = static_cast<Real>(diameterUnits) / ModelUnitsPerMetre;
  return (8 * static_cast<Real>(voltage)) / ((fluxDensity * fluxDensity) * (d * d));
}

BeamMeasurement MeasureBeam(const Experiment& lab, const CoilPair& coils) {
  const SceneLists& lists = lab.Lists();
  BeamMeasurement m;
  m.voltage = lab.Voltage();
  m.fluxDensity = lab.FluxDensity();
  m.coilCurrent = HelmholtzCoilCurrent(m.fluxDensity, coils);
  m.diameterUnits = BeamDiameterUnits(lists.Trajectory, lists.TrajectoryCount);
  m.closed = BeamClosesTurn(lists.Trajectory, lists.TrajectoryCount);
  m.specificCharge = SpecificCharge(m.voltage, m.fluxDensity, m.diameterUnits, m.closed);
  return m;
}

// ---------------------------------------------------------------------------
// Numbers as the lab shows them

std::string FormatCentimetres(std::int32_t units, std::string_view separator) {
  const std::int64_t hundredths = std::int64_t{units} * (100 / ModelUnitsPerCentimetre);
  const std::string digits = WithDecimals(static_cast<std::uint64_t>(std::llabs(hundredths)), 2, separator);
  return hundredths < 0 ? "-" + digits : digits;
}

std::string FormatFixed(Real x, int decimals, std::string_view separator) {
  Real scaled = x;
  for (int i = 0; i < decimals; ++i) scaled = scaled * 10;
  // Beyond what 64 bits hold, or not finite: the value boxes' general form.
  if (!(std::fabs(scaled) < 9e18L)) return FormatGeneral(x, separator);
  const long long n = std::llrint(scaled);  // ties to even under the default rounding
  const std::string digits = WithDecimals(static_cast<std::uint64_t>(std::llabs(n)), decimals, separator);
  return n < 0 ? "-" + digits : digits;
}

std::optional<int> ParseCoilTurns(std::string_view text) {
  const auto n = Digits(text, 6);
  if (!n || *n < MinCoilTurns || *n > MaxCoilTurns) return std::nullopt;
  return static_cast<int>(*n);
}

std::optional<Real> ParseCoilRadius(std::string_view text, std::string_view separator) {
  std::string_view whole = text, fraction;
  for (std::string_view point : {separator, std::string_view(".")}) {
    if (point.empty()) continue;
    if (const std::size_t at = text.find(point); at != std::string_view::npos) {
      whole = text.substr(0, at);
      fraction = text.substr(at + point.size());
      if (fraction.empty()) return std::nullopt;
      break;
    }
  }
  if (fraction.size() > CoilRadiusDecimals) return std::nullopt;
  const auto units = Digits(whole, 4);
  const auto parts = fraction.empty() ? std::optional<std::uint64_t>(0) : Digits(fraction, CoilRadiusDecimals);
  if (!units || !parts) return std::nullopt;
  std::uint64_t scale = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
  const std::uint64_t scaled = *units * scale + *parts;  // the radius in 1/scale mm
  if (scaled < MinCoilRadiusMillimetres * scale || scaled > MaxCoilRadiusMillimetres * scale) return std::nullopt;
  return static_cast<Real>(scaled) / static_cast<Real>(scale);
}

// ---------------------------------------------------------------------------
// The table

const std::array<const char*, MeasurementColumns> MeasurementHeaders = {"U in V", "I in A", "B in mT", "d in cm",
                                                                        "e/m in 10^11 C/kg"};

bool MeasurementSeries::Add(const BeamMeasurement& reading) {
  if (!reading.specificCharge) return false;
  rows_.push_back(
      {reading.voltage, reading.coilCurrent, reading.fluxDensity, reading.diameterUnits, *reading.specificCharge});
  return true;
}

void MeasurementSeries::Remove(std::size_t index) {
  if (index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

Real MeasurementSeries::PlotAcross(const MeasurementRow& row) {
  const Real r = static_cast<Real>(row.diameterUnits) / (2 * ModelUnitsPerMetre);
  const Real rB = r * row.fluxDensity;
  return rB * rB;
}

Real MeasurementSeries::PlotUp(const MeasurementRow& row) { return 2 * static_cast<Real>(row.voltage); }

std::optional<MeasurementSummary> MeasurementSeries::Summarise() const {
  if (rows_.empty()) return std::nullopt;
  MeasurementSummary s;
  s.rows = static_cast<int>(rows_.size());
  Real sum = 0;
  for (const MeasurementRow& row : rows_) sum = sum + row.specificCharge;
  s.mean = sum / s.rows;
  if (s.rows >= 2) {
    Real squares = 0;
    for (const MeasurementRow& row : rows_) {
      const Real off = row.specificCharge - s.mean;
      squares = squares + off * off;
    }
    s.standardDeviation = std::sqrt(squares / (s.rows - 1));
  }
  s.relativeDeviation = (s.mean - ReferenceSpecificCharge) / ReferenceSpecificCharge;
  // Least squares through the origin: slope = sum(x y) / sum(x^2).
  Real xy = 0, xx = 0;
  for (const MeasurementRow& row : rows_) {
    const Real x = PlotAcross(row);
    xy = xy + x * PlotUp(row);
    xx = xx + x * x;
  }
  s.slope = xy / xx;  // every row has B != 0 and d > 0, so xx > 0
  return s;
}

std::array<std::string, MeasurementColumns> MeasurementSeries::Cells(const MeasurementRow& row,
                                                                     std::string_view separator) {
  return {FormatInteger(row.voltage), FormatFixed(row.coilCurrent, 3, separator),
          FormatFixed(row.fluxDensity * 1000, 3, separator), FormatCentimetres(row.diameterUnits, separator),
          FormatFixed(row.specificCharge / 1e11L, 3, separator)};
}

std::string MeasurementSeries::Lines(std::string_view separator, std::string_view between) const {
  std::string out;
  for (std::size_t c = 0; c < MeasurementHeaders.size(); ++c) {
    if (c > 0) out += between;
    out += MeasurementHeaders[c];
  }
  out += '\n';
  for (const MeasurementRow& row : rows_) {
    const auto cells = Cells(row, separator);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) out += between;
      out += cells[c];
    }
    out += '\n';
  }
  return out;
}

std::string MeasurementSeries::Csv(std::string_view separator) const {
  return Lines(separator, separator == "," ? ";" : ",");
}

std::string MeasurementSeries::TabSeparated(std::string_view separator) const { return Lines(separator, "\t"); }

}  // namespace kelmaritor
