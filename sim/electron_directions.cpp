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

// Whether a sample lies between the plates (model units).
bool BetweenPlates(Point3 p) {
  const Real x = static_cast<Real>(p.x) / ModelUnitsPerMetre, y = static_cast<Real>(p.y) / ModelUnitsPerMetre,
             z = static_cast<Real>(p.z) / ModelUnitsPerMetre;
  return std::fabs(x - StartX) < plates::HalfGap && !(y > 0) && y > -plates::Length &&
         std::fabs(z) <= plates::HalfHeight;
}

}  // namespace

ElectronDirections DirectionsAtSample(const TrajectoryList& trajectory, std::int32_t count, int sample,
                                      std::int32_t voltage, Real fluxDensity, Real gunAngle,
                                      std::int32_t plateVoltage) {
  ElectronDirections d = DirectionsAtSample(trajectory, count, sample, fluxDensity, gunAngle);
  // Still between the plates: every sample up to this one lay there.
  const int k = std::clamp(sample, 1, std::max<int>(count, 1));
  if (count < 1) return d;
  for (int j = 1; j <= k; ++j)
    if (!BetweenPlates(trajectory[j])) return d;

  // In the plane across the field: dv/dt = -(e/m) (E + v x B), with E along
  // x. Seen from the drift velocity (0, -E/B) the velocity turns at
  // w = (e/m) B; without a field it gains -(e/m) E t along x.
  const Real t = (static_cast<Real>(SampleInterval) * k) * TimeStep;
  const Real chargeOverMass = ElementaryCharge / ElectronMass;
  const Real e = PlateFieldStrength(plateVoltage);
  const Real vStart = -std::sqrt(static_cast<Real>(voltage) * TwiceChargeOverMass);
  const Real vy0 = std::cos(gunAngle) * vStart;
  const Real vz = std::sin(gunAngle) * vStart;
  Real vx = 0, vy = vy0;
  if (fluxDensity == 0) {
    vx = -(chargeOverMass * e) * t;
  } else {
    const Real drift = -e / fluxDensity;
    const Real turn = (chargeOverMass * fluxDensity) * t;
    vx = -(vy0 - drift) * std::sin(turn);
    vy = drift + (vy0 - drift) * std::cos(turn);
  }
  d.betweenPlates = true;
  d.velocity = Unit(vx, vy, vz);
  d.force = {};
  // Along the field (the gun at +-90 degrees, 0 V on the plates) the speed
  // across it, and so the magnetic force, vanishes; rounding leaves less
  // than this share of the speed there, on a side that differs between
  // number formats.
  const Real across = std::sqrt(vx * vx + vy * vy);
  const Real magnetic = across > 1e-9L * std::sqrt(across * across + vz * vz) ? std::fabs(fluxDensity) * across : 0;
  const Real electric = std::fabs(e);
  if (magnetic > 0) {
    const Real sign = fluxDensity > 0 ? 1 : -1;
    d.force = Unit(-sign * vy, sign * vx, 0);  // e B (-vy, vx, 0)
  }
  if (plateVoltage != 0) {
    const Real sign = plateVoltage > 0 ? 1 : -1;
    d.electricField = {sign, 0, 0};
    d.electricForce = {-sign, 0, 0};
  }
  const Real larger = std::max(magnetic, electric);
  if (larger > 0) {
    d.forceShare = magnetic / larger;
    d.electricForceShare = electric / larger;
  }
  return d;
}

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
