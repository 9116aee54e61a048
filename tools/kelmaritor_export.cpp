// kelmaritor-export: the electron path, the value-box texts and the picture
// for given control settings, for worksheets and for checking numbers.

#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "render/draw_scene.h"
#include "scene/model.h"
#include "scene/scene.h"
#include "sim/format.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"
#include "tools/export_options.h"

using namespace kelmaritor;

namespace {

SceneLists scene;  // a few hundred kilobytes: static storage, as in the window

void ComputePath(const ExportOptions& o) {
  scene.TrajectoryCount = IntegrateTrajectory(VoltageFromPosition(o.voltagePosition),
                                              FluxDensityFromPosition(o.fluxPosition),
                                              GunAngleFromPosition(o.anglePosition), scene.Trajectory);
}

int PrintPath(const ExportOptions& o) {
  ComputePath(o);
  std::printf("k,x,y,z\n");
  for (int k = 1; k <= scene.TrajectoryCount; ++k)
    std::printf("%d,%d,%d,%d\n", k, scene.Trajectory[k].x, scene.Trajectory[k].y, scene.Trajectory[k].z);
  return 0;
}

int PrintTexts(const ExportOptions& o) {
  const std::string separator = o.separator ? *o.separator : LocaleDecimalSeparator();
  const Real gunAngle = GunAngleFromPosition(o.anglePosition);
  std::printf("voltage\t%s\n", FormatInteger(VoltageFromPosition(o.voltagePosition)).c_str());
  std::printf("flux-density\t%s\n", FormatGeneral(FluxDensityFromPosition(o.fluxPosition), separator).c_str());
  std::printf("gun-angle\t%s\n", FormatGeneral(GunAngleDegrees(gunAngle), separator).c_str());
  std::printf("view-x\t%s\n", FormatInteger(o.draw.ViewPositionX).c_str());
  std::printf("view-y\t%s\n", FormatInteger(o.draw.ViewPositionY).c_str());
  return 0;
}

// The frame the window shows after start-up: the axes filled once, the beam and
// the apparatus built, and a frame composed after an earlier one, so that its
// edge is the beam's blue.
int WriteFrame(const ExportOptions& o) {
  FillAxes(scene.Axes, GunOffsetStart);
  ComputePath(o);
  const Real fluxDensity = FluxDensityFromPosition(o.fluxPosition);
  RebuildModel(scene, GunOffsetStart, GunAngleFromPosition(o.anglePosition), o.fluxPosition, fluxDensity);
  DrawInputs in = o.draw;
  in.FluxDensity = fluxDensity;
  Canvas canvas(SceneSize, SceneSize);
  DrawScene(canvas, scene, in);
  DrawScene(canvas, scene, in);

  const QImage wrapped(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(), canvas.height(),
                       canvas.bytesPerLine(), QImage::Format_RGB32);
  const QImage rgb = wrapped.convertToFormat(QImage::Format_RGB888);
  // Written beside the target and renamed at the end: a failed write leaves nothing.
  QSaveFile file(QString::fromStdString(o.output));
  if (!file.open(QIODevice::WriteOnly) || !rgb.save(&file, "PNG") || !file.commit()) {
    std::fprintf(stderr, "kelmaritor-export: cannot write %s: %s\n", o.output.c_str(),
                 file.errorString().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedExport parsed = ParseExportArguments(args);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const ExportOptions& o = *parsed.options;
  switch (o.command) {
    case ExportCommand::Help:
      std::fputs(ExportUsage, stdout);
      return 0;
    case ExportCommand::Path:
      return PrintPath(o);
    case ExportCommand::Texts:
      return PrintTexts(o);
    case ExportCommand::Frame:
      return WriteFrame(o);
  }
  return 2;
}
