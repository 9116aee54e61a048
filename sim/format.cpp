#include "sim/format.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kelmaritor {

namespace {

constexpr int SignificantDigits = 15;

// An unsigned integer of any size in base 10^9, least significant limb first.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t v) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(v % Base));
      v /= Base;
    } while (v != 0);
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t t = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(t % Base);
      carry = t / Base;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % Base));
      carry /= Base;
    }
  }

  // Multiplies by base^exponent in chunks that keep every limb product in 64 bits.
  void MultiplyByPower(std::uint32_t base, int exponent, std::uint32_t chunk, int chunkExponent) {
    for (; exponent >= chunkExponent; exponent -= chunkExponent) MultiplyBy(chunk);
    for (; exponent > 0; --exponent) MultiplyBy(base);
  }

  std::string Digits() const {
    std::string s = std::to_string(limbs_.back());
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
      const std::string part = std::to_string(*it);
      s.append(9 - part.size(), '0');
      s += part;
    }
    return s;
  }

 private:
  static constexpr std::uint32_t Base = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// The exact decimal value of a positive finite v as digits D (first digit not
// 0) and exponent E, v = 0.D x 10^E.
void ExactDecimal(Real v, std::string& digits, int& exponent) {
  constexpr int Bits = std::numeric_limits<Real>::digits;
  int e = 0;
  const Real fraction = std::frexp(v, &e);  // v = fraction x 2^e, fraction in [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, Bits));
  const int binaryExponent = e - Bits;  // v = significand x 2^binaryExponent

  BigDecimal n(significand);
  int decimalExponent = 0;  // v = n x 10^decimalExponent
  if (binaryExponent >= 0) {
    n.MultiplyByPower(2, binaryExponent, 1u << 29, 29);
  } else {
    // m x 2^-k = m x 5^k x 10^-k
    n.MultiplyByPower(5, -binaryExponent, 1220703125u, 13);
    decimalExponent = binaryExponent;
  }
  digits = n.Digits();
  exponent = static_cast<int>(digits.size()) + decimalExponent;
}

}  // namespace

std::string FormatInteger(std::int64_t n) { return std::to_string(n); }

std::string FormatGeneral(Real x, std::string_view separator) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0 || std::fabs(x) < std::numeric_limits<Real>::min()) return "0";

  std::string d;
  int e = 0;
  ExactDecimal(std::fabs(x), d, e);

  // Round to 15 significant digits, a remainder of one half or more away from zero.
  if (d.size() > SignificantDigits) {
    const bool up = d[SignificantDigits] >= '5';
    d.resize(SignificantDigits);
    if (up) {
      int i = SignificantDigits - 1;
      while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') d[static_cast<std::size_t>(i--)] = '0';
      if (i >= 0) {
        ++d[static_cast<std::size_t>(i)];
      } else {
        d.assign(1, '1');
        ++e;
      }
    }
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();

  std::string text = x < 0 ? "-" : "";
  if (e > 15 || e < -3) {
    text += d[0];
    if (d.size() > 1) {
      text += separator;
      text.append(d, 1);
    }
    text += 'E';
    text += std::to_string(e - 1);
  } else if (e <= 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-e), '0');
    text += d;
  } else {
    const auto whole = static_cast<std::size_t>(e);
    if (d.size() <= whole) {
      text += d;
      text.append(whole - d.size(), '0');
    } else {
      text.append(d, 0, whole);
      text += separator;
      text.append(d, whole);
    }
  }
  return text;
}

std::string LocaleDecimalSeparator() {
  std::string separator = ".";
  // Reads the user's setting without touching the process's own locale.
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return separator;
  const char* radix = nl_langinfo_l(RADIXCHAR, user);
  if (radix != nullptr && radix[0] != '\0') {
    // The first character, with the continuation bytes of its UTF-8 sequence.
    std::size_t length = 1;
    while (radix[length] != '\0' && (static_cast<unsigned char>(radix[length]) & 0xC0) == 0x80) ++length;
    separator.assign(radix, length);
  }
  freelocale(user);
  return separator;
}

}  // namespace kelmaritor
