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

// The three arrows at the moving electron, in the order of their switches.
enum class ForceArrow { Velocity, Field, Force };
inline constexpr int ForceArrowCount = 3;

// The three directions that explain why the beam bends, at one sample of the
// beam: the electron's velocity, the magnetic field and the force of the
// field on the electron, F = -e v x B. The force stands at right angles to
// both and points across the field to the centre of the beam's circle.
struct ElectronDirections {
  Direction velocity;
  Direction field;  // none while B = 0
  Direction force;  // none while B = 0, or while the electron runs along the field
  const Direction& operator[](ForceArrow arrow) const {
    return arrow == ForceArrow::Velocity ? velocity : arrow == ForceArrow::Field ? field : force;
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

}  // namespace kelmaritor
