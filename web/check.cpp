// kelmaritor-check: numbers of the model for many settings in one run, so
// that the extended build and the WebAssembly build can be compared line by
// line. Built natively and for node from this one file; the tests run both
// with the same arguments and compare what they print.
//
//   kelmaritor-check paths SEED COUNT   beam, sample count and value-box texts of random settings
//   kelmaritor-check positions          texts, gun and field arrow of every flux-density and gun-angle position
//   kelmaritor-check views V B PHI      every pair of view positions for one beam: one line per x position
//   kelmaritor-check frames SEED COUNT  the running window's frame for random settings, and some first frames
//   kelmaritor-check currents           the coil current of every flux-density position for both school pairs

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "lab/experiment.h"
#include "lab/measurement.h"
#include "scene/model.h"
#include "scene/view.h"
#include "sim/format.h"

using namespace kelmaritor;

namespace {

// splitmix64: the same sequence on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  int In(ControlRange r) { return r.min + static_cast<int>(Next() % static_cast<std::uint64_t>(r.max - r.min + 1)); }

 private:
  std::uint64_t state_;
};

// FNV-1a with 32-bit words in place of bytes: each step is a bijection of
// the state, so one changed word always changes the value.
class Hash {
 public:
  void Add(std::int32_t v) {
    value_ ^= static_cast<std::uint32_t>(v);
    value_ *= 0x100000001B3u;
  }
  void Add(Point3 p) {
    Add(p.x);
    Add(p.y);
    Add(p.z);
  }
  unsigned long long Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325u;
};

int Paths(std::uint64_t seed, int count) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    Settings s;
    s.voltage = random.In(VoltageControl);
    s.fluxDensity = random.In(FluxDensityControl);
    s.gunAngle = random.In(GunAngleControl);
    s.viewX = random.In(ViewXControl);
    s.viewY = random.In(ViewYControl);
    const Experiment lab(s, i % 2 == 0 ? "." : ",");
    const SceneLists& lists = lab.Lists();
    Hash hash;
    for (int k = 1; k <= lists.TrajectoryCount; ++k) hash.Add(lists.Trajectory[k]);
    std::printf("%d %d %d: %d samples %016llx", s.voltage, s.fluxDensity, s.gunAngle, lists.TrajectoryCount,
                hash.Value());
    for (int box = 0; box < ValueBoxCount; ++box) std::printf(" %s", lab.Text(static_cast<ValueBox>(box)).c_str());
    std::printf("\n");
  }
  return 0;
}

// The conversions and the apparatus alone: no beam is integrated here.
int Positions() {
  static SceneLists scene;
  for (int p = FluxDensityControl.min; p <= FluxDensityControl.max; ++p) {
    const Real fluxDensity = FluxDensityFromPosition(p);
    RebuildModel(scene, GunOffsetStart, GunAngleFromPosition(GunAngleControl.start), p, fluxDensity);
    std::printf("flux %d %s", p, FormatGeneral(fluxDensity, ",").c_str());
    for (int k = 1; k <= FieldArrowList::Capacity; ++k)
      std::printf(" %d,%d,%d", scene.FieldArrow[k].x, scene.FieldArrow[k].y, scene.FieldArrow[k].z);
    std::printf("\n");
  }
  for (int p = GunAngleControl.min; p <= GunAngleControl.max; ++p) {
    const Real gunAngle = GunAngleFromPosition(p);
    RebuildModel(scene, GunOffsetStart, gunAngle, FluxDensityControl.start,
                 FluxDensityFromPosition(FluxDensityControl.start));
    std::printf("angle %d %s %d,%d,%d\n", p, FormatGeneral(GunAngleDegrees(gunAngle), ".").c_str(), scene.Gun[1].x,
                scene.Gun[1].y, scene.Gun[1].z);
  }
  return 0;
}

// Each view of the beam and the whole apparatus, coordinate system included:
// the turned points and their pixels, hashed per x position over all y positions.
int Views(int voltage, int flux, int angle) {
  Settings s;
  s.voltage = voltage;
  s.fluxDensity = flux;
  s.gunAngle = angle;
  Experiment lab(s);
  lab.Activate();
  static SceneLists scene;
  scene = lab.Lists();
  std::printf("beam %d %d %d: %d samples\n", voltage, flux, angle, scene.TrajectoryCount);
  for (int px = ViewXControl.min; px <= ViewXControl.max; ++px) {
    Hash hash;
    for (int py = ViewYControl.min; py <= ViewYControl.max; ++py) {
      const double ax = ViewAngleXFromPosition(px), ay = ViewAngleYFromPosition(py);
      RotateTrajectory(scene, ax, ay);
      RotateModel(scene, ax, ay);
      const auto add = [&](const auto& list, int count) {
        for (int k = 1; k <= count; ++k) {
          hash.Add(list[k]);
          const Pixel pixel = ProjectPoint(list[k], ViewScaleStart);
          hash.Add(pixel.x);
          hash.Add(pixel.y);
        }
      };
      add(scene.TrajectoryView, scene.TrajectoryCount);
      add(scene.CubeView, CubeList::Capacity);
      add(scene.GunView, GunList::Capacity);
      add(scene.GunStemView, GunStemList::Capacity);
      add(scene.FieldArrowView, FieldArrowList::Capacity);
      add(scene.AxesView, AxesSlot::LastFilled);
    }
    std::printf("view-x %d %016llx\n", px, hash.Value());
  }
  return 0;
}

unsigned long long FrameHash(const Canvas& frame) {
  Hash hash;
  for (int i = 0; i < frame.width() * frame.height(); ++i) hash.Add(static_cast<std::int32_t>(frame.bits()[i]));
  return hash.Value();
}

int Frames(std::uint64_t seed, int count) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    Settings s;
    s.voltage = random.In(VoltageControl);
    s.fluxDensity = random.Next() % 8 == 0 ? 0 : random.In(FluxDensityControl);
    s.gunAngle = random.In(GunAngleControl);
    s.viewX = random.In(ViewXControl);
    s.viewY = random.In(ViewYControl);
    s.beamWidth = random.In(BeamWidthControl);
    s.cube = random.Next() % 2 == 0;
    s.axes = random.Next() % 2 == 0;
    for (bool& shown : s.axisShown) shown = random.Next() % 4 != 0;
    const auto lab = Experiment::Running(s);
    std::printf("frame %d %d %d %d %d %d %d %d %d%d%d %016llx", s.voltage, s.fluxDensity, s.gunAngle, s.viewX, s.viewY,
                s.beamWidth, s.cube, s.axes, s.axisShown[0], s.axisShown[1], s.axisShown[2], FrameHash(lab->Frame()));
    if (i % 10 == 0) {  // the first frame of a new window, black-edged
      Experiment fresh(s);
      fresh.Activate();
      std::printf(" first %016llx", FrameHash(fresh.Frame()));
    }
    std::printf("\n");
  }
  return 0;
}

// The coil current as kelmaritor-export measure writes it and as the lab
// shows it, for every flux-density position and both school pairs.
int Currents() {
  for (const CoilPair& coils : SchoolCoils)
    for (int p = FluxDensityControl.min; p <= FluxDensityControl.max; ++p) {
      const Real current = HelmholtzCoilCurrent(FluxDensityFromPosition(p), coils);
      std::printf("current %d %d %s %s\n", coils.turns, p, FormatGeneral(current, ".", CoilCurrentDigits).c_str(),
                  FormatFixed(current, 3, ",").c_str());
    }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: kelmaritor-check paths SEED COUNT | positions | views VOLTAGE FLUX ANGLE | frames SEED COUNT | "
               "currents\n"
               "  (positions of the controls: volts, steps of 5 microtesla, tenths of a degree)\n");
  return 2;
}

bool Number(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return *text != '\0' && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  long long a = 0, b = 0, c = 0;
  if (command == "paths" && argc == 4 && Number(argv[2], a) && Number(argv[3], b) && b >= 0)
    return Paths(static_cast<std::uint64_t>(a), static_cast<int>(b));
  if (command == "frames" && argc == 4 && Number(argv[2], a) && Number(argv[3], b) && b >= 0)
    return Frames(static_cast<std::uint64_t>(a), static_cast<int>(b));
  if (command == "positions" && argc == 2) return Positions();
  if (command == "currents" && argc == 2) return Currents();
  if (command == "views" && argc == 5 && Number(argv[2], a) && Number(argv[3], b) && Number(argv[4], c) &&
      VoltageControl.contains(static_cast<int>(a)) && FluxDensityControl.contains(static_cast<int>(b)) &&
      GunAngleControl.contains(static_cast<int>(c)))
    return Views(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
  return Usage();
}
