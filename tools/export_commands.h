#pragma once

#include <string>

#include "tools/export_options.h"

namespace kelmaritor {

// The export tool's commands that print text, for the native tool and the
// one for node alike: path, texts and measure. `separator` is the decimal
// separator the texts use when the options name none. Returns the exit status.
int PrintPath(const ExportOptions& o);
int PrintTexts(const ExportOptions& o, const std::string& separator);
int PrintMeasurement(const ExportOptions& o, const std::string& separator);

}  // namespace kelmaritor
