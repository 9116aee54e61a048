#pragma once

#include <cmath>
#include <cstdint>

#include "sim/real.h"

namespace kelmaritor {

// The pair of deflection plates right behind the anode: two plates parallel
// to the coils' field and to the level gun, one on either side of the beam,
// reaching from the muzzle along the beam. Between them the field is
// homogeneous and across the gap, E = U_P / gap; outside it is zero.
//
// With a 10 mm gap the balance of the two forces, U_P* = v B gap, stays
// within the control's 400 V for every voltage and |B| up to 2 mT (237 V at
// 400 V and 2 mT), and at the lesson's usual settings it lies at some 50 to
// 250 V, as on the school tubes. 40 mm of length gives the parabola room
// inside the bulb and makes the straight beam a narrow window of U_P.
namespace plates {
inline constexpr Real Gap = 0.010L;     // m, between the plates (along x)
inline constexpr Real Length = 0.040L;  // m, from the muzzle along the beam (-y)
inline constexpr Real Height = 0.020L;  // m, along the field (z), centred on the beam
inline constexpr Real HalfGap = Gap / 2;
inline constexpr Real HalfHeight = Height / 2;
// The beam counts as straight while it keeps closer than this to the gun's
// line all the way through the plates.
inline constexpr Real StraightTolerance = 0.0005L;  // m
}  // namespace plates

// What the electron met on its first way through the plates. Deviations are
// sideways, across the gap, from the gun's line x = muzzle.
struct PlatePassage {
  Real largestDeviation = 0;  // m, the largest |x - muzzle| between the plates
  bool hitPlate = false;      // the electron ended on a plate
  bool leftAtFarEnd = false;  // it came out beyond the plates' far end
  // The first position (m) and velocity (m/s) outside the plates, if it left them.
  Real exitX = 0, exitY = 0, exitVx = 0, exitVy = 0;
};

// The field between the plates in V/m, along +x for a positive voltage:
// the electric force on the electron then points to -x, against the
// magnetic force of a positive field on the level beam at the muzzle.
inline Real PlateFieldStrength(std::int32_t plateVoltage) { return static_cast<Real>(plateVoltage) / plates::Gap; }

// The plate voltage at which the two forces cancel at the muzzle,
// U_P* = v B gap, with v the start speed across the field.
Real BalanceVoltage(std::int32_t voltage, Real fluxDensity, Real gunAngle);

// e/m from the balance of the two forces on the speed across the field,
// e E = e v cos(phi) B with e U = m v^2 / 2: e/m = E^2 / (2 U cos^2(phi) B^2);
// cos(0) is exactly 1, so a level gun gives the textbook E^2 / (2 U B^2).
// Meaningful only in a field (B != 0).
inline Real CompensationChargeOverMass(std::int32_t voltage, Real fluxDensity, Real gunAngle,
                                       std::int32_t plateVoltage) {
  const Real e = PlateFieldStrength(plateVoltage);
  const Real across = std::cos(gunAngle);
  return (e * e) / (((2 * static_cast<Real>(voltage)) * (across * across)) * (fluxDensity * fluxDensity));
}

// Whether the beam went through the plates without hitting them and without
// straying from the gun's line by the tolerance or more.
inline bool PassesStraight(const PlatePassage& p) {
  return p.leftAtFarEnd && !p.hitPlate && p.largestDeviation < plates::StraightTolerance;
}

}  // namespace kelmaritor
