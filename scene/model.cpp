#include "scene/model.h"

#include <cmath>

#include "scene/scene.h"
#include "sim/deflection_plates.h"
#include "sim/trajectory.h"

namespace kelmaritor {

namespace {
constexpr int BarrelLength = 30;           // 1.5 cm
constexpr Real ArrowUnitsPerStep = 0.25L;  // shaft half-length per flux-density step
constexpr std::int32_t ArrowHeadLength = 60;
}  // namespace

void FillCube(CubeList& cube) {
  // -199, not -200: the cube is one unit short on the negative side of each axis.
  cube[1] = {-199, -199, -199};
  cube[2] = {-199, 200, -199};
  cube[3] = {200, 200, -199};
  cube[4] = {200, -199, -199};
  cube[5] = {200, -199, 200};
  cube[6] = {200, 200, 200};
  cube[7] = {-199, 200, 200};
  cube[8] = {-199, -199, 200};
}

void FillGun(GunList& gun, std::int32_t gunOffset, Real gunAngle) {
  gun[1] = {-gunOffset, RoundToEven(BarrelLength * std::cos(gunAngle)), RoundToEven(BarrelLength * std::sin(gunAngle))};
  gun[2] = {-gunOffset, 0, 0};
}

void FillGunStem(GunStemList& stem, std::int32_t gunOffset) {
  stem[1] = {-220, 0, 0};           // 20 units outside the bulb wall
  stem[2] = {4 - gunOffset, 0, 0};  // just past the muzzle
}

void FillFieldArrow(FieldArrowList& arrow, int fluxPosition, Real fluxDensity) {
  const std::int32_t r = RoundToEven(fluxPosition * ArrowUnitsPerStep);
  const std::int32_t s = fluxDensity >= 0 ? ArrowHeadLength : -ArrowHeadLength;
  arrow[1] = {-10, -10, -r};
  arrow[2] = {10, 10, -r};
  arrow[3] = {10, 10, r};
  arrow[4] = {20, 20, r};
  arrow[5] = {0, 0, r + s};
  arrow[6] = {-20, -20, r};
  arrow[7] = {-10, -10, r};
}

void FillAxes(AxesList& axes, std::int32_t gunOffset) {
  const std::int32_t g = gunOffset;
  // x axis, head and letter
  axes[1] = {-20 - g, 0, 0};
  axes[2] = {360 - g, 0, 0};
  axes[3] = {354 - g, -3, 0};
  axes[4] = {354 - g, 3, 0};
  axes[5] = {372 - g, -6, 0};
  axes[6] = {362 - g, 6, 0};
  axes[7] = {372 - g, 6, 0};
  axes[8] = {362 - g, -6, 0};
  // y axis, pointing up, head and letter
  axes[9] = {-g, 200, 0};
  axes[10] = {-g, -200, 0};
  axes[11] = {-3 - g, -194, 0};
  axes[12] = {3 - g, -194, 0};
  axes[13] = {-6 - g, -208, 0};
  axes[14] = {6 - g, -220, 0};
  axes[15] = {-3 - g, -220, 0};
  axes[16] = {-g, -214, 0};
  // z axis, away from the viewer, head, letter and its bar
  axes[17] = {-g, 0, -200};
  axes[18] = {-g, 0, 200};
  axes[19] = {-g, 3, 194};
  axes[20] = {-g, -3, 194};
  axes[21] = {-g, 6, 215};
  axes[22] = {-g, 6, 203};
  axes[23] = {-g, -6, 215};
  axes[24] = {-g, -6, 203};
  axes[25] = {-g, 0, 204};
  axes[26] = {-g, 0, 215};
  // Centimetre ticks, 20 units apart. The x ticks stand at fixed x values, the
  // lower end first; the z ticks list the upper end first.
  for (int i = 1; i <= AxesSlot::TickPairs; ++i) {
    const std::int32_t at = 20 * i - 200;
    axes[AxesSlot::XTickFirst(i)] = {at, 5, 0};
    axes[AxesSlot::XTickFirst(i) + 1] = {at, -5, 0};
    axes[AxesSlot::ZTickFirst(i)] = {-g, -5, at};
    axes[AxesSlot::ZTickFirst(i) + 1] = {-g, 5, at};
  }
}

void FillDiameterMarks(DiameterMarkList& marks, std::int32_t gunOffset) {
  using namespace DiameterMarkSlot;
  constexpr std::int32_t UnitsPerCentimetre = 20;
  constexpr std::int32_t HalfLine = 8;  // the line runs from 8 units above to 8 below
  // The digits stand right of the line's lower half, where the circle through
  // the mark runs inside the line: 6 units wide, 12 high, 3 apart.
  constexpr std::int32_t DigitGap = 3, DigitWidth = 6, DigitHeight = 12, DigitTop = 2;
  int glyph = 1;
  for (int i = 1; i <= Marks; ++i) {
    const std::int32_t x = UnitsPerCentimetre * Centimetres[i - 1] - gunOffset;
    marks[Centre(i)] = {x, 0, 0};
    marks[LineFirst(i)] = {x, -HalfLine, 0};
    marks[LineFirst(i) + 1] = {x, HalfLine, 0};
    const int digits = Centimetres[i - 1] < 10 ? 1 : 2;
    for (int d = 0; d < digits; ++d, ++glyph) {
      const std::int32_t left = x + DigitGap + d * (DigitWidth + DigitGap);
      const int first = GlyphFirst(glyph);
      for (int row = 0; row < 3; ++row) {
        const std::int32_t y = DigitTop + row * (DigitHeight / 2);
        marks[first + 2 * row] = {left, y, 0};
        marks[first + 2 * row + 1] = {left + DigitWidth, y, 0};
      }
    }
  }
}

void FillPlates(PlateList& plates, std::int32_t gunOffset) {
  const std::int32_t halfGap = RoundToEven(plates::HalfGap * physics::ModelUnitsPerMetre);
  const std::int32_t length = RoundToEven(plates::Length * physics::ModelUnitsPerMetre);
  const std::int32_t halfHeight = RoundToEven(plates::HalfHeight * physics::ModelUnitsPerMetre);
  for (int p = 0; p < 2; ++p) {
    const std::int32_t x = -gunOffset + (p == 0 ? -halfGap : halfGap);
    const int first = PlateSlot::First(p);
    plates[first] = {x, 0, -halfHeight};
    plates[first + 1] = {x, -length, -halfHeight};
    plates[first + 2] = {x, -length, halfHeight};
    plates[first + 3] = {x, 0, halfHeight};
  }
}

namespace {

constexpr std::int32_t BarbLength = 12;            // back from the tip along the shaft
constexpr std::int32_t BarbReach = 5;              // out from the shaft
constexpr std::int32_t FieldAcrossGapOffset = 20;  // E's place from the electron's along the plates

Point3 Along(Point3 from, const Direction& d, Real length) {
  return {from.x + RoundToEven(length * d.x), from.y + RoundToEven(length * d.y), from.z + RoundToEven(length * d.z)};
}

Direction Cross(const Direction& a, const Direction& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A unit vector at right angles to d: d crossed with the axis it leans on least.
Direction Across(const Direction& d) {
  const Real ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
  const Direction axis = ax <= ay && ax <= az ? Direction{1, 0, 0} : ay <= az ? Direction{0, 1, 0} : Direction{0, 0, 1};
  const Direction c = Cross(d, axis);
  const Real length = std::sqrt((c.x * c.x + c.y * c.y) + c.z * c.z);
  return {c.x / length, c.y / length, c.z / length};
}

}  // namespace

void FillForceArrows(ForceArrowList& arrows, Point3 electron, const ElectronDirections& directions) {
  using namespace ForceArrowSlot;
  const Real lengths[DrawnArrowCount] = {VelocityArrowLength, FieldArrowLength,
                                         ForceArrowLength * directions.forceShare, 0,
                                         ForceArrowLength * directions.electricForceShare};
  // E spans the gap about the gun's line, a centimetre behind the electron
  // (ahead of it near the muzzle), where the forces' arrows leave it clear.
  const std::int32_t along =
      electron.y <= -FieldAcrossGapOffset ? electron.y + FieldAcrossGapOffset : electron.y - FieldAcrossGapOffset;
  const Point3 gapMiddle{RoundToEven(physics::StartX * physics::ModelUnitsPerMetre), along, electron.z};
  const Real halfGap = plates::HalfGap * physics::ModelUnitsPerMetre;
  for (int a = 0; a < DrawnArrowCount; ++a) {
    const auto arrow = static_cast<ForceArrow>(a);
    const Direction& d = directions[arrow];
    for (int slot = Tail(a); slot <= Barb(a, Barbs - 1); ++slot) arrows[slot] = electron;
    if (d.IsNone()) continue;
    const bool acrossGap = arrow == ForceArrow::ElectricField;
    if (acrossGap) arrows[Tail(a)] = Along(gapMiddle, d, -halfGap);
    const Point3 tip = acrossGap ? Along(gapMiddle, d, halfGap) : Along(electron, d, lengths[a]);
    arrows[Tip(a)] = tip;
    const Direction p = Across(d);
    const Direction q = Cross(d, p);
    const Point3 base = Along(tip, d, -BarbLength);
    const Direction sides[Barbs] = {p, {-p.x, -p.y, -p.z}, q, {-q.x, -q.y, -q.z}};
    for (int i = 0; i < Barbs; ++i) arrows[Barb(a, i)] = Along(base, sides[i], BarbReach);
  }
}

void RebuildModel(SceneLists& scene, std::int32_t gunOffset, Real gunAngle, int fluxPosition, Real fluxDensity) {
  FillCube(scene.Cube);
  FillGun(scene.Gun, gunOffset, gunAngle);
  FillGunStem(scene.GunStem, gunOffset);
  FillFieldArrow(scene.FieldArrow, fluxPosition, fluxDensity);
}

}  // namespace kelmaritor
