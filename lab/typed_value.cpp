#include "lab/typed_value.h"

#include <cstddef>
#include <initializer_list>
#include <optional>

#include "sim/format.h"
#include "sim/parameters.h"

namespace kelmaritor {

namespace {

// A decimal number as its digits and a power of ten: magnitude = digits 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for 0
  int exponent = 0;
};

constexpr std::string_view MinusSign = "\u2212";
// A typed number that would not fit any slider is out of range long before
// this many digits before the point.
constexpr std::size_t MaxWholeDigits = 9;
constexpr int MaxExponentDigits = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The no-break spaces a locale may write.
  for (std::string_view space : {"\u00A0", "\u202F"}) {
    while (text.substr(0, space.size()) == space) text.remove_prefix(space.size());
    while (text.size() >= space.size() && text.substr(text.size() - space.size()) == space)
      text.remove_suffix(space.size());
  }
  return text;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return !start.empty() && text.substr(0, start.size()) == start;
}

// The whole of `text` as a number, or none.
std::optional<Decimal> ParseDecimal(std::string_view text, std::string_view separator) {
  Decimal d;
  if (StartsWith(text, "-") || StartsWith(text, "+")) {
    d.negative = text.front() == '-';
    text.remove_prefix(1);
  } else if (StartsWith(text, MinusSign)) {
    d.negative = true;
    text.remove_prefix(MinusSign.size());
  }
  std::string all;
  int afterPoint = 0;
  bool point = false, anyDigit = false;
  while (!text.empty()) {
    if (IsDigit(text.front())) {
      all += text.front();
      if (point) ++afterPoint;
      anyDigit = true;
      text.remove_prefix(1);
    } else if (!point && (StartsWith(text, separator) || StartsWith(text, "."))) {
      point = true;
      text.remove_prefix(StartsWith(text, separator) ? separator.size() : 1);
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  int exponent = 0;
  if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
    text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
      negative = text.front() == '-';
      text.remove_prefix(1);
    }
    int count = 0;
    while (!text.empty() && IsDigit(text.front())) {
      if (++count > MaxExponentDigits) return std::nullopt;
      exponent = exponent * 10 + (text.front() - '0');
      text.remove_prefix(1);
    }
    if (count == 0) return std::nullopt;
    if (negative) exponent = -exponent;
  }
  if (!text.empty()) return std::nullopt;
  // Leading zeros say nothing; trailing zeros go into the exponent.
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return d;  // zero
  all.erase(0, first);
  d.exponent = exponent - afterPoint;
  while (all.back() == '0') {
    all.pop_back();
    ++d.exponent;
  }
  d.digits = std::move(all);
  return d;
}

// The digits doubled.
std::string Doubled(const std::string& digits) {
  std::string out(digits.size(), '0');
  int carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const int n = (digits[i] - '0') * 2 + carry;
    out[i] = static_cast<char>('0' + n % 10);
    carry = n / 10;
  }
  return carry ? '1' + out : out;
}

// The nearest whole number to `d` times 10^scale (doubled when `twice`),
// halfway to even; none when it has more than MaxWholeDigits digits.
std::optional<long> Nearest(Decimal d, int scale, bool twice) {
  if (d.digits.empty()) return 0;
  if (twice) {
    d.digits = Doubled(d.digits);
    if (d.digits.back() == '0') {  // 5 doubled
      d.digits.pop_back();
      ++d.exponent;
    }
  }
  d.exponent += scale;
  const long long wholeDigits = static_cast<long long>(d.digits.size()) + d.exponent;
  if (wholeDigits > static_cast<long long>(MaxWholeDigits)) return std::nullopt;
  long whole = 0;
  std::string_view fraction;
  if (d.exponent >= 0) {
    for (char c : d.digits) whole = whole * 10 + (c - '0');
    for (int i = 0; i < d.exponent; ++i) whole *= 10;
  } else {
    const std::size_t cut = wholeDigits > 0 ? static_cast<std::size_t>(wholeDigits) : 0;
    for (std::size_t i = 0; i < cut; ++i) whole = whole * 10 + (d.digits[i] - '0');
    // The digits after the point, without the zeros that lead them; they end in no zero.
    fraction = std::string_view(d.digits).substr(cut);
    if (wholeDigits < 0) {
      // At least one zero after the point: below one half.
      return d.negative ? -whole : whole;
    }
  }
  if (!fraction.empty()) {
    const bool half = fraction == "5";
    const bool up = fraction.front() > '5' || (fraction.front() == '5' && (!half || whole % 2 != 0));
    if (up) ++whole;
  }
  return d.negative ? -whole : whole;
}

// The unit that ends `text`, taken off; an empty unit when none of `units` ends it.
std::string_view TakeUnit(std::string_view& text, std::initializer_list<std::string_view> units) {
  for (std::string_view unit : units) {
    if (text.size() >= unit.size() && text.substr(text.size() - unit.size()) == unit) {
      text = Trimmed(text.substr(0, text.size() - unit.size()));
      return unit;
    }
  }
  return {};
}

}  // namespace

TypedPosition ParseTypedValue(ValueBox box, std::string_view text, std::string_view separator) {
  text = Trimmed(text);
  std::optional<long> position;
  const ControlRange* range = nullptr;
  switch (box) {
    case ValueBox::Voltage: {
      TakeUnit(text, {"V"});
      const auto d = ParseDecimal(text, separator);
      if (!d) return {};
      position = Nearest(*d, 0, false);
      range = &VoltageControl;
      break;
    }
    case ValueBox::FluxDensity: {
      // "mT" before "T": the longer unit first. One step is 5 µT: tesla times
      // 200000, millitesla times 200.
      const std::string_view unit = TakeUnit(text, {"mT", "T"});
      const auto d = ParseDecimal(text, separator);
      if (!d) return {};
      position = Nearest(*d, unit == "mT" ? 2 : 5, true);
      range = &FluxDensityControl;
      break;
    }
    case ValueBox::GunAngle: {
      TakeUnit(text, {"°"});
      const auto d = ParseDecimal(text, separator);
      if (!d) return {};
      position = Nearest(*d, 1, false);
      range = &GunAngleControl;
      break;
    }
    default:
      return {};
  }
  if (!position || !range->contains(static_cast<int>(*position))) return {TypedStatus::OutOfRange, 0};
  return {TypedStatus::Taken, static_cast<int>(*position)};
}

TypedRange TypedValueRange(ValueBox box, std::string_view separator) {
  switch (box) {
    case ValueBox::Voltage:
      return {FormatInteger(VoltageControl.min), FormatInteger(VoltageControl.max), {}, {}};
    case ValueBox::FluxDensity: {
      const auto tesla = [&](int p) { return FormatGeneral(FluxDensityFromPosition(p), separator); };
      const auto milli = [&](int p) { return FormatGeneral(FluxDensityFromPosition(p) * 1000, separator); };
      return {tesla(FluxDensityControl.min), tesla(FluxDensityControl.max), milli(FluxDensityControl.min),
              milli(FluxDensityControl.max)};
    }
    case ValueBox::GunAngle:
      return {FormatGeneral(static_cast<Real>(GunAngleControl.min) / 10, separator),
              FormatGeneral(static_cast<Real>(GunAngleControl.max) / 10, separator),
              {},
              {}};
    default:
      return {};
  }
}

}  // namespace kelmaritor
