#pragma once

#include "render/canvas.h"

// Every colour of the scene picture, named for what it paints.
namespace kelmaritor::palette {

inline constexpr Rgb Background{212, 212, 212};
inline constexpr Rgb BulbOuterShade{195, 195, 195};   // circle 1
inline constexpr Rgb BulbDisc{200, 200, 200};         // circle 2 and the glass
inline constexpr Rgb BulbMiddleShade{197, 197, 197};  // circle 3
inline constexpr Rgb BulbInnerShade{190, 190, 190};   // circle 4
inline constexpr Rgb BulbRim{128, 128, 128};          // circle 5
inline constexpr Rgb CubeEdge{75, 75, 75};
inline constexpr Rgb FieldArrowOutline{255, 0, 0};  // also the fill's border
inline constexpr Rgb FieldArrowFill{255, 170, 170};
inline constexpr Rgb CoordinateSystem{0, 0, 0};
inline constexpr Rgb GunStem{0, 0, 0};
inline constexpr Rgb GunBarrel{0, 0, 255};
inline constexpr Rgb Beam{0, 0, 255};
// The diameter marks and their numbers glow like the marks of a real tube.
inline constexpr Rgb DiameterMark{0, 170, 60};
// The picture's one-pixel edge: black while the picture is new, then blue.
inline constexpr Rgb FirstFrameEdge{0, 0, 0};
inline constexpr Rgb LaterFrameEdge{0, 0, 255};
// The moving electron: a bright dot with a dark rim, on the beam.
inline constexpr Rgb Electron{255, 255, 0};
inline constexpr Rgb ElectronRim{0, 0, 0};
// The arrows at the electron: Okabe and Ito's orange, reddish purple and
// bluish green, darkened so that two-pixel lines stand out on the grey glass
// of a projected picture. They stay apart from one another, from the beam's
// blue, the field arrow's red and pink, the electron's yellow, the marks'
// green and the greys, also as protanopes, deuteranopes and tritanopes see
// them; their letters tell them apart where colour cannot.
inline constexpr Rgb VelocityArrow{215, 110, 0};  // v, orange
inline constexpr Rgb FieldArrow{130, 60, 170};    // B, purple
inline constexpr Rgb ForceArrow{0, 125, 125};     // F, teal
// Between the plates: the electric force F_E in a bright violet, the field E
// across the gap in a dark aubergine; both chosen to stay apart from every
// colour above in each of the three dichromacies
// (tests/force_arrows_test.cpp).
inline constexpr Rgb ElectricForceArrow{204, 51, 255};  // F_E
inline constexpr Rgb ElectricFieldArrow{68, 0, 68};     // E
// The deflection plates' outlines: dark brass, apart from the greys of glass
// and cube and from the beam's blue.
inline constexpr Rgb Plate{125, 85, 20};

}  // namespace kelmaritor::palette
