#include "render/force_arrows.h"

#include "render/palette.h"

namespace kelmaritor {

namespace {

constexpr int ShaftWidth = 2;
constexpr int LetterWidth = 2;

// Corners of the letters in view units around the letter's centre, x to the
// right, y downwards; {0, 0, 1} ends a polyline (z is no offset of ours).
struct Glyph {
  int points;
  Point3 at[14];
};
constexpr Point3 End{0, 0, 1};
constexpr Glyph LetterV{3, {{-4, -2, 0}, {0, 6, 0}, {4, -2, 0}}};
constexpr Glyph LetterB{11,
                        {{-4, 0, 0},
                         {2, 0, 0},
                         {4, 2, 0},
                         {4, 4, 0},
                         {2, 6, 0},
                         {-4, 6, 0},
                         {-4, -6, 0},
                         {2, -6, 0},
                         {4, -4, 0},
                         {4, -2, 0},
                         {2, 0, 0}}};
constexpr Glyph LetterF{6, {{4, -6, 0}, {-4, -6, 0}, {-4, 6, 0}, End, {-4, 0, 0}, {2, 0, 0}}};

struct ArrowLook {
  Rgb colour;
  const Glyph* letter;
};
constexpr ArrowLook Looks[ForceArrowCount] = {
    {palette::VelocityArrow, &LetterV}, {palette::FieldArrow, &LetterB}, {palette::ForceArrow, &LetterF}};

ArrowStroke& Begin(ArrowStrokes& out, Rgb colour, int width) {
  ArrowStroke& s = out.strokes[static_cast<std::size_t>(out.count++)];
  s.colour = colour;
  s.width = width;
  s.points = 0;
  return s;
}

void Add(ArrowStroke& s, Point3 p) { s.at[static_cast<std::size_t>(s.points++)] = p; }

}  // namespace

void ComposeForceArrows(const ForceArrowList& view, const ForceArrowSet& shown, ArrowStrokes& out) {
  using namespace ForceArrowSlot;
  out.count = 0;
  for (int a = 0; a < ForceArrowCount; ++a) {
    if (!shown[static_cast<std::size_t>(a)] || view[Tip(a)] == view[Tail(a)]) continue;
    const ArrowLook& look = Looks[a];
    ArrowStroke& shaft = Begin(out, look.colour, ShaftWidth);
    Add(shaft, view[Tail(a)]);
    Add(shaft, view[Tip(a)]);
    for (int pair = 0; pair < Barbs / 2; ++pair) {
      ArrowStroke& head = Begin(out, look.colour, ShaftWidth);
      Add(head, view[Barb(a, 2 * pair)]);
      Add(head, view[Tip(a)]);
      Add(head, view[Barb(a, 2 * pair + 1)]);
    }
    const Point3 centre = view[Letter(a)];
    ArrowStroke* letter = &Begin(out, look.colour, LetterWidth);
    for (int i = 0; i < look.letter->points; ++i) {
      const Point3 corner = look.letter->at[i];
      if (corner == End) {
        letter = &Begin(out, look.colour, LetterWidth);
        continue;
      }
      Add(*letter, {centre.x + corner.x, centre.y + corner.y, centre.z});
    }
  }
}

}  // namespace kelmaritor
