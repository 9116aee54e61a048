#pragma once

#include <cstdint>
#include <optional>

#include "sim/real.h"

namespace kelmaritor {

// The numbers of the lesson for an electron from the gun: its speed after
// the accelerating voltage, v = sqrt(2eU/m), and in the field the radius of
// its circle across the field, r = m v cos(angle) / (e |B|), the time of one
// turn, T = 2 pi m / (e |B|), and the pitch of the helix, the way along the
// field in one turn, |v sin(angle)| T (0 for a level gun). All in SI units,
// from the constants of the integration; without a field there is no
// circle, so radius, period and pitch are empty.
struct CircularMotion {
  Real speed = 0;              // m/s
  std::optional<Real> radius;  // m
  std::optional<Real> period;  // s
  std::optional<Real> pitch;   // m
};

CircularMotion CircularMotionOf(std::int32_t voltage, Real fluxDensity, Real gunAngle);

}  // namespace kelmaritor
