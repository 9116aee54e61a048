// kelmaritor-bench: what a slider step and a view step cost, and whether a
// long run holds more memory than a short one.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

#include "lab/experiment.h"
#include "lab/measurement.h"
#include "lab/setup_link.h"
#include "sim/trajectory.h"

using namespace kelmaritor;

namespace {

TrajectoryList trajectory;

const std::int32_t StartVoltage = VoltageFromPosition(VoltageControl.start);
const Real StartFlux = FluxDensityFromPosition(FluxDensityControl.start);
const Real StartAngle = GunAngleFromPosition(GunAngleControl.start);

void BM_ComputeTrajectory(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(IntegrateTrajectory(StartVoltage, StartFlux, StartAngle, trajectory));
  }
}
BENCHMARK(BM_ComputeTrajectory)->Unit(benchmark::kMillisecond);

// The deflection plates' cost: a small circle (10 V, 5 mT, 2 mm across)
// that turns between the plates for all 400 000 steps, without them and with
// them at 1 V, where every step adds the electric term and watches the plates
// (the field only lets the circle drift slowly along them).
const std::int32_t SmallCircleVoltage = VoltageFromPosition(10);
const Real SmallCircleFlux = FluxDensityFromPosition(FluxDensityControl.max);

void BM_ComputeTrajectorySmallCircle(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(IntegrateTrajectory(SmallCircleVoltage, SmallCircleFlux, StartAngle, trajectory));
  }
}
BENCHMARK(BM_ComputeTrajectorySmallCircle)->Unit(benchmark::kMillisecond);

void BM_ComputeTrajectorySmallCircleWithPlates(benchmark::State& state) {
  PlatePassage passage;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        IntegrateTrajectory(SmallCircleVoltage, SmallCircleFlux, StartAngle, 1, trajectory, passage));
  }
}
BENCHMARK(BM_ComputeTrajectorySmallCircleWithPlates)->Unit(benchmark::kMillisecond);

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

// The whole apparatus on: cube, coordinate system, field arrow and beam.
std::unique_ptr<Experiment> FullScene(int beamWidth) {
  Settings settings;
  settings.axes = true;
  settings.beamWidth = beamWidth;
  return Experiment::Running(settings);
}

// A slider step of voltage, flux density or angle: beam, apparatus and a
// frame. The voltage steps to and fro between two values that both run the
// beam to the step limit.
void BM_RebuildScene(benchmark::State& state) {
  const auto lab = FullScene(2);
  int voltage = VoltageControl.start;
  for (auto _ : state) {
    voltage = voltage == VoltageControl.start ? VoltageControl.start + 1 : VoltageControl.start;
    lab->SetVoltage(voltage);
    benchmark::DoNotOptimize(lab->Frame().bits()[0]);
  }
}
BENCHMARK(BM_RebuildScene)->Unit(benchmark::kMillisecond);

// The same slider step with the picture at 600 and at 1040 pixels (full
// screen on a 1920 x 1080 projector): beam, apparatus and a frame of that size.
void BM_RebuildSceneAtSize(benchmark::State& state) {
  const auto lab = FullScene(2);
  lab->SetPictureSize(static_cast<int>(state.range(0)));
  int voltage = VoltageControl.start;
  for (auto _ : state) {
    voltage = voltage == VoltageControl.start ? VoltageControl.start + 1 : VoltageControl.start;
    lab->SetVoltage(voltage);
    benchmark::DoNotOptimize(lab->Frame().bits()[0]);
  }
}
BENCHMARK(BM_RebuildSceneAtSize)->Arg(600)->Arg(1040)->Unit(benchmark::kMillisecond);

// A view step: rotate everything and compose the frame, by beam width.
// What the measurement window adds to a slider step: one reading of the
// start beam (6666 samples) through the model.
void BM_MeasureBeam(benchmark::State& state) {
  const Experiment lab;
  for (auto _ : state) benchmark::DoNotOptimize(MeasureBeam(lab, SchoolCoils[0]));
}
BENCHMARK(BM_MeasureBeam)->Unit(benchmark::kMicrosecond);

void BM_DrawScene(benchmark::State& state) {
  const auto lab = FullScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    lab->Paint();
    benchmark::DoNotOptimize(lab->Frame().bits()[0]);
  }
}
BENCHMARK(BM_DrawScene)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

// A view step at picture scale 1 to 4 (beam width 2): the projector's frame.
// Scale 3 must stay within one 60 Hz frame, 16.7 ms.
void BM_DrawSceneAtScale(benchmark::State& state) {
  const auto lab = FullScene(2);
  lab->SetPictureScale(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    lab->Paint();
    benchmark::DoNotOptimize(lab->Frame().bits()[0]);
  }
}
BENCHMARK(BM_DrawSceneAtScale)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// A view step with the picture S pixels square: 600 as designed, 1040 for
// full screen on 1920 x 1080, 2160 on a 4K screen (1056 and 2112 beside
// BM_ElectronTick). 1040 must stay within 4 ms.
void BM_DrawSceneAtSize(benchmark::State& state) {
  const auto lab = FullScene(2);
  lab->SetPictureSize(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    lab->Paint();
    benchmark::DoNotOptimize(lab->Frame().bits()[0]);
  }
}
BENCHMARK(BM_DrawSceneAtSize)->Arg(600)->Arg(1040)->Arg(1056)->Arg(2112)->Arg(2160)->Unit(benchmark::kMicrosecond);

// One tick of the moving electron at 16x with v, B and F, the picture S
// pixels square (600, 1056 and 2112 beside BM_DrawSceneAtSize): it moves the
// electron and its arrows on and redraws them. A tick must cost at most a
// tenth of a whole frame at 1056, and under 0.5 ms.
void BM_ElectronTick(benchmark::State& state) {
  const auto lab = FullScene(2);
  lab->SetPictureSize(static_cast<int>(state.range(0)));
  lab->ShowElectron(true);
  for (ForceArrow a : {ForceArrow::Velocity, ForceArrow::Field, ForceArrow::Force}) lab->ShowForceArrow(a, true);
  lab->SetElectronSpeed(ElectronSpeed::Times16);
  for (auto _ : state) {
    lab->AdvanceElectron();
    benchmark::DoNotOptimize(lab->Frame().bits()[0]);
  }
}
BENCHMARK(BM_ElectronTick)->Arg(600)->Arg(1056)->Arg(2112)->Unit(benchmark::kMicrosecond);

// A slider step while the electron runs with its three arrows: it must cost
// no more than the same step without it (BM_RebuildSceneAtSize): the beam,
// the apparatus and the frame with the electron back at the muzzle.
void BM_RebuildSceneWithElectron(benchmark::State& state) {
  const auto lab = FullScene(2);
  lab->SetPictureSize(static_cast<int>(state.range(0)));
  lab->ShowElectron(true);
  for (ForceArrow a : {ForceArrow::Velocity, ForceArrow::Field, ForceArrow::Force}) lab->ShowForceArrow(a, true);
  int voltage = VoltageControl.start;
  for (auto _ : state) {
    voltage = voltage == VoltageControl.start ? VoltageControl.start + 1 : VoltageControl.start;
    lab->SetVoltage(voltage);
    benchmark::DoNotOptimize(lab->Frame().bits()[0]);
  }
}
BENCHMARK(BM_RebuildSceneWithElectron)->Arg(600)->Arg(1040)->Unit(benchmark::kMillisecond);

// A frame at 600 with the electron standing at a sample, without its arrows
// (0) and with v, B and F (1), side by side: the arrows' directions, their
// turn and their strokes. They must cost no more than 0.1 ms. With the
// plates at the balance and the electron between them (2): v, B, F_B, F_E
// and E, their directions from the motion in the crossed fields.
void BM_FrameWithArrows(benchmark::State& state) {
  const auto lab = FullScene(2);
  lab->ShowElectron(true);
  lab->PlayElectron(false);
  if (state.range(0) == 2) lab->SetPlateVoltage(75);
  lab->PlaceElectron(state.range(0) == 2 ? 40 : 400);
  if (state.range(0) >= 1)
    for (ForceArrow a : {ForceArrow::Velocity, ForceArrow::Field, ForceArrow::Force, ForceArrow::ElectricField})
      lab->ShowForceArrow(a, true);
  for (auto _ : state) {
    lab->Paint();
    benchmark::DoNotOptimize(lab->Frame().bits()[0]);
  }
}
BENCHMARK(BM_FrameWithArrows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The setup as a link: writing it (the page does on every change) and
// reading it back, beside a slider step (BM_RebuildScene).
void BM_SetupLinkWrite(benchmark::State& state) {
  ApparatusSetup setup;
  setup.coils = SchoolCoils[1];
  for (auto _ : state) {
    setup.settings.voltage = setup.settings.voltage == 400 ? 10 : setup.settings.voltage + 1;
    benchmark::DoNotOptimize(WriteSetupLink(setup).View().size());
  }
}
BENCHMARK(BM_SetupLinkWrite)->Unit(benchmark::kMicrosecond);

void BM_SetupLinkParse(benchmark::State& state) {
  const SetupLinkText link = WriteSetupLink({});
  for (auto _ : state) benchmark::DoNotOptimize(ParseSetupLink(link.View()).setup.has_value());
}
BENCHMARK(BM_SetupLinkParse)->Unit(benchmark::kMicrosecond);

// Opening a link on a running apparatus: the three parameters change, so
// three integrations and about a dozen frames.
void BM_ApplyLink(benchmark::State& state) {
  const auto lab = FullScene(2);
  ApparatusSetup a, b;
  b.settings = {300, -400, 255, -30, 70, 4, false, true, {true, false, true}, true, {}};
  bool toB = true;
  for (auto _ : state) {
    ApplySettings(*lab, (toB ? b : a).settings);
    toB = !toB;
    benchmark::DoNotOptimize(lab->Frame().bits()[0]);
  }
}
BENCHMARK(BM_ApplyLink)->Unit(benchmark::kMillisecond);

// The library baseline: QPainter stroking the same projected beam as one
// aliased polyline with round caps and joins.
void BM_QPainterBeam(benchmark::State& state) {
  const auto lab = FullScene(5);
  const SceneLists& lists = lab->Lists();  // turned for the start view by the frame
  QPolygon beam(lists.TrajectoryCount);
  for (int k = 1; k <= lists.TrajectoryCount; ++k) {
    const Pixel p = ProjectPoint(lists.TrajectoryView[k], ViewScaleStart);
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
  Experiment lab;
  lab.Activate();
  std::mt19937 random(1987);
  std::uniform_int_distribution<int> voltage(VoltageControl.min, VoltageControl.max);
  std::uniform_int_distribution<int> flux(FluxDensityControl.min, FluxDensityControl.max);
  std::uniform_int_distribution<int> angle(GunAngleControl.min, GunAngleControl.max);
  std::uniform_int_distribution<int> view(ViewXControl.min, ViewXControl.max);
  std::uniform_int_distribution<int> beamWidth(BeamWidthControl.min, BeamWidthControl.max);
  std::bernoulli_distribution on(0.5);
  for (auto _ : state) {
    double settled = 0;
    for (int step = 1; step <= Steps; ++step) {
      switch (step % 3) {
        case 0:
          lab.SetVoltage(voltage(random));
          break;
        case 1:
          lab.SetFluxDensity(flux(random));
          break;
        default:
          lab.SetGunAngle(angle(random));
          break;
      }
      lab.SetViewX(view(random));
      lab.SetViewY(view(random));
      lab.ShowCube(on(random));
      lab.ShowAxes(on(random));
      lab.ShowAxis(Axis::X, on(random));
      lab.ShowAxis(Axis::Y, on(random));
      lab.ShowAxis(Axis::Z, on(random));
      lab.SetBeamWidth(beamWidth(random));
      benchmark::DoNotOptimize(lab.Frame().bits()[0]);
      if (step == Settled) settled = ResidentKiB();
    }
    const double last = ResidentKiB();
    state.counters["rss_after_100_KiB"] = settled;
    state.counters["rss_after_10000_KiB"] = last;
    state.counters["rss_growth_KiB"] = last - settled;
  }
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

// The heap's bytes in use, as the allocator counts them.
double HeldKiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / 1024;
}

// What a picture S pixels square holds in memory with the working memory of
// its border fill (held_KiB, from the allocator), against its pixels alone;
// and the resident growth with every page of both touched by a fill over the
// whole picture (the allocator may reuse pages it holds already).
void BM_PictureMemory(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const double held = HeldKiB();
    const double resident = ResidentKiB();
    const auto canvas = std::make_unique<Canvas>(side, side);
    canvas->brush = Brush{Rgb{212, 212, 212}, BrushStyle::Solid};
    canvas->BorderFill(0, 0, Rgb{255, 0, 0});
    benchmark::DoNotOptimize(canvas->bits()[0]);
    state.counters["held_KiB"] = HeldKiB() - held;
    state.counters["resident_KiB"] = ResidentKiB() - resident;
    state.counters["pixel_KiB"] = 4.0 * side * side / 1024;
  }
}
BENCHMARK(BM_PictureMemory)->Arg(2400)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
