#pragma once

#include <cstdint>

#include "sim/deflection_plates.h"
#include "sim/point3.h"
#include "sim/real.h"

namespace kelmaritor {

// Constants of the integration, all in extended precision.
namespace physics {
inline constexpr Real ElementaryCharge = 1.6e-19L;                  // C
inline constexpr Real ElectronMass = 9.1e-31L;                      // kg
inline constexpr Real TwiceChargeOverMass = 351648351648.3516484L;  // C/kg, start speed only
inline constexpr Real TimeStep = 8e-13L;                            // s
inline constexpr Real StartX = -0.08L;                              // m, the gun's muzzle
inline constexpr Real WallRadius = 0.099L;                          // m, just inside the bulb of radius 0.1 m
inline constexpr Real ModelUnitsPerMetre = 2000;
}  // namespace physics

// Every 60th time step is stored; the loop ends after at most 400 000 steps.
inline constexpr int SampleInterval = 60;
inline constexpr int StepLimit = 400000;

// The most samples one run can store: steps 60 to 399960.
inline constexpr int MaxTrajectorySamples = StepLimit / SampleInterval;

inline constexpr int TrajectoryCapacity = 24000;
static_assert(MaxTrajectorySamples <= TrajectoryCapacity, "a run must fit its list");
using TrajectoryList = PointList<TrajectoryCapacity>;

// Follows one electron from the gun's muzzle through the field and stores
// every 60th position in trajectory[1..n], in model units. Returns n.
// Slots above n keep what earlier runs left there.
std::int32_t IntegrateTrajectory(std::int32_t voltage, Real fluxDensity, Real gunAngle, TrajectoryList& trajectory);

// The same with the deflection plates in the bulb at plateVoltage (volts):
// between them the electric force joins the magnetic one, and an electron
// that reaches a plate ends there, after its last stored sample. What it met
// there goes to passage. At 0 V an electron that misses the plates takes
// exactly the path of the run without them.
std::int32_t IntegrateTrajectory(std::int32_t voltage, Real fluxDensity, Real gunAngle, std::int32_t plateVoltage,
                                 TrajectoryList& trajectory, PlatePassage& passage);

}  // namespace kelmaritor
