// The page's setup as a link: the address's fragment follows the apparatus,
// and a link opened or pasted into the address brings the apparatus there,
// entirely or not at all. The link's one writer and parser are the core's,
// the same the export tool reads with --setup.

#include <emscripten/emscripten.h>

#include <string>

#include "lab/measurement.h"
#include "lab/setup_link.h"
#include "web/page_model.h"

using namespace kelmaritor;

namespace {

// The link last written, and the message of the last refused link; the page
// copies each at once. A link to read comes in through `input`, however long
// the address it stands in.
SetupLinkText written;
std::string refusal;
std::string input;
bool linkedLabOpen = false;  // whether the link last taken has the lab open

// The setup as last seen by kel_setup_changes, and how often it has changed.
ApparatusSetup seen;
double setupChanges = 0;

}  // namespace

extern "C" {

// The apparatus as it stands as a link, "#v=1&U=...": the same settings
// always give the same text, so the page rewrites its address only when
// this changes. The lab's panel is the page's: it says whether it is open.
EMSCRIPTEN_KEEPALIVE const char* kel_link(int labOpen) {
  written =
      WriteSetupLink({PageApparatus().CurrentSettings(), PageCoils(), ElectronSetupOf(PageApparatus()), labOpen != 0});
  return written.CString();
}

// A number that changes exactly when the setup (the settings, the coil
// pair and the electron's switch, speed and paused sample) has changed since the last call: the page writes the link
// again only then, not on each animation tick.
EMSCRIPTEN_KEEPALIVE double kel_setup_changes() {
  const ApparatusSetup now{PageApparatus().CurrentSettings(), PageCoils(), ElectronSetupOf(PageApparatus())};
  if (!(now == seen)) {
    seen = now;
    ++setupChanges;
  }
  return setupChanges;
}

// Room for a link of `bytes` bytes (UTF-8) to read, which the page writes
// there before kel_apply_link.
EMSCRIPTEN_KEEPALIVE char* kel_link_input(int bytes) {
  input.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  return input.data();
}

// Brings the apparatus to the settings and the coil pair of the link in the
// input (the fragment, with or without '#', or a whole address) through the
// model's own operations. "" when taken; otherwise nothing is changed and
// the reason says what is wrong and what is accepted: its English pattern
// and its pieces, between tabs (a piece never holds a tab), for the page to
// say in its language.
EMSCRIPTEN_KEEPALIVE const char* kel_apply_link() {
  ParsedSetupLink parsed = ParseSetupLink(input);
  if (!parsed.setup) {
    refusal = parsed.reason;
    for (const std::string& piece : parsed.pieces) (refusal += '\t') += piece;
    return refusal.c_str();
  }
  ApplySettings(PageApparatus(), parsed.setup->settings);
  ApplyElectron(PageApparatus(), parsed.setup->electron);
  ChoosePageCoils(parsed.setup->coils);
  linkedLabOpen = parsed.setup->labOpen;
  return "";
}

// Whether the link last taken opens the lab's panel (1) or closes it (0).
EMSCRIPTEN_KEEPALIVE int kel_link_lab_open() { return linkedLabOpen ? 1 : 0; }

}  // extern "C"
