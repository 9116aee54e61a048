#pragma once

#include <cstdint>

#include "sim/trajectory.h"

namespace kelmaritor {

// A direction in the model frame (x right, y down, z along the field's
// positive sense): a unit vector, or zero where there is none.
struct Direction {
  Real x = 0;
  Real y = 0;
  Real z = 0;
  bool IsNone() const { return x == 0 && y == 0 && z == 0; }
};

// The arrows at the moving electron: the four of the switches, v, B, F and
// the plates' field E, in their order, and the electric force, which F's
// switch shows beside the magnetic one while the electron is between the
// plates.
enum class ForceArrow { Velocity, Field, Force, ElectricField, ElectricForce };
inline constexpr int ForceArrowCount = 4;
inline constexpr int DrawnArrowCount = 5;

// The three directions that explain why the beam bends, at one sample of the
// beam: the electron's velocity, the magnetic field and the force of the
// field on the electron, F = -e v x B. The force stands at right angles to
// both and points across the field to the centre of the beam's circle.
struct ElectronDirections {
  Direction velocity;
  Direction field;  // none while B = 0
  Direction force;  // none while B = 0, or while the electron runs along the field
  // Between the plates only: the field across the gap and its force -e E
  // (none at 0 V), and each force's size as a share of the larger one's, so
  // that at the balance the two arrows are as long as each other.
  Direction electricField;
  Direction electricForce;
  bool betweenPlates = false;
  Real forceShare = 1;
  Real electricForceShare = 1;
  const Direction& operator[](ForceArrow arrow) const {
    switch (arrow) {
      case ForceArrow::Velocity:
        return velocity;
      case ForceArrow::Field:
        return field;
      case ForceArrow::Force:
        return force;
      case ForceArrow::ElectricField:
        return electricField;
      case ForceArrow::ElectricForce:
        break;
    }
    return electricForce;
  }
};

// The directions at trajectory[sample] (clamped into 1..count) of the beam
// that IntegrateTrajectory computed for these parameters.
//
// The velocity comes from the sample and its neighbours: across the field,
// from the chord between two samples around it, which for the beam's circle
// is parallel to the velocity half way between them; the chord reaches a
// quarter turn to either side, so the rounding of the samples to whole model
// units tilts it by at most about one unit over the circle's diameter. Where
// the beam's ends make the chord lopsided it is turned by the angle through
// which the field turns the velocity in between, which the integration
// knows exactly. Along the field the velocity keeps the gun's share.
ElectronDirections DirectionsAtSample(const TrajectoryList& trajectory, std::int32_t count, int sample,
                                      Real fluxDensity, Real gunAngle);

// The same with the plates in the bulb at plateVoltage: while the electron is
// still between them on its way from the muzzle, the velocity and both forces
// come from the motion in the crossed fields, which is known in closed form
// (a turn about the drift velocity E x B / B^2, or the parabola without a
// field), so that they are exact where the beam's samples are too few and
// too coarse to show a direction. Elsewhere as above.
ElectronDirections DirectionsAtSample(const TrajectoryList& trajectory, std::int32_t count, int sample,
                                      std::int32_t voltage, Real fluxDensity, Real gunAngle, std::int32_t plateVoltage);

}  // namespace kelmaritor
