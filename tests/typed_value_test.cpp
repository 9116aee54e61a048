// Numbers typed into the value boxes of U, B and the gun angle: the slider
// position each good text gives, and the bad texts that change nothing,
// under the comma and the point.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lab/experiment.h"
#include "lab/typed_value.h"

namespace kelmaritor {
namespace {

constexpr auto Taken = TypedStatus::Taken;
constexpr auto NoNumber = TypedStatus::NoNumber;
constexpr auto OutOfRange = TypedStatus::OutOfRange;

struct Case {
  ValueBox box;
  const char* text;  // with "," for the locale's separator; the point case swaps it
  TypedStatus status;
  int position;
};

// Positions: U in volts, B in steps of 5 µT, the angle in tenths of a degree.
const Case Cases[] = {
    {ValueBox::Voltage, "250", Taken, 250},
    {ValueBox::Voltage, " 10 V", Taken, 10},
    {ValueBox::Voltage, "400V", Taken, 400},
    {ValueBox::Voltage, "+123,4", Taken, 123},
    {ValueBox::Voltage, "123,5", Taken, 124},       // halfway: to the even one
    {ValueBox::Voltage, "124,5", Taken, 124},       // halfway: to the even one
    {ValueBox::Voltage, "124,500001", Taken, 125},  // above halfway
    {ValueBox::Voltage, "2,5E2", Taken, 250},
    {ValueBox::Voltage, "0400", Taken, 400},
    {ValueBox::Voltage, "400,4", Taken, 400},
    {ValueBox::Voltage, "400,5", Taken, 400},  // halfway: to the even one
    {ValueBox::Voltage, "400,51", OutOfRange, 0},
    {ValueBox::Voltage, "9,4", OutOfRange, 0},
    {ValueBox::Voltage, "-250", OutOfRange, 0},
    {ValueBox::Voltage, "1E999", OutOfRange, 0},
    {ValueBox::Voltage, "99999999999999999999", OutOfRange, 0},
    {ValueBox::Voltage, "", NoNumber, 0},
    {ValueBox::Voltage, "V", NoNumber, 0},
    {ValueBox::Voltage, "abc", NoNumber, 0},
    {ValueBox::Voltage, "250 mT", NoNumber, 0},
    {ValueBox::Voltage, "2,5,0", NoNumber, 0},
    {ValueBox::Voltage, "1 000", NoNumber, 0},
    {ValueBox::Voltage, "1E", NoNumber, 0},
    {ValueBox::Voltage, "1E1234", NoNumber, 0},
    {ValueBox::Voltage, "--250", NoNumber, 0},
    {ValueBox::FluxDensity, "0,0008", Taken, 160},  // as the box shows it
    {ValueBox::FluxDensity, "5E-6", Taken, 1},
    {ValueBox::FluxDensity, "-2,5E-5", Taken, -5},
    {ValueBox::FluxDensity, "\u22120,005", Taken, -1000},
    {ValueBox::FluxDensity, "0,005 T", Taken, 1000},
    {ValueBox::FluxDensity, "1,2 mT", Taken, 240},
    {ValueBox::FluxDensity, "1,2mT", Taken, 240},
    {ValueBox::FluxDensity, "-5 mT", Taken, -1000},
    {ValueBox::FluxDensity, "1,2345 mT", Taken, 247},
    {ValueBox::FluxDensity, "0,0000025", Taken, 0},  // halfway between 0 and 1: 0
    {ValueBox::FluxDensity, "0,0000075", Taken, 2},  // halfway between 1 and 2: 2
    {ValueBox::FluxDensity, "0,0000074", Taken, 1},
    {ValueBox::FluxDensity, "0", Taken, 0},
    {ValueBox::FluxDensity, "-0", Taken, 0},
    {ValueBox::FluxDensity, "0,0000001", Taken, 0},
    {ValueBox::FluxDensity, "5,0025 mT", Taken, 1000},  // halfway: the even 1000
    {ValueBox::FluxDensity, "5,0026 mT", OutOfRange, 0},
    {ValueBox::FluxDensity, "1,2", OutOfRange, 0},  // 1.2 T: no "mT" written
    {ValueBox::FluxDensity, "6 mT", OutOfRange, 0},
    {ValueBox::FluxDensity, "1,2 µT", NoNumber, 0},
    {ValueBox::FluxDensity, "mT", NoNumber, 0},
    {ValueBox::FluxDensity, "1,2 m", NoNumber, 0},
    {ValueBox::GunAngle, "12,3", Taken, 123},
    {ValueBox::GunAngle, "-0,1", Taken, -1},
    {ValueBox::GunAngle, "45°", Taken, 450},
    {ValueBox::GunAngle, "45 °", Taken, 450},
    {ValueBox::GunAngle, "12,34", Taken, 123},
    {ValueBox::GunAngle, "0,05", Taken, 0},  // halfway: 0
    {ValueBox::GunAngle, "0,15", Taken, 2},  // halfway: 2
    {ValueBox::GunAngle, "-90", Taken, -900},
    {ValueBox::GunAngle, "90,05", Taken, 900},
    {ValueBox::GunAngle, "90,06", OutOfRange, 0},
    {ValueBox::GunAngle, "180", OutOfRange, 0},
    {ValueBox::GunAngle, "12,3 V", NoNumber, 0},
    {ValueBox::GunAngle, "zwölf", NoNumber, 0},
    {ValueBox::ViewX, "12", NoNumber, 0},  // the view boxes take nothing
};

std::string WithSeparator(const char* text, const std::string& separator) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) out += *c == ',' ? separator : std::string(1, *c);
  return out;
}

TEST(TypedValue, GoodAndBadEntriesUnderBothSeparators) {
  for (const std::string separator : {",", "."}) {
    for (const Case& c : Cases) {
      const std::string text = WithSeparator(c.text, separator);
      const TypedPosition typed = ParseTypedValue(c.box, text, separator);
      EXPECT_EQ(typed.status, c.status) << text << " with " << separator;
      EXPECT_EQ(typed.position, c.position) << text << " with " << separator;
    }
  }
}

TEST(TypedValue, APointIsTakenUnderTheCommaButNoCommaUnderThePoint) {
  EXPECT_EQ(ParseTypedValue(ValueBox::FluxDensity, "1.2 mT", ",").position, 240);
  EXPECT_EQ(ParseTypedValue(ValueBox::FluxDensity, "1,2 mT", ".").status, NoNumber);
  EXPECT_EQ(ParseTypedValue(ValueBox::GunAngle, "1.2,3", ",").status, NoNumber);
}

// Every text a box shows, typed back, gives the position it came from.
TEST(TypedValue, EveryShownTextTypedBackIsItsOwnPosition) {
  for (const char* separator : {",", "."}) {
    Settings s;
    auto apparatus = std::make_unique<Experiment>(s, separator);
    // The exponent forms near 0, and every 13th position besides (each integrates a beam).
    std::vector<int> positions;
    for (int p = -21; p <= 21; ++p) positions.push_back(p);
    for (int p = FluxDensityControl.min; p <= FluxDensityControl.max; p += 13) positions.push_back(p);
    positions.push_back(FluxDensityControl.max);
    for (int p : positions) {
      apparatus->SetFluxDensity(p);
      const std::string& text = apparatus->Text(ValueBox::FluxDensity);
      EXPECT_EQ(ParseTypedValue(ValueBox::FluxDensity, text, separator).position, p) << text;
    }
    for (int p = GunAngleControl.min; p <= GunAngleControl.max; p += 37) {
      apparatus->SetGunAngle(p);
      const std::string& text = apparatus->Text(ValueBox::GunAngle);
      EXPECT_EQ(ParseTypedValue(ValueBox::GunAngle, text, separator).position, p) << text;
    }
  }
}

TEST(TypedValue, TheRangeAsTheMessageNamesIt) {
  const TypedRange b = TypedValueRange(ValueBox::FluxDensity, ",");
  EXPECT_EQ(b.least, "-0,005");
  EXPECT_EQ(b.most, "0,005");
  EXPECT_EQ(b.leastMilli, "-5");
  EXPECT_EQ(b.mostMilli, "5");
  EXPECT_EQ(TypedValueRange(ValueBox::Voltage, ",").most, "400");
  EXPECT_EQ(TypedValueRange(ValueBox::GunAngle, ".").least, "-90");
}

}  // namespace
}  // namespace kelmaritor
