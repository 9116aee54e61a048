#include "lab/measurement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "sim/format.h"

namespace kelmaritor {

namespace {

constexpr Real ModelUnitsPerMetre = 2000;
constexpr std::int32_t ModelUnitsPerCentimetre = 20;
// Relative to its value, the least standard error that is taken as a spread.
constexpr Real RoundingSpread = 1e-12L;
// The plot's axes reach this far beyond the farthest point; without rows
// they show this much.
constexpr Real PlotReach = 1.15L;
constexpr Real EmptyPlotAcross = 5, EmptyPlotUp = 800;

// m 10^exponent, with the power of ten exact (whole powers are, up to 10^27).
Real Scaled(int m, int exponent) {
  Real power = 1;
  for (int i = 0; i < std::abs(exponent); ++i) power = power * 10;
  return exponent >= 0 ? m * power : m / power;
}

// ---------------------------------------------------------------------------
// The turn of the beam about the centre of its circle

struct Vector {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

std::int64_t Cross(Vector a, Vector b) { return a.x * b.y - a.y * b.x; }
std::int64_t Dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y; }

// Whether the vector from the centre (cx2, cy2)/2 to the samples turns
// through a whole revolution with a positive cross product (x towards y);
// `mirror` -1 turns x round, so that the same count sees the other sense of
// rotation.
//
// u is the first vector of the count. The vector passes u forwards when a
// positive turn from `previous` to `next` sweeps over u, u excluded at the
// start and included at the end; it passes backwards when a negative turn
// sweeps over u, u included at the start and excluded at the end. The sum of
// the passes is the number of whole revolutions the vector has turned from
// u, rounded down; every single turn is less than half a revolution, so the
// conditions below decide exactly.
bool SweepsOnceAround(const TrajectoryList& t, std::int32_t count, std::int64_t cx2, std::int64_t cy2, int mirror) {
  bool started = false;
  Vector u, previous;
  long passes = 0;
  for (std::int32_t k = 1; k <= count; ++k) {
    const Vector next{mirror * (2 * std::int64_t{t[k].x} - cx2), 2 * std::int64_t{t[k].y} - cy2};
    if (next.x == 0 && next.y == 0) continue;  // on the centre: no direction
    if (!started || (Cross(previous, next) == 0 && Dot(previous, next) < 0)) {
      // The first vector, or one straight through the centre: the count starts here.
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
  if (count < 2) return false;
  std::int32_t leastX = trajectory[1].x, mostX = leastX, leastY = trajectory[1].y, mostY = leastY;
  for (std::int32_t k = 2; k <= count; ++k) {
    leastX = std::min(leastX, trajectory[k].x);
    mostX = std::max(mostX, trajectory[k].x);
    leastY = std::min(leastY, trajectory[k].y);
    mostY = std::max(mostY, trajectory[k].y);
  }
  if (mostX - leastX < MinClosedExtentUnits || mostY - leastY < MinClosedExtentUnits) return false;
  const std::int64_t cx2 = std::int64_t{leastX} + mostX, cy2 = std::int64_t{leastY} + mostY;
  return SweepsOnceAround(trajectory, count, cx2, cy2, 1) || SweepsOnceAround(trajectory, count, cx2, cy2, -1);
}

std::optional<Real> SpecificCharge(std::int32_t voltage, Real fluxDensity, Real gunAngle, std::int32_t diameterUnits,
                                   bool closed) {
  if (fluxDensity == 0 || !closed || diameterUnits <= 0) return std::nullopt;
  const Real d = static_cast<Real>(diameterUnits) / ModelUnitsPerMetre;
  const Real across = std::cos(gunAngle);  // exactly 1 for a level gun
  return ((8 * static_cast<Real>(voltage)) * (across * across)) / ((fluxDensity * fluxDensity) * (d * d));
}

std::optional<Real> CompensationSpecificCharge(std::int32_t voltage, Real fluxDensity, Real gunAngle,
                                               std::int32_t plateVoltage) {
  if (fluxDensity == 0) return std::nullopt;
  return CompensationChargeOverMass(voltage, fluxDensity, gunAngle, plateVoltage);
}

BeamMeasurement MeasureBeam(const Experiment& lab, const CoilPair& coils) {
  const SceneLists& lists = lab.Lists();
  BeamMeasurement m;
  m.voltage = lab.Voltage();
  m.fluxDensity = lab.FluxDensity();
  m.gunAngleTenths = lab.CurrentSettings().gunAngle;
  m.gunAngle = lab.GunAngle();
  m.coils = coils;
  m.coilCurrent = HelmholtzCoilCurrent(m.fluxDensity, coils);
  m.diameterUnits = BeamDiameterUnits(lists.Trajectory, lists.TrajectoryCount);
  m.closed = BeamClosesTurn(lists.Trajectory, lists.TrajectoryCount);
  m.specificCharge = SpecificCharge(m.voltage, m.fluxDensity, m.gunAngle, m.diameterUnits, m.closed);
  m.platesInBulb = lab.PlatesInBulb();
  if (!m.platesInBulb) return m;
  m.plateVoltage = lab.PlateVoltage();
  if (m.fluxDensity != 0) m.balanceVoltage = BalanceVoltage(m.voltage, m.fluxDensity, m.gunAngle);
  m.straight = lab.BeamStraight();
  if (m.straight)
    m.compensationCharge = CompensationSpecificCharge(m.voltage, m.fluxDensity, m.gunAngle, m.plateVoltage);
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

const std::array<const char*, MeasurementColumns> MeasurementHeaders = {"U in V",  "φ in °",  "I in A",
                                                                        "B in mT", "d in cm", "e/m in 10¹¹ C/kg"};

EvaluationWords GermanEvaluationWords(std::string_view separator) {
  return {"Standardfehler in 10¹¹ C/kg",
          "Abweichung von " + FormatFixed(ReferenceSpecificCharge / 1e11L, 2, separator) +
              " · 10¹¹ C/kg in Standardfehlern",
          "Mittelwert",
          "Steigung der Ursprungsgeraden",
          "Methode",
          "Kreisbahn",
          "Kompensation"};
}

EvaluationWords EnglishEvaluationWords(std::string_view separator) {
  return {"standard error in 10¹¹ C/kg",
          "deviation from " + FormatFixed(ReferenceSpecificCharge / 1e11L, 2, separator) +
              " · 10¹¹ C/kg in standard errors",
          "mean",
          "slope of the line through the origin",
          "method",
          "circle",
          "compensation"};
}

bool MeasurementSeries::Add(const BeamMeasurement& reading) {
  const std::optional<Real>& taken = reading.Taken();
  if (!taken) return false;
  const bool byCompensation = reading.Method() == MeasurementMethod::Compensation;
  rows_.push_back({reading.voltage, reading.gunAngleTenths, reading.gunAngle, reading.coilCurrent, reading.fluxDensity,
                   byCompensation ? 0 : reading.diameterUnits, *taken, reading.Method(),
                   byCompensation ? reading.plateVoltage : 0, reading.coils});
  return true;
}

void MeasurementSeries::Remove(std::size_t index) {
  if (index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool MeasurementSeries::Any(MeasurementMethod method) const {
  return std::any_of(rows_.begin(), rows_.end(), [&](const MeasurementRow& row) { return row.method == method; });
}

bool MeasurementSeries::AnyHelix() const {
  return std::any_of(rows_.begin(), rows_.end(), [](const MeasurementRow& row) { return row.gunAngleTenths != 0; });
}

Real MeasurementSeries::PlotAcross(const MeasurementRow& row) {
  if (row.method == MeasurementMethod::Compensation) {
    const Real across = std::cos(row.gunAngle);
    const Real rB = (((2 * static_cast<Real>(row.voltage)) * (across * across)) * row.fluxDensity) /
                    PlateFieldStrength(row.plateVoltage);
    return rB * rB;
  }
  const Real r = static_cast<Real>(row.diameterUnits) / (2 * ModelUnitsPerMetre);
  const Real rB = r * row.fluxDensity;
  return rB * rB;
}

Real MeasurementSeries::PlotUp(const MeasurementRow& row) {
  const Real across = std::cos(row.gunAngle);
  return (2 * static_cast<Real>(row.voltage)) * (across * across);
}

PlotAxis RoundPlotAxis(Real most) {
  if (!(most > 0) || !std::isfinite(most)) most = 1;
  // 10^e <= most / MaxPlotSteps < 10^(e+1): a step of 1 10^e needs at least
  // MaxPlotSteps steps, one of 10 10^e fewer; 2 or 5 may lie between.
  const Real least = most / MaxPlotSteps;
  int e = 0;
  while (Scaled(1, e) > least) --e;
  while (Scaled(10, e) <= least) ++e;
  for (int m : {1, 2, 5, 10}) {
    const Real step = Scaled(m, e);
    const Real steps = std::ceil(most / step);
    if (steps <= MaxPlotSteps) {
      const int exponent = m == 10 ? e + 1 : e;
      return {steps * step, m == 10 ? Scaled(1, exponent) : step, std::max(0, -exponent)};
    }
  }
  return {most, most, 0};  // not reached
}

PlotFrame MeasurementSeries::Plot() const {
  PlotFrame plot;
  if (rows_.empty()) {
    plot.across = RoundPlotAxis(EmptyPlotAcross);
    plot.up = RoundPlotAxis(EmptyPlotUp);
    return plot;
  }
  Real across = 0, up = 0;
  for (const MeasurementRow& row : rows_) {
    across = std::max(across, PlotAcross(row) * PlotAcrossScale);
    up = std::max(up, PlotUp(row));
  }
  plot.across = RoundPlotAxis(across * PlotReach);
  plot.lineAcross = plot.across.top;
  const Real acrossMetres = plot.lineAcross / PlotAcrossScale;
  Real highest = 0;
  if (BothMethods()) {
    plot.lineUp = Summarise(MeasurementMethod::Circle)->slope * acrossMetres;
    plot.compensationLineUp = Summarise(MeasurementMethod::Compensation)->slope * acrossMetres;
    highest = std::max(plot.lineUp, *plot.compensationLineUp);
  } else {
    highest = plot.lineUp = Summarise()->slope * acrossMetres;
  }
  plot.up = RoundPlotAxis(std::max(up * PlotReach, highest));
  return plot;
}

std::optional<MeasurementSummary> MeasurementSeries::Summarise() const { return Summarised(std::nullopt); }

std::optional<MeasurementSummary> MeasurementSeries::Summarise(MeasurementMethod method) const {
  return Summarised(method);
}

namespace {
// A row's spread from rounding alone, relative to its e/m: e/m goes with
// 1/d^2 for a circle, a diameter rounded to whole model units, and with U_P^2
// by compensation, the plate voltage set in whole volts; either rounding
// spreads its quantity by 1/sqrt(12) and e/m by twice that relatively.
Real RoundedSpread(const MeasurementRow& row) {
  const Real rounded = row.method == MeasurementMethod::Compensation ? std::fabs(static_cast<Real>(row.plateVoltage))
                                                                     : static_cast<Real>(row.diameterUnits);
  return 2 / (std::sqrt(static_cast<Real>(12)) * rounded);
}
}  // namespace

std::optional<MeasurementSummary> MeasurementSeries::Summarised(std::optional<MeasurementMethod> method) const {
  const auto counted = [&](const MeasurementRow& row) { return !method || row.method == *method; };
  MeasurementSummary s;
  s.rows = static_cast<int>(std::count_if(rows_.begin(), rows_.end(), counted));
  if (s.rows == 0) return std::nullopt;
  const Real n = static_cast<Real>(s.rows);
  Real sum = 0;
  for (const MeasurementRow& row : rows_)
    if (counted(row)) sum = sum + row.specificCharge;
  s.mean = sum / n;
  s.relativeDeviation = (s.mean - ReferenceSpecificCharge) / ReferenceSpecificCharge;
  // Least squares through the origin: slope = sum(x y) / sum(x^2).
  Real xy = 0, xx = 0;
  for (const MeasurementRow& row : rows_) {
    if (!counted(row)) continue;
    const Real x = PlotAcross(row);
    xy = xy + x * PlotUp(row);
    xx = xx + x * x;
  }
  s.slope = xy / xx;  // every row has B != 0 and d > 0, so xx > 0
  if (s.rows >= 2) {
    Real squares = 0, residuals = 0;
    for (const MeasurementRow& row : rows_) {
      if (!counted(row)) continue;
      const Real off = row.specificCharge - s.mean;
      squares = squares + off * off;
      const Real residual = PlotUp(row) - s.slope * PlotAcross(row);
      residuals = residuals + residual * residual;
    }
    s.standardDeviation = std::sqrt(squares / (n - 1));
    s.meanError = *s.standardDeviation / std::sqrt(n);
    s.slopeError = std::sqrt(residuals / ((n - 1) * xx));
    // An error no larger than the arithmetic's rounding is no spread at all;
    // nor is one below what rounding each diameter to a whole model unit
    // alone gives: e/m goes with 1/d^2, so that rounding spreads a row by
    // 2/(sqrt(12) d) of its value (RoundedSpread), and the mean of n rows by
    // the root of the rows' squares over n. Two readings that agree by chance
    // (0 and 5 degrees, 267 and 266 units) would else give a deviation of
    // dozens of standard errors.
    Real squaredRounding = 0;
    for (const MeasurementRow& row : rows_) {
      if (!counted(row)) continue;
      const Real spread = RoundedSpread(row);
      squaredRounding = squaredRounding + spread * spread;
    }
    const Real least = std::max(RoundingSpread, std::sqrt(squaredRounding) / n);
    if (*s.meanError > least * s.mean) s.meanDeviation = (s.mean - ReferenceSpecificCharge) / *s.meanError;
    if (*s.slopeError > least * s.slope) s.slopeDeviation = (s.slope - ReferenceSpecificCharge) / *s.slopeError;
  }
  return s;
}

std::array<std::string, MeasurementColumns> MeasurementSeries::Cells(const MeasurementRow& row,
                                                                     std::string_view separator) {
  return {FormatInteger(row.voltage),
          FormatFixed(static_cast<Real>(row.gunAngleTenths) / 10, 1, separator),
          FormatFixed(row.coilCurrent, 3, separator),
          FormatFixed(row.fluxDensity * 1000, 3, separator),
          FormatCentimetres(row.diameterUnits, separator),
          FormatFixed(row.specificCharge / 1e11L, 3, separator)};
}

std::vector<std::string> MeasurementSeries::Headers(const EvaluationWords& words) const {
  std::vector<std::string> heads(MeasurementHeaders.begin(), MeasurementHeaders.end());
  if (!Any(MeasurementMethod::Compensation)) return heads;
  heads.insert(heads.end() - 1, PlateVoltageHeader);
  heads.push_back(words.methodHead);
  return heads;
}

std::vector<std::string> MeasurementSeries::RowCells(std::size_t index, std::string_view separator,
                                                     const EvaluationWords& words) const {
  const MeasurementRow& row = rows_.at(index);
  const auto six = Cells(row, separator);
  std::vector<std::string> cells(six.begin(), six.end());
  if (!Any(MeasurementMethod::Compensation)) return cells;
  const bool byCompensation = row.method == MeasurementMethod::Compensation;
  if (byCompensation) cells[4].clear();  // no circle, no diameter
  cells.insert(cells.end() - 1, byCompensation ? FormatInteger(row.plateVoltage) : std::string());
  cells.push_back(words.Method(row.method));
  return cells;
}

std::string MeasurementSeries::Lines(std::string_view separator, std::string_view between,
                                     const EvaluationWords& words) const {
  if (Any(MeasurementMethod::Compensation)) return MethodLines(separator, between, words);
  std::string out;
  const auto line = [&](std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
      if (!first) out += between;
      out += field;
      first = false;
    }
    out += '\n';
  };
  out += MeasurementHeaders[0];
  for (std::size_t c = 1; c < MeasurementHeaders.size(); ++c) (out += between) += MeasurementHeaders[c];
  out += '\n';
  for (const MeasurementRow& row : rows_) {
    const auto cells = Cells(row, separator);
    line({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
  }
  const auto s = Summarise();
  if (!s) return out;
  const auto value = [&](std::optional<Real> x) { return x ? FormatFixed(*x / 1e11L, 3, separator) : std::string(); };
  const auto units = [&](std::optional<Real> x) { return x ? FormatFixed(*x, 1, separator) : std::string(); };
  out += '\n';
  line({"", MeasurementHeaders.back(), words.errorHead, words.deviationHead});
  line({words.mean, value(s->mean), value(s->meanError), units(s->meanDeviation)});
  line({words.slope, value(s->slope), value(s->slopeError), units(s->slopeDeviation)});
  return out;
}

// The table with both methods' columns, and the evaluation of each method
// that has rows, its name in brackets.
std::string MeasurementSeries::MethodLines(std::string_view separator, std::string_view between,
                                           const EvaluationWords& words) const {
  std::string out;
  const auto line = [&](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) out += between;
      out += fields[i];
    }
    out += '\n';
  };
  line(Headers(words));
  for (std::size_t r = 0; r < rows_.size(); ++r) line(RowCells(r, separator, words));
  const auto value = [&](std::optional<Real> x) { return x ? FormatFixed(*x / 1e11L, 3, separator) : std::string(); };
  const auto units = [&](std::optional<Real> x) { return x ? FormatFixed(*x, 1, separator) : std::string(); };
  out += '\n';
  line({"", MeasurementHeaders.back(), words.errorHead, words.deviationHead});
  for (MeasurementMethod method : {MeasurementMethod::Circle, MeasurementMethod::Compensation}) {
    const auto s = Summarise(method);
    if (!s) continue;
    const std::string of = " (" + words.Method(method) + ")";
    line({words.mean + of, value(s->mean), value(s->meanError), units(s->meanDeviation)});
    line({words.slope + of, value(s->slope), value(s->slopeError), units(s->slopeDeviation)});
  }
  return out;
}

std::string MeasurementSeries::Csv(std::string_view separator, const EvaluationWords& words) const {
  return Lines(separator, separator == "," ? ";" : ",", words);
}

std::string MeasurementSeries::TabSeparated(std::string_view separator, const EvaluationWords& words) const {
  return Lines(separator, "\t", words);
}

}  // namespace kelmaritor
