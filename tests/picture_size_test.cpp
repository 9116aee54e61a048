// The picture at any size: the placing of points and pens, and frames at
// sizes that are no whole multiple of 600 against the placing rule, the
// palette, the pens' widths and the look of the dotted cube and the fill.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "lab/experiment.h"
#include "render/palette.h"
#include "render/picture_size.h"
#include "scene/view.h"

namespace kelmaritor {
namespace {

// Whether q is p S / 600 rounded to the nearest integer, halves to even,
// compared exactly in integers.
bool IsRoundedPlace(int q, int p, int side) {
  const std::int64_t twice = 2 * (std::int64_t{600} * q - std::int64_t{side} * p);  // 1200 (q - exact)
  if (twice < -600 || twice > 600) return false;
  if (twice == 600 || twice == -600) return q % 2 == 0;
  return true;
}

TEST(PictureSize, PlacesEveryPointOnceWithHalvesToEven) {
  struct Case {
    int side, p, place;
  };
  const Case cases[] = {
      {600, 123, 123},  {600, -160, -160}, {1200, -160, -320}, {2400, 760, 3040}, {241, 300, 120},
      {241, 600, 241},  {900, 1, 2},       {900, 3, 4},        {900, -1, -2},     {900, -3, -4},
      {1040, 300, 520}, {1333, 1, 2},      {599, 600, 599},    {601, 599, 600},   {240, 5, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureSize(c.side).Place(c.p), c.place) << c.side << " " << c.p;
  for (int side : {240, 241, 599, 601, 900, 1040, 1333, 2399, 2400})
    for (int p = -400; p <= 1000; ++p)
      ASSERT_TRUE(IsRoundedPlace(PictureSize(side).Place(p), p, side)) << side << " " << p;
  // Far points stay in int.
  EXPECT_EQ(PictureSize(2400).Place(INT32_MAX), INT32_MAX);
  EXPECT_EQ(PictureSize(2400).Place(INT32_MIN), INT32_MIN);
}

TEST(PictureSize, SidesAndPensStayInTheirRanges) {
  const std::pair<int, int> sides[] = {{239, 240}, {INT32_MIN, 240}, {2401, 2400}, {INT32_MAX, 2400}, {1040, 1040}};
  for (const auto& [asked, side] : sides) EXPECT_EQ(PictureSize(asked).Side(), side) << asked;
  struct Pen {
    int side, width, placed;
  };
  const Pen pens[] = {{240, 1, 1},  {240, 2, 1},   {240, 11, 4},   {600, 5, 5},    {900, 1, 2},
                      {1040, 2, 3}, {1040, 7, 12}, {1333, 20, 44}, {2400, 20, 80}, {450, 2, 2}};
  for (const Pen& p : pens) EXPECT_EQ(PictureSize(p.side).PenWidth(p.width), p.placed) << p.side << " " << p.width;
}

// The frame of a running window with these settings at `side` pixels.
std::unique_ptr<Experiment> FrameAt(const Settings& s, int side, int electron = 0) {
  auto lab = Experiment::Running(s);
  lab->SetPictureSize(side);
  if (electron > 0) {
    lab->ShowElectron(true);
    lab->PlaceElectron(electron);
  }
  return lab;
}

int Count(const Canvas& c, Rgb colour) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) n += c.pixel(x, y) == colour;
  return n;
}

// The length of the run of pixels of `colours` through (x, y) along its row.
int RunAcross(const Canvas& c, int x, int y, std::initializer_list<Rgb> colours) {
  const auto in = [&](int px) {
    return px >= 0 && px < c.width() && std::find(colours.begin(), colours.end(), c.pixel(px, y)) != colours.end();
  };
  if (!in(x)) return 0;
  int l = x, r = x;
  while (in(l - 1)) --l;
  while (in(r + 1)) ++r;
  return r - l + 1;
}

constexpr int Sizes[] = {241, 599, 601, 1040, 1200, 1333, 2400};

// Every beam sample lies at its place at 600 times S / 600, rounded once, so
// within half a pixel of it; every pixel has a colour of the palette; the
// edge, the electron's core and rim are as wide as their pens at that size;
// the arrow's fill covers about as much of the picture as at 600.
TEST(PictureSize, FramesAtAnySizeFollowThePlacingRule) {
  const std::set<std::uint32_t> paletteColours = [] {
    std::set<std::uint32_t> set;
    using namespace palette;
    for (Rgb c : {Background, BulbOuterShade, BulbDisc, BulbMiddleShade, BulbInnerShade, BulbRim, CubeEdge,
                  FieldArrowOutline, FieldArrowFill, CoordinateSystem, GunStem, GunBarrel, Beam, DiameterMark,
                  FirstFrameEdge, LaterFrameEdge, Electron, ElectronRim})
      set.insert(0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
    return set;
  }();
  Settings start;
  Settings busy;
  busy.fluxDensity = -420;
  busy.gunAngle = 250;
  busy.viewX = -63;
  busy.viewY = 141;
  busy.axes = true;
  busy.beamWidth = 5;
  busy.diameterMarks = true;
  for (const Settings& s : {start, busy}) {
    const auto at600 = FrameAt(s, SceneSize);
    const double fillAt600 = Count(at600->Frame(), palette::FieldArrowFill) / (600.0 * 600.0);
    for (int side : Sizes) {
      SCOPED_TRACE(testing::Message() << "size " << side << ", beam width " << s.beamWidth);
      const PictureSize size(side);
      const auto lab = FrameAt(s, side);
      const Canvas& frame = lab->Frame();
      ASSERT_EQ(frame.width(), side);
      ASSERT_EQ(frame.height(), side);
      for (int i = 0; i < side * side; ++i)
        ASSERT_EQ(paletteColours.count(frame.bits()[i]), 1u) << "pixel " << i % side << "," << i / side;

      const SceneLists& lists = lab->Lists();
      for (int k = 1; k < lists.TrajectoryCount; ++k) {
        const Pixel q = ProjectPoint(lists.TrajectoryView[k], ViewScaleStart);
        const Pixel p = size.Place(q);
        ASSERT_TRUE(IsRoundedPlace(p.x, q.x, side) && IsRoundedPlace(p.y, q.y, side)) << "sample " << k;
        ASSERT_EQ(frame.pixel(p.x, p.y), palette::Beam) << "sample " << k << " at " << p.x << "," << p.y;
      }

      const int edge = size.PenWidth(1);
      for (int y = 0; y < edge; ++y) EXPECT_EQ(frame.pixel(side / 2, y), palette::LaterFrameEdge) << y;
      EXPECT_EQ(frame.pixel(side / 2, edge), palette::Background);

      const double fill = Count(frame, palette::FieldArrowFill) / (double(side) * side);
      EXPECT_NEAR(fill, fillAt600, 0.15 * fillAt600);

      const int middle = lists.TrajectoryCount / 2;
      const auto withElectron = FrameAt(s, side, middle);
      const Pixel e = size.Project(withElectron->Lists().TrajectoryView[middle], ViewScaleStart);
      EXPECT_EQ(RunAcross(withElectron->Frame(), e.x, e.y, {palette::Electron}), size.PenWidth(7));
      EXPECT_EQ(RunAcross(withElectron->Frame(), e.x, e.y, {palette::Electron, palette::ElectronRim}),
                size.PenWidth(11));
    }
  }
}

// The cube keeps its dots at every size: along its longest horizontal edge
// runs of painted and skipped pixels alternate, as long as a pen of 2 pixels
// is wide at that size.
TEST(PictureSize, TheCubeStaysDottedAtEverySize) {
  Settings s;
  s.viewX = 0;
  s.viewY = 0;
  s.fluxDensity = 0;
  for (int side : {241, 599, 1040, 1333, 2400}) {
    const PictureSize size(side);
    const auto lab = FrameAt(s, side);
    const SceneLists& lists = lab->Lists();
    const int edges[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7},
                            {7, 8}, {8, 1}, {2, 7}, {6, 3}, {1, 4}, {5, 8}};
    Pixel a{}, b{};
    for (const auto& e : edges) {
      const Pixel p = size.Project(lists.CubeView[e[0]], 1), q = size.Project(lists.CubeView[e[1]], 1);
      if (p.y == q.y && std::abs(q.x - p.x) > std::abs(b.x - a.x)) a = p, b = q;
    }
    ASSERT_GT(std::abs(b.x - a.x), 100 * side / 600);
    const int run = size.PenWidth(2);
    const int direction = b.x > a.x ? 1 : -1;
    std::string shown, expected;
    for (int step = 1; step < 5 * run; ++step) {
      shown += lab->Frame().pixel(a.x + direction * step, a.y) == palette::CubeEdge ? '#' : '.';
      expected += (step / run) % 2 == 0 ? '#' : '.';
    }
    EXPECT_EQ(shown, expected) << "size " << side;
  }
}

}  // namespace
}  // namespace kelmaritor
