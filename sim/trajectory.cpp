#include "sim/trajectory.h"

namespace kelmaritor {

using namespace physics;

std::int32_t IntegrateTrajectory(std::int32_t voltage, Real fluxDensity, Real gunAngle, TrajectoryList& trajectory) {
  // The electron leaves the muzzle against the barrel: upwards (-y) at angle 0.
  const Real vStart = -std::sqrt(static_cast<Real>(voltage) * TwiceChargeOverMass);
  Real vx = 0;
  Real vy = std::cos(gunAngle) * vStart;
  const Real vz = std::sin(gunAngle) * vStart;  // along the field: never changes
  Real x = StartX;
  Real y = 0;
  Real z = 0;

  std::int32_t n = 0;
  for (std::int32_t i = 1;; ++i) {
    // Explicit Euler for the velocity (both components from the old one),
    // then the position with the new velocity.
    const Real ax = ((-ElementaryCharge * vy) * fluxDensity) / ElectronMass;
    const Real ay = ((ElementaryCharge * vx) * fluxDensity) / ElectronMass;
    vx = vx + ax * TimeStep;
    vy = vy + ay * TimeStep;
    x = x + vx * TimeStep;
    y = y + vy * TimeStep;
    z = z + vz * TimeStep;

    if (i % SampleInterval == 0) {
      ++n;
      trajectory[n] = Point3{RoundToEven(x * ModelUnitsPerMetre), RoundToEven(y * ModelUnitsPerMetre),
                             RoundToEven(z * ModelUnitsPerMetre)};
    }
    if (i >= StepLimit) break;
    const Real r = std::sqrt((x * x + y * y) + z * z);
    if (!(WallRadius > r)) break;
  }
  return n;
}

}  // namespace kelmaritor
