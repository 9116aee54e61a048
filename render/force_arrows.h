#pragma once

#include <array>
#include <cstdint>

#include "render/canvas.h"
#include "render/picture_size.h"
#include "scene/model.h"
#include "sim/electron_directions.h"

namespace kelmaritor {

using ForceArrowSet = std::array<bool, ForceArrowCount>;

// One arrow at the electron, projected onto the SceneSize picture: the shaft
// from tail to tip, and the head, the outline of the tip and its four barbs
// as the picture shows them (a solid cone: seen from the side a triangle,
// seen along the shaft a diamond), in order round it.
struct ComposedArrow {
  static constexpr int MaxHeadPoints = ForceArrowSlot::Barbs + 1;
  ForceArrow arrow = ForceArrow::Velocity;
  // F beside F_E between the plates: the magnetic force, lettered F_B.
  bool magneticShare = false;
  Rgb colour;
  Pixel tail, tip;
  int headPoints = 0;
  std::array<Pixel, MaxHeadPoints> head{};
};

struct ComposedArrows {
  int count = 0;
  std::array<ComposedArrow, DrawnArrowCount> arrows{};
};

// The arrows that `shown` asks for, from their turned points `view`, in the
// order v, B, F, E, F_E, each in its own colour; F's switch shows F_E too.
// An arrow without a direction (B and F without a field, F along it, E and
// F_E outside the plates or at 0 V) is left out.
void ComposeForceArrows(const ForceArrowList& view, const ForceArrowSet& shown, std::uint8_t viewScale,
                        ComposedArrows& out);

// The pens of the shaft and the head's outline, and of the letters, on the
// SceneSize picture.
inline constexpr int ArrowShaftWidth = 2;
inline constexpr int ArrowLetterWidth = 2;
// How far from its arrow's tip a letter's corners can lie, wherever it is
// placed, on the SceneSize picture.
inline constexpr int ArrowLetterReach = 35;

// A letter's box on the picture as drawn: left..right, top..bottom
// inclusive, in its pixels, and its colour.
struct LetterBox {
  Rgb colour;
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The letters v, B, F, E, F_E and F_B: polylines of corners in SceneSize
// pixels around the letter's centre, upright in the picture and 12 pixels
// high (with the index 14), whatever the arrow's depth, so that they read
// alike from every side.
struct ArrowLetterLines {
  static constexpr int MaxLines = 4;
  static constexpr int MaxPoints = 11;
  int lines = 0;
  std::array<int, MaxLines> points{};
  std::array<std::array<Pixel, MaxPoints>, MaxLines> at{};
};

// The place of the arrow's letter, decided in the picture's pixels: of the
// places around the arrow's tip, nearest first and beyond the tip first, the
// first whose box (with a clear margin) holds nothing but the glass and the
// background on `canvas`, which shows everything drawn before the letter (the
// shafts and heads of all arrows, the letters placed before, the electron,
// the marks and their digits, the beam). Where no place is clear, the one
// that covers least, counting the arrows, the electron and the marks far
// more than the rest. Returns the letter's lines, placed about that centre
// in SceneSize pixels, and its box on `canvas` (`size` pixels square).
ArrowLetterLines PlaceArrowLetter(const Canvas& canvas, PictureSize size, const ComposedArrow& arrow, LetterBox& box);

}  // namespace kelmaritor
