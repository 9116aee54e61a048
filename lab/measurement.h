#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/experiment.h"
#include "sim/real.h"
#include "sim/trajectory.h"

namespace kelmaritor {

// The e/m lab: what a student measures on the beam of one apparatus, and the
// table of measured values with its evaluation. Everything in SI units unless
// a name says otherwise.

// A pair of Helmholtz coils: the turns of each coil and the coils' radius,
// which is also their distance.
struct CoilPair {
  int turns = 130;
  Real radiusMillimetres = 150;
  friend bool operator==(const CoilPair&, const CoilPair&) = default;
};

// The two pairs schools have; the first is the default.
inline constexpr CoilPair SchoolCoils[] = {{130, 150}, {124, 147.5L}};

// What may be entered for a pair of one's own.
inline constexpr int MinCoilTurns = 1;
inline constexpr int MaxCoilTurns = 10000;
inline constexpr int MinCoilRadiusMillimetres = 10;
inline constexpr int MaxCoilRadiusMillimetres = 1000;
inline constexpr int CoilRadiusDecimals = 3;  // at most; a micrometre

// The magnetic constant as defined before 2019, mu0 = 4 pi 10^-7 N/A^2; the
// present measured value differs from it by less than one part in a billion.
inline constexpr Real MagneticConstant = (4 * Pi) * 1e-7L;

// The value the mean is compared with, in C/kg.
inline constexpr Real ReferenceSpecificCharge = 1.76e11L;

// The coil current for the flux density B in the middle of the pair:
// B = (4/5)^(3/2) mu0 n I / R, so I = B R / ((4/5)^(3/2) mu0 n). Its sign is
// that of B.
Real HelmholtzCoilCurrent(Real fluxDensity, const CoilPair& coils);

// The beam's extent across the field: the largest minus the smallest x over
// samples 1..count, in model units (20 per centimetre).
std::int32_t BeamDiameterUnits(const TrajectoryList& trajectory, std::int32_t count);

// Whether the beam's direction of motion across the field (its x-y direction)
// turns through a whole revolution, either way, before the path ends. The
// direction is that from one stored sample to the next; a sample equal to the
// one before in x and y (the beam is slow, or runs along the field) adds no
// direction. Each change of direction counts as the smaller turn between the
// two, and the turns are added up exactly, with integer arithmetic, by
// counting how often the direction passes its first one. A direction straight
// back against the one before (where a circle is only a few samples wide)
// turns neither way: the count starts afresh from there.
bool BeamClosesTurn(const TrajectoryList& trajectory, std::int32_t count);

// e/m = 8 U / (B^2 d^2) with d in metres; none when B is 0, the beam does not
// close a turn, or it has no extent.
std::optional<Real> SpecificCharge(std::int32_t voltage, Real fluxDensity, std::int32_t diameterUnits, bool closed);

// One reading of the apparatus as it stands.
struct BeamMeasurement {
  std::int32_t voltage = 0;        // V
  Real fluxDensity = 0;            // T
  Real coilCurrent = 0;            // A
  std::int32_t diameterUnits = 0;  // model units, 20 per centimetre
  bool closed = false;
  std::optional<Real> specificCharge;  // C/kg
};

BeamMeasurement MeasureBeam(const Experiment& lab, const CoilPair& coils);

// Numbers as the lab shows them. A diameter in centimetres with two decimals,
// exactly (a model unit is 0.05 cm).
std::string FormatCentimetres(std::int32_t units, std::string_view separator);
// x rounded to `decimals` places (ties to even), with `separator`.
std::string FormatFixed(Real x, int decimals, std::string_view separator);

// Typed coil data, strictly: the turns a whole number from 1 to 10000, the
// radius in millimetres from 10 to 1000 with at most three decimals after
// `separator` or a point. Nothing else is taken: no sign, blank, grouping or
// exponent.
std::optional<int> ParseCoilTurns(std::string_view text);
std::optional<Real> ParseCoilRadius(std::string_view text, std::string_view separator);

// One row of the table: the values taken with "Messwert übernehmen".
struct MeasurementRow {
  std::int32_t voltage;  // V
  Real coilCurrent;      // A
  Real fluxDensity;      // T
  std::int32_t diameterUnits;
  Real specificCharge;  // C/kg
};

// The columns of the table, in its order.
inline constexpr int MeasurementColumns = 5;
extern const std::array<const char*, MeasurementColumns> MeasurementHeaders;

// The evaluation of the rows.
struct MeasurementSummary {
  int rows = 0;
  Real mean = 0;                          // of e/m, C/kg
  std::optional<Real> standardDeviation;  // of the rows (n - 1), from two rows on
  Real relativeDeviation = 0;             // (mean - 1.76e11) / 1.76e11
  Real slope = 0;                         // of 2U over (rB)^2 through the origin: e/m
};

// The table of measured values.
class MeasurementSeries {
 public:
  // Adds the reading as a row; false, and nothing added, when it has no e/m.
  bool Add(const BeamMeasurement& reading);
  // Removes row `index` (from 0); nothing when there is no such row.
  void Remove(std::size_t index);
  void Clear() { rows_.clear(); }

  const std::vector<MeasurementRow>& Rows() const { return rows_; }
  // Empty while there are no rows.
  std::optional<MeasurementSummary> Summarise() const;

  // The row's cells as the table shows them: U in V, I in A, B in mT, d in cm,
  // e/m in 10^11 C/kg.
  static std::array<std::string, MeasurementColumns> Cells(const MeasurementRow& row, std::string_view separator);
  // A point of the plot: (rB)^2 in T^2 m^2 across, 2U in V up.
  static Real PlotAcross(const MeasurementRow& row);
  static Real PlotUp(const MeasurementRow& row);

  // The header and the rows, one line each: as CSV, fields between ";" when
  // the decimal separator is a comma and "," otherwise; and as tab-separated text.
  std::string Csv(std::string_view separator) const;
  std::string TabSeparated(std::string_view separator) const;

 private:
  std::string Lines(std::string_view separator, std::string_view between) const;

  std::vector<MeasurementRow> rows_;
};

}  // namespace kelmaritor
