#include "sim/format.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cmath>
#include <limits>

namespace kelmaritor {

namespace {

constexpr int SignificantDigits = 15;

// The exact decimal expansion of the smallest subnormal extended number,
// 5^16445 x 10^-16445, has about 11 500 digits; no finite Real has more.
constexpr int MaxDigits = 12000;
constexpr int MaxLimbs = MaxDigits / 9 + 2;

// An unsigned integer in base 10^9, least significant limb first, in a fixed
// array: formatting a value box allocates nothing.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t v) {
    do {
      limbs_[size_++] = static_cast<std::uint32_t>(v % Base);
      v /= Base;
    } while (v != 0);
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(t % Base);
      carry = t / Base;
    }
    while (carry != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry % Base);
      carry /= Base;
    }
  }

  // Multiplies by base^exponent in chunks that keep every limb product in 64 bits.
  void MultiplyByPower(std::uint32_t base, int exponent, std::uint32_t chunk, int chunkExponent) {
    for (; exponent >= chunkExponent; exponent -= chunkExponent) MultiplyBy(chunk);
    for (; exponent > 0; --exponent) MultiplyBy(base);
  }

  // Writes the decimal digits, most significant first and without leading
  // zeros, into `out`, and returns how many there are.
  int Digits(char* out) const {
    int n = 0;
    char limb[9];
    for (int i = size_ - 1; i >= 0; --i) {
      std::uint32_t v = limbs_[i];
      for (int k = 8; k >= 0; --k, v /= 10) limb[k] = static_cast<char>('0' + v % 10);
      int first = 0;
      if (i == size_ - 1)
        while (first < 8 && limb[first] == '0') ++first;
      for (int k = first; k < 9; ++k) out[n++] = limb[k];
    }
    return n;
  }

 private:
  static constexpr std::uint32_t Base = 1000000000;
  std::array<std::uint32_t, MaxLimbs> limbs_{};
  int size_ = 0;
};

// The exact decimal value of a positive finite v as digits D (first digit not
// 0) and exponent E, v = 0.D x 10^E. Returns the number of digits.
int ExactDecimal(Real v, char* digits, int& exponent) {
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
  const int count = n.Digits(digits);
  exponent = count + decimalExponent;
  return count;
}

}  // namespace

std::string FormatInteger(std::int64_t n) { return std::to_string(n); }

std::string FormatGeneral(Real x, std::string_view separator, int significantDigits) {
  const int digits = significantDigits < 1                   ? 1
                     : significantDigits > SignificantDigits ? SignificantDigits
                                                             : significantDigits;
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0 || std::fabs(x) < std::numeric_limits<Real>::min()) return "0";

  char all[MaxDigits];
  int e = 0;
  int size = ExactDecimal(std::fabs(x), all, e);

  // Round to that many significant digits, a remainder of one half or more away from zero.
  if (size > digits) {
    const bool up = all[digits] >= '5';
    size = digits;
    if (up) {
      int i = digits - 1;
      while (i >= 0 && all[i] == '9') all[i--] = '0';
      if (i >= 0) {
        ++all[i];
      } else {
        all[0] = '1';
        size = 1;
        ++e;
      }
    }
  }
  while (size > 1 && all[size - 1] == '0') --size;
  const std::string_view d(all, static_cast<std::size_t>(size));

  std::string text = x < 0 ? "-" : "";
  if (e > 15 || e < -3) {
    text += d[0];
    if (d.size() > 1) {
      text += separator;
      text += d.substr(1);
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
      text += d.substr(0, whole);
      text += separator;
      text += d.substr(whole);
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
