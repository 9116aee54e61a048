#pragma once

#include <string>
#include <string_view>

#include "lab/experiment.h"

namespace kelmaritor {

// A number typed into the value box of U, B or the gun angle, to be taken as
// the nearest position of its slider.
//
// Accepted: blanks around; a sign ("-", "+" or the minus sign "−"); digits
// with at most one decimal separator (the locale's, or a point); an exponent
// "E" or "e" with up to three digits, as the box itself writes B ("5E-6");
// then, after blanks or not, the unit: "V" for U, "T" or "mT" for B, "°" for
// the angle (without one, B is in tesla). The value goes to the nearest
// position of the slider, exactly (a value halfway between two goes to the
// even one); it is out of range when that position lies beyond the slider.
enum class TypedStatus { Taken, NoNumber, OutOfRange };
struct TypedPosition {
  TypedStatus status = TypedStatus::NoNumber;
  int position = 0;
};
// `box` is Voltage, FluxDensity or GunAngle; any other is no number.
TypedPosition ParseTypedValue(ValueBox box, std::string_view text, std::string_view separator);

// The ends of a box's range as the message names them, with `separator`:
// U "10" and "400" (V); B "-0,005" and "0,005" (T), and in mT "-5" and "5";
// the angle "-90" and "90" (degrees).
struct TypedRange {
  std::string least, most;
  std::string leastMilli, mostMilli;  // B in mT; empty for the others
};
TypedRange TypedValueRange(ValueBox box, std::string_view separator);

}  // namespace kelmaritor
