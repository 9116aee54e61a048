#pragma once

#include <cstdint>

#include "scene/scene.h"
#include "sim/parameters.h"
#include "sim/point3.h"
#include "sim/real.h"

namespace kelmaritor {

// The two view turns in whole degrees: about the x axis, and left/right,
// whose position is the opposite of the angle about the y axis.
inline constexpr ControlRange ViewXControl{-180, 180, 4};
inline constexpr ControlRange ViewYControl{-180, 180, -20};

// The whole-number factor on the turned coordinates in the projection.
inline constexpr std::uint8_t ViewScaleStart = 1;

// The eye stands this far in front of the bulb's centre; the centre maps to
// the middle of the 600 x 600 picture.
inline constexpr std::int32_t ViewingDistance = 1500;
inline constexpr std::int32_t PictureCentre = 300;

// View angles in radians, worked out in extended precision and kept as doubles.
// The y angle has the opposite sign of its control's position.
double ViewAngleXFromPosition(int p);
double ViewAngleYFromPosition(int p);

// Turns P by angleX about the x axis, then by angleY about the y axis.
Point3 RotatePoint(Point3 p, double angleX, double angleY);

// TrajectoryView[k] := RotatePoint(Trajectory[k]) for k = 1..TrajectoryCount.
void RotateTrajectory(SceneLists& scene, double angleX, double angleY);

// Cube, Gun, GunStem, FieldArrow, Axes[1..102] and the diameter marks into their
// view lists.
void RotateModel(SceneLists& scene, double angleX, double angleY);

// ForceArrows into its view list; only frames that draw the arrows turn them.
void RotateForceArrows(SceneLists& scene, double angleX, double angleY);

struct Pixel {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Central perspective of a view point onto the picture: the quotients are
// formed in extended precision from the exact integer products and rounded to
// the nearest pixel, ties to even. Inline: a frame projects every sample.
inline Pixel ProjectPoint(Point3 p, std::uint8_t viewScale) {
  const std::int32_t s = viewScale;
  const std::int32_t x = s * p.x;
  const std::int32_t y = s * p.y;
  const std::int32_t z = s * p.z;
  const std::int32_t d = z + ViewingDistance;
  const std::int32_t py = PictureCentre + RoundToEven(static_cast<Real>(ViewingDistance * y) / d);
  const std::int32_t px = PictureCentre + RoundToEven(static_cast<Real>(ViewingDistance * x) / d);
  return {px, py};
}

}  // namespace kelmaritor
