#include "tools/export_commands.h"

#include <cstdio>
#include <memory>

#include "lab/em_lab.h"
#include "lab/experiment.h"
#include "lab/measurement.h"
#include "sim/circular_motion.h"
#include "sim/format.h"

namespace kelmaritor {

namespace {
// The numbers of the lesson, to six significant digits (see PrintMeasurement).
constexpr int LessonDigits = 6;

std::string Chosen(const ExportOptions& o, const std::string& separator) {
  return o.separator ? *o.separator : separator;
}

// The model whose frame the frame command writes: running with these
// settings, at the scale asked for, with the electron where asked. Null, with
// the one line that says why in `error`, when the electron's sample lies
// beyond the beam of these settings.
std::unique_ptr<Experiment> ComposeFrame(const ExportOptions& o, std::string& error) {
  auto lab = Experiment::Running(o.settings);
  const int samples = lab->Lists().TrajectoryCount;
  if (o.electronSample > samples) {
    error = "kelmaritor-export: --electron '" + std::to_string(o.electronSample) +
            "' is not accepted; the beam for these settings has the samples 1 to " + std::to_string(samples);
    return nullptr;
  }
  lab->SetPictureSize(o.pictureSide);
  if (o.electronSample > 0) {
    lab->ShowElectron(true);
    lab->PlaceElectron(o.electronSample);
  }
  return lab;
}

// Which beam the reading is of and which formula gave e/m.
std::string BeamLine(const BeamMeasurement& m, const std::string& separator) {
  if (!m.Helix()) return "circle, e/m = 8U/(B²d²)";
  return "helix at " + FormatFixed(static_cast<Real>(m.gunAngleTenths) / 10, 1, separator) +
         "°, e/m = 8U·cos²φ/(B²d²) from the speed across the field";
}
// The deflection plates' lines of measure: the field between them, the
// balance of the two forces and e/m from it while the beam passes straight.
void PrintPlateReadings(const Experiment& lab, const std::string& separator, std::FILE* out) {
  const std::int32_t plateVoltage = lab.PlateVoltage();
  std::fprintf(out, "plate-voltage\t%s\n", FormatInteger(plateVoltage).c_str());
  std::fprintf(out, "field-strength\t%s\n", FormatGeneral(PlateFieldStrength(plateVoltage), separator).c_str());
  std::fprintf(out, "balance-voltage\t%s\n",
               lab.FluxDensity() == 0 ? "-"
                                      : FormatGeneral(BalanceVoltage(lab.Voltage(), lab.FluxDensity(), lab.GunAngle()),
                                                      separator, LessonDigits)
                                            .c_str());
  std::fprintf(out, "plate-gap\t%s\n", FormatGeneral(plates::Gap, separator).c_str());
  std::fprintf(out, "plate-length\t%s\n", FormatGeneral(plates::Length, separator).c_str());
  const bool straight = lab.BeamStraight() && lab.FluxDensity() != 0;
  std::fprintf(out, "straight\t%s\n", lab.BeamStraight() ? "yes" : "no");
  std::fprintf(out, "specific-charge-compensation\t%s\n",
               straight ? FormatGeneral(CompensationChargeOverMass(lab.Voltage(), lab.FluxDensity(), lab.GunAngle(),
                                                                   plateVoltage),
                                        separator, LessonDigits)
                              .c_str()
                        : "-");
}
}  // namespace

int PrintPath(const ExportOptions& o, std::FILE* out) {
  const Experiment lab(o.settings);
  const SceneLists& lists = lab.Lists();
  std::fprintf(out, "k,x,y,z\n");
  for (int k = 1; k <= lists.TrajectoryCount; ++k)
    std::fprintf(out, "%d,%d,%d,%d\n", k, lists.Trajectory[k].x, lists.Trajectory[k].y, lists.Trajectory[k].z);
  return 0;
}

int PrintTexts(const ExportOptions& o, const std::string& separator, std::FILE* out) {
  const Experiment lab(o.settings, Chosen(o, separator));
  const struct {
    const char* name;
    ValueBox box;
  } lines[] = {{"voltage", ValueBox::Voltage},
               {"flux-density", ValueBox::FluxDensity},
               {"gun-angle", ValueBox::GunAngle},
               {"view-x", ValueBox::ViewX},
               {"view-y", ValueBox::ViewY}};
  for (const auto& line : lines) std::fprintf(out, "%s\t%s\n", line.name, lab.Text(line.box).c_str());
  if (lab.PlatesInBulb()) std::fprintf(out, "plate-voltage\t%s\n", FormatInteger(lab.PlateVoltage()).c_str());
  return 0;
}

// The e/m lab's readings of the beam for these settings.
int PrintMeasurement(const ExportOptions& o, const std::string& separator, std::FILE* out) {
  const Experiment lab(o.settings);
  const std::string chosen = Chosen(o, separator);
  const BeamMeasurement m = MeasureBeam(lab, o.coils);
  // A beam that does not close a turn gives no diameter (the next line says so).
  std::fprintf(out, "diameter\t%s\n", m.closed ? FormatCentimetres(m.diameterUnits, chosen).c_str() : "-");
  std::fprintf(out, "closed\t%s\n", m.closed ? "yes" : "no");
  std::fprintf(out, "coil-current\t%s\n", FormatGeneral(m.coilCurrent, chosen, CoilCurrentDigits).c_str());
  std::fprintf(out, "specific-charge\t%s\n", m.specificCharge ? FormatGeneral(*m.specificCharge, chosen).c_str() : "-");
  std::fprintf(out, "beam\t%s\n", BeamLine(m, chosen).c_str());
  // The numbers of the lesson, in SI units, to six significant digits: they
  // come from square roots and quotients whose last digits differ where the
  // arithmetic is double rather than extended.
  const CircularMotion motion = CircularMotionOf(m.voltage, m.fluxDensity, m.gunAngle);
  std::fprintf(out, "speed\t%s\n", FormatGeneral(motion.speed, chosen, LessonDigits).c_str());
  const std::pair<const char*, const std::optional<Real>&> inField[] = {
      {"radius", motion.radius}, {"period", motion.period}, {"pitch", motion.pitch}};
  for (const auto& [name, value] : inField)
    std::fprintf(out, "%s\t%s\n", name, value ? FormatGeneral(*value, chosen, LessonDigits).c_str() : "-");
  if (lab.PlatesInBulb()) PrintPlateReadings(lab, chosen, out);
  return 0;
}

// The table of the readings with its evaluation. Every reading is taken
// before anything is printed: one without e/m refuses the whole table.
int PrintTable(const ExportOptions& o, const std::string& separator, std::FILE* out, std::FILE* err) {
  const std::string chosen = Chosen(o, separator);
  EmLab lab;
  lab.SetCoils(o.coils);
  for (std::size_t i = 0; i < o.readings.size(); ++i) {
    const TableReading& r = o.readings[i];
    Settings s;
    s.voltage = r.voltage;
    s.fluxDensity = r.fluxDensity;
    s.gunAngle = r.gunAngle;
    s.plateVoltage = r.plateVoltage.value_or(o.settings.plateVoltage);
    const Experiment apparatus(s, chosen);
    if (!lab.Take(apparatus)) {
      const BeamMeasurement& m = lab.Live().measurement;
      std::string why = m.fluxDensity == 0 ? "there is no field" : "the beam does not close a turn";
      std::string plates;
      if (m.platesInBulb) {
        plates = ", " + FormatInteger(m.plateVoltage) + " V on the plates";
        if (m.fluxDensity != 0)
          why = "the beam does not pass the plates straight (the forces balance at " +
                FormatFixed(*m.balanceVoltage, 1, ".") + " V)";
      }
      std::fprintf(err, "kelmaritor-export: --reading %zu (%d V, %s T, %s degrees%s) gives no e/m: %s\n", i + 1,
                   m.voltage, FormatGeneral(m.fluxDensity, ".").c_str(),
                   FormatGeneral(static_cast<Real>(m.gunAngleTenths) / 10, ".").c_str(), plates.c_str(), why.c_str());
      return 2;
    }
  }
  std::fputs(lab.Series().Csv(chosen, EnglishEvaluationWords(chosen)).c_str(), out);
  return 0;
}

int RunExport(const std::vector<std::string_view>& args, const ExportFrontEnd& frontEnd) {
  const ParsedExport parsed = ParseExportArguments(args);
  if (!parsed.options) {
    std::fprintf(frontEnd.err, "%s\n", parsed.error.c_str());
    return 2;
  }
  const ExportOptions& o = *parsed.options;
  switch (o.command) {
    case ExportCommand::Help:
      std::fputs(ExportUsage, frontEnd.out);
      return 0;
    case ExportCommand::Path:
      return PrintPath(o, frontEnd.out);
    case ExportCommand::Texts:
      return PrintTexts(o, frontEnd.localeSeparator(), frontEnd.out);
    case ExportCommand::Measure:
      return PrintMeasurement(o, frontEnd.localeSeparator(), frontEnd.out);
    case ExportCommand::Table:
      return PrintTable(o, frontEnd.localeSeparator(), frontEnd.out, frontEnd.err);
    case ExportCommand::Frame: {
      std::string refused;
      const auto lab = ComposeFrame(o, refused);
      if (!lab) {
        std::fprintf(frontEnd.err, "%s\n", refused.c_str());
        return 2;
      }
      return frontEnd.writeFrame(o, lab->Frame(), frontEnd.err);
    }
  }
  return 2;
}

}  // namespace kelmaritor
