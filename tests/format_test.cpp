/*
 * Checks the text that FormatGeneral makes of a Real, with a comma and with a point, the plain
 * decimal text of FormatInteger, and the separator that LocaleDecimalSeparator reads from the
 * environment. Hand-written tables cover rounding, the change to exponent form and the digit
 * count. A sweep over the two controls then compares each position with text that two helpers
 * build by integer arithmetic alone, so a floating-point error can't hide in the expectation. The
 * locale test changes the process environment, so a fixture saves and restores it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "sim/format.h"
#include "sim/parameters.h"

namespace kelmaritor {
namespace {

struct TextCase {
  Real value;
  const char* comma;
  const char* dot;
};

TEST(FormatGeneral, ValueBoxExamples) {
  // Positions 19 and 20 lie on either side of the change of notation: 95 microtesla reads 9.5E-5,
  // 100 microtesla reads 0.0001.
  const TextCase cases[] = {
      {FluxDensityFromPosition(160), "0,0008", "0.0008"},
      {FluxDensityFromPosition(1), "5E-6", "5E-6"},
      {FluxDensityFromPosition(-1), "-5E-6", "-5E-6"},
      {FluxDensityFromPosition(-5), "-2,5E-5", "-2.5E-5"},
      {FluxDensityFromPosition(19), "9,5E-5", "9.5E-5"},
      {FluxDensityFromPosition(20), "0,0001", "0.0001"},
      {FluxDensityFromPosition(-19), "-9,5E-5", "-9.5E-5"},
      {FluxDensityFromPosition(-20), "-0,0001", "-0.0001"},
      {FluxDensityFromPosition(250), "0,00125", "0.00125"},
      {FluxDensityFromPosition(999), "0,004995", "0.004995"},
      {FluxDensityFromPosition(1000), "0,005", "0.005"},
      {FluxDensityFromPosition(-1000), "-0,005", "-0.005"},
      {FluxDensityFromPosition(0), "0", "0"},
      {GunAngleDegrees(GunAngleFromPosition(0)), "0", "0"},
      {GunAngleDegrees(GunAngleFromPosition(1)), "0,1", "0.1"},
      {GunAngleDegrees(GunAngleFromPosition(-1)), "-0,1", "-0.1"},
      {GunAngleDegrees(GunAngleFromPosition(123)), "12,3", "12.3"},
      {GunAngleDegrees(GunAngleFromPosition(450)), "45", "45"},
      {GunAngleDegrees(GunAngleFromPosition(-900)), "-90", "-90"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value, ","), c.comma);
    EXPECT_EQ(FormatGeneral(c.value, "."), c.dot);
  }
}

// The exact decimal value decides, not a binary approximation of it.
TEST(FormatGeneral, RoundsTheExactValueToFifteenDigits) {
  // The row just below the half needs a Real finer than a double: doubles of that size lie 2^-6
  // apart, so taking away 2^-16 would give the half again and round up. Negative zero must lose
  // its sign.
  const TextCase cases[] = {
      {1.0L / 3, "0,333333333333333", "0.333333333333333"},
      {2.0L / 3, "0,666666666666667", "0.666666666666667"},
      {0.1L, "0,1", "0.1"},
      {999999999999999.0L, "999999999999999", "999999999999999"},
      {1e15L, "1E15", "1E15"},
      {123456789012345.5L, "123456789012346", "123456789012346"},  // an exact half goes up
      {-123456789012345.5L, "-123456789012346", "-123456789012346"},
      {123456789012345.25L, "123456789012345", "123456789012345"},
      {9999999999999995.0L, "1E16", "1E16"},                                  // the carry raises the exponent
      {123456789012345.5L - 0x1p-16L, "123456789012345", "123456789012345"},  // just below the half
      {0.00012345L, "0,00012345", "0.00012345"},
      {1.5e-5L, "1,5E-5", "1.5E-5"},
      {-0.0L, "0", "0"},
      {std::numeric_limits<Real>::denorm_min(), "0", "0"},
      {2.5L, "2,5", "2.5"},
      {1200.0L, "1200", "1200"},
      {1.25e20L, "1,25E20", "1.25E20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value, ","), c.comma) << static_cast<double>(c.value);
    EXPECT_EQ(FormatGeneral(c.value, "."), c.dot) << static_cast<double>(c.value);
  }
}

// Fewer significant digits round the same way; out-of-range counts clamp.
TEST(FormatGeneral, FewerSignificantDigits) {
  // The digit count moves the rounding but not the change to exponent form: 9380831.5 at 6 digits
  // becomes 9380830, filled with a zero, not 9.38083E6. A count of 0 acts as 1, and 99 as 15.
  const struct {
    Real value;
    int digits;
    const char* dot;
  } cases[] = {
      {0.590160985105343L, 6, "0.590161"}, {0.590160985105342L, 6, "0.590161"},  // the double build's last digit
      {9380831.51913L, 6, "9380830"},      {3.57249975e-8L, 6, "3.5725E-8"},
      {999999.5L, 6, "1000000"},           {1.0L / 3, 0, "0.3"},
      {1.0L / 3, 99, "0.333333333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value, ".", c.digits), c.dot) << c.digits;
}

// The text a value box must show for p x 5 microtesla, built from the integer p.
std::string ExpectedFluxText(int p, const std::string& sep) {
  if (p == 0) return "0";
  std::string sign = p < 0 ? "-" : "";
  const int micro = std::abs(p) * 5;  // the value in microtesla
  if (micro < 100) {                  // below 0.0001 T: exponent form
    const std::string d = std::to_string(micro);
    std::string mantissa = d.substr(0, 1);
    std::string rest = d.substr(1);
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
    if (!rest.empty()) mantissa += sep + rest;
    // With n digits of microtesla the leading digit stands for 10^(n-7) tesla: 95 has two, giving
    // 9.5E-5, and 5 has one, giving 5E-6.
    return sign + mantissa + "E" + std::to_string(static_cast<int>(d.size()) - 7);
  }
  std::string fraction = std::to_string(micro);
  // Padding to six places turns microtesla into the decimals of a tesla: 1250 becomes 001250, then
  // 00125 once the end zero goes. The count must not exceed six digits, or the unsigned
  // subtraction wraps round. The stripping loop ends because zero has already returned.
  fraction.insert(0, 6 - fraction.size(), '0');
  while (fraction.back() == '0') fraction.pop_back();
  return sign + "0" + sep + fraction;
}

std::string ExpectedAngleText(int p, const std::string& sep) {
  // The sign is written apart from the digits because integer division would lose it: -5 tenths of
  // a degree has the whole part 0 but must read -0.5.
  std::string text = p < 0 ? "-" : "";
  text += std::to_string(std::abs(p) / 10);
  if (std::abs(p) % 10 != 0) text += sep + std::to_string(std::abs(p) % 10);
  return text;
}

// ASSERT ends the test at the first wrong position, so a systematic error reports one p instead of
// thousands.
TEST(FormatGeneral, EveryFluxDensityAndGunAnglePosition) {
  for (const std::string sep : {",", "."}) {
    for (int p = FluxDensityControl.min; p <= FluxDensityControl.max; ++p)
      ASSERT_EQ(FormatGeneral(FluxDensityFromPosition(p), sep), ExpectedFluxText(p, sep)) << p;
    for (int p = GunAngleControl.min; p <= GunAngleControl.max; ++p)
      ASSERT_EQ(FormatGeneral(GunAngleDegrees(GunAngleFromPosition(p)), sep), ExpectedAngleText(p, sep)) << p;
  }
}

TEST(FormatInteger, PlainDecimal) {
  EXPECT_EQ(FormatInteger(250), "250");
  EXPECT_EQ(FormatInteger(-20), "-20");
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(-180), "-180");
}

// Restores LC_ALL when the test ends.
class LocaleEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("LC_ALL");
    // An unset variable is told apart from an empty one, so that TearDown can unset it again. The
    // text is copied because a later setenv may invalidate the pointer from getenv.
    had_ = old != nullptr;
    if (had_) old_ = old;
  }
  void TearDown() override {
    if (had_)
      setenv("LC_ALL", old_.c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  bool had_ = false;
  std::string old_;
};

// LC_ALL overrides LANG and the single categories, so setting it alone decides the outcome
// whatever the user's environment holds. A locale that doesn't exist falls back to the point.
TEST_F(LocaleEnvironment, DecimalSeparatorFollowsTheUserLocale) {
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LocaleDecimalSeparator(), ".");
  setenv("LC_ALL", "no_SUCH.locale", 1);
  EXPECT_EQ(LocaleDecimalSeparator(), ".");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(LocaleDecimalSeparator(), ",") << "is the de_DE.UTF-8 locale generated? (scripts/bootstrap)";
}

}  // namespace
}  // namespace kelmaritor
