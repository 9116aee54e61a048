// The setup link. The input's bytes are read twice: as a link, which the
// parser takes whole or refuses with one line, and whose accepted setup
// writes a link that reads back to the same setup and the same text; and as
// a setup of values in range (the coil radius on its micrometre grid), whose
// link reads back to that setup.

#include <algorithm>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "lab/setup_link.h"
#include "scene/view.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"

using namespace kelmaritor;
using fuzz::Input;

namespace {

int InRange(Input& in, int min, int max) {
  const long long span = static_cast<long long>(max) - min + 1;
  const long long offset = (static_cast<long long>(in.Int()) % span + span) % span;
  return static_cast<int>(min + offset);
}

ApparatusSetup SetupFrom(Input& in) {
  ApparatusSetup s;
  s.settings.voltage = InRange(in, VoltageControl.min, VoltageControl.max);
  s.settings.fluxDensity = InRange(in, FluxDensityControl.min, FluxDensityControl.max);
  s.settings.gunAngle = InRange(in, GunAngleControl.min, GunAngleControl.max);
  s.settings.viewX = InRange(in, ViewXControl.min, ViewXControl.max);
  s.settings.viewY = InRange(in, ViewYControl.min, ViewYControl.max);
  s.settings.beamWidth = InRange(in, BeamWidthControl.min, BeamWidthControl.max);
  s.settings.cube = in.Bool();
  s.settings.axes = in.Bool();
  for (bool& b : s.settings.axisShown) b = in.Bool();
  s.settings.diameterMarks = in.Bool();
  for (bool& b : s.settings.forceArrows) b = in.Bool();
  s.coils.turns = InRange(in, MinCoilTurns, MaxCoilTurns);
  s.coils.radiusMillimetres =
      static_cast<Real>(InRange(in, MinCoilRadiusMillimetres * 1000, MaxCoilRadiusMillimetres * 1000)) / 1000;
  // The electron: a paused one is a shown one.
  constexpr ElectronSpeed Speeds[] = {ElectronSpeed::Times1, ElectronSpeed::Times4, ElectronSpeed::Times16};
  s.electron.shown = in.Bool();
  s.electron.speed = Speeds[InRange(in, 0, 2)];
  s.electron.pausedAt = s.electron.shown && in.Bool() ? InRange(in, 1, TrajectoryCapacity) : 0;
  return s;
}

void CheckWrittenReadsBack(const ApparatusSetup& s) {
  const SetupLinkText text = WriteSetupLink(s);
  const ParsedSetupLink back = ParseSetupLink(text.View());
  FUZZ_REQUIRE(back.setup.has_value(), "the written link '%s' is refused: %s", text.CString(), back.error.c_str());
  FUZZ_REQUIRE(*back.setup == s, "the written link '%s' reads back to another setup", text.CString());
  FUZZ_REQUIRE(WriteSetupLink(*back.setup).View() == text.View(), "the link '%s' is written otherwise the second time",
               text.CString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view link(reinterpret_cast<const char*>(data), size);
  const ParsedSetupLink parsed = ParseSetupLink(link);
  if (parsed.setup) {
    FUZZ_REQUIRE(parsed.error.empty(), "an accepted link has a message");
    CheckWrittenReadsBack(*parsed.setup);
  } else {
    FUZZ_REQUIRE(parsed.error.starts_with("setup link: ") && parsed.error.find('\n') == parsed.error.npos &&
                     parsed.error.size() < 300,
                 "the refusal is not one short line: '%s'", parsed.error.c_str());
  }

  Input in(data, size);
  CheckWrittenReadsBack(SetupFrom(in));
  return 0;
}
