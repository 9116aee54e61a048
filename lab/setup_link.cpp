#include "lab/setup_link.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "scene/view.h"
#include "sim/parameters.h"

namespace kelmaritor {

namespace {

// One key of the link: its name, the range of its whole value (in units of
// 10^-decimals), the words for that value, and where the value lives.
struct Field {
  std::string_view key;
  int min, max;
  int decimals;           // digits after a point; 0: a whole number
  std::string_view what;  // "" for a switch, which takes 0 or 1
  int (*get)(const ApparatusSetup&);
  void (*set)(ApparatusSetup&, int);
  bool omittedAtZero = false;  // a key that came later: left out while 0, so older links stay as they were
};

constexpr int Micrometres = 1000;  // per millimetre: the coil radius's grid

int RadiusMicrometres(const ApparatusSetup& s) {
  const Real clamped = std::clamp<Real>(s.coils.radiusMillimetres, MinCoilRadiusMillimetres, MaxCoilRadiusMillimetres);
  return RoundToEven(clamped * Micrometres);
}

// A switch field reading and writing one bool.
#define KEL_SWITCH(name, member)                                                       \
  Field {                                                                              \
    name, 0, 1, 0, "", [](const ApparatusSetup& s) { return int(s.settings.member); }, \
        [](ApparatusSetup& s, int v) { s.settings.member = v != 0; }                   \
  }

constexpr std::size_t AxisIndex(Axis a) { return static_cast<std::size_t>(a); }
constexpr std::size_t ArrowIndex(ForceArrow a) { return static_cast<std::size_t>(a); }

const Field Fields[] = {
    {"U", VoltageControl.min, VoltageControl.max, 0, "whole volts",
     [](const ApparatusSetup& s) { return s.settings.voltage; },
     [](ApparatusSetup& s, int v) { s.settings.voltage = v; }},
    {"B", FluxDensityControl.min, FluxDensityControl.max, 0, "steps of 5 microtesla",
     [](const ApparatusSetup& s) { return s.settings.fluxDensity; },
     [](ApparatusSetup& s, int v) { s.settings.fluxDensity = v; }},
    {"phi", GunAngleControl.min, GunAngleControl.max, 0, "tenths of a degree",
     [](const ApparatusSetup& s) { return s.settings.gunAngle; },
     [](ApparatusSetup& s, int v) { s.settings.gunAngle = v; }},
    {"vx", ViewXControl.min, ViewXControl.max, 0, "whole degrees",
     [](const ApparatusSetup& s) { return s.settings.viewX; }, [](ApparatusSetup& s, int v) { s.settings.viewX = v; }},
    {"vy", ViewYControl.min, ViewYControl.max, 0, "whole degrees",
     [](const ApparatusSetup& s) { return s.settings.viewY; }, [](ApparatusSetup& s, int v) { s.settings.viewY = v; }},
    {"w", BeamWidthControl.min, BeamWidthControl.max, 0, "whole pixels",
     [](const ApparatusSetup& s) { return s.settings.beamWidth; },
     [](ApparatusSetup& s, int v) { s.settings.beamWidth = v; }},
    KEL_SWITCH("cube", cube),
    KEL_SWITCH("axes", axes),
    KEL_SWITCH("x", axisShown[AxisIndex(Axis::X)]),
    KEL_SWITCH("y", axisShown[AxisIndex(Axis::Y)]),
    KEL_SWITCH("z", axisShown[AxisIndex(Axis::Z)]),
    KEL_SWITCH("marks", diameterMarks),
    KEL_SWITCH("arrowv", forceArrows[ArrowIndex(ForceArrow::Velocity)]),
    KEL_SWITCH("arrowB", forceArrows[ArrowIndex(ForceArrow::Field)]),
    KEL_SWITCH("arrowF", forceArrows[ArrowIndex(ForceArrow::Force)]),
    {"N", MinCoilTurns, MaxCoilTurns, 0, "whole turns", [](const ApparatusSetup& s) { return s.coils.turns; },
     [](ApparatusSetup& s, int v) { s.coils.turns = v; }},
    {"R", MinCoilRadiusMillimetres* Micrometres, MaxCoilRadiusMillimetres* Micrometres, CoilRadiusDecimals,
     "millimetres with at most 3 decimals", RadiusMicrometres,
     [](ApparatusSetup& s, int v) { s.coils.radiusMillimetres = static_cast<Real>(v) / Micrometres; }},
    // The deflection plates.
    {"UP", PlateVoltageControl.min, PlateVoltageControl.max, 0, "whole volts",
     [](const ApparatusSetup& s) { return s.settings.plateVoltage; },
     [](ApparatusSetup& s, int v) { s.settings.plateVoltage = v; }, true},
    {"plates", 0, 1, 0, "", [](const ApparatusSetup& s) { return int(s.settings.plates); },
     [](ApparatusSetup& s, int v) { s.settings.plates = v != 0; }, true},
};
#undef KEL_SWITCH

constexpr std::size_t FieldCount = std::size(Fields);
constexpr std::string_view VersionKey = "v";
constexpr std::string_view KeyList =
    "v, U, B, phi, vx, vy, w, cube, axes, x, y, z, marks, arrowv, arrowB, arrowF, N, R, UP, plates";
constexpr std::string_view Example = "#v=1&U=250&B=160&phi=0&...";

// The most digits before the point that any value of ours has, and then some.
constexpr std::size_t MaxWholeDigits = 9;

// A value written plainly: an optional '-', then "0" or digits without a
// leading zero, then, where decimals are allowed, a point and 1 to
// `decimals` digits. Its value in units of 10^-decimals; none for anything
// else (including "-0").
std::optional<long long> ParseNumber(std::string_view s, int decimals) {
  bool negative = false;
  if (!s.empty() && s[0] == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  std::size_t i = 0;
  long long whole = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    if (i < MaxWholeDigits) whole = whole * 10 + (s[i] - '0');
  if (i == 0 || i > MaxWholeDigits || (s[0] == '0' && i > 1)) return std::nullopt;
  long long fraction = 0;
  int fractionDigits = 0;
  if (i < s.size() && s[i] == '.' && decimals > 0) {
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9' && fractionDigits < decimals; ++i, ++fractionDigits)
      fraction = fraction * 10 + (s[i] - '0');
    if (fractionDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  for (int d = fractionDigits; d < decimals; ++d) fraction *= 10;
  long long scale = 1;
  for (int d = 0; d < decimals; ++d) scale *= 10;
  const long long value = whole * scale + fraction;
  if (negative && value == 0) return std::nullopt;
  return negative ? -value : value;
}

// Shows a piece of the link in a message, without control characters and
// never at length.
std::string Shown(std::string_view s) {
  constexpr std::size_t Most = 40;
  std::string out;
  for (char c : s.substr(0, Most)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7F) ? '?' : c;
  }
  if (s.size() > Most) out += "...";
  return out;
}

// A value (in units of 10^-decimals) as the writer writes it: plain digits,
// and a point with the decimals that are not zero. Held without allocating.
struct NumberText {
  std::array<char, 16> chars{};  // a '-', nine digits, a point and three decimals fit
  std::size_t size = 0;
  std::string_view View() const { return {chars.data(), size}; }
};

NumberText WriteNumber(long long value, int decimals) {
  NumberText t;
  const bool negative = value < 0;
  if (negative) value = -value;
  long long scale = 1;
  for (int d = 0; d < decimals; ++d) scale *= 10;
  long long fraction = value % scale;
  int fractionDigits = decimals;
  while (fractionDigits > 0 && fraction % 10 == 0) {
    fraction /= 10;
    --fractionDigits;
  }
  // Back to front: the decimals, the point, the whole part, the sign.
  for (int d = 0; d < fractionDigits; ++d, fraction /= 10) t.chars[t.size++] = static_cast<char>('0' + fraction % 10);
  if (fractionDigits > 0) t.chars[t.size++] = '.';
  long long whole = value / scale;
  do {
    t.chars[t.size++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  if (negative) t.chars[t.size++] = '-';
  std::reverse(t.chars.begin(), t.chars.begin() + static_cast<std::ptrdiff_t>(t.size));
  return t;
}

// What a key takes, for the message that refuses its value.
std::string Accepted(const Field& f) {
  if (f.what.empty()) return "0 (off) or 1 (on)";
  return std::string(f.what) + " from " + std::string(WriteNumber(f.min, f.decimals).View()) + " to " +
         std::string(WriteNumber(f.max, f.decimals).View()) + ", written plainly (no '+', no leading zero)";
}

// The one line of a refusal, from its pieces.
ParsedSetupLink Refuse(std::initializer_list<std::string_view> pieces) {
  std::string line = "setup link: ";
  for (std::string_view piece : pieces) line += piece;
  return {std::nullopt, std::move(line)};
}

// Calls visit(key, value) for each pair of the fragment, front to back, and
// stops at the first that returns false. A pair without '=' or an empty one
// is refused with its message.
template <typename Visit>
std::optional<ParsedSetupLink> ForEachPair(std::string_view fragment, Visit visit) {
  for (std::size_t start = 0;;) {
    const std::size_t amp = fragment.find('&', start);
    const std::string_view pair = fragment.substr(start, amp == fragment.npos ? fragment.npos : amp - start);
    if (pair.empty())
      return Refuse({"an empty pair ('&&', or '&' at an end); a setup link is key=value pairs between single '&'"});
    const std::size_t eq = pair.find('=');
    if (eq == pair.npos)
      return Refuse({"'", Shown(pair), "' has no '='; a setup link is key=value pairs between '&', e.g. ", Example});
    if (auto refused = visit(pair.substr(0, eq), pair.substr(eq + 1))) return refused;
    if (amp == fragment.npos) return std::nullopt;
    start = amp + 1;
  }
}

// The text behind the first '#', or all of it when there is none.
std::string_view FragmentOf(std::string_view text) {
  const std::size_t hash = text.find('#');
  return hash == text.npos ? text : text.substr(hash + 1);
}

}  // namespace

SetupLinkText WriteSetupLink(const ApparatusSetup& setup) {
  // Writes into a string of fixed capacity; every key with its largest value fits.
  SetupLinkText link;
  std::size_t& size = link.size_;
  const auto put = [&](std::string_view s) {
    const std::size_t n = std::min(s.size(), MaxSetupLinkLength - size);
    std::copy_n(s.data(), n, link.chars_.data() + size);
    size += n;
  };
  put("#v=");
  put(WriteNumber(SetupLinkVersion, 0).View());
  for (const Field& f : Fields) {
    if (f.omittedAtZero && f.get(setup) == 0) continue;
    put("&");
    put(f.key);
    put("=");
    put(WriteNumber(std::clamp(f.get(setup), f.min, f.max), f.decimals).View());
  }
  link.chars_[size] = '\0';
  return link;
}

ParsedSetupLink ParseSetupLink(std::string_view text) {
  const std::string_view fragment = FragmentOf(text);
  if (fragment.empty())
    return Refuse({"the link is empty; a setup link is key=value pairs between '&', e.g. ", Example});

  // First the shape of every pair and the version, so that a newer link is
  // named as such rather than by the first key this version does not know.
  std::optional<std::string_view> version;
  bool versionTwice = false;
  if (auto refused = ForEachPair(fragment, [&](std::string_view key, std::string_view value) {
        if (key == VersionKey) {
          versionTwice = version.has_value();
          version = value;
        }
        return versionTwice
                   ? std::optional<ParsedSetupLink>(Refuse({"key 'v' is given twice; each key may appear once"}))
                   : std::nullopt;
      }))
    return *refused;
  if (!version) return Refuse({"the link has no version; a setup link has v=1, e.g. ", Example});
  if (const auto v = ParseNumber(*version, 0); !v || *v != SetupLinkVersion) {
    if (v && *v > SetupLinkVersion)
      return Refuse({"the link is of version ", WriteNumber(*v, 0).View(),
                     ", made by a newer Kelmaritor; this one reads version 1 (v=1)"});
    return Refuse({"v '", Shown(*version), "' is not accepted; this Kelmaritor reads version 1 (v=1)"});
  }

  ApparatusSetup setup;
  std::uint32_t seen = 0;
  static_assert(FieldCount < 32);
  if (auto refused = ForEachPair(fragment, [&](std::string_view key, std::string_view value) {
        if (key == VersionKey) return std::optional<ParsedSetupLink>();
        const auto field =
            std::find_if(std::begin(Fields), std::end(Fields), [&](const Field& f) { return f.key == key; });
        if (field == std::end(Fields))
          return std::optional<ParsedSetupLink>(Refuse({"unknown key '", Shown(key), "'; the keys are ", KeyList}));
        const std::uint32_t bit = 1u << static_cast<unsigned>(field - std::begin(Fields));
        if ((seen & bit) != 0)
          return std::optional<ParsedSetupLink>(Refuse({"key '", key, "' is given twice; each key may appear once"}));
        seen |= bit;
        const auto number = ParseNumber(value, field->decimals);
        if (!number || *number < field->min || *number > field->max)
          return std::optional<ParsedSetupLink>(
              Refuse({key, " '", Shown(value), "' is not accepted; ", key, " takes ", Accepted(*field)}));
        field->set(setup, static_cast<int>(*number));
        return std::optional<ParsedSetupLink>();
      }))
    return *refused;
  return {setup, {}};
}

void ApplySettings(Experiment& apparatus, const Settings& s) {
  apparatus.SetVoltage(s.voltage);
  apparatus.SetFluxDensity(s.fluxDensity);
  apparatus.SetGunAngle(s.gunAngle);
  apparatus.SetViewX(s.viewX);
  apparatus.SetViewY(s.viewY);
  apparatus.SetBeamWidth(s.beamWidth);
  apparatus.ShowCube(s.cube);
  apparatus.ShowAxes(s.axes);
  for (Axis a : {Axis::X, Axis::Y, Axis::Z}) apparatus.ShowAxis(a, s.AxisShown(a));
  apparatus.ShowDiameterMarks(s.diameterMarks);
  for (ForceArrow a : {ForceArrow::Velocity, ForceArrow::Field, ForceArrow::Force})
    apparatus.ShowForceArrow(a, s.ForceArrowShown(a));
  apparatus.SetPlateVoltage(s.plateVoltage);
  apparatus.ShowPlates(s.plates);
}

}  // namespace kelmaritor
