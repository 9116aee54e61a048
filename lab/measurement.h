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

// The significant digits of a coil current written in full: the extended and
// the double build round their currents alike up to 13 digits (beyond, they
// part at some flux densities), so one setting always prints one number.
inline constexpr int CoilCurrentDigits = 12;

// The beam's extent across the field: the largest minus the smallest x over
// samples 1..count, in model units (20 per centimetre).
std::int32_t BeamDiameterUnits(const TrajectoryList& trajectory, std::int32_t count);

// The smallest extent, in x and in y, that a beam must have for its turn to
// count: a circle of fewer model units across shows no turn once its samples
// are rounded to whole units.
inline constexpr std::int32_t MinClosedExtentUnits = 4;

// Whether the beam sweeps a whole turn, either way, about the centre of its
// circle across the field. The centre is taken from the samples: the middle
// of the box that holds samples 1..count in x and y (a circle longer than
// three quarters of a turn fills its box, so the middle is its centre; a
// shorter arc sweeps less than a turn about any point of its disc). The
// angle is that of the vector from the centre to each sample; a sample on the
// centre adds nothing, every step turns the vector by less than half a
// revolution except one straight through the centre, from which the count
// starts afresh. Whole turns are counted exactly, in integers (coordinates
// doubled, so the centre is a whole point): the vector passes its first
// direction again. No rule built on steps from sample to sample is used,
// since a rounded step of 0.7 units points anywhere within 90 degrees. A beam
// whose box is less than MinClosedExtentUnits in x or y never closes.
bool BeamClosesTurn(const TrajectoryList& trajectory, std::int32_t count);

// e/m from the speed across the field: with the gun at phi the beam is a
// helix whose circle across the field has the diameter d of the speed
// v cos(phi), so e/m = 8 U cos^2(phi) / (B^2 d^2), d in metres; at phi = 0
// the factor is exactly 1 and this is the textbook 8 U / (B^2 d^2). None when
// B is 0, the beam does not close a turn, or it has no extent.
std::optional<Real> SpecificCharge(std::int32_t voltage, Real fluxDensity, Real gunAngle, std::int32_t diameterUnits,
                                   bool closed);

// How a reading found e/m: from the circle's diameter, or from the balance
// of the electric and the magnetic force on the beam between the plates.
enum class MeasurementMethod { Circle, Compensation };

// e/m from the balance of the two forces on the speed across the field,
// e E = e v cos(phi) B with e U = m v^2 / 2: e/m = E^2 / (2 U cos^2(phi) B^2),
// for a level gun the textbook E^2 / (2 U B^2). None without a field.
std::optional<Real> CompensationSpecificCharge(std::int32_t voltage, Real fluxDensity, Real gunAngle,
                                               std::int32_t plateVoltage);

// One reading of the apparatus as it stands.
struct BeamMeasurement {
  std::int32_t voltage = 0;        // V
  Real fluxDensity = 0;            // T
  int gunAngleTenths = 0;          // the gun angle in tenths of a degree, as set
  Real gunAngle = 0;               // the same in radians
  Real coilCurrent = 0;            // A
  std::int32_t diameterUnits = 0;  // model units, 20 per centimetre
  bool closed = false;
  std::optional<Real> specificCharge;  // C/kg, from the circle
  CoilPair coils;                      // the pair the current is worked out for
  // The deflection plates: in the bulb, their voltage, the balance voltage
  // (none without a field), whether the beam passes them straight, and e/m
  // from the balance while it does so in a field.
  bool platesInBulb = false;
  std::int32_t plateVoltage = 0;  // V
  std::optional<Real> balanceVoltage;
  bool straight = false;
  std::optional<Real> compensationCharge;  // C/kg

  // The beam is a helix (the gun is tilted) and e/m is taken from its speed across the field.
  bool Helix() const { return gunAngleTenths != 0; }
  // With the plates in the bulb they stand in the circle's way and their
  // field changes the electron's speed: the reading is one by compensation,
  // and has an e/m only while the beam passes them straight. Without them it
  // is the circle's, as it always was.
  MeasurementMethod Method() const {
    return platesInBulb ? MeasurementMethod::Compensation : MeasurementMethod::Circle;
  }
  const std::optional<Real>& Taken() const { return platesInBulb ? compensationCharge : specificCharge; }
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
  std::int32_t voltage;        // V
  int gunAngleTenths;          // tenths of a degree
  Real gunAngle;               // radians
  Real coilCurrent;            // A
  Real fluxDensity;            // T
  std::int32_t diameterUnits;  // 0 for a reading by compensation
  Real specificCharge;         // C/kg
  MeasurementMethod method = MeasurementMethod::Circle;
  std::int32_t plateVoltage = 0;  // V, by compensation
  CoilPair coils;                 // the pair the current was worked out for
};

// The columns of the table, in its order, while every row is of the circle.
inline constexpr int MeasurementColumns = 6;
extern const std::array<const char*, MeasurementColumns> MeasurementHeaders;
// With a reading by compensation among the rows the table has two more: the
// plate voltage before e/m, and the method last.
inline constexpr int CompensationColumns = MeasurementColumns + 2;
inline constexpr const char* PlateVoltageHeader = "U_P in V";

// The evaluation of the rows. The standard errors and the deviations in
// units of them exist from two rows on, the deviations only where the error
// is more than rounding: the arithmetic's (a millionth of a millionth of the
// value) and that of the diameters to whole model units.
struct MeasurementSummary {
  int rows = 0;
  Real mean = 0;                          // of e/m, C/kg
  std::optional<Real> standardDeviation;  // of the rows (n - 1)
  std::optional<Real> meanError;          // standardDeviation / sqrt(n)
  std::optional<Real> meanDeviation;      // (mean - 1.76e11) / meanError
  Real relativeDeviation = 0;             // (mean - 1.76e11) / 1.76e11
  // The line through the origin fitted to 2U cos^2(phi) over (rB)^2 by least
  // squares: its slope is e/m. Its standard error is
  // sqrt(sum of squared residuals / ((n - 1) sum x^2)).
  Real slope = 0;
  std::optional<Real> slopeError;
  std::optional<Real> slopeDeviation;  // (slope - 1.76e11) / slopeError
};

// The words of the evaluation lines below the table, in the reader's
// language: the heads of the error and deviation columns and the names of
// the two results.
struct EvaluationWords {
  std::string errorHead;      // "Standardfehler in 10¹¹ C/kg"
  std::string deviationHead;  // "Abweichung von 1,76 · 10¹¹ C/kg in Standardfehlern"
  std::string mean;           // "Mittelwert"
  std::string slope;          // "Steigung der Ursprungsgeraden"
  // The method's column and its two names, only in a table that has a
  // reading by compensation.
  std::string methodHead;    // "Methode"
  std::string circle;        // "Kreisbahn"
  std::string compensation;  // "Kompensation"
  const std::string& Method(MeasurementMethod m) const {
    return m == MeasurementMethod::Circle ? circle : compensation;
  }
};
// The program's German words, and the English ones of the export tool, with
// the reference value written with `separator`.
EvaluationWords GermanEvaluationWords(std::string_view separator);
EvaluationWords EnglishEvaluationWords(std::string_view separator);

// An axis of the plot, from 0 to `top` with a tick every `step`: 1, 2 or 5
// times a power of ten, so that every tick's label is a round number with
// `decimals` decimals.
struct PlotAxis {
  Real top = 0;
  Real step = 0;
  int decimals = 0;
};
// At most this many steps from 0 to the top.
inline constexpr int MaxPlotSteps = 6;
// The shortest round axis that reaches `most` (> 0; 1 otherwise).
PlotAxis RoundPlotAxis(Real most);

// The plot's across axis is in 10⁻⁹ T²m².
inline constexpr Real PlotAcrossScale = 1e9L;

// The plot as the front ends draw it: the two axes, and the far end of the
// line through the origin, at the top of the across axis (in the axes' units):
// the line of all rows while they are of one method; with both methods,
// lineUp is the circle's and compensationLineUp the other's.
struct PlotFrame {
  PlotAxis across, up;
  Real lineAcross = 0, lineUp = 0;
  std::optional<Real> compensationLineUp;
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
  // The rows of one method alone; empty while it has none.
  std::optional<MeasurementSummary> Summarise(MeasurementMethod method) const;
  // Whether a row has a tilted gun: the plot's up axis is then 2U cos^2(phi).
  bool AnyHelix() const;
  // Whether a row is of this method; the table keeps the methods apart
  // only while both are among its rows, or any is by compensation.
  bool Any(MeasurementMethod method) const;
  bool BothMethods() const { return Any(MeasurementMethod::Circle) && Any(MeasurementMethod::Compensation); }

  // The row's cells as the table shows them: U in V, phi in degrees, I in A,
  // B in mT, d in cm, e/m in 10¹¹ C/kg.
  static std::array<std::string, MeasurementColumns> Cells(const MeasurementRow& row, std::string_view separator);
  // The table's heads and row `index`'s cells as shown: the six columns
  // above, and while a reading by compensation is among the rows also U_P in
  // V before e/m and the method last (a compensation row's diameter empty).
  std::vector<std::string> Headers(const EvaluationWords& words) const;
  std::vector<std::string> RowCells(std::size_t index, std::string_view separator, const EvaluationWords& words) const;
  // A point of the plot: (rB)^2 in T^2 m^2 across, 2U cos^2(phi) in V up
  // (2U for a level gun). A reading by compensation has no r: its point lies
  // where the circle of its speed v = E / (B cos(phi)) across the field
  // would, at (2U cos^2(phi) B / E)^2 = (mv cos(phi) / e)^2, so both methods
  // share the line whose slope is e/m.
  static Real PlotAcross(const MeasurementRow& row);
  static Real PlotUp(const MeasurementRow& row);
  // The axes reach a little beyond the farthest point and the line; without
  // rows they go to 5 across and 800 up.
  PlotFrame Plot() const;

  // The header and the rows, one line each, then, when there are rows, an
  // empty line and the evaluation: a head line and one line each for the mean
  // and the slope with value, standard error and deviation in standard
  // errors (values in 10¹¹ C/kg with three decimals, deviations with one;
  // empty fields where there is none); with a reading by compensation among
  // the rows, those lines for each method that has rows, the method's name
  // in brackets after the result's. As CSV, fields between ";" when the
  // decimal separator is a comma and "," otherwise; and as tab-separated text.
  std::string Csv(std::string_view separator, const EvaluationWords& words) const;
  std::string TabSeparated(std::string_view separator, const EvaluationWords& words) const;

 private:
  std::string Lines(std::string_view separator, std::string_view between, const EvaluationWords& words) const;
  std::string MethodLines(std::string_view separator, std::string_view between, const EvaluationWords& words) const;
  // Of all rows (no method), or of one method's.
  std::optional<MeasurementSummary> Summarised(std::optional<MeasurementMethod> method) const;

  std::vector<MeasurementRow> rows_;
};

}  // namespace kelmaritor
