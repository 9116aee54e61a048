#include "sim/electron_directions.h"

#include <algorithm>
#include <cmath>

namespace kelmaritor {

using namespace physics;

namespace {

Direction Unit(Real x, Real y, Real z) {
  const Real length = std::sqrt((x * x + y * y) + z * z);
  if (length == 0) return {};
  return {x / length, y / length, z / length};
}

// The place of sample j, with the muzzle, where every electron starts, as sample 0.
Point3 SampleAt(const TrajectoryList& trajectory, int j) {
  if (j == 0) return {static_cast<std::int32_t>(StartX * ModelUnitsPerMetre), 0, 0};
  return trajectory[j];
}

}  // namespace

ElectronDirections DirectionsAtSample(const TrajectoryList& trajectory, std::int32_t count, int sample,
                                      Real fluxDensity, Real gunAngle) {
  ElectronDirections d;
  // Each time step of the integration turns the velocity across the field by
  // atan(a) and lengthens it by sqrt(1 + a^2).
  const Real a = ((ElementaryCharge * fluxDensity) * TimeStep) / ElectronMass;
  const Real turnPerStep = std::atan(a);
  const Real turnPerSample = SampleInterval * turnPerStep;

  // The velocity leaves the muzzle upwards and along -z for a positive angle;
  // its share across the field is |cos|, growing a little with every step.
  const int k = std::clamp(sample, 1, std::max<int>(count, 1));
  const Real across = std::fabs(std::cos(gunAngle)) * std::pow(1 + a * a, static_cast<Real>(SampleInterval * k) / 2);
  const Real along = -std::sin(gunAngle);

  Real cx = 0, cy = 0;
  if (count >= 1) {
    const int quarterTurn =
        turnPerSample == 0 ? count : static_cast<int>(std::min<Real>(count, (Pi / 2) / std::fabs(turnPerSample)));
    const int half = std::max(quarterTurn, 1);
    const int width = std::min(2 * half, static_cast<int>(count));
    const int lo = std::clamp(k - half, 0, static_cast<int>(count) - width);
    const int hi = lo + width;
    const Point3 from = SampleAt(trajectory, lo), to = SampleAt(trajectory, hi);
    // The chord adds the velocities of steps 60 lo + 1 to 60 hi: it is
    // parallel to the velocity of the step half way, which is turned into the
    // velocity of the sample's own step.
    const Real chordX = static_cast<Real>(to.x) - from.x;
    const Real chordY = static_cast<Real>(to.y) - from.y;
    const Real turn =
        (static_cast<Real>(SampleInterval) * k - (static_cast<Real>(SampleInterval) * (lo + hi) / 2 + 0.5L)) *
        turnPerStep;
    const Real c = std::cos(turn), s = std::sin(turn);
    const Real length = std::sqrt(chordX * chordX + chordY * chordY);
    if (length > 0) {
      cx = (c * chordX - s * chordY) / length;
      cy = (s * chordX + c * chordY) / length;
    }
  }
  if (cx == 0 && cy == 0 && across > 0) {
    // No chord across the field (a beam of a single sample): the gun's
    // direction, turned as the steps turn it.
    const Real turn = SampleInterval * k * turnPerStep;
    cx = std::sin(turn);
    cy = -std::cos(turn);
  }
  d.velocity = Unit(across * cx, across * cy, along);

  if (fluxDensity == 0) return d;
  const Real sign = fluxDensity > 0 ? 1 : -1;
  d.field = {0, 0, sign};
  // -e v x B with B = (0, 0, B): e B (-vy, vx, 0).
  const Real fx = -sign * d.velocity.y, fy = sign * d.velocity.x;
  // Along the field (the gun at +-90 degrees) the force vanishes; rounding
  // leaves less than this there.
  if (std::sqrt(fx * fx + fy * fy) > 1e-9L) d.force = Unit(fx, fy, 0);
  return d;
}

}  // namespace kelmaritor
