#include "scene/view.h"

#include <type_traits>

#include "scene/double_view.h"
#include "sim/real.h"

namespace kelmaritor {

namespace {

// Sines and cosines of one call's angles, taken once in extended precision.
struct Rotation {
  Real cosA, sinA, cosB, sinB;

  Rotation(double angleX, double angleY)
      : cosA(std::cos(static_cast<Real>(angleX))),
        sinA(std::sin(static_cast<Real>(angleX))),
        cosB(std::cos(static_cast<Real>(angleY))),
        sinB(std::sin(static_cast<Real>(angleY))) {}

  // Each step forms its two products and their sum in extended precision and
  // keeps the result as a double.
  Point3 Apply(Point3 p) const {
    const double x0 = p.x;
    const double y1 = static_cast<double>(cosA * p.y - sinA * p.z);
    const double z1 = static_cast<double>(sinA * p.y + cosA * p.z);
    const double x2 = static_cast<double>(cosB * x0 + sinB * z1);
    const double y2 = y1;
    const double z2 = static_cast<double>(cosB * z1 - sinB * x0);
    return {RoundToEven(x2), RoundToEven(y2), RoundToEven(z2)};
  }
};

// Where Real is double, the same results come from the double rotation with
// its exact fallback (scene/double_view.h).
using ViewRotation = std::conditional_t<RealIsExtended, Rotation, DoubleRotation>;

template <int N>
void RotateList(const PointList<N>& source, PointList<N>& view, int count, const ViewRotation& rotation) {
  for (int k = 1; k <= count; ++k) view[k] = rotation.Apply(source[k]);
}

}  // namespace

// Where Real is double, the angles of the positions come from the table that
// the extended build wrote.
double ViewAngleXFromPosition(int p) {
  if (!RealIsExtended && ViewXControl.contains(p)) return ViewTurnAt(p).angle;
  return static_cast<double>((static_cast<Real>(p) * Pi) / 180);
}

double ViewAngleYFromPosition(int p) {
  if (!RealIsExtended && ViewYControl.contains(p)) return ViewTurnAt(-p).angle;
  return static_cast<double>((static_cast<Real>(-p) * Pi) / 180);
}

Point3 RotatePoint(Point3 p, double angleX, double angleY) { return ViewRotation(angleX, angleY).Apply(p); }

void RotateTrajectory(SceneLists& scene, double angleX, double angleY) {
  if (scene.TrajectoryCount < 1) return;
  RotateList(scene.Trajectory, scene.TrajectoryView, scene.TrajectoryCount, ViewRotation(angleX, angleY));
}

void RotateModel(SceneLists& scene, double angleX, double angleY) {
  const ViewRotation rotation(angleX, angleY);
  RotateList(scene.Cube, scene.CubeView, CubeList::Capacity, rotation);
  RotateList(scene.Gun, scene.GunView, GunList::Capacity, rotation);
  RotateList(scene.GunStem, scene.GunStemView, GunStemList::Capacity, rotation);
  RotateList(scene.FieldArrow, scene.FieldArrowView, FieldArrowList::Capacity, rotation);
  RotateList(scene.Axes, scene.AxesView, AxesSlot::LastFilled, rotation);
  RotateList(scene.DiameterMarks, scene.DiameterMarksView, DiameterMarkSlot::LastFilled, rotation);
  RotateList(scene.Plates, scene.PlatesView, PlateSlot::LastFilled, rotation);
}

void RotateForceArrows(SceneLists& scene, double angleX, double angleY) {
  RotateList(scene.ForceArrows, scene.ForceArrowsView, ForceArrowSlot::LastFilled, ViewRotation(angleX, angleY));
}

}  // namespace kelmaritor
