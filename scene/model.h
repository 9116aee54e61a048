#pragma once

#include <cstdint>

#include "sim/electron_directions.h"
#include "sim/point3.h"
#include "sim/real.h"

namespace kelmaritor {

using CubeList = PointList<8>;
using GunList = PointList<2>;
using GunStemList = PointList<2>;
using FieldArrowList = PointList<7>;
using AxesList = PointList<120>;
using DiameterMarkList = PointList<42>;
using ForceArrowList = PointList<30>;
using PlateList = PointList<8>;

// The muzzle's distance from the bulb's centre along -x, in model units.
inline constexpr std::int32_t GunOffsetStart = 160;

// Slots of the coordinate-system list.
namespace AxesSlot {
inline constexpr int XTail = 1, XTip = 2, XHeadUpper = 3, XHeadLower = 4, XLetter = 5;
inline constexpr int YLower = 9, YTip = 10, YHeadLeft = 11, YHeadRight = 12, YLetter = 13;
inline constexpr int ZNear = 17, ZTip = 18, ZHeadLower = 19, ZHeadUpper = 20, ZLetter = 21;
inline constexpr int ZLetterBar = 25;
inline constexpr int TickPairs = 19;
// Pair i (1..19) of the x ticks lies in slots 2i + 25 and 2i + 26, of the z ticks in
// slots 2i + 63 and 2i + 64.
constexpr int XTickFirst(int i) { return 2 * i + 25; }
constexpr int ZTickFirst(int i) { return 2 * i + 63; }
inline constexpr int LastFilled = 102;
}  // namespace AxesSlot

// The wire cube: corners 1 to 4 on the near face, 9 - k straight behind k.
void FillCube(CubeList& cube);

// The barrel: slot 1 its rear end, 30 units from the muzzle along (0, cos, sin)
// of the gun angle; slot 2 the muzzle.
void FillGun(GunList& gun, std::int32_t gunOffset, Real gunAngle);

// The stem that holds the gun, from outside the bulb to just past the muzzle.
void FillGunStem(GunStemList& stem, std::int32_t gunOffset);

// The field arrow from the flux-density position (shaft length) and the sign
// of the flux density (direction of the head; zero counts as positive).
void FillFieldArrow(FieldArrowList& arrow, int fluxPosition, Real fluxDensity);

// The coordinate system: axes, arrow heads, letters and centimetre ticks in
// slots 1 to 102; the rest stays untouched.
void FillAxes(AxesList& axes, std::int32_t gunOffset);

// The diameter marks: at 4, 6, 8 and 10 cm from the muzzle on the line
// through the muzzle and the bulb's centre, where a circle of the beam of
// that diameter crosses the line again. Each mark is a short line across
// the beam's plane, 0.8 cm long, with its number in seven-segment strokes
// beside it.
namespace DiameterMarkSlot {
inline constexpr int Marks = 4;
inline constexpr int Centimetres[Marks] = {4, 6, 8, 10};
// Mark i (1..4): its point on the line in slot i, its line from slot 2i + 3 to 2i + 4.
constexpr int Centre(int i) { return i; }
constexpr int LineFirst(int i) { return 2 * i + 3; }
// The digits, left to right, mark after mark: "4", "6", "8", "1", "0"; each
// has its six corners (top left, top right, middle left, middle right,
// bottom left, bottom right) in six slots from GlyphFirst(g), g = 1..5.
inline constexpr int Glyphs = 5;
inline constexpr int GlyphCorners = 6;
constexpr int GlyphFirst(int g) { return 13 + GlyphCorners * (g - 1); }
inline constexpr int LastFilled = 42;
}  // namespace DiameterMarkSlot

void FillDiameterMarks(DiameterMarkList& marks, std::int32_t gunOffset);

// The deflection plates as two rectangles on either side of the beam, from
// the muzzle along the level gun's direction (-y), upright along the field:
// plate p (0 on the left, 1 on the right) has its corners in slots 4p + 1 to
// 4p + 4, round its edge.
namespace PlateSlot {
inline constexpr int Corners = 4;
constexpr int First(int p) { return Corners * p + 1; }
inline constexpr int LastFilled = 8;
}  // namespace PlateSlot

void FillPlates(PlateList& plates, std::int32_t gunOffset);

// The arrows v, B and F at the moving electron, each from the electron's
// place along its direction, and between the plates the electric force F_E
// beside F (then the magnetic force) and the field E across the gap, from
// plate to plate a centimetre from the electron along them. Their lengths are fixed in the model, v and F
// 3 cm, B 2 cm, so that an arrow that points towards the viewer or away
// looks short, as a rod held in the bulb would: the foreshortening is what
// shows the direction in space. The head is four barbs in two planes at
// right angles through the shaft, so that it reads from every side. The
// letters are placed on the picture, where they can be seen to stand clear
// (render/force_arrows.h). An arrow without a direction lies in its tail:
// every slot holds the electron's place.
namespace ForceArrowSlot {
inline constexpr int PerArrow = 6;
inline constexpr int Barbs = 4;
// Arrow a (ForceArrow as 0..4): tail, tip, four barbs.
constexpr int Tail(int a) { return PerArrow * a + 1; }
constexpr int Tip(int a) { return PerArrow * a + 2; }
constexpr int Barb(int a, int i) { return PerArrow * a + 3 + i; }
inline constexpr int LastFilled = PerArrow * DrawnArrowCount;
}  // namespace ForceArrowSlot

inline constexpr std::int32_t VelocityArrowLength = 60;
inline constexpr std::int32_t FieldArrowLength = 40;
inline constexpr std::int32_t ForceArrowLength = 60;  // the larger of the two forces between the plates

void FillForceArrows(ForceArrowList& arrows, Point3 electron, const ElectronDirections& directions);

}  // namespace kelmaritor
