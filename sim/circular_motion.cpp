/*
 * Works out the electron's helix in closed form, speed first because radius and pitch build on it.
 */
#include "sim/circular_motion.h"

#include <cmath>

#include "sim/trajectory.h"

namespace kelmaritor {

using namespace physics;

CircularMotion CircularMotionOf(std::int32_t voltage, Real fluxDensity, Real gunAngle) {
  CircularMotion m;
  m.speed = std::sqrt(static_cast<Real>(voltage) * TwiceChargeOverMass);
  // Leaves before the divisions by the field, with only the speed set.
  if (fluxDensity == 0) return m;
  const Real chargeTimesField = ElementaryCharge * std::fabs(fluxDensity);
  m.radius = (ElectronMass * m.speed * std::cos(gunAngle)) / chargeTimesField;
  m.period = (2 * Pi * ElectronMass) / chargeTimesField;
  // Needs the period set above; tilts of +10 and -10 degrees give the same pitch.
  m.pitch = std::fabs(m.speed * std::sin(gunAngle)) * *m.period;
  return m;
}

}  // namespace kelmaritor
