/*
 * Turns the command line of the export tool into one options record, or into a single line saying
 * why it was refused. A table of rules drives the work: each row pairs an option's name with the
 * text of what it accepts, the commands that take it and a function that checks the value and
 * stores it. Arguments are applied from left to right onto the same record, so a later option
 * overrides an earlier one. Numbers are handled as decimal digits and integers, never as floating
 * point, so a value must lie exactly on its control's grid. Conditions that join several options
 * are checked only after the last argument.
 */
#include "tools/export_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>

#include "lab/setup_link.h"
#include "scene/view.h"
#include "sim/parameters.h"

namespace kelmaritor {

// The ranges and start values are plain text here, and the rules' own texts repeat the ranges, so
// a changed limit has to be changed in all these places. The array can be linked from other
// sources only because the header declares it extern; a const at namespace scope is otherwise
// local to its file.
const char ExportUsage[] =
    "Usage:\n"
    "  kelmaritor-export path  [--setup LINK] [--voltage V] [--flux B] [--angle PHI] [--plate-voltage V]\n"
    "  kelmaritor-export texts [--setup LINK] [--voltage V] [--flux B] [--angle PHI] [--plate-voltage V]\n"
    "                          [--view-x P1] [--view-y P2] [--separator C]\n"
    "  kelmaritor-export frame [options of path and texts] [--cube on|off] [--axes none|all|LIST]\n"
    "                          [--beam-width 1..5] [--marks on|off] [--scale 1..4 | --size 240..2400]\n"
    "                          [--electron K [--arrows none|all|LIST]] --output FILE.png\n"
    "  kelmaritor-export measure [options of path] [--coils N/R] [--separator C]\n"
    "  kelmaritor-export table --reading V,B[,PHI[,UP]] [--reading ...] [--plate-voltage V] [--coils N/R]\n"
    "                          [--setup LINK] [--separator C]\n"
    "\n"
    "path   prints the electron path as CSV (k,x,y,z) in model units, 20 per centimetre.\n"
    "texts  prints the texts of the five value boxes, one NAME<TAB>TEXT line each (and the\n"
    "       plate voltage while the deflection plates are in the bulb).\n"
    "frame  writes the 600 x 600 picture the window shows for these settings as PNG\n"
    "       (N times as large with --scale N, S pixels square with --size S).\n"
    "measure  prints the e/m lab's readings, one NAME<TAB>VALUE line each: diameter (cm),\n"
    "         closed (yes or no), coil-current (A), specific-charge (C/kg, - where there is none)\n"
    "         and beam (circle, or helix at PHI, and the formula of e/m); with the deflection\n"
    "         plates also plate-voltage (V), field-strength (V/m), balance-voltage (V, - without\n"
    "         a field), plate-gap and plate-length (m), straight (yes or no: the beam passes the\n"
    "         plates within 0.5 mm of the gun's line) and specific-charge-compensation\n"
    "         (C/kg from E²/(2U·cos²φ·B²), - unless straight).\n"
    "table  takes one reading per --reading (voltage, flux, gun angle and plate voltage as for\n"
    "       --voltage, --flux, --angle and --plate-voltage, between commas; the angle 0 and the\n"
    "       plate voltage that of --plate-voltage when left out) and prints the lab's table with\n"
    "       its evaluation as CSV: fields between ';' under a decimal comma, else ','. A reading\n"
    "       without plates is one of the circle and must close a turn in a field; one with a\n"
    "       plate voltage is one by compensation and its beam must pass the plates straight.\n"
    "       The table and its evaluation keep the two methods apart. At most 100 readings.\n"
    "\n"
    "  --voltage V       accelerating voltage in whole volts, 10 to 400 (250)\n"
    "  --flux B          flux density in tesla, a multiple of 0.000005 from -0.005 to 0.005 (0.0008)\n"
    "  --angle PHI       gun angle in degrees, a multiple of 0.1 from -90 to 90 (0)\n"
    "  --plate-voltage V voltage on the deflection plates in whole volts, -400 to 400 (0: no plates\n"
    "                    unless a setup link shows them with plates=1)\n"
    "  --view-x P1       turn about the x axis, whole degrees from -180 to 180 (4)\n"
    "  --view-y P2       left/right turn, whole degrees from -180 to 180 (-20)\n"
    "  --separator C     decimal separator, one character (default: the user's locale)\n"
    "  --cube on|off     draw the wire cube (on)\n"
    "  --axes none|all|LIST  coordinate system off, all axes, or a comma-separated subset of x,y,z (none)\n"
    "  --beam-width N    beam thickness in pixels, 1 to 5 (2)\n"
    "  --output FILE     the PNG file to write (frame only, required)\n"
    "  --marks on|off    the diameter marks at 4, 6, 8 and 10 cm from the muzzle (off)\n"
    "  --scale N         the picture N times as large, N a whole number from 1 to 4 (1)\n"
    "  --size S          the picture S pixels square, S a whole number from 240 to 2400 (600);\n"
    "                    of --scale and --size the last one counts\n"
    "  --electron K      draw the electron at sample K of the beam, 1 to the number of samples (none)\n"
    "  --arrows none|all|LIST  the arrows at the electron: none, all, or a comma-separated subset of\n"
    "                    v (velocity), b (field), f (force), e (plates' field) (none; needs --electron)\n"
    "  --reading V,B[,PHI[,UP]]  one reading of the table: volts, tesla, degrees and plate volts,\n"
    "                    e.g. 250,0.00133 or 250,0.001,0,94\n"
    "  --coils N/R       Helmholtz coils: N turns each, radius R in mm (130/150; schools also have 124/147.5)\n"
    "  --setup LINK      the settings and the coil pair of a setup link, e.g. '#v=1&U=300&B=200&phi=0&...',\n"
    "                    or a whole address ending in one (quote it for the shell); a key the link leaves\n"
    "                    out takes its start value. The options are applied in their order: an option after\n"
    "                    --setup changes that one setting, the link overrides the options before it; a\n"
    "                    paused electron in the link (e=K) is drawn as --electron K. table takes only\n"
    "                    the link's coil pair.\n";

namespace {

// A decimal number as written: value = (negative ? -1 : 1) x digits x 10^exponent.
struct Decimal {
  // Also true for "-0", where the digits are empty and the sign has no effect.
  bool negative = false;
  // Trimming the zeros gives one number one form: "250", "250.0" and "2.5e2" all become digits 25
  // with exponent 1.
  std::string digits;  // no leading or trailing zeros; empty for zero
  // Counts from the last digit kept: "1.50" becomes digits 15 with exponent -1.
  int exponent = 0;
};

// Reads an optional sign, digits with at most one point, and an optional exponent, and needs the
// whole text to be used up. The point is "." whatever separator the output uses. "5." and ".5"
// pass; an empty text, a lone "." and "1e" do not.
std::optional<Decimal> ParseDecimal(std::string_view s) {
  Decimal d;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
  // Collects the digits from both sides of the point; fractionDigits remembers where the point
  // stood.
  std::string all;
  int fractionDigits = 0;
  bool seenDigit = false, seenPoint = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      all += c;
      seenDigit = true;
      if (seenPoint) ++fractionDigits;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      // The first other character ends the digits. It has to begin an exponent, or the check for
      // leftover text below refuses the value.
      break;
    }
  }
  if (!seenDigit) return std::nullopt;
  int exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    if (i == s.size()) return std::nullopt;
    for (; i < s.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
      // Once the cap is reached further digits are still checked but no longer counted, which
      // keeps the int from overflowing on a long exponent.
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');  // far beyond any range
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;

  // For "0.0008" the collected digits are 00008, with four of them after the point. Both searches
  // stop at the 8, so the digits become 8 and the exponent 0 - 4 + 0 = -4.
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return d;  // zero, whatever its sign
  std::size_t last = all.find_last_not_of('0');
  d.digits = all.substr(first, last - first + 1);
  // Each fraction digit lowers the exponent by one and each trailing zero cut off raises it by
  // one. For "250" one zero is cut, giving 25 and exponent 1.
  d.exponent = exponent - fractionDigits + static_cast<int>(all.size() - 1 - last);
  return d;
}

// The control position p = value x factor x 10^shift, when it is a whole number
// within the range; the value must lie exactly on the control's grid.
std::optional<int> PositionOf(const Decimal& d, int factor, int shift, const ControlRange& range) {
  // Zero has no digits to convert, and std::stoll would throw on an empty string. It still has to
  // be in range: an angle of 0 passes, while a voltage of 0 is below the minimum of 10.
  if (d.digits.empty()) return range.contains(0) ? std::optional<int>(0) : std::nullopt;
  if (d.digits.size() > 12) return std::nullopt;  // no position of ours has that many digits
  // Flux density uses factor 2 and shift 5, as one step is 0.000005 T. So 0.0008 is 8 with
  // exponent -4: n starts at 16 and e at 1, which gives position 160. The limit of twelve digits
  // keeps this product far inside 64 bits.
  std::int64_t n = std::stoll(d.digits) * factor;
  int e = d.exponent + shift;
  for (; e > 0; --e) {
    n *= 10;
    // Stops early, since n is at least 1 here and grows tenfold per round. A huge exponent
    // therefore ends after a few rounds, before n can overflow.
    if (n > 1000000) return std::nullopt;
  }
  for (; e < 0; ++e) {
    // 0.000005 T gives n = 10 and e = -1, so position 1; 0.000003 T gives n = 6, which ten does
    // not divide, and is refused rather than rounded. As n is never zero, a very negative exponent
    // also ends here soon.
    if (n % 10 != 0) return std::nullopt;  // between two positions
    n /= 10;
  }
  const std::int64_t p = d.negative ? -n : n;
  if (p < range.min || p > range.max) return std::nullopt;
  return static_cast<int>(p);
}

// A value written as a decimal number, as the control's position.
std::optional<int> ParsePosition(std::string_view v, int factor, int shift, const ControlRange& range) {
  const auto d = ParseDecimal(v);
  return d ? PositionOf(*d, factor, shift, range) : std::nullopt;
}

// One character, any but whitespace and control characters, UTF-8 encoded.
bool IsOneCharacter(std::string_view s) {
  if (s.empty()) return false;
  const auto lead = static_cast<unsigned char>(s[0]);
  // The high bits of the first byte tell how many bytes the character has: 0xD9 begins with 110
  // and announces two. A byte from 0x80 to 0xBF can only continue a character, so it gets length 0
  // and is refused.
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || s.size() != length) return false;
  // Each following byte must have the form 10xxxxxx.
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
  // std::isgraph judges single bytes, so it is asked only about one-byte characters; there it
  // refuses the space and control characters.
  return length > 1 || std::isgraph(lead);
}

// Shows a value in a message without letting control characters through.
std::string Printable(std::string_view s) {
  std::string out;
  // The limit of 60 counts bytes, so that a very long argument still leaves a message of one
  // readable line.
  for (char c : s.substr(0, 60)) out += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
  if (s.size() > 60) out += "...";
  return out;
}

// A whole number from 1 up, in plain digits; larger than any count of ours
// beyond six digits.
std::optional<int> PositiveWhole(std::string_view v) {
  // Refusing a leading 0 also refuses 0 itself, which leaves electronSample 0 free to mean no
  // electron. Six digits at most keep n below one million, so the sum cannot overflow.
  if (v.empty() || v.size() > 6 || v[0] == '0') return std::nullopt;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// One row of the option table. The accepts text completes both the message for a missing value and
// the one for a refused value. The apply function returns false to refuse; it is empty for
// --setup, which the argument loop must handle before it would call it. The three flags do not
// cover measure and table, which have their own functions below.
struct OptionRule {
  std::string_view name;
  std::string_view accepts;
  bool path, texts, frame;  // the commands that take it
  std::function<bool(std::string_view, ExportOptions&)> apply;
};

// Builds the apply function for a setting that is a control position. The angle, for example, has
// factor 1 and shift 1, so 12.5 degrees is stored as 125 tenths. A refused value leaves the
// setting as it was.
std::function<bool(std::string_view, ExportOptions&)> Position(int Settings::*field, int factor, int shift,
                                                               ControlRange range) {
  // Captures by copy, because the function lives on in the option table after these parameters are
  // gone.
  return [=](std::string_view v, ExportOptions& o) {
    const auto p = ParsePosition(v, factor, shift, range);
    if (p) o.settings.*field = *p;
    return p.has_value();
  };
}

// A comma-separated subset of three names, each at most once, as flags in
// the names' order.
template <std::size_t N>
bool ParseSubset(std::string_view v, const std::array<std::string_view, N>& names, std::array<bool, N>& chosen) {
  // The flags may be partly set when a later name is refused, so callers pass a local array and
  // copy it to the options only on success.
  chosen = {};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = v.find(',', start);
    // An empty item matches no name, so an empty list, "x,,y" and "x," are all refused.
    const std::string_view item = v.substr(start, comma == std::string_view::npos ? v.npos : comma - start);
    const auto found = std::find(names.begin(), names.end(), item);
    if (found == names.end()) return false;
    bool& flag = chosen[static_cast<std::size_t>(found - names.begin())];
    if (flag) return false;  // repeated
    flag = true;
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// Switching the axes off leaves the choice of single axes untouched. A list switches them on and
// replaces that choice: "z,x" gives the flags true, false, true.
bool ApplyAxes(std::string_view v, ExportOptions& o) {
  if (v == "none") {
    o.settings.axes = false;
    return true;
  }
  if (v == "all") {
    o.settings.axes = true;
    o.settings.axisShown = {true, true, true};
    return true;
  }
  std::array<bool, 3> shown{};
  if (!ParseSubset<3>(v, {"x", "y", "z"}, shown)) return false;
  o.settings.axes = true;
  o.settings.axisShown = shown;
  return true;
}

// The arrows at the electron: none, all, or v, b, f and e in any order, each once.
bool ApplyArrows(std::string_view v, ExportOptions& o) {
  if (v == "none" || v == "all") {
    o.settings.forceArrows.fill(v == "all");
    return true;
  }
  std::array<bool, ForceArrowCount> shown{};
  if (!ParseSubset<ForceArrowCount>(v, {"v", "b", "f", "e"}, shown)) return false;
  o.settings.forceArrows = shown;
  return true;
}

// Splits at the first slash and stores the pair only when both halves were read, so a bad radius
// cannot leave new turns beside an old radius.
bool ApplyCoils(std::string_view v, ExportOptions& o) {
  const std::size_t slash = v.find('/');
  if (slash == std::string_view::npos) return false;
  const auto turns = ParseCoilTurns(v.substr(0, slash));
  const auto radius = ParseCoilRadius(v.substr(slash + 1), ".");
  if (!turns || !radius) return false;
  o.coils = {*turns, *radius};
  return true;
}

// V,B, V,B,PHI or V,B,PHI,UP: the grids of --voltage, --flux, --angle and
// --plate-voltage.
bool ApplyReading(std::string_view v, ExportOptions& o) {
  // A full table refuses the next reading with the same message as a malformed one, which is why
  // the accepted text names the limit of 100.
  if (o.readings.size() >= MaxTableReadings) return false;
  std::string_view parts[4];
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t comma = v.find(',', start);
    // Checked before storing, so a fifth part is refused instead of being written past the end of
    // the array.
    if (count == 4) return false;
    parts[count++] = v.substr(start, comma == std::string_view::npos ? v.npos : comma - start);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count < 2) return false;
  const auto voltage = ParsePosition(parts[0], 1, 0, VoltageControl);
  const auto flux = ParsePosition(parts[1], 2, 5, FluxDensityControl);
  // A left out angle becomes 0, but an empty one, as in "250,0.001,,94", is parsed and refused.
  const auto angle = count >= 3 ? ParsePosition(parts[2], 1, 1, GunAngleControl) : std::optional<int>(0);
  if (!voltage || !flux || !angle) return false;
  // Stays empty when the reading names no plate voltage, which keeps that case distinct from a
  // written 0.
  std::optional<int> plateVoltage;
  if (count == 4) {
    plateVoltage = ParsePosition(parts[3], 1, 0, PlateVoltageControl);
    if (!plateVoltage) return false;
  }
  // Reached only when every part was accepted. "250,0.001,0,94" is stored as 250 V, flux position
  // 200, angle 0 and 94 V on the plates.
  o.readings.push_back({*voltage, *flux, *angle, plateVoltage});
  return true;
}

// The parser searches this table by name. A new option needs a row here and a place in the usage
// text, and also an entry in the functions below if measure or table is to take it without the
// path flag.
const OptionRule Options[] = {
    // Read with its own message, by the parser of links (see ApplySetup).
    {"--setup", "a setup link", true, true, true, nullptr},
    {"--voltage", "whole volts from 10 to 400", true, true, true, Position(&Settings::voltage, 1, 0, VoltageControl)},
    {"--flux", "tesla, a multiple of 0.000005 from -0.005 to 0.005", true, true, true,
     Position(&Settings::fluxDensity, 2, 5, FluxDensityControl)},
    {"--angle", "degrees, a multiple of 0.1 from -90 to 90", true, true, true,
     Position(&Settings::gunAngle, 1, 1, GunAngleControl)},
    {"--plate-voltage", "whole volts from -400 to 400", true, true, true,
     Position(&Settings::plateVoltage, 1, 0, PlateVoltageControl)},
    {"--view-x", "whole degrees from -180 to 180", false, true, true, Position(&Settings::viewX, 1, 0, ViewXControl)},
    {"--view-y", "whole degrees from -180 to 180", false, true, true, Position(&Settings::viewY, 1, 0, ViewYControl)},
    {"--separator", "one character", false, true, true,
     [](std::string_view v, ExportOptions& o) {
       if (!IsOneCharacter(v)) return false;
       // Copies the text, so the options do not depend on the argument's storage.
       o.separator = std::string(v);
       return true;
     }},
    {"--cube", "on or off", false, false, true,
     [](std::string_view v, ExportOptions& o) {
       if (v != "on" && v != "off") return false;
       o.settings.cube = v == "on";
       return true;
     }},
    {"--axes", "none, all, or a comma-separated subset of x,y,z", false, false, true, ApplyAxes},
    {"--beam-width", "a whole number of pixels from 1 to 5", false, false, true,
     [](std::string_view v, ExportOptions& o) {
       // Compares characters, which works because the whole range has one digit; "02" and "+2" are
       // refused by their length.
       if (v.size() != 1 || v[0] < '0' + BeamWidthControl.min || v[0] > '0' + BeamWidthControl.max) return false;
       o.settings.beamWidth = v[0] - '0';
       return true;
     }},
    {"--scale", "a whole number from 1 to 4", false, false, true,
     [](std::string_view v, ExportOptions& o) {
       const auto n = PositiveWhole(v);
       if (!n || *n > MaxPictureScale) return false;
       // Shares its field with --size, so the later of the two decides. Scale 2 gives a side of
       // 1200 pixels.
       o.pictureSide = SceneSize * *n;
       return true;
     }},
    {"--size", "a whole number of pixels from 240 to 2400", false, false, true,
     [](std::string_view v, ExportOptions& o) {
       const auto n = PositiveWhole(v);
       if (!n || *n < PictureSize::MinSide || *n > PictureSize::MaxSide) return false;
       o.pictureSide = *n;
       return true;
     }},
    {"--electron", "a sample of the beam, a whole number from 1 to the number of samples", false, false, true,
     [](std::string_view v, ExportOptions& o) {
       // Only the lower bound can be checked here, since the number of samples is known once the
       // beam has been computed.
       const auto n = PositiveWhole(v);
       if (!n) return false;
       o.electronSample = *n;
       return true;
     }},
    {"--arrows", "none, all, or a comma-separated subset of v,b,f,e", false, false, true, ApplyArrows},
    {"--output", "the path of the PNG file to write", false, false, true,
     [](std::string_view v, ExportOptions& o) {
       // An empty path stands for no --output in the final check of the frame command, so it
       // cannot be a value.
       if (v.empty()) return false;
       o.output = std::string(v);
       return true;
     }},
    {"--marks", "on or off", false, false, true,
     [](std::string_view v, ExportOptions& o) {
       if (v != "on" && v != "off") return false;
       o.settings.diameterMarks = v == "on";
       return true;
     }},
    {"--coils", "N/R: N turns from 1 to 10000, radius R in mm from 10 to 1000 with at most 3 decimals (130/150)", false,
     false, false, ApplyCoils},
    {"--reading",
     "V,B[,PHI[,UP]]: whole volts from 10 to 400, tesla a multiple of 0.000005 from -0.005 to 0.005, degrees a "
     "multiple of 0.1 from -90 to 90 (0 when left out), plate volts whole from -400 to 400 (--plate-voltage when "
     "left out); at most 100 readings",
     false, false, false, ApplyReading},
};

// measure takes the parameters, the separator and the coils.
bool TakenByMeasure(const OptionRule& rule) {
  // The path flag brings in the link, voltage, flux, angle and plate voltage.
  return rule.path || rule.name == "--separator" || rule.name == "--coils";
}

// table takes its readings, the plate voltage of those that name none, the
// separator and the coils, these also from a link.
bool TakenByTable(const OptionRule& rule) {
  return rule.name == "--reading" || rule.name == "--plate-voltage" || rule.name == "--separator" ||
         rule.name == "--coils" || rule.name == "--setup";
}

// Leaves the options empty, which is how the caller tells a refusal from a result.
ParsedExport Fail(std::string message) { return {std::nullopt, "kelmaritor-export: " + std::move(message)}; }

// A setup link sets every setting and the coil pair at once; its refusal is
// the parser's own line.
std::optional<std::string> ApplySetup(std::string_view link, ExportOptions& o) {
  // Nothing in the options changes unless the link was read. The parser's own heading is cut from
  // its message, so that the line names --setup instead of carrying both.
  const ParsedSetupLink parsed = ParseSetupLink(link);
  if (!parsed.setup) {
    constexpr std::string_view Head = "setup link: ";
    std::string_view why = parsed.error;
    if (why.starts_with(Head)) why.remove_prefix(Head.size());
    return "--setup: " + std::string(why);
  }
  // Replaces the settings as a whole, including those set by earlier options. Separator, output
  // path, picture size and readings are not part of a link and stay.
  o.settings = parsed.setup->settings;
  o.coils = parsed.setup->coils;
  // A paused electron is drawn where it stands; a playing one has no place.
  o.electronSample = parsed.setup->electron.pausedAt;
  return std::nullopt;
}

}  // namespace

ParsedExport ParseExportArguments(const std::vector<std::string_view>& args) {
  ExportOptions o;
  if (args.empty()) return Fail("a command is needed: path, texts, frame, measure or table (see --help)");
  // Help is looked for before anything else is checked, so it wins even after an unknown command
  // or a faulty option. The options returned still carry their default command, Help.
  for (std::string_view a : args)
    if (a == "--help" || a == "-h") return {o, {}};

  const std::string_view command = args[0];
  if (command == "path")
    o.command = ExportCommand::Path;
  else if (command == "texts")
    o.command = ExportCommand::Texts;
  else if (command == "frame")
    o.command = ExportCommand::Frame;
  else if (command == "measure")
    o.command = ExportCommand::Measure;
  else if (command == "table")
    o.command = ExportCommand::Table;
  else
    return Fail("unknown command '" + Printable(command) + "'; the commands are path, texts, frame, measure and table");

  // Records that --arrows was written at all, which the settings cannot show, because "none" looks
  // the same as leaving it out.
  bool arrowsGiven = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view name = args[i];
    std::optional<std::string_view> value;
    // Splits at the first "=" only, so "--setup=#v=1&U=300" keeps the later ones in its value. The
    // value may be empty and is then judged by the option's rule.
    if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const OptionRule* rule = nullptr;
    for (const OptionRule& s : Options)
      if (s.name == name) rule = &s;
    // An option that exists but does not belong to the command is refused just like one that does
    // not exist.
    const bool taken = rule != nullptr && (o.command == ExportCommand::Path    ? rule->path
                                           : o.command == ExportCommand::Texts ? rule->texts
                                           : o.command == ExportCommand::Frame ? rule->frame
                                           : o.command == ExportCommand::Table ? TakenByTable(*rule)
                                                                               : TakenByMeasure(*rule));
    if (!taken) return Fail("unknown option '" + Printable(name) + "' for " + std::string(command) + " (see --help)");
    if (!value) {
      if (i + 1 == args.size()) return Fail(std::string(name) + " needs a value: " + std::string(rule->accepts));
      // Takes the next argument whatever it begins with, which negative numbers need, as in
      // "--angle -5".
      value = args[++i];
    }
    arrowsGiven = arrowsGiven || rule->name == "--arrows";
    if (rule->name == "--setup") {
      // table takes only the link's coil pair: its plate voltage stays the option's.
      const int plateVoltage = o.settings.plateVoltage;
      if (auto refused = ApplySetup(*value, o)) return Fail(std::move(*refused));
      // ApplySetup has just overwritten all settings, so the plate voltage saved before it is put
      // back. "--plate-voltage 94 --setup LINK" thus keeps 94 V for the readings that name none.
      if (o.command == ExportCommand::Table) o.settings.plateVoltage = plateVoltage;
      // Skips the call below, which would throw on the empty apply function of --setup.
      continue;
    }
    if (!rule->apply(*value, o))
      return Fail(std::string(name) + " '" + Printable(*value) + "' is not accepted; it takes " +
                  std::string(rule->accepts));
  }
  // Waits until all arguments are read, since the electron may come from an option after --arrows
  // or from a link. Even "--arrows none" is refused without an electron.
  if (arrowsGiven && o.electronSample == 0)
    return Fail("--arrows needs --electron K: the arrows stand at the electron");
  if (o.command == ExportCommand::Table && o.readings.empty())
    return Fail("table needs at least one --reading V,B[,PHI[,UP]], e.g. --reading 250,0.00133");
  if (o.command == ExportCommand::Frame && o.output.empty())
    return Fail("frame needs --output FILE.png, the path of the PNG file to write");
  return {o, {}};
}

}  // namespace kelmaritor
