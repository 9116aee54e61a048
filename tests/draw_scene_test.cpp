#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "lab/experiment.h"
#include "render/draw_scene.h"
#include "render/palette.h"
#include "scene/model.h"
#include "scene/view.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"
#include "tests/frame_checks.h"

namespace kelmaritor {
namespace {

using testing_support::EdgeIs;

// A frame as a running window shows it for these settings.
std::unique_ptr<Experiment> Frame(const Settings& s) { return Experiment::Running(s); }

int Count(const Canvas& c, Rgb colour) { return testing_support::PixelsOf(c, colour); }

// The edge is an input of the frame: whatever the canvas drew before, the
// first frame of a new picture has a black edge and every later one a blue edge.
TEST(DrawScene, FirstFrameHasABlackEdgeAndLaterOnesBlue) {
  Experiment lab;
  lab.Activate();
  EXPECT_TRUE(EdgeIs(lab.Frame(), {0, 0, 0}));
  EXPECT_EQ(lab.Frame().pixel(1, 1), palette::Background);
  lab.Paint();
  EXPECT_TRUE(EdgeIs(lab.Frame(), palette::Beam));

  static SceneLists lists;  // too large for the stack
  lists = lab.Lists();
  Canvas canvas(SceneSize, SceneSize);
  DrawInputs in;
  for (FrameEdge edge : {FrameEdge::Later, FrameEdge::First, FrameEdge::First, FrameEdge::Later}) {
    in.Edge = edge;
    DrawScene(canvas, lists, in);
    EXPECT_TRUE(EdgeIs(canvas, edge == FrameEdge::First ? palette::FirstFrameEdge : palette::LaterFrameEdge));
  }
}

TEST(DrawScene, SetsTheViewAnglesOfTheFrame) {
  Settings s;
  s.viewX = 30;
  s.viewY = -45;
  const auto lab = Frame(s);
  EXPECT_EQ(lab->Lists().ViewAngleX, ViewAngleXFromPosition(30));
  EXPECT_EQ(lab->Lists().ViewAngleY, ViewAngleYFromPosition(-45));
}

// The field arrow: red outline exactly while B is not 0, pink fill around the centre.
TEST(DrawScene, FieldArrowOnlyWhileThereIsAField) {
  for (int flux : {0, 160, 1, -1, -1000, 1000, 37}) {
    Settings s;
    s.fluxDensity = flux;
    const auto frame = Frame(s);
    const int red = Count(frame->Frame(), palette::FieldArrowOutline);
    const int pink = Count(frame->Frame(), palette::FieldArrowFill);
    if (flux == 0) {
      EXPECT_EQ(red, 0);
      EXPECT_EQ(pink, 0);
    } else {
      EXPECT_GT(red, 0) << flux;
    }
  }
  const auto start = Frame({});
  EXPECT_EQ(start->Frame().pixel(300, 300), palette::FieldArrowFill) << "the arrow faces the viewer at start";
}

TEST(DrawScene, CubeEdgesOnlyWhileTheCubeIsOn) {
  Settings s;
  EXPECT_GT(Count(Frame(s)->Frame(), palette::CubeEdge), 200);
  s.cube = false;
  EXPECT_EQ(Count(Frame(s)->Frame(), palette::CubeEdge), 0);
}

// Pixels where two frames differ, as a bounding box.
struct Box {
  int left = SceneSize, top = SceneSize, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

Box Difference(const Canvas& a, const Canvas& b) {
  Box box;
  for (int y = 0; y < SceneSize; ++y)
    for (int x = 0; x < SceneSize; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
      }
  return box;
}

TEST(DrawScene, CoordinateSystemAxisByAxis) {
  Settings off;
  off.axes = false;
  const auto none = Frame(off);

  Settings allChecksButSwitchedOff = off;  // the checks alone draw nothing
  EXPECT_TRUE(Difference(none->Frame(), Frame(allChecksButSwitchedOff)->Frame()).empty());

  Settings noneChecked = off;
  noneChecked.axes = true;
  noneChecked.axisShown = {false, false, false};
  EXPECT_TRUE(Difference(none->Frame(), Frame(noneChecked)->Frame()).empty());

  // Only y: the axis with its head and letter, no ticks. At view (0, 0) it is
  // the vertical line x = 140 from y = 100 up to the letter above y = 100.
  Settings onlyY = noneChecked;
  onlyY.fluxDensity = 0;  // the beam runs straight up, clear of the ticks
  onlyY.axisShown[1] = true;
  onlyY.viewX = onlyY.viewY = 0;
  Settings flat = off;
  flat.fluxDensity = 0;
  flat.viewX = flat.viewY = 0;
  const Box y = Difference(Frame(flat)->Frame(), Frame(onlyY)->Frame());
  ASSERT_FALSE(y.empty());
  EXPECT_GE(y.left, 140 - 7);
  EXPECT_LE(y.right, 140 + 7);
  EXPECT_GE(y.top, 300 - 221);
  EXPECT_LE(y.bottom, 300 + 200);

  // Only x: the axis from x = 120 to its letter at 212, ticks 5 units up and down.
  Settings onlyX = onlyY;
  onlyX.axisShown[1] = false;
  onlyX.axisShown[0] = true;
  const auto xFrame = Frame(onlyX);
  const Box x = Difference(Frame(flat)->Frame(), xFrame->Frame());
  EXPECT_EQ(x.left, 120);
  EXPECT_LE(x.right, 300 + 213);
  EXPECT_GE(x.top, 300 - 7);  // the letter reaches 6 up at width 2, the ticks 5
  // Each tick starts at its lower end; the gun covers the one at the origin.
  for (int i = 1; i <= AxesSlot::TickPairs; ++i) {
    if (i == 2) continue;
    EXPECT_EQ(xFrame->Frame().pixel(300 + 20 * i - 200, 300 + 5), palette::CoordinateSystem) << "tick " << i;
  }
}

// Later steps paint over earlier ones: beam, gun, axes, arrow fill.
TEST(DrawScene, StackingOrder) {
  // Seen from above (x turned by 90 degrees) the arrow points up, the x axis
  // runs through the centre and the beam, shot towards the viewer along the
  // field, runs straight down from the muzzle at (140, 300).
  Settings s;
  s.gunAngle = GunAngleControl.max;
  s.axes = true;
  s.viewX = 90;
  s.viewY = 0;
  const auto frame = Frame(s);
  EXPECT_EQ(frame->Frame().pixel(300, 300), palette::CoordinateSystem) << "the x axis lies over the arrow's fill";
  EXPECT_EQ(frame->Frame().pixel(300, 290), palette::FieldArrowFill);
  // The barrel, 20 pixels wide, runs up from the muzzle over the stem and the axes.
  EXPECT_EQ(frame->Frame().pixel(300 - 156, 300), palette::GunBarrel) << "over the stem's inner end";
  EXPECT_EQ(frame->Frame().pixel(300 - 160, 300 - 8), palette::GunBarrel) << "over the z axis";
  EXPECT_EQ(frame->Frame().pixel(300 - 160, 300 + 100), palette::Beam) << "the beam over the z axis";
}

// Every projected beam sample but the last is painted in the beam's blue, at
// any settings and any view: nothing is drawn over the beam. (A one-pixel line
// leaves its end pixel, so samples that fall on the last one's pixel are spared.)
TEST(DrawScene, TheBeamLiesOnTop) {
  const struct {
    int voltage, flux, angle, viewX, viewY, width;
  } cases[] = {{250, 160, 0, 4, -20, 2},     {10, 1000, 900, 180, 180, 1}, {400, -1000, -450, -180, -180, 5},
               {123, 77, 300, 45, 60, 3},    {250, 0, 0, 0, 0, 1},         {333, -500, 899, -90, 90, 4},
               {40, 321, -123, 17, -133, 5}, {250, 160, 450, 90, -20, 1}};
  for (const auto& c : cases) {
    Settings s;
    s.voltage = c.voltage, s.fluxDensity = c.flux, s.gunAngle = c.angle;
    s.viewX = c.viewX, s.viewY = c.viewY;
    s.beamWidth = c.width;
    s.axes = true;
    const auto frame = Frame(s);
    const SceneLists& scene = frame->Lists();
    const Pixel last = ProjectPoint(scene.TrajectoryView[scene.TrajectoryCount], 1);
    for (int k = 1; k < scene.TrajectoryCount; ++k) {
      const Pixel p = ProjectPoint(scene.TrajectoryView[k], 1);
      if (p == last) continue;
      if (p.x < 0 || p.y < 0 || p.x >= SceneSize || p.y >= SceneSize) continue;
      ASSERT_EQ(frame->Frame().pixel(p.x, p.y), palette::Beam)
          << "sample " << k << " of " << scene.TrajectoryCount << " at " << c.voltage << " V, flux " << c.flux;
    }
  }
}

TEST(DrawScene, EqualInputsGiveEqualPictures) {
  Settings s;
  s.fluxDensity = -420;
  s.gunAngle = 123;
  s.axes = true;
  s.beamWidth = 4;
  const auto a = Frame(s);
  const auto b = Frame(s);
  EXPECT_TRUE(std::equal(a->Frame().bits(), a->Frame().bits() + SceneSize * SceneSize, b->Frame().bits()));
}

// ---------------------------------------------------------------------------
// The picture at scale N and the electron

Pixel ScaleOnePlace(const Point3& p) { return ProjectPoint(p, ViewScaleStart); }

// Every point of the cube, the field arrow, the coordinate system and the
// beam lies at N times its scale-1 place, in the colour the scale-1 frame
// shows there; every beam sample in beam blue. The edge is N pixels wide.
TEST(DrawScene, AtScaleNEveryPointLiesAtNTimesItsPlace) {
  Settings s;
  s.axes = true;
  for (const auto& [viewX, viewY] : {std::pair{4, -20}, std::pair{-63, 141}, std::pair{90, 0}}) {
    s.viewX = viewX;
    s.viewY = viewY;
    const auto one = Frame(s);
    const SceneLists& lists = one->Lists();
    for (int n : {2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << "scale " << n << ", view " << viewX << "/" << viewY);
      const auto lab = Frame(s);
      lab->SetPictureScale(n);
      const Canvas& big = lab->Frame();
      ASSERT_EQ(big.width(), n * SceneSize);
      ASSERT_EQ(big.height(), n * SceneSize);
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(big.pixel(n * 300, i), palette::LaterFrameEdge);
        EXPECT_EQ(big.pixel(i, n * 300), palette::LaterFrameEdge);
      }
      EXPECT_EQ(big.pixel(n * 300, n), palette::Background);

      int outside = 0;
      for (int k = 1; k <= lists.TrajectoryCount; ++k) {
        const Pixel p = ScaleOnePlace(lists.TrajectoryView[k]);
        if (p.x < 0 || p.y < 0 || p.x >= SceneSize || p.y >= SceneSize) {
          ++outside;
          continue;
        }
        ASSERT_EQ(big.pixel(n * p.x, n * p.y), palette::Beam) << "sample " << k;
      }
      EXPECT_EQ(outside, 0);

      int checked = 0;
      const auto check = [&](const Point3& point, Rgb colour) {
        const Pixel p = ScaleOnePlace(point);
        if (one->Frame().pixel(p.x, p.y) != colour) return;  // drawn over at scale 1
        ++checked;
        EXPECT_EQ(big.pixel(n * p.x, n * p.y), colour) << p.x << "," << p.y;
      };
      for (int k = 1; k <= CubeList::Capacity; ++k) check(lists.CubeView[k], palette::CubeEdge);
      for (int k = 1; k <= FieldArrowList::Capacity; ++k) check(lists.FieldArrowView[k], palette::FieldArrowOutline);
      for (int k = 1; k <= AxesSlot::LastFilled; ++k) check(lists.AxesView[k], palette::CoordinateSystem);
      EXPECT_GT(checked, 60);
    }
  }
}

// The cube stays dotted at every scale: along its longest horizontal edge the
// painted and the skipped runs alternate, N times as long as at scale 1.
TEST(DrawScene, TheCubeStaysDottedAtEveryScale) {
  Settings s;
  s.viewX = 0;
  s.viewY = 0;
  s.fluxDensity = 0;
  for (int n : {1, 2, 3}) {
    const auto lab = Frame(s);
    lab->SetPictureScale(n);
    const SceneLists& lists = lab->Lists();
    // Of the edges as they are drawn, from corner to corner, the longest
    // horizontal one, walked from its start.
    const int edges[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7},
                            {7, 8}, {8, 1}, {2, 7}, {6, 3}, {1, 4}, {5, 8}};
    Pixel a{}, b{};
    for (const auto& e : edges) {
      const Pixel p = ScaleOnePlace(lists.CubeView[e[0]]), q = ScaleOnePlace(lists.CubeView[e[1]]);
      if (p.y == q.y && std::abs(q.x - p.x) > std::abs(b.x - a.x)) a = p, b = q;
    }
    ASSERT_GT(std::abs(b.x - a.x), 100);
    const int direction = b.x > a.x ? 1 : -1;
    std::string runs;
    for (int step = n; step < 9 * n; ++step)
      runs += lab->Frame().pixel(n * a.x + direction * step, n * a.y) == palette::CubeEdge ? '#' : '.';
    // Scale 1 paints steps 0 1, skips 2 3, paints 4 5 ...; from step 1 on:
    std::string expected;
    for (int step = n; step < 9 * n; ++step) expected += ((step / (2 * n)) % 2 == 0) ? '#' : '.';
    EXPECT_EQ(runs, expected) << "scale " << n;
  }
}

// The electron changes only pixels near its sample, at every scale, and puts
// its bright colour on the sample's place; hidden again, the frame is the
// frame without it.
TEST(DrawScene, TheElectronChangesOnlyPixelsNearItsSample) {
  Settings s;
  s.beamWidth = 5;
  for (int n : {1, 3}) {
    const auto plain = Frame(s);
    plain->SetPictureScale(n);
    const int count = plain->Lists().TrajectoryCount;
    for (int k : {1, 2, 465, count}) {
      SCOPED_TRACE(testing::Message() << "scale " << n << ", sample " << k);
      const auto lab = Frame(s);
      lab->SetPictureScale(n);
      lab->ShowElectron(true);
      lab->PlaceElectron(k);
      const Pixel p = ScaleOnePlace(lab->Lists().TrajectoryView[k]);
      const int reach = (11 * n) / 2 + 1;  // half the rim's width
      int changed = 0;
      for (int y = 0; y < n * SceneSize; ++y)
        for (int x = 0; x < n * SceneSize; ++x) {
          if (lab->Frame().pixel(x, y) == plain->Frame().pixel(x, y)) continue;
          ++changed;
          ASSERT_LE(std::abs(x - n * p.x), reach) << x << "," << y;
          ASSERT_LE(std::abs(y - n * p.y), reach) << x << "," << y;
        }
      EXPECT_GT(changed, 20 * n * n);
      EXPECT_EQ(lab->Frame().pixel(n * p.x, n * p.y), palette::Electron);
      lab->ShowElectron(false);
      EXPECT_EQ(std::memcmp(lab->Frame().bits(), plain->Frame().bits(),
                            static_cast<std::size_t>(lab->Frame().bytesPerLine()) * lab->Frame().height()),
                0);
    }
  }
}

}  // namespace
}  // namespace kelmaritor
