#include "render/force_arrows.h"

#include <algorithm>

#include "render/palette.h"

namespace kelmaritor {

namespace {

constexpr Rgb Colours[DrawnArrowCount] = {palette::VelocityArrow, palette::FieldArrow, palette::ForceArrow,
                                          palette::ElectricFieldArrow, palette::ElectricForceArrow};

// Corners of the letters in SceneSize pixels around the letter's centre, x to
// the right, y downwards; End ends a polyline.
struct Glyph {
  int points;
  Pixel at[24];
  int halfWidth;  // the letter's reach from its centre across, with its pen
};
constexpr Pixel End{1000, 1000};
constexpr Glyph LetterV{3, {{-4, -2}, {0, 6}, {4, -2}}, 5};
constexpr Glyph LetterB{
    11, {{-4, 0}, {2, 0}, {4, 2}, {4, 4}, {2, 6}, {-4, 6}, {-4, -6}, {2, -6}, {4, -4}, {4, -2}, {2, 0}}, 5};
constexpr Glyph LetterF{6, {{4, -6}, {-4, -6}, {-4, 6}, End, {-4, 0}, {2, 0}}, 5};
constexpr Glyph LetterE{7, {{4, -6}, {-4, -6}, {-4, 6}, {4, 6}, End, {-4, 0}, {2, 0}}, 5};
// F with a small E or B as its index, lower right.
constexpr Glyph LetterFE{
    14,
    {{0, -6}, {-6, -6}, {-6, 6}, End, {-6, 0}, {-2, 0}, End, {6, 0}, {2, 0}, {2, 6}, {6, 6}, End, {2, 3}, {5, 3}},
    7};
constexpr Glyph LetterFB{18,
                         {{0, -6},
                          {-6, -6},
                          {-6, 6},
                          End,
                          {-6, 0},
                          {-2, 0},
                          End,
                          {2, 3},
                          {5, 3},
                          {6, 4},
                          {6, 5},
                          {5, 6},
                          {2, 6},
                          {2, 0},
                          {5, 0},
                          {6, 1},
                          {6, 2},
                          {5, 3}},
                         7};
constexpr const Glyph* Letters[DrawnArrowCount] = {&LetterV, &LetterB, &LetterF, &LetterE, &LetterFE};

// The letter's reach from its centre with its pen (the glyphs' corners lie
// within 4 and 6 of it, an F with its index within 6), and the clear margin
// kept around that.
constexpr int LetterHalfHeight = 7;
constexpr int LetterMargin = 3;

// Sixteen directions a sixteenth of a turn apart, clockwise on the picture
// from "right", as 1024 times their unit vectors.
constexpr int DirectionCount = 16;
constexpr int Unit = 1024;
constexpr Pixel Directions[DirectionCount] = {
    {1024, 0},  {946, 392},   {724, 724},   {392, 946},   {0, 1024},  {-392, 946}, {-724, 724}, {-946, 392},
    {-1024, 0}, {-946, -392}, {-724, -724}, {-392, -946}, {0, -1024}, {392, -946}, {724, -724}, {946, -392}};
// For an arrow seen end on, which shows no direction on the picture: v to
// the upper right, B to the upper left, F to the lower right, E to the lower
// left, F_E straight up.
constexpr int EndOnDirection[DrawnArrowCount] = {14, 10, 2, 6, 12};
constexpr int EndOnLength = 3;  // pixels of the shaft below which it shows no direction
// From the tip to the letter's centre: near enough to belong to the arrow,
// far enough that the letter clears the tip.
constexpr int Distances[] = {12, 16, 21, 27};
static_assert(Distances[std::size(Distances) - 1] + 1 + LetterHalfHeight <= ArrowLetterReach &&
              LetterFE.halfWidth <= LetterHalfHeight && LetterFB.halfWidth <= LetterHalfHeight);

// What the letter may cover: the glass and the background (the field arrow's
// pale fill among them) cost nothing; the arrows, the electron, its rim and
// the coordinate system's black, and the marks cost far more than the beam,
// the cube, the rims and the field arrow's outline, or the picture's edge.
constexpr std::int64_t Covered = 1;
constexpr std::int64_t Hidden = std::int64_t{1} << 24;
// Colours as the canvas holds them, without its top byte, so that a pixel is
// judged by whole-word comparisons.
constexpr std::uint32_t ColourMask = 0xffffff;
constexpr std::uint32_t Packed(Rgb c) {
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | std::uint32_t{c.b};
}
constexpr std::uint32_t Free[] = {Packed(palette::Background),     Packed(palette::BulbOuterShade),
                                  Packed(palette::BulbDisc),       Packed(palette::BulbMiddleShade),
                                  Packed(palette::BulbInnerShade), Packed(palette::FieldArrowFill)};
constexpr std::uint32_t Heavy[] = {Packed(palette::VelocityArrow),      Packed(palette::FieldArrow),
                                   Packed(palette::ForceArrow),         Packed(palette::ElectricFieldArrow),
                                   Packed(palette::ElectricForceArrow), Packed(palette::Electron),
                                   Packed(palette::ElectronRim),        Packed(palette::DiameterMark)};
std::int64_t Cost(std::uint32_t pixel) {
  const std::uint32_t c = pixel & ColourMask;
  for (const std::uint32_t f : Free)
    if (c == f) return 0;
  for (const std::uint32_t h : Heavy)
    if (c == h) return Hidden;
  return Covered;
}

// What the box left..right, top..bottom (picture pixels, inclusive) covers;
// outside the picture it counts as the picture's edge. The count stops once
// it reaches `bound` (when not negative): such a place is never taken.
std::int64_t CostOfBox(const Canvas& canvas, int left, int top, int right, int bottom, std::int64_t bound) {
  const int x0 = std::max(left, 0), x1 = std::min(right, canvas.width() - 1);
  const int y0 = std::max(top, 0), y1 = std::min(bottom, canvas.height() - 1);
  const std::int64_t inside = x0 <= x1 && y0 <= y1 ? std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1) : 0;
  std::int64_t cost = (std::int64_t{right - left + 1} * (bottom - top + 1) - inside) * Covered;
  if (inside == 0) return cost;
  const std::uint32_t* bits = canvas.bits();
  for (int y = y0; y <= y1 && (bound < 0 || cost < bound); ++y) {
    const std::uint32_t* row = bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width());
    // Runs of one colour are the rule: judge each run once.
    std::uint32_t runColour = row[x0];
    std::int64_t runCost = Cost(runColour);
    for (int x = x0; x <= x1; ++x) {
      if (row[x] != runColour) runColour = row[x], runCost = Cost(runColour);
      cost += runCost;
    }
  }
  return cost;
}

// a / b rounded to the nearest integer, halves away from zero (b > 0).
int RoundedQuotient(int a, int b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

std::int64_t Cross(Pixel o, Pixel a, Pixel b) {
  return std::int64_t{a.x - o.x} * (b.y - o.y) - std::int64_t{a.y - o.y} * (b.x - o.x);
}

// The convex outline of the points, in order round it, without repeated or
// straight-through corners (Andrew's monotone chain).
template <std::size_t N>
int ConvexOutline(std::array<Pixel, N> points, int count, std::array<Pixel, N>& out) {
  std::sort(points.begin(), points.begin() + count,
            [](Pixel a, Pixel b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  count = static_cast<int>(std::unique(points.begin(), points.begin() + count) - points.begin());
  if (count <= 2) {
    std::copy(points.begin(), points.begin() + count, out.begin());
    return count;
  }
  std::array<Pixel, 2 * N> chain{};
  int k = 0;
  for (int i = 0; i < count; ++i) {  // lower half
    while (k >= 2 && Cross(chain[k - 2], chain[k - 1], points[i]) <= 0) --k;
    chain[k++] = points[i];
  }
  for (int i = count - 2, lower = k + 1; i >= 0; --i) {  // upper half
    while (k >= lower && Cross(chain[k - 2], chain[k - 1], points[i]) <= 0) --k;
    chain[k++] = points[i];
  }
  --k;  // the first point closes the chain
  k = std::min(k, static_cast<int>(N));
  std::copy(chain.begin(), chain.begin() + k, out.begin());
  return k;
}

}  // namespace

void ComposeForceArrows(const ForceArrowList& view, const ForceArrowSet& shown, std::uint8_t viewScale,
                        ComposedArrows& out) {
  using namespace ForceArrowSlot;
  out.count = 0;
  const int force = static_cast<int>(ForceArrow::Force);
  const int electricForce = static_cast<int>(ForceArrow::ElectricForce);
  int forceAt = -1;
  for (int a = 0; a < DrawnArrowCount; ++a) {
    const int switchOf = a == electricForce ? force : a;
    if (!shown[static_cast<std::size_t>(switchOf)] || view[Tip(a)] == view[Tail(a)]) continue;
    if (a == force) forceAt = out.count;
    if (a == electricForce && forceAt >= 0) out.arrows[static_cast<std::size_t>(forceAt)].magneticShare = true;
    ComposedArrow& arrow = out.arrows[static_cast<std::size_t>(out.count++)];
    arrow.arrow = static_cast<ForceArrow>(a);
    arrow.magneticShare = false;
    arrow.colour = Colours[a];
    arrow.tail = ProjectPoint(view[Tail(a)], viewScale);
    arrow.tip = ProjectPoint(view[Tip(a)], viewScale);
    std::array<Pixel, ComposedArrow::MaxHeadPoints> corners{};
    corners[0] = arrow.tip;
    for (int i = 0; i < Barbs; ++i)
      corners[static_cast<std::size_t>(i + 1)] = ProjectPoint(view[Barb(a, i)], viewScale);
    arrow.headPoints = ConvexOutline(corners, ComposedArrow::MaxHeadPoints, arrow.head);
  }
}

ArrowLetterLines PlaceArrowLetter(const Canvas& canvas, PictureSize size, const ComposedArrow& arrow, LetterBox& box) {
  const int a = static_cast<int>(arrow.arrow);
  const Glyph& glyph = arrow.magneticShare ? LetterFB : *Letters[a];
  const int halfWidth = glyph.halfWidth;
  // The direction nearest the shaft's on the picture comes first, then its
  // neighbours on either side in turn.
  const int dx = arrow.tip.x - arrow.tail.x, dy = arrow.tip.y - arrow.tail.y;
  int first = EndOnDirection[a];
  if (dx * dx + dy * dy >= EndOnLength * EndOnLength) {
    std::int64_t best = 0;
    for (int k = 0; k < DirectionCount; ++k) {
      const std::int64_t along = std::int64_t{dx} * Directions[k].x + std::int64_t{dy} * Directions[k].y;
      if (k == 0 || along > best) best = along, first = k;
    }
  }

  Pixel centre{};
  std::int64_t least = -1;
  for (const int distance : Distances) {
    for (int step = 0; step < DirectionCount && least != 0; ++step) {
      const int turn = step % 2 == 1 ? (step + 1) / 2 : -(step / 2);
      const Pixel& u = Directions[(first + turn + DirectionCount) % DirectionCount];
      const Pixel c{arrow.tip.x + RoundedQuotient(distance * u.x, Unit),
                    arrow.tip.y + RoundedQuotient(distance * u.y, Unit)};
      const std::int64_t cost = CostOfBox(
          canvas, size.Place(c.x - halfWidth - LetterMargin), size.Place(c.y - LetterHalfHeight - LetterMargin),
          size.Place(c.x + halfWidth + LetterMargin), size.Place(c.y + LetterHalfHeight + LetterMargin), least);
      if (least < 0 || cost < least) least = cost, centre = c;
    }
    if (least == 0) break;
  }

  box = LetterBox{arrow.colour, size.Place(centre.x - halfWidth), size.Place(centre.y - LetterHalfHeight),
                  size.Place(centre.x + halfWidth), size.Place(centre.y + LetterHalfHeight)};
  ArrowLetterLines lines;
  lines.lines = 1;
  for (int i = 0; i < glyph.points; ++i) {
    if (glyph.at[i] == End) {
      ++lines.lines;
      continue;
    }
    const auto line = static_cast<std::size_t>(lines.lines - 1);
    lines.at[line][static_cast<std::size_t>(lines.points[line]++)] = {centre.x + glyph.at[i].x,
                                                                      centre.y + glyph.at[i].y};
  }
  return lines;
}

}  // namespace kelmaritor
