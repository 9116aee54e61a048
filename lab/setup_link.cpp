#include "lab/setup_link.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "scene/view.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"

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
  // Left out by the writer at the start value `start`; whether a value of
  // the range is one of the choices (none: every value is).
  bool optional = false;
  int start = 0;
  bool (*choice)(int) = nullptr;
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
     [](ApparatusSetup& s, int v) { s.settings.plateVoltage = v; }, true, 0},
    {"plates", 0, 1, 0, "", [](const ApparatusSetup& s) { return int(s.settings.plates); },
     [](ApparatusSetup& s, int v) { s.settings.plates = v != 0; }, true, 0},
    // The arrow of the plates' field, left out while off.
    {"arrowE", 0, 1, 0, "",
     [](const ApparatusSetup& s) { return int(s.settings.ForceArrowShown(ForceArrow::ElectricField)); },
     [](ApparatusSetup& s, int v) { s.settings.forceArrows[ArrowIndex(ForceArrow::ElectricField)] = v != 0; }, true, 0},
    {"electron", 0, 1, 0, "", [](const ApparatusSetup& s) { return int(s.electron.shown); },
     [](ApparatusSetup& s, int v) { s.electron.shown = v != 0; }, true, 0},
    {"speed", static_cast<int>(ElectronSpeed::Times1), static_cast<int>(ElectronSpeed::Times16), 0, "1, 4 or 16",
     [](const ApparatusSetup& s) { return static_cast<int>(s.electron.speed); },
     [](ApparatusSetup& s, int v) { s.electron.speed = static_cast<ElectronSpeed>(v); }, true,
     static_cast<int>(ElectronSpeed::Times1),
     [](int v) {
       return v == static_cast<int>(ElectronSpeed::Times1) || v == static_cast<int>(ElectronSpeed::Times4) ||
              v == static_cast<int>(ElectronSpeed::Times16);
     }},
    // The paused electron's sample; written only while it is shown.
    {"e", 1, TrajectoryCapacity, 0, "the sample where the electron stands paused",
     [](const ApparatusSetup& s) { return s.electron.shown ? s.electron.pausedAt : 0; },
     [](ApparatusSetup& s, int v) { s.electron.pausedAt = v; }, true, 0},
    // Left out while closed, so the links of a closed lab read as before it was a key.
    {"lab", 0, 1, 0, "", [](const ApparatusSetup& s) { return int(s.labOpen); },
     [](ApparatusSetup& s, int v) { s.labOpen = v != 0; }, true, 0},
};
#undef KEL_SWITCH

constexpr std::size_t FieldCount = std::size(Fields);
constexpr std::string_view VersionKey = "v";
constexpr std::string_view KeyList =
    "v, U, B, phi, vx, vy, w, cube, axes, x, y, z, marks, arrowv, arrowB, arrowF, N, R, UP, plates, arrowE, electron, "
    "speed, "
    "e, "
    "lab";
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

// The reasons of a refusal, each an English pattern with "%1" ... for its pieces.
constexpr std::string_view EmptyPair =
    "an empty pair ('&&', or '&' at an end); a setup link is key=value pairs between single '&'";
constexpr std::string_view NoEquals = "'%1' has no '='; a setup link is key=value pairs between '&', e.g. %2";
constexpr std::string_view EmptyLink = "the link is empty; a setup link is key=value pairs between '&', e.g. %1";
constexpr std::string_view Twice = "key '%1' is given twice; each key may appear once";
constexpr std::string_view NoVersion = "the link has no version; a setup link has v=1, e.g. %1";
constexpr std::string_view NewerVersion =
    "the link is of version %1, made by a newer Kelmaritor; this one reads version 1 (v=1)";
constexpr std::string_view BadVersion = "v '%1' is not accepted; this Kelmaritor reads version 1 (v=1)";
constexpr std::string_view UnknownKey = "unknown key '%1'; the keys are %2";
constexpr std::string_view BadSwitch = "%1 '%2' is not accepted; %1 takes 0 (off) or 1 (on)";
constexpr std::string_view BadNumber =
    "%1 '%2' is not accepted; %1 takes %3 from %4 to %5, written plainly (no '+', no leading zero)";
constexpr std::string_view BadChoice = "%1 '%2' is not accepted; %1 takes %3";
constexpr std::string_view PausedButHidden =
    "e (the paused electron's sample) needs the electron shown: electron=1, or no electron key";
constexpr std::string_view Reasons[] = {EmptyPair,  NoEquals,   EmptyLink, Twice,     NoVersion, NewerVersion,
                                        BadVersion, UnknownKey, BadSwitch, BadNumber, BadChoice, PausedButHidden};

// The one line of a refusal: its reason with the pieces filled in.
ParsedSetupLink Refuse(std::string_view reason, std::initializer_list<std::string_view> pieces = {}) {
  ParsedSetupLink refused{std::nullopt, "setup link: ", reason, {pieces.begin(), pieces.end()}};
  for (std::size_t i = 0; i < reason.size(); ++i) {
    const char next = i + 1 < reason.size() ? reason[i + 1] : '\0';
    if (reason[i] == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < pieces.size()) {
      refused.error += refused.pieces[static_cast<std::size_t>(next - '1')];
      ++i;
    } else {
      refused.error += reason[i];
    }
  }
  return refused;
}

// The refusal of a key's value, with what the key takes.
ParsedSetupLink RefuseValue(const Field& f, std::string_view value) {
  if (f.what.empty()) return Refuse(BadSwitch, {f.key, Shown(value)});
  if (f.choice != nullptr) return Refuse(BadChoice, {f.key, Shown(value), f.what});
  return Refuse(BadNumber, {f.key, Shown(value), f.what, WriteNumber(f.min, f.decimals).View(),
                            WriteNumber(f.max, f.decimals).View()});
}

// Calls visit(key, value) for each pair of the fragment, front to back, and
// stops at the first that returns false. A pair without '=' or an empty one
// is refused with its message.
template <typename Visit>
std::optional<ParsedSetupLink> ForEachPair(std::string_view fragment, Visit visit) {
  for (std::size_t start = 0;;) {
    const std::size_t amp = fragment.find('&', start);
    const std::string_view pair = fragment.substr(start, amp == fragment.npos ? fragment.npos : amp - start);
    if (pair.empty()) return Refuse(EmptyPair);
    const std::size_t eq = pair.find('=');
    if (eq == pair.npos) return Refuse(NoEquals, {Shown(pair), Example});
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

std::vector<std::string_view> SetupLinkWords() {
  std::vector<std::string_view> words(std::begin(Reasons), std::end(Reasons));
  for (const Field& f : Fields)
    if (!f.what.empty() && std::find(words.begin(), words.end(), f.what) == words.end()) words.push_back(f.what);
  return words;
}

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
    if (f.optional && f.get(setup) == f.start) continue;
    const int value = std::clamp(f.get(setup), f.min, f.max);
    put("&");
    put(f.key);
    put("=");
    put(WriteNumber(value, f.decimals).View());
  }
  link.chars_[size] = '\0';
  return link;
}

ParsedSetupLink ParseSetupLink(std::string_view text) {
  const std::string_view fragment = FragmentOf(text);
  if (fragment.empty()) return Refuse(EmptyLink, {Example});

  // First the shape of every pair and the version, so that a newer link is
  // named as such rather than by the first key this version does not know.
  std::optional<std::string_view> version;
  bool versionTwice = false;
  if (auto refused = ForEachPair(fragment, [&](std::string_view key, std::string_view value) {
        if (key == VersionKey) {
          versionTwice = version.has_value();
          version = value;
        }
        return versionTwice ? std::optional<ParsedSetupLink>(Refuse(Twice, {VersionKey})) : std::nullopt;
      }))
    return *refused;
  if (!version) return Refuse(NoVersion, {Example});
  if (const auto v = ParseNumber(*version, 0); !v || *v != SetupLinkVersion) {
    if (v && *v > SetupLinkVersion) return Refuse(NewerVersion, {WriteNumber(*v, 0).View()});
    return Refuse(BadVersion, {Shown(*version)});
  }

  ApparatusSetup setup;
  std::uint32_t seen = 0;
  static_assert(FieldCount < 32);
  if (auto refused = ForEachPair(fragment, [&](std::string_view key, std::string_view value) {
        if (key == VersionKey) return std::optional<ParsedSetupLink>();
        const auto field =
            std::find_if(std::begin(Fields), std::end(Fields), [&](const Field& f) { return f.key == key; });
        if (field == std::end(Fields)) return std::optional<ParsedSetupLink>(Refuse(UnknownKey, {Shown(key), KeyList}));
        const std::uint32_t bit = 1u << static_cast<unsigned>(field - std::begin(Fields));
        if ((seen & bit) != 0) return std::optional<ParsedSetupLink>(Refuse(Twice, {key}));
        seen |= bit;
        const auto number = ParseNumber(value, field->decimals);
        if (!number || *number < field->min || *number > field->max ||
            (field->choice != nullptr && !field->choice(static_cast<int>(*number))))
          return std::optional<ParsedSetupLink>(RefuseValue(*field, value));
        field->set(setup, static_cast<int>(*number));
        return std::optional<ParsedSetupLink>();
      }))
    return *refused;
  // A paused electron is a shown one.
  if (setup.electron.pausedAt > 0) {
    const auto electronKey =
        std::find_if(std::begin(Fields), std::end(Fields), [](const Field& f) { return f.key == "electron"; });
    if ((seen & (1u << static_cast<unsigned>(electronKey - std::begin(Fields)))) != 0 && !setup.electron.shown)
      return Refuse(PausedButHidden);
    setup.electron.shown = true;
  }
  return {setup, {}, {}, {}};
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
  for (ForceArrow a : {ForceArrow::Velocity, ForceArrow::Field, ForceArrow::Force, ForceArrow::ElectricField})
    apparatus.ShowForceArrow(a, s.ForceArrowShown(a));
  apparatus.SetPlateVoltage(s.plateVoltage);
  apparatus.ShowPlates(s.plates);
}

ElectronSetup ElectronSetupOf(const Experiment& apparatus) {
  const ElectronState& e = apparatus.Electron();
  return {e.shown, e.speed, e.shown && !e.playing ? e.sample : 0};
}

void ApplyElectron(Experiment& apparatus, const ElectronSetup& electron) {
  apparatus.SetElectronSpeed(electron.speed);
  apparatus.PlayElectron(electron.pausedAt == 0);
  apparatus.ShowElectron(electron.shown);
  if (electron.shown && electron.pausedAt > 0) apparatus.PlaceElectron(electron.pausedAt);
}

}  // namespace kelmaritor
