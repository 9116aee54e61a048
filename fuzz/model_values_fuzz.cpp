// The values the model takes from any front end: any int for every
// position, the beam width, the picture scale and size, the electron's sample
// and speed, and any decimal separator. Positions, scales and sizes are clamped into
// their ranges as documented, unknown speeds are ignored, and nothing is
// undefined.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "lab/experiment.h"
#include "sim/format.h"

using namespace kelmaritor;
using fuzz::Input;

namespace {

// Takes a long long so that a caller can pass the sum of two ints without overflow; the result
// fits an int again because both limits of the range do.
int Clamp(long long v, ControlRange range) { return static_cast<int>(std::clamp<long long>(v, range.min, range.max)); }

}  // namespace

// Keeps a second copy of the settings, `expected`, beside the model. Each of up to six steps
// applies one operation to the model and works out the same change here by plain clamping, and the
// two are compared at the end of the step. Picture and electron operations leave `expected` alone,
// so that comparison also shows that they change no setting.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  Settings start;
  start.voltage = in.Int();
  start.fluxDensity = in.Int();
  start.gunAngle = in.Int();
  start.viewX = in.Int();
  start.viewY = in.Int();
  start.beamWidth = in.Int();
  // Copied whole first, so a field that is not clamped below must come out of the constructor as
  // it went in.
  Settings expected = start;
  expected.voltage = Clamp(start.voltage, VoltageControl);
  expected.fluxDensity = Clamp(start.fluxDensity, FluxDensityControl);
  expected.gunAngle = Clamp(start.gunAngle, GunAngleControl);
  expected.viewX = Clamp(start.viewX, ViewXControl);
  expected.viewY = Clamp(start.viewY, ViewYControl);
  expected.beamWidth = Clamp(start.beamWidth, BeamWidthControl);
  Experiment lab(start);
  // Compared before any setter or Activate runs, so a difference here comes from the constructor.
  FUZZ_REQUIRE(lab.CurrentSettings() == expected, "the start settings are not clamped");
  lab.Activate();

  for (int step = 0; step < 6 && !in.Empty(); ++step) {
    const int v = in.Int();
    switch (in.Choice(11)) {
      case 0:
        lab.SetVoltage(v);
        expected.voltage = Clamp(v, VoltageControl);
        break;
      case 1:
        lab.SetFluxDensity(v);
        expected.fluxDensity = Clamp(v, FluxDensityControl);
        break;
      case 2:
        lab.SetGunAngle(v);
        expected.gunAngle = Clamp(v, GunAngleControl);
        break;
      case 3:
        lab.SetViewX(v);
        expected.viewX = Clamp(v, ViewXControl);
        break;
      case 4:
        lab.SetViewY(v);
        expected.viewY = Clamp(v, ViewYControl);
        break;
      case 5: {
        const int dy = in.Int();
        lab.TurnView(v, dy);
        // The arguments cross over: the first turns viewY, the second viewX. The sum starts from
        // the clamped position, so what went past a limit is lost: at the maximum, +10 and then
        // -10 ends 10 below it. It is formed in long long because 30 + 2147483647 would overflow
        // an int.
        expected.viewX = Clamp(static_cast<long long>(expected.viewX) + dy, ViewXControl);
        expected.viewY = Clamp(static_cast<long long>(expected.viewY) + v, ViewYControl);
        break;
      }
      case 6:
        lab.SetBeamWidth(v);
        expected.beamWidth = Clamp(v, BeamWidthControl);
        break;
      case 7: {
        lab.SetPictureScale(v);
        // Clamped before it is multiplied by SceneSize, so a huge v cannot overflow the product; 0
        // and negative values count as scale 1.
        const int scale = std::clamp(v, 1, MaxPictureScale);
        FUZZ_REQUIRE(lab.PictureSide() == SceneSize * scale && lab.Frame().width() == SceneSize * scale,
                     "scale %d gave a side of %d", v, lab.PictureSide());
        lab.SetPictureSize(v);
        const int side = std::clamp(v, PictureSize::MinSide, PictureSize::MaxSide);
        FUZZ_REQUIRE(lab.PictureSide() == side && lab.Frame().width() == side && lab.Frame().height() == side,
                     "size %d gave %d", v, lab.PictureSide());
        break;
      }
      case 8: {
        lab.ShowElectron(true);
        lab.PlaceElectron(v);
        const int count = lab.Lists().TrajectoryCount;
        // Samples count from 1. With an empty trajectory the upper limit would be 0, below the
        // lower one, which std::clamp does not allow; max(count, 1) makes the expected sample 1
        // instead.
        FUZZ_REQUIRE(lab.Electron().sample == std::clamp(v, 1, std::max(count, 1)), "sample %d placed at %d", v,
                     lab.Electron().sample);
        break;
      }
      case 9: {
        // The speed arrives as a number from a front end; only 1, 4 and 16 are speeds.
        const ElectronSpeed before = lab.Electron().speed;
        lab.ShowElectron(true);
        lab.SetElectronSpeed(static_cast<ElectronSpeed>(v));
        const bool known = v == 1 || v == 4 || v == 16;
        FUZZ_REQUIRE(lab.Electron().speed == (known ? static_cast<ElectronSpeed>(v) : before), "speed %d taken", v);
        for (int tick = in.Choice(4); tick >= 0; --tick) lab.AdvanceElectron();
        const int count = lab.Lists().TrajectoryCount;
        FUZZ_REQUIRE(lab.Electron().sample >= 1 && lab.Electron().sample <= std::max(count, 1),
                     "the electron ran off the beam to %d", lab.Electron().sample);
        break;
      }
      default: {
        // Any separator: the value boxes' texts are the "." texts with it in
        // place of the point.
        const std::string_view separator = in.Text(8);
        lab.SetDecimalSeparator(separator);
        // A new flux density, so that its text is made afresh.
        const int current = lab.CurrentSettings().fluxDensity;
        const int position = Clamp(v, FluxDensityControl);
        // The position must differ from the current one: if v clamps to the current 5, 0 is set,
        // and if it clamps to a current 0, 1 is set.
        lab.SetFluxDensity(position != current ? position : current == 0 ? 1 : 0);
        expected.fluxDensity = lab.CurrentSettings().fluxDensity;
        std::string withPoint = FormatGeneral(lab.FluxDensity(), ".");
        // Only the one point is replaced, by the whole separator: "1.5" with "ab" becomes "1ab5".
        // A text without a point stays as it is.
        if (const std::size_t point = withPoint.find('.'); point != std::string::npos)
          withPoint.replace(point, 1, separator);
        FUZZ_REQUIRE(lab.Text(ValueBox::FluxDensity) == withPoint, "separator '%.*s' gave '%s'", int(separator.size()),
                     separator.data(), lab.Text(ValueBox::FluxDensity).c_str());
        break;
      }
    }
    FUZZ_REQUIRE(lab.CurrentSettings() == expected, "step %d left other settings than documented", step);
  }
  return 0;
}
