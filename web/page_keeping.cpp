// What the page keeps and what it is typed: the lab's table as the text the
// page keeps in the browser's storage, and numbers typed into the value boxes
// of U, B and the angle. The page stores and reads the text; the model writes
// it and checks every field of it.

#include <emscripten/emscripten.h>

#include <string>

#include "lab/em_lab.h"
#include "lab/reading_table.h"
#include "lab/typed_value.h"
#include "sim/format.h"
#include "web/page_model.h"

using namespace kelmaritor;

namespace {

// What the last call handed to the page; the page copies it at once.
std::string answer;

}  // namespace

extern "C" {

// ---------------------------------------------------------------------------
// The table kept

// The table as kept, with whether it was saved or copied since its last change.
EMSCRIPTEN_KEEPALIVE const char* kel_lab_kept() {
  answer = PageLab().KeptTable();
  return answer.c_str();
}

// Puts a kept table in place of the lab's: "" when taken; else nothing
// changes and the reason comes between tabs: the kind (ReadingTableError's
// number), the line, the field's head, the version.
EMSCRIPTEN_KEEPALIVE const char* kel_lab_restore(const char* text) {
  ReadingTable table;
  ReadingTableError error;
  if (ReadReadingTable(text, table, error)) {
    PageLab().Restore(std::move(table));
    answer.clear();
  } else {
    answer = FormatInteger(static_cast<int>(error.kind)) + '\t' + FormatInteger(error.line) + '\t' +
             std::string(error.field) + '\t' +
             // the number the reason names: the version, or the fields a row has
             FormatInteger(error.kind == ReadingTableError::Kind::FieldCount ? error.fields : error.version);
  }
  return answer.c_str();
}

// Whether the table holds readings neither saved nor copied since its last change.
EMSCRIPTEN_KEEPALIVE int kel_lab_unsaved() { return PageLab().Unsaved(); }
// The table was saved or copied as it stands.
EMSCRIPTEN_KEEPALIVE void kel_lab_mark_saved() { PageLab().MarkSaved(); }
// How often the table or its saved state changed: the page keeps it again when this moves.
EMSCRIPTEN_KEEPALIVE double kel_lab_table_changes() { return static_cast<double>(PageLab().TableChanges()); }
// The newest version read and the most rows, which the refusals name.
EMSCRIPTEN_KEEPALIVE int kel_lab_kept_version() { return ReadingTableVersion; }
EMSCRIPTEN_KEEPALIVE int kel_lab_kept_rows() { return static_cast<int>(MaxReadingRows); }

// ---------------------------------------------------------------------------
// Typed values

// A number typed into value box `box` (0 U, 1 B, 2 the angle): its slider's
// nearest position, between tabs after the status (0 taken, 1 no number, 2
// out of range).
EMSCRIPTEN_KEEPALIVE const char* kel_type_value(int box, const char* text) {
  if (box < 0 || box > 2) box = 3;  // the view boxes take nothing
  const TypedPosition typed = ParseTypedValue(static_cast<ValueBox>(box), text, PageApparatus().DecimalSeparator());
  answer = FormatInteger(static_cast<int>(typed.status)) + '\t' + FormatInteger(typed.position);
  return answer.c_str();
}

// The ends of the box's range as the message names them, between tabs: the
// least and the most; for B also in mT, and the example "1,2 mT".
EMSCRIPTEN_KEEPALIVE const char* kel_typed_range(int box) {
  const std::string_view separator = PageApparatus().DecimalSeparator();
  const TypedRange range = TypedValueRange(static_cast<ValueBox>(box), separator);
  answer = range.least + '\t' + range.most + '\t' + range.leastMilli + '\t' + range.mostMilli + '\t' +
           FormatFixed(1.2L, 1, separator) + " mT";
  return answer.c_str();
}

}  // extern "C"
