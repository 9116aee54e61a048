#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lab/experiment.h"
#include "lab/measurement.h"
#include "lab/reading_table.h"
#include "sim/circular_motion.h"

namespace kelmaritor {

// A short text of fixed capacity: the live readings are written into these,
// so reading the apparatus on every slider step allocates nothing.
class FixedText {
 public:
  static constexpr std::size_t Capacity = 47;
  // Keeps what fits of `text`.
  void Assign(std::string_view text);
  void Append(std::string_view text);
  std::string_view View() const { return {chars_.data(), size_}; }
  bool Empty() const { return size_ == 0; }

 private:
  std::array<char, Capacity> chars_{};
  std::size_t size_ = 0;
};

// The rows of the live readings, in the order the window shows them. A row
// added later goes before Count; the front ends name each row.
// Speed to Pitch are the numbers of the lesson on the electron's motion;
// PlateVoltage to CompensationCharge those of the deflection plates, shown
// only while they are in the bulb.
enum class LiveRow {
  Voltage,
  FluxDensity,
  CoilCurrent,
  Diameter,
  Closed,
  Beam,
  SpecificCharge,
  Speed,
  Radius,
  Period,
  Pitch,
  PlateVoltage,
  FieldStrength,
  BalanceVoltage,
  Straight,
  CompensationCharge,
  Count
};
inline constexpr LiveRow FirstPlateRow = LiveRow::PlateVoltage;
inline constexpr std::size_t LiveRowCount = static_cast<std::size_t>(LiveRow::Count);

// What a row says in words, beside or instead of its number; the front ends
// put it into their language.
enum class LiveNote {
  None,
  Yes,           // Closed: the beam sweeps a whole turn
  No,            // Closed: it does not
  Circle,        // Beam: a level gun, a circle; e/m = 8U/(B²d²)
  Helix,         // Beam: a tilted gun, a helix; e/m = 8U·cos²φ/(B²d²); the value is φ
  NoField,       // Diameter, SpecificCharge: none, B is 0
  NotClosed,     // Diameter, SpecificCharge: none, the beam does not close a turn
  NotStraight,   // CompensationCharge: none, the beam does not pass the plates straight
  PlatesInBulb,  // SpecificCharge: none by the circle while the plates are in the bulb
};

// One row: its number with its unit as shown (language-free: digits, the
// decimal separator, units), and its words.
struct LiveLine {
  FixedText value;
  LiveNote note = LiveNote::None;
};

// The readings of the apparatus as it stands: the numbers, and each row as
// the lab shows it. U in V, B in mT and I in A with three decimals, d in cm
// with two, φ in degrees with one, e/m as "1,753 · 10¹¹ C/kg"; the speed v
// as "9,38 · 10⁶ m/s", the radius r and the helix's pitch in cm with two
// decimals, the period T in ns with two (none of the three without a field).
// With the plates in the bulb: U_P in V, E in V/m, the balance voltage U_P*
// in V with one decimal (none without a field), whether the beam passes
// straight, and e/m by compensation as the circle's.
struct LiveReadings {
  BeamMeasurement measurement;
  CircularMotion motion;
  std::array<LiveLine, LiveRowCount> rows;
  const LiveLine& Row(LiveRow row) const { return rows[static_cast<std::size_t>(row)]; }
  LiveLine& Row(LiveRow row) { return rows[static_cast<std::size_t>(row)]; }
};

// The e/m lab beside one apparatus: the chosen coil pair, the live readings
// and the table of readings with its evaluation. It reads an Experiment and
// never changes it, so the window, the export tool and the page offer the
// same lab on top of the same model. Toolkit-free; reading allocates
// nothing, only taking a reading may grow the table.
class EmLab {
 public:
  EmLab() = default;

  // The coil pair; the next reading uses it.
  void SetCoils(const CoilPair& coils) { coils_ = coils; }
  const CoilPair& Coils() const { return coils_; }

  // Reads the apparatus: measures again only when its beam (voltage, flux
  // density, gun angle, plates), its decimal separator or the coil pair has changed
  // since the last reading. Returns the live readings.
  const LiveReadings& Read(const Experiment& apparatus);
  const LiveReadings& Live() const { return live_; }
  // How often Read has measured: a front end shows the readings again when it changes.
  long Measurements() const { return measurements_; }

  // Reads the apparatus and adds the reading to the table, by the method
  // the reading names; false, and nothing added, when it has no e/m.
  bool Take(const Experiment& apparatus);
  // Removes row `index` (from 0); nothing when there is no such row.
  void Remove(std::size_t index);
  void Clear();

  // Whether the table holds rows that were neither saved nor copied since
  // its last change: emptying it then loses readings.
  bool Unsaved() const { return unsaved_ && !series_.Rows().empty(); }
  // The table was saved or copied as it stands.
  void MarkSaved() {
    if (unsaved_) SetUnsaved(false);
  }
  // How often the table or its saved state changed: a front end that keeps
  // the table writes it again when this number moves.
  long TableChanges() const { return tableChanges_; }
  // The table as kept, and a kept table brought back in place of this one.
  std::string KeptTable() const { return WriteReadingTable(series_, !unsaved_); }
  void Restore(ReadingTable table);

  const MeasurementSeries& Series() const { return series_; }
  std::optional<MeasurementSummary> Evaluate() const { return series_.Summarise(); }

 private:
  // What the last reading was taken of.
  struct ReadingOf {
    // The plates change the beam too, its diameter among it.
    int voltage = 0, fluxDensity = 0, gunAngle = 0, plateVoltage = 0;
    bool plates = false;
    CoilPair coils;
    FixedText separator;
    bool any = false;
  };

  void ReadPlates(const BeamMeasurement& m, std::string_view separator);

  CoilPair coils_ = SchoolCoils[0];
  LiveReadings live_;
  ReadingOf read_;
  long measurements_ = 0;
  MeasurementSeries series_;
  bool unsaved_ = false;
  long tableChanges_ = 0;

  void SetUnsaved(bool unsaved);
};

// e/m in 10¹¹ C/kg with three decimals and its unit: "1,753 · 10¹¹ C/kg".
std::string SpecificChargeText(Real specificCharge, std::string_view separator);

}  // namespace kelmaritor
