/*
 * Turns the beam of an Experiment into lines of text ready to show. Read compares the apparatus
 * with what was last measured and, when something differs, measures once and rewrites the stored
 * rows in place. The caller gets a reference to that one stored result, so its contents change
 * with the next measurement. Take goes through Read too, so the series is offered the measurement
 * behind the rows on display.
 */
#include "lab/em_lab.h"

#include <algorithm>

#include "sim/format.h"

namespace kelmaritor {

namespace {

constexpr std::string_view SpecificChargeUnit = " · 10¹¹ C/kg";

// Texts of up to 15 characters stay inside std::string itself: none of the
// numbers below allocates.
void Number(FixedText& text, Real x, int decimals, std::string_view separator, std::string_view unit) {
  text.Assign(FormatFixed(x, decimals, separator));
  text.Append(unit);
}

}  // namespace

void FixedText::Assign(std::string_view text) {
  size_ = 0;
  Append(text);
}

void FixedText::Append(std::string_view text) {
  // With one byte free and "°" (C2 B0) to add, n starts at 1, text[1] is a continuation byte, and
  // n drops to 0: nothing is written rather than half a sign.
  std::size_t n = std::min(text.size(), Capacity - size_);
  // Never cut a UTF-8 character in two.
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::copy_n(text.data(), n, chars_.data() + size_);
  size_ += n;
}

std::string SpecificChargeText(Real specificCharge, std::string_view separator) {
  return FormatFixed(specificCharge / 1e11L, 3, separator) + std::string(SpecificChargeUnit);
}

const LiveReadings& EmLab::Read(const Experiment& apparatus) {
  const Settings& s = apparatus.CurrentSettings();
  const std::string_view separator = apparatus.DecimalSeparator();
  // Without `any`, a first call could match the zeros of a fresh ReadingOf and return rows that
  // were never filled.
  if (read_.any && read_.voltage == s.voltage && read_.fluxDensity == s.fluxDensity && read_.gunAngle == s.gunAngle &&
      read_.coils == coils_ && read_.separator.View() == separator && read_.plateVoltage == s.plateVoltage &&
      read_.plates == s.plates)
    return live_;
  read_ = {s.voltage, s.fluxDensity, s.gunAngle, coils_, {}, true, s.plateVoltage, s.plates};
  read_.separator.Assign(separator);
  ++measurements_;

  const BeamMeasurement m = MeasureBeam(apparatus, coils_);
  live_.measurement = m;
  // Most rows below set only a value or only a note, so the old ones must go first: a beam that
  // closes again would otherwise show its diameter beside the old NotClosed.
  for (LiveLine& line : live_.rows) line = {};
  live_.Row(LiveRow::Voltage).value.Assign(FormatInteger(m.voltage));
  live_.Row(LiveRow::Voltage).value.Append(" V");
  Number(live_.Row(LiveRow::FluxDensity).value, m.fluxDensity * 1000, 3, separator, " mT");
  Number(live_.Row(LiveRow::CoilCurrent).value, m.coilCurrent, 3, separator, " A");
  // An open beam's extent is no diameter: it says why there is none, as e/m does.
  LiveLine& diameter = live_.Row(LiveRow::Diameter);
  if (m.closed) {
    diameter.value.Assign(FormatCentimetres(m.diameterUnits, separator));
    diameter.value.Append(" cm");
  } else {
    diameter.note = m.fluxDensity == 0 ? LiveNote::NoField : LiveNote::NotClosed;
  }
  live_.Row(LiveRow::Closed).note = m.closed ? LiveNote::Yes : LiveNote::No;
  LiveLine& beam = live_.Row(LiveRow::Beam);
  // The cast comes before the division to keep the tenth: 125 gives 12.5, not 12.
  Number(beam.value, static_cast<Real>(m.gunAngleTenths) / 10, 1, separator, "°");
  beam.note = m.Helix() ? LiveNote::Helix : LiveNote::Circle;
  LiveLine& charge = live_.Row(LiveRow::SpecificCharge);
  if (m.specificCharge)
    Number(charge.value, *m.specificCharge / 1e11L, 3, separator, SpecificChargeUnit);
  else
    charge.note = m.fluxDensity == 0 ? LiveNote::NoField : LiveNote::NotClosed;

  const CircularMotion& motion = live_.motion = CircularMotionOf(m.voltage, m.fluxDensity, m.gunAngle);
  Number(live_.Row(LiveRow::Speed).value, motion.speed / 1e6L, 2, separator, " · 10⁶ m/s");
  // The scales lead from SI units to those shown: a radius of 0.05 becomes 5.00 cm, a period of
  // 3.5e-8 becomes 35.00 ns.
  const struct {
    LiveRow row;
    const std::optional<Real>& value;
    Real scale;
    std::string_view unit;
  } inField[] = {{LiveRow::Radius, motion.radius, 100, " cm"},
                 {LiveRow::Period, motion.period, 1e9L, " ns"},
                 {LiveRow::Pitch, motion.pitch, 100, " cm"}};
  for (const auto& r : inField) {
    if (r.value)
      Number(live_.Row(r.row).value, *r.value * r.scale, 2, separator, r.unit);
    else
      live_.Row(r.row).note = LiveNote::NoField;
  }
  return live_;
}

bool EmLab::Take(const Experiment& apparatus) { return series_.Add(Read(apparatus).measurement); }

}  // namespace kelmaritor
