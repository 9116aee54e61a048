#pragma once

#include <cstdint>

#include "sim/point3.h"
#include "sim/real.h"

namespace kelmaritor {

inline constexpr int TrajectoryCapacity = 24000;
using TrajectoryList = PointList<TrajectoryCapacity>;

// The most samples one run can store: steps 60 to 399960.
inline constexpr int MaxTrajectorySamples = 6666;

// Follows one electron from the gun's muzzle through the field and stores
// every 60th position in trajectory[1..n], in model units. Returns n.
// Slots above n keep what earlier runs left there.
std::int32_t IntegrateTrajectory(std::int32_t voltage, Real fluxDensity, Real gunAngle,
                                 TrajectoryList& trajectory);

}  // namespace kelmaritor
