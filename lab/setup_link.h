#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/experiment.h"
#include "lab/measurement.h"

namespace kelmaritor {

// A setup as a link: the settings of one apparatus and its coil pair as a
// short address fragment that a teacher hands out, e.g.
//
//   #v=1&U=250&B=160&phi=0&vx=4&vy=-20&w=2&cube=1&axes=0&x=1&y=1&z=1&marks=0&arrowv=0&arrowB=0&arrowF=0&N=130&R=150
//
// key=value pairs between '&': v the link's version (1, required), U volts,
// B steps of 5 microtesla, phi tenths of a degree, vx and vy the view turns
// in degrees, w the beam width in pixels (the control positions, as the
// sliders hold them), the switches cube, axes, x, y, z (the axes shown while
// the coordinate system is on), marks and arrowv, arrowB, arrowF (the arrows
// at the electron) as 0 or 1, and the coil pair: N turns, R radius in mm with
// at most three decimals, then the deflection plates: UP their voltage in
// whole volts and plates (0 or 1) the switch that shows them at 0 V; these
// two are left out while 0. Then the moving electron: electron (0 hidden, 1
// shown), speed (1, 4 or 16) and e, the sample where it stands paused (1 to
// the beam's samples, clamped into them; e shows the electron). These three
// are written only where they differ from the start (hidden, 1, playing), so
// a link without the electron reads as it always did; and lab=1 when the e/m
// lab is open (left out while it is closed):
//
//   ...&N=130&R=150&UP=75&electron=1&speed=4&e=400&lab=1
//
// Whole numbers are written plainly: digits, a '-' before a negative one, no
// '+', no leading zero, no "-0". A key left out takes its start value; every
// other deviation (an unknown or repeated key, a value off its range or its
// grid, anything but these characters, a version other than 1) refuses the
// whole link: a link is taken entirely or not at all.
// The moving electron of a setup: shown or not, its speed, and the sample
// where it stands paused (0: it plays).
struct ElectronSetup {
  bool shown = false;
  ElectronSpeed speed = ElectronSpeed::Times1;
  int pausedAt = 0;
  friend bool operator==(const ElectronSetup&, const ElectronSetup&) = default;
};

struct ApparatusSetup {
  Settings settings;
  CoilPair coils = SchoolCoils[0];
  ElectronSetup electron;
  bool labOpen = false;  // the e/m lab's panel or window
  friend bool operator==(const ApparatusSetup&, const ApparatusSetup&) = default;
};

inline constexpr int SetupLinkVersion = 1;

// The longest link the writer makes, with its '#'.
inline constexpr std::size_t MaxSetupLinkLength = 192;

// A written link, held without allocating: the page writes one on every
// slider step.
class SetupLinkText {
 public:
  std::string_view View() const { return {chars_.data(), size_}; }
  // NUL-terminated, for the page.
  const char* CString() const { return chars_.data(); }

 private:
  friend SetupLinkText WriteSetupLink(const ApparatusSetup& setup);
  std::array<char, MaxSetupLinkLength + 1> chars_{};
  std::size_t size_ = 0;
};

// The canonical link of a setup, beginning with '#': every key, in the order
// above, but the plates' keys while 0, the electron's keys at their start values (and e while the
// electron is hidden or plays) and lab while the lab is closed. The same setup always gives the same text. A coil
// radius off the micrometre grid is written rounded to it.
SetupLinkText WriteSetupLink(const ApparatusSetup& setup);

// Either the setup or the one line that says what is wrong and what is
// accepted. The line is "setup link: " and the reason: its English pattern,
// "%1" ... standing for the pieces, filled in. A front end in another
// language says the pattern in its words and fills in the same pieces;
// a piece is a key, a value or a key list from the link, or the words for
// what a key takes (SetupLinkWords), which it says in its words too.
struct ParsedSetupLink {
  std::optional<ApparatusSetup> setup;
  std::string error;
  std::string_view reason;
  std::vector<std::string> pieces;
};

// Every reason pattern and every text of words a piece may be, in English;
// for the front ends' tests: each must have its German.
std::vector<std::string_view> SetupLinkWords();

// Reads a link: the fragment with or without its '#', or a whole address
// ending in one (everything up to the first '#' is ignored). Any bytes are
// safe; nothing is allocated unless the link is refused.
ParsedSetupLink ParseSetupLink(std::string_view text);

// Brings an apparatus to the settings through its own operations, so it
// recomputes and draws exactly as if its controls had been moved there:
// the parameters first, then the view and the switches.
void ApplySettings(Experiment& apparatus, const Settings& settings);

// The electron of an apparatus as a setup holds it, and the other way: shown
// or hidden, its speed, and paused at its sample or playing from the muzzle.
// Applied after the settings, so a paused sample is clamped into the beam of
// the setup's parameters.
ElectronSetup ElectronSetupOf(const Experiment& apparatus);
void ApplyElectron(Experiment& apparatus, const ElectronSetup& electron);

}  // namespace kelmaritor
