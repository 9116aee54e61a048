#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lab/measurement.h"

namespace kelmaritor {

// The table of readings as a text of its own, so that a front end can keep it
// (a file, the browser's storage) and bring it back exactly: every row holds
// what the lab measured it from (U, B and the gun angle as their controls
// stood, the diameter in model units, the coil pair), and the rest is worked
// out again by the lab's own functions, so the restored table, its
// evaluation and its CSV are those of the saved one.
//
// The text is lines ending in "\n": the mark with its version
// ("kelmaritor-readings 1"), whether the table was saved or copied since its
// last change ("saved" or "unsaved"), the heads of the fields, then one row a
// line, fields between ";":
//   U      volts, as the voltage slider stands
//   B      steps of 5 µT, as the flux-density slider stands; never 0
//   phi    tenths of a degree, as the gun-angle slider stands
//   d      the beam's diameter in model units (20 per cm)
//   turns  the turns of each coil
//   R      the coils' radius in mm, with a point and three decimals
// A table holding a reading by compensation is of version 2, whose rows end
// with one more field:
//   UP     the plate voltage of a reading by compensation, whose d is "-";
//          "-" for a reading of the circle
// Version 1 stays the form of a table of circle readings alone. A version
// this program does not know is refused, not guessed at.
inline constexpr int ReadingTableVersion = 2;  // the newest
inline constexpr std::string_view ReadingTableMark = "kelmaritor-readings";
inline constexpr std::string_view ReadingTableHeads = "U;B;phi;d;turns;R";
inline constexpr std::string_view ReadingTableHeadsWithPlates = "U;B;phi;d;turns;R;UP";
// The fields of a row, in their order, in version 1 and in version 2.
inline constexpr int ReadingTableFields = 6;
inline constexpr int ReadingTableFieldsWithPlates = 7;
// No class takes more readings than this; a text claiming more is no table of ours.
inline constexpr std::size_t MaxReadingRows = 10000;
// The widest beam the bulb holds, in model units: its inside diameter.
inline constexpr std::int32_t MaxReadingDiameterUnits = 400;

struct ReadingTable {
  MeasurementSeries series;
  bool saved = true;  // saved or copied since its last change
};

// Why a text was refused: one reason, with the line (from 1) and the field's
// head where it has them.
struct ReadingTableError {
  enum class Kind {
    Foreign,     // not a table of readings of this program
    Version,     // a version this program does not read (`version`)
    Truncated,   // a head line is missing, or the last line has no end
    FieldCount,  // `line` has not as many fields as its version's heads
    Field,       // `field` of `line` is no value the lab could have measured
    TooLong,     // more than MaxReadingRows rows
  };
  Kind kind = Kind::Foreign;
  int line = 0;
  std::string_view field;
  long version = 0;
  int fields = 0;  // the fields a row of this version has, for FieldCount
};

// The table as text.
std::string WriteReadingTable(const MeasurementSeries& series, bool saved);

// The table from its text, every field checked against what the lab accepts;
// on refusal the error says why and `table` is left as it was.
bool ReadReadingTable(std::string_view text, ReadingTable& table, ReadingTableError& error);

}  // namespace kelmaritor
