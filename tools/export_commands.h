#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "lab/experiment.h"

#include "tools/export_options.h"

namespace kelmaritor {

// The export tool's commands that print text, for the native tool and the
// one for node alike: path, texts, measure and table, onto `out`. `separator` is the
// decimal separator the texts use when the options name none. Returns the
// exit status.
int PrintPath(const ExportOptions& o, std::FILE* out);
int PrintTexts(const ExportOptions& o, const std::string& separator, std::FILE* out);
int PrintMeasurement(const ExportOptions& o, const std::string& separator, std::FILE* out);
// A reading without e/m refuses the table with one line on `err`, exit status 2.
int PrintTable(const ExportOptions& o, const std::string& separator, std::FILE* out, std::FILE* err);

// What a front end of the tool supplies: the locale's decimal separator, the
// writing of the composed frame as PNG to the options' output (returning the
// exit status, its messages on `err`), and the streams for output and
// messages.
struct ExportFrontEnd {
  std::string (*localeSeparator)();
  int (*writeFrame)(const ExportOptions& o, const Canvas& frame, std::FILE* err);
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

// The whole tool: parses the arguments (after the program's name) and runs
// the command. A refused argument list prints its one line on the front end's
// `err` and gives exit status 2.
int RunExport(const std::vector<std::string_view>& args, const ExportFrontEnd& frontEnd);

}  // namespace kelmaritor
