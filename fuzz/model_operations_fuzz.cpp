// The model's operations in any order: a short program of set, switch, reset,
// electron and frame operations decoded from the input, run on one model.
// After every step its settings lie in their ranges, its value-box texts are
// those of its settings, and its frame is the one a fresh model with the same
// settings, picture size and electron composes.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fuzz/fuzz_input.h"
#include "lab/experiment.h"

using namespace kelmaritor;
using fuzz::Input;

namespace {

constexpr int MaxSteps = 24;

// Everything a frame depends on.
struct FrameState {
  Settings settings;
  int side = SceneSize;
  bool electronShown = false;
  int electronSample = 1;
  friend bool operator==(const FrameState&, const FrameState&) = default;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull; }

struct FrameStateHash {
  std::size_t operator()(const FrameState& f) const {
    const Settings& s = f.settings;
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (int v : {s.voltage, s.fluxDensity, s.gunAngle, s.viewX, s.viewY, s.beamWidth, int(s.cube), int(s.axes),
                  int(s.axisShown[0]), int(s.axisShown[1]), int(s.axisShown[2]), int(s.diameterMarks), s.plateVoltage,
                  int(s.plates), f.side, int(f.electronShown), f.electronSample})
      h = Mix(h, static_cast<std::uint32_t>(v));
    return h;
  }
};

std::uint64_t PixelHash(const Canvas& frame) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  const std::size_t count = static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height());
  for (std::size_t i = 0; i < count; ++i) h = Mix(h, frame.bits()[i]);
  return h;
}

struct Reference {
  std::uint64_t pixels;
  std::array<std::string, ValueBoxCount> texts;  // with "."
};

// What a fresh model composes for a state. A fresh model is deterministic, so
// what it gave once is kept for later runs; the store is emptied when large.
const Reference& FreshModel(const FrameState& state) {
  static std::unordered_map<FrameState, Reference, FrameStateHash> known;
  if (const auto it = known.find(state); it != known.end()) return it->second;
  if (known.size() > 20000) known.clear();
  const auto fresh = Experiment::Running(state.settings);
  fresh->SetPictureSize(state.side);
  if (state.electronShown) {
    fresh->ShowElectron(true);
    fresh->PlaceElectron(state.electronSample);
  }
  Reference r{PixelHash(fresh->Frame()), {}};
  for (int box = 0; box < ValueBoxCount; ++box) r.texts[box] = fresh->Text(static_cast<ValueBox>(box));
  return known.emplace(state, std::move(r)).first->second;
}

bool InRange(int v, ControlRange range) { return range.contains(v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  Settings start;
  start.voltage = VoltageControl.min + in.Choice(VoltageControl.max - VoltageControl.min + 1);
  start.fluxDensity = in.Int();
  start.gunAngle = in.Int();
  const auto lab = Experiment::Running(start);
  // The separator each value box's text was last made with.
  std::array<std::string, ValueBoxCount> madeWith;
  madeWith.fill(".");
  static constexpr std::array<std::string_view, 3> Separators = {".", ",", "\xD9\xAB"};

  for (int step = 0; step < MaxSteps && !in.Empty(); ++step) {
    const Settings before = lab->CurrentSettings();
    const int op = in.Choice(25);
    switch (op) {
      case 0:
        lab->SetVoltage(in.Int());
        break;
      case 1:
        lab->SetFluxDensity(in.Int());
        break;
      case 2:
        lab->SetGunAngle(in.Int());
        break;
      case 3:
        lab->SetViewX(in.Int());
        break;
      case 4:
        lab->SetViewY(in.Int());
        break;
      case 5: {
        const int dx = in.Int();
        lab->TurnView(dx, in.Int());
        break;
      }
      case 6:
        lab->ResetView();
        break;
      case 7:
        lab->ResetFluxDensity();
        break;
      case 8:
        lab->ResetGunAngle();
        break;
      case 9:
        lab->ShowAxes(in.Bool());
        break;
      case 10: {
        const auto axis = static_cast<Axis>(in.Choice(3));
        lab->ShowAxis(axis, in.Bool());
        break;
      }
      case 11:
        lab->ShowCube(in.Bool());
        break;
      case 12:
        lab->SetBeamWidth(in.Int());
        break;
      case 13:
        lab->ShowDiameterMarks(in.Bool());
        break;
      case 14:
        // A whole scale, or any size.
        if (in.Bool())
          lab->SetPictureScale(1 + in.Choice(MaxPictureScale));
        else
          lab->SetPictureSize(PictureSize::MinSide + (in.Choice(256) * 256 + in.Choice(256)) %
                                                         (PictureSize::MaxSide - PictureSize::MinSide + 1));
        break;
      case 15:
        lab->ShowElectron(in.Bool());
        break;
      case 16:
        lab->PlayElectron(in.Bool());
        break;
      case 17: {
        static constexpr ElectronSpeed Speeds[] = {ElectronSpeed::Times1, ElectronSpeed::Times4,
                                                   ElectronSpeed::Times16};
        lab->SetElectronSpeed(Speeds[in.Choice(3)]);
        break;
      }
      case 18:
        lab->PlaceElectron(in.Int());
        break;
      case 19:
        for (int tick = in.Choice(8); tick >= 0; --tick) lab->AdvanceElectron();
        break;
      case 20:
        lab->SetDecimalSeparator(Separators[static_cast<std::size_t>(in.Choice(3))]);
        break;
      case 21:
        lab->SetPlateVoltage(in.Int());
        break;
      case 22:
        if (in.Bool())
          lab->ShowPlates(in.Bool());
        else
          lab->ResetPlateVoltage();
        break;
      case 23:
        // The arrows' switches, E among them, and F_E, which has none.
        lab->ShowForceArrow(static_cast<ForceArrow>(in.Choice(DrawnArrowCount)), in.Bool());
        break;
      default:
        if (in.Bool())
          lab->Paint();
        else
          lab->Activate();
        break;
    }

    const Settings& s = lab->CurrentSettings();
    FUZZ_REQUIRE(InRange(s.voltage, VoltageControl) && InRange(s.fluxDensity, FluxDensityControl) &&
                     InRange(s.gunAngle, GunAngleControl) && InRange(s.viewX, ViewXControl) &&
                     InRange(s.viewY, ViewYControl) && InRange(s.beamWidth, BeamWidthControl) &&
                     InRange(s.plateVoltage, PlateVoltageControl),
                 "step %d (operation %d) left a position outside its range", step, op);
    // A box whose value changed has its text made afresh, with the separator of now.
    const int changed[ValueBoxCount] = {s.voltage != before.voltage, s.fluxDensity != before.fluxDensity,
                                        s.gunAngle != before.gunAngle, s.viewX != before.viewX,
                                        s.viewY != before.viewY};
    for (int box = 0; box < ValueBoxCount; ++box)
      if (changed[box]) madeWith[box] = lab->DecimalSeparator();

    const FrameState state{s, lab->PictureSide(), lab->Electron().shown, lab->Electron().sample};
    const Reference& fresh = FreshModel(state);
    FUZZ_REQUIRE(PixelHash(lab->Frame()) == fresh.pixels, "after step %d (operation %d) the frame differs", step, op);
    for (int box = 0; box < ValueBoxCount; ++box) {
      std::string expected = fresh.texts[box];
      if (const std::size_t point = expected.find('.'); point != std::string::npos)
        expected.replace(point, 1, madeWith[box]);
      FUZZ_REQUIRE(lab->Text(static_cast<ValueBox>(box)) == expected, "after step %d box %d reads '%s', not '%s'", step,
                   box, lab->Text(static_cast<ValueBox>(box)).c_str(), expected.c_str());
    }
  }
  return 0;
}
