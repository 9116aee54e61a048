// kelmaritor-export: the electron path, the value-box texts and the picture
// for given control settings, for worksheets and for checking numbers.

#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "lab/experiment.h"
#include "sim/format.h"
#include "tools/export_commands.h"
#include "tools/export_options.h"

using namespace kelmaritor;

namespace {

// The frame as PNG, written beside the target and renamed at the end.
int WriteFrame(const ExportOptions& o, const Canvas& frame, std::FILE* err) {
  const QImage wrapped(reinterpret_cast<const uchar*>(frame.bits()), frame.width(), frame.height(),
                       frame.bytesPerLine(), QImage::Format_RGB32);
  const QImage rgb = wrapped.convertToFormat(QImage::Format_RGB888);
  // A failed write leaves nothing.
  QSaveFile file(QString::fromStdString(o.output));
  if (!file.open(QIODevice::WriteOnly) || !rgb.save(&file, "PNG") || !file.commit()) {
    std::fprintf(err, "kelmaritor-export: cannot write %s: %s\n", o.output.c_str(),
                 file.errorString().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunExport(std::vector<std::string_view>(argv + 1, argv + argc), {LocaleDecimalSeparator, WriteFrame});
}
