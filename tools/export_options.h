#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/experiment.h"
#include "lab/measurement.h"

namespace kelmaritor {

enum class ExportCommand { Help, Path, Texts, Frame, Measure, Table };

// One reading of the table command: the three parameter positions, and the
// plate voltage where the reading names one (else the table's --plate-voltage).
struct TableReading {
  int voltage = 0;                  // volts
  int fluxDensity = 0;              // steps of 5 microtesla
  int gunAngle = 0;                 // tenths of a degree
  std::optional<int> plateVoltage;  // volts
};

// The most readings one table takes.
inline constexpr std::size_t MaxTableReadings = 100;

// The control positions and switches that the export tool's options set;
// defaults are the window's start.
struct ExportOptions {
  ExportCommand command = ExportCommand::Help;
  Settings settings;
  std::optional<std::string> separator;
  std::string output;
  CoilPair coils;                      // measure and table
  std::vector<TableReading> readings;  // table, in the order given
  // frame only: the picture's side in pixels (--size S, or --scale N for
  // 600 N), and the sample that carries the electron (0: no electron; checked
  // against the beam when it is computed).
  int pictureSide = SceneSize;
  int electronSample = 0;
};

// Either options or the one line that says what was wrong.
struct ParsedExport {
  std::optional<ExportOptions> options;
  std::string error;
};

ParsedExport ParseExportArguments(const std::vector<std::string_view>& args);

// The usage text for --help.
extern const char ExportUsage[];

}  // namespace kelmaritor
