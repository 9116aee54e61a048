// kelmaritor-bench: what a slider step and a view step cost, and whether a
// long run holds more memory than a short one.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "render/draw_scene.h"
#include "scene/model.h"
#include "scene/scene.h"
#include "scene/view.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"

using namespace kelmaritor;

namespace {

SceneLists scene;

const std::int32_t StartVoltage = VoltageFromPosition(VoltageControl.start);
const Real StartFlux = FluxDensityFromPosition(FluxDensityControl.start);
const Real StartAngle = GunAngleFromPosition(GunAngleControl.start);

void BM_ComputeTrajectory(benchmark::State& state) {
  for (auto _ : state) {
    scene.TrajectoryCount = IntegrateTrajectory(StartVoltage, StartFlux, StartAngle, scene.Trajectory);
    benchmark::DoNotOptimize(scene.TrajectoryCount);
  }
}
BENCHMARK(BM_ComputeTrajectory)->Unit(benchmark::kMillisecond);

// The same recurrence written out bare, with no list and no function boundary:
// the floor that the integration is measured against.
void BM_BareRecurrence(benchmark::State& state) {
  for (auto _ : state) {
    const Real e = 1.6e-19L, m = 9.1e-31L, dt = 8e-13L, b = StartFlux;
    const Real v0 = -std::sqrt(static_cast<Real>(StartVoltage) * 351648351648.3516484L);
    Real vx = 0, vy = std::cos(StartAngle) * v0, vz = std::sin(StartAngle) * v0;
    Real x = -0.08L, y = 0, z = 0;
    std::int32_t sum = 0;
    for (int i = 1;; ++i) {
      const Real ax = ((-e * vy) * b) / m;
      const Real ay = ((e * vx) * b) / m;
      vx = vx + ax * dt;
      vy = vy + ay * dt;
      x = x + vx * dt;
      y = y + vy * dt;
      z = z + vz * dt;
      if (i % 60 == 0) sum += RoundToEven(x * 2000) + RoundToEven(y * 2000) + RoundToEven(z * 2000);
      if (i >= 400000) break;
      if (!(0.099L > std::sqrt((x * x + y * y) + z * z))) break;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BareRecurrence)->Unit(benchmark::kMillisecond);

DrawInputs FullScene(int beamWidth) {
  DrawInputs in;
  in.CubeVisible = true;
  in.AxesVisible = true;
  in.FluxDensity = StartFlux;
  in.BeamWidth = static_cast<std::uint8_t>(beamWidth);
  return in;
}

// A slider step of voltage, flux density or angle: beam, apparatus and a frame.
void BM_RebuildScene(benchmark::State& state) {
  static Canvas canvas(SceneSize, SceneSize);
  FillAxes(scene.Axes, GunOffsetStart);
  const DrawInputs in = FullScene(2);
  for (auto _ : state) {
    scene.TrajectoryCount = IntegrateTrajectory(StartVoltage, StartFlux, StartAngle, scene.Trajectory);
    RebuildModel(scene, GunOffsetStart, StartAngle, FluxDensityControl.start, StartFlux);
    DrawScene(canvas, scene, in);
    benchmark::DoNotOptimize(canvas.bits()[0]);
  }
}
BENCHMARK(BM_RebuildScene)->Unit(benchmark::kMillisecond);

void PrepareScene() {
  FillAxes(scene.Axes, GunOffsetStart);
  scene.TrajectoryCount = IntegrateTrajectory(StartVoltage, StartFlux, StartAngle, scene.Trajectory);
  RebuildModel(scene, GunOffsetStart, StartAngle, FluxDensityControl.start, StartFlux);
}

// A view step: rotate everything and compose the frame, by beam width.
void BM_DrawScene(benchmark::State& state) {
  static Canvas canvas(SceneSize, SceneSize);
  PrepareScene();
  const DrawInputs in = FullScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DrawScene(canvas, scene, in);
    benchmark::DoNotOptimize(canvas.bits()[0]);
  }
}
BENCHMARK(BM_DrawScene)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

// The library baseline: QPainter stroking the same projected beam as one
// aliased polyline with round caps and joins.
void BM_QPainterBeam(benchmark::State& state) {
  PrepareScene();
  RotateTrajectory(scene, ViewAngleXFromPosition(ViewXControl.start), ViewAngleYFromPosition(ViewYControl.start));
  QPolygon beam(scene.TrajectoryCount);
  for (int k = 1; k <= scene.TrajectoryCount; ++k) {
    const Pixel p = ProjectPoint(scene.TrajectoryView[k], 1);
    beam.setPoint(k - 1, p.x, p.y);
  }
  QImage image(SceneSize, SceneSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QPen pen(QColor(0, 0, 255), static_cast<qreal>(state.range(0)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.drawPolyline(beam);
    painter.end();
    benchmark::DoNotOptimize(image.constBits()[0]);
  }
}
BENCHMARK(BM_QPainterBeam)->Arg(5)->Unit(benchmark::kMicrosecond);

// The process's resident memory in KiB, as the kernel counts it. Read with
// plain system calls into a buffer on the stack: no allocation, so that
// measuring does not itself add to what it measures.
double ResidentKiB() {
  char text[128] = {};
  const int fd = open("/proc/self/statm", O_RDONLY);
  if (fd < 0) return 0;
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  char* rest = nullptr;
  std::strtol(text, &rest, 10);  // total size, then the resident part
  const long resident = std::strtol(rest, nullptr, 10);
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

// A long lesson: 10 000 slider steps, each a beam, the apparatus and a frame,
// with every parameter, the view and the switches varying. Resident memory
// after the 100th and after the last step must agree: nothing grows per step.
void BM_ResidentMemory(benchmark::State& state) {
  constexpr int Steps = 10000;
  constexpr int Settled = 100;
  static Canvas canvas(SceneSize, SceneSize);
  FillAxes(scene.Axes, GunOffsetStart);
  std::mt19937 random(1987);
  std::uniform_int_distribution<int> voltage(VoltageControl.min, VoltageControl.max);
  std::uniform_int_distribution<int> flux(FluxDensityControl.min, FluxDensityControl.max);
  std::uniform_int_distribution<int> angle(GunAngleControl.min, GunAngleControl.max);
  std::uniform_int_distribution<int> view(ViewXControl.min, ViewXControl.max);
  std::uniform_int_distribution<int> beamWidth(1, 5);
  std::bernoulli_distribution on(0.5);
  for (auto _ : state) {
    double settled = 0;
    for (int step = 1; step <= Steps; ++step) {
      const int b = flux(random);
      const Real fluxDensity = FluxDensityFromPosition(b);
      const Real gunAngle = GunAngleFromPosition(angle(random));
      scene.TrajectoryCount = IntegrateTrajectory(VoltageFromPosition(voltage(random)), fluxDensity, gunAngle,
                                                  scene.Trajectory);
      RebuildModel(scene, GunOffsetStart, gunAngle, b, fluxDensity);
      DrawInputs in;
      in.ViewPositionX = view(random);
      in.ViewPositionY = view(random);
      in.CubeVisible = on(random);
      in.AxesVisible = on(random);
      in.XAxisChecked = on(random);
      in.YAxisChecked = on(random);
      in.ZAxisChecked = on(random);
      in.FluxDensity = fluxDensity;
      in.BeamWidth = static_cast<std::uint8_t>(beamWidth(random));
      DrawScene(canvas, scene, in);
      benchmark::DoNotOptimize(canvas.bits()[0]);
      if (step == Settled) settled = ResidentKiB();
    }
    const double last = ResidentKiB();
    state.counters["rss_after_100_KiB"] = settled;
    state.counters["rss_after_10000_KiB"] = last;
    state.counters["rss_growth_KiB"] = last - settled;
  }
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
