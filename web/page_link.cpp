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

}  // namespace

extern "C" {

// The apparatus as it stands as a link, "#v=1&U=...": the same settings
// always give the same text, so the page rewrites its address only when
// this changes.
EMSCRIPTEN_KEEPALIVE const char* kel_link() {
  written = WriteSetupLink({PageApparatus().CurrentSettings(), PageCoils(), ElectronSetupOf(PageApparatus())});
  return written.CString();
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
// the one line says what is wrong and what is accepted.
EMSCRIPTEN_KEEPALIVE const char* kel_apply_link() {
  ParsedSetupLink parsed = ParseSetupLink(input);
  if (!parsed.setup) {
    refusal = std::move(parsed.error);
    return refusal.c_str();
  }
  ApplySettings(PageApparatus(), parsed.setup->settings);
  ApplyElectron(PageApparatus(), parsed.setup->electron);
  ChoosePageCoils(parsed.setup->coils);
  return "";
}

}  // extern "C"
