#include "sim/trajectory.h"

#include <algorithm>

namespace kelmaritor {

using namespace physics;

namespace {

// A gun turned to +-90 degrees leaves the muzzle with a y speed of cos(phi) v,
// a rounding residue whose sign differs between number formats: the muzzle's
// plane lies this far beyond the muzzle, so that no residue decides whether
// the electron is between the plates.
inline constexpr Real MuzzleMargin = 1e-9L;  // m, far below a sample's half millimetre

// Whether a position lies along the plates: between the muzzle and their far
// end, and within their height.
inline bool AlongPlates(Real y, Real z) {
  return !(y > MuzzleMargin) && y > -plates::Length && std::fabs(z) <= plates::HalfHeight;
}

// The plates are looked at only where something can change: an electron
// `room` metres from every place where it would enter or leave the field,
// reach a plate or stray further from the gun's line than before cannot get
// there in fewer steps than this. Within SkipLimit steps its speed grows by
// at most SkipLimit |a_E| dt through the field and by far less than a
// thousandth through the integration's own error in the magnetic field.
inline constexpr std::int32_t SkipLimit = 1000;

inline std::int32_t StepsWithin(Real room, Real speed, Real electricAx) {
  const Real fastest = speed * 1.001L + (SkipLimit * std::fabs(electricAx)) * TimeStep;
  const Real steps = room / (fastest * TimeStep);
  if (!(steps > 1)) return 0;
  return steps >= SkipLimit ? SkipLimit : static_cast<std::int32_t>(steps) - 1;
}

// Hides where a value came from, so that the compiler keeps it as a value of
// its own: no instruction, no change to the value. The flux density given as
// an argument would otherwise be read from the argument's slot at both of its
// uses in a step, and the second 80-bit load costs the x87 loop 5 %.
inline void KeptApart(Real& value) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  asm("" : "+m"(value));
#else
  (void)value;
#endif
}

// One loop for both runs: without plates it is the bare magnetic recurrence;
// with them each step adds the electric term while the electron is between
// the plates, and the plates are watched for it reaching one.
template <bool WithPlates>
std::int32_t Integrate(std::int32_t voltage, Real fluxDensity, Real gunAngle, std::int32_t plateVoltage,
                       TrajectoryList& trajectory, PlatePassage* passage) {
  // The electron leaves the muzzle against the barrel: upwards (-y) at angle 0.
  const Real vStart = -std::sqrt(static_cast<Real>(voltage) * TwiceChargeOverMass);
  Real vx = 0;
  Real vy = std::cos(gunAngle) * vStart;
  const Real vz = std::sin(gunAngle) * vStart;  // along the field: never changes
  Real x = StartX;
  Real y = 0;
  Real z = 0;

  // The electric force -e E across the gap, per electron mass: the same in
  // every step between the plates.
  [[maybe_unused]] const Real electricAx = (-ElementaryCharge * PlateFieldStrength(plateVoltage)) / ElectronMass;
  [[maybe_unused]] bool between = true;  // the muzzle lies between the plates
  [[maybe_unused]] bool wasInside = true;
  [[maybe_unused]] bool firstPassage = true;
  [[maybe_unused]] Real largestDeviation = 0;
  [[maybe_unused]] std::int32_t nextLook = 1;  // the step after which the plates are looked at next
  if constexpr (WithPlates) *passage = PlatePassage{};

  Real b = fluxDensity;
  KeptApart(b);
  std::int32_t n = 0;
  for (std::int32_t i = 1;; ++i) {
    // Explicit Euler for the velocity (both components from the old one),
    // then the position with the new velocity.
    Real ax = ((-ElementaryCharge * vy) * b) / ElectronMass;
    const Real ay = ((ElementaryCharge * vx) * b) / ElectronMass;
    if constexpr (WithPlates) {
      if (between) ax = ax + electricAx;
    }
    vx = vx + ax * TimeStep;
    vy = vy + ay * TimeStep;
    x = x + vx * TimeStep;
    y = y + vy * TimeStep;
    z = z + vz * TimeStep;

    if constexpr (WithPlates) {
      if (i >= nextLook) {
        // Crossing the plane of a plate along the plates means reaching it.
        const Real deviation = std::fabs(x - StartX);
        const bool inside = deviation < plates::HalfGap;
        const bool along = AlongPlates(y, z);
        if (along && inside != wasInside) {
          passage->hitPlate = firstPassage;
          break;
        }
        wasInside = inside;
        const bool wasBetween = between;
        between = along && inside;
        Real room = std::min({std::fabs(deviation - plates::HalfGap), std::fabs(y), std::fabs(y + plates::Length),
                              std::fabs(std::fabs(z) - plates::HalfHeight)});
        if (firstPassage) {
          if (between) {
            largestDeviation = std::max(largestDeviation, deviation);
            room = std::min(room, largestDeviation - deviation);  // the largest deviation must not grow unseen
          } else if (wasBetween) {
            firstPassage = false;
            passage->leftAtFarEnd = !(y > -plates::Length);
            passage->exitX = x, passage->exitY = y, passage->exitVx = vx, passage->exitVy = vy;
          }
        }
        nextLook = i + 1 + StepsWithin(room, std::sqrt((vx * vx + vy * vy) + vz * vz), electricAx);
      }
    }

    if (i % SampleInterval == 0) {
      ++n;
      trajectory[n] = Point3{RoundToEven(x * ModelUnitsPerMetre), RoundToEven(y * ModelUnitsPerMetre),
                             RoundToEven(z * ModelUnitsPerMetre)};
    }
    if (i >= StepLimit) break;
    const Real r = std::sqrt((x * x + y * y) + z * z);
    if (!(WallRadius > r)) break;
  }
  if constexpr (WithPlates) passage->largestDeviation = largestDeviation;
  return n;
}

}  // namespace

std::int32_t IntegrateTrajectory(std::int32_t voltage, Real fluxDensity, Real gunAngle, TrajectoryList& trajectory) {
  return Integrate<false>(voltage, fluxDensity, gunAngle, 0, trajectory, nullptr);
}

std::int32_t IntegrateTrajectory(std::int32_t voltage, Real fluxDensity, Real gunAngle, std::int32_t plateVoltage,
                                 TrajectoryList& trajectory, PlatePassage& passage) {
  return Integrate<true>(voltage, fluxDensity, gunAngle, plateVoltage, trajectory, &passage);
}

Real BalanceVoltage(std::int32_t voltage, Real fluxDensity, Real gunAngle) {
  const Real speedAcross = std::sqrt(static_cast<Real>(voltage) * TwiceChargeOverMass) * std::cos(gunAngle);
  return ((speedAcross * fluxDensity) * plates::Gap);
}

}  // namespace kelmaritor
