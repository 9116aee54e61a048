#pragma once

#include <cstdint>

#include "scene/model.h"
#include "sim/trajectory.h"

namespace kelmaritor {

// Every point list of the picture and its rotated copy. One instance lives
// for the whole run; rebuilding and drawing only overwrite slots.
struct SceneLists {
  TrajectoryList Trajectory;
  std::int32_t TrajectoryCount = 0;
  CubeList Cube;
  GunList Gun;
  GunStemList GunStem;
  FieldArrowList FieldArrow;
  AxesList Axes;
  DiameterMarkList DiameterMarks;
  ForceArrowList ForceArrows;  // at the moving electron, filled while they are drawn
  PlateList Plates;

  TrajectoryList TrajectoryView;
  CubeList CubeView;
  GunList GunView;
  GunStemList GunStemView;
  FieldArrowList FieldArrowView;
  AxesList AxesView;
  DiameterMarkList DiameterMarksView;
  ForceArrowList ForceArrowsView;
  PlateList PlatesView;

  // The angles of the last frame, in radians.
  double ViewAngleX = 0;
  double ViewAngleY = 0;
};

// Rebuilds the parameter-dependent apparatus: cube, gun, stem and field arrow.
void RebuildModel(SceneLists& scene, std::int32_t gunOffset, Real gunAngle, int fluxPosition, Real fluxDensity);

}  // namespace kelmaritor
