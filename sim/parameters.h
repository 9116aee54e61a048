#pragma once

#include <cstdint>

#include "sim/real.h"

namespace kelmaritor {

// A control's range of positions and its position at start.
struct ControlRange {
  int min;
  int max;
  int start;
  constexpr bool contains(int p) const { return p >= min && p <= max; }
};

inline constexpr ControlRange VoltageControl{10, 400, 250};          // volts
inline constexpr ControlRange FluxDensityControl{-1000, 1000, 160};  // steps of 5 microtesla
inline constexpr ControlRange GunAngleControl{-900, 900, 0};         // tenths of a degree
inline constexpr ControlRange PlateVoltageControl{-400, 400, 0};     // volts on the deflection plates

// One flux-density step is 1 / 200000 T, one gun-angle step 1/1800 of pi.
inline constexpr int FluxDensityStepsPerTesla = 200000;
inline constexpr int GunAngleStepsPerPi = 1800;

inline std::int32_t VoltageFromPosition(int p) { return p; }

inline Real FluxDensityFromPosition(int p) { return static_cast<Real>(p) / FluxDensityStepsPerTesla; }

inline Real GunAngleFromPosition(int p) { return (static_cast<Real>(p) * Pi) / GunAngleStepsPerPi; }

// The gun angle in degrees, as it is shown.
inline Real GunAngleDegrees(Real gunAngle) { return (gunAngle * 180) / Pi; }

}  // namespace kelmaritor
