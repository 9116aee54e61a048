// The diameter marks: where they stand in the model and in the picture,
// that the beam of a measured diameter passes through its mark, and that a
// frame without them is the frame of before.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "lab/experiment.h"
#include "lab/measurement.h"
#include "render/palette.h"
#include "scene/model.h"
#include "scene/view.h"
#include "tests/printing.h"

namespace kelmaritor {
namespace {

bool SamePixels(const Canvas& a, const Canvas& b) {
  return std::memcmp(a.bits(), b.bits(), static_cast<std::size_t>(a.bytesPerLine()) * a.height()) == 0;
}

// Where a model point lands in the picture for the view positions: turned
// about x, then about y, and projected from 1500 units in front of the
// centre, worked out here in double.
struct Spot {
  int x, y;
};
Spot Projected(double px, double py, double pz, int viewX, int viewY) {
  const double a = viewX * 3.14159265358979323846 / 180, b = -viewY * 3.14159265358979323846 / 180;
  const double y1 = std::cos(a) * py - std::sin(a) * pz, z1 = std::sin(a) * py + std::cos(a) * pz;
  const double x2 = std::cos(b) * px + std::sin(b) * z1, z2 = std::cos(b) * z1 - std::sin(b) * px;
  const double d = std::nearbyint(z2) + 1500;
  return {300 + static_cast<int>(std::nearbyint(1500 * std::nearbyint(x2) / d)),
          300 + static_cast<int>(std::nearbyint(1500 * std::nearbyint(y1) / d))};
}

constexpr int Centimetres[] = {4, 6, 8, 10};

// Whether `colour` lies on the spot or one pixel beside it: the spots are
// worked out in double, the picture in extended precision, and a line two
// pixels wide covers its point on one side or the other.
bool Near(const Canvas& c, Spot spot, Rgb colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (c.pixel(spot.x + dx, spot.y + dy) == colour) return true;
  return false;
}

TEST(DiameterMarks, StandOnTheLineFromTheMuzzleThroughTheCentre) {
  DiameterMarkList marks;
  FillDiameterMarks(marks, GunOffsetStart);
  for (int i = 1; i <= 4; ++i) {
    const std::int32_t x = -160 + 20 * Centimetres[i - 1];
    EXPECT_EQ(marks[DiameterMarkSlot::Centre(i)], (Point3{x, 0, 0})) << Centimetres[i - 1] << " cm";
    // The mark's line runs across the line, through its point.
    EXPECT_EQ(marks[DiameterMarkSlot::LineFirst(i)], (Point3{x, -8, 0}));
    EXPECT_EQ(marks[DiameterMarkSlot::LineFirst(i) + 1], (Point3{x, 8, 0}));
  }
  // The digits stand right of their mark, inside the bulb.
  for (int slot = DiameterMarkSlot::GlyphFirst(1); slot <= DiameterMarkSlot::LastFilled; ++slot) {
    EXPECT_GT(marks[slot].x, -80);
    EXPECT_LT(marks[slot].x, 70);
  }
  const Experiment lab;
  for (int slot = 1; slot <= DiameterMarkSlot::LastFilled; ++slot)
    EXPECT_EQ(lab.Lists().DiameterMarks[slot], marks[slot]);
}

// Without a field the beam runs straight up from the muzzle and leaves the
// marks free: in every view each mark's point shows the mark's colour, and
// whatever the marks change lies close to one of them.
TEST(DiameterMarks, InThePictureWhereTheViewPutsThem) {
  const struct { int viewX, viewY; } views[] = {{4, -20}, {0, 0}, {-30, 45}, {60, 170}, {-120, -75}};
  for (const auto& v : views) {
    Settings s;
    s.fluxDensity = 0;
    s.viewX = v.viewX;
    s.viewY = v.viewY;
    const auto without = Experiment::Running(s);
    s.diameterMarks = true;
    const auto with = Experiment::Running(s);
    Spot spots[4];
    for (int i = 0; i < 4; ++i) {
      spots[i] = Projected(-160 + 20 * Centimetres[i], 0, 0, v.viewX, v.viewY);
      EXPECT_TRUE(Near(with->Frame(), spots[i], palette::DiameterMark))
          << Centimetres[i] << " cm in view " << v.viewX << "/" << v.viewY;
    }
    int changed = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x) {
        if (with->Frame().pixel(x, y) == without->Frame().pixel(x, y)) continue;
        ++changed;
        EXPECT_EQ(with->Frame().pixel(x, y), palette::DiameterMark);
        bool near = false;
        for (const Spot& spot : spots) near = near || (std::abs(x - spot.x) <= 24 && std::abs(y - spot.y) <= 24);
        ASSERT_TRUE(near) << "(" << x << ", " << y << ") in view " << v.viewX << "/" << v.viewY;
      }
    EXPECT_GT(changed, 60);
  }
}

// At 250 V the flux density is turned until the measured diameter is 8.00 cm:
// the beam then runs through the 8 cm mark (on its point or the pixel beside
// it) and misses the others.
TEST(DiameterMarks, ABeamOfEightCentimetresPassesThroughTheEightCentimetreMark) {
  Settings s;
  s.diameterMarks = true;
  s.viewX = 0;
  s.viewY = 0;
  int found = 0;
  for (int flux = 250; flux <= 290 && found == 0; ++flux) {
    s.fluxDensity = flux;
    const Experiment lab(s);
    const BeamMeasurement m = MeasureBeam(lab, SchoolCoils[0]);
    if (m.diameterUnits == 160 && m.closed) found = flux;
  }
  ASSERT_NE(found, 0) << "no flux density near 1.33 mT gives 8.00 cm at 250 V";
  s.fluxDensity = found;
  for (auto [viewX, viewY] : {std::pair{0, 0}, {4, -20}, {-25, 30}}) {
    s.viewX = viewX;
    s.viewY = viewY;
    const auto lab = Experiment::Running(s);
    for (int i = 0; i < 4; ++i) {
      const Spot spot = Projected(-160 + 20 * Centimetres[i], 0, 0, viewX, viewY);
      EXPECT_EQ(Near(lab->Frame(), spot, palette::Beam), Centimetres[i] == 8)
          << Centimetres[i] << " cm in view " << viewX << "/" << viewY;
      EXPECT_TRUE(Near(lab->Frame(), spot, palette::DiameterMark)) << "the beam does not hide the mark";
    }
  }
}

// Switching the marks on and off again composes the frame of before, pixel
// for pixel; only a real change draws.
TEST(DiameterMarks, OffByDefaultAndOffAgainIsTheFrameOfBefore) {
  EXPECT_FALSE(Settings{}.diameterMarks);
  const auto before = Experiment::Running({});
  auto lab = Experiment::Running({});
  const long draws = lab->Counts().draws;
  lab->ShowDiameterMarks(false);
  EXPECT_EQ(lab->Counts().draws, draws) << "nothing changed, nothing drawn";
  lab->ShowDiameterMarks(true);
  EXPECT_FALSE(SamePixels(lab->Frame(), before->Frame()));
  lab->ShowDiameterMarks(false);
  EXPECT_TRUE(SamePixels(lab->Frame(), before->Frame()));
  EXPECT_EQ(lab->Counts(), (WorkCounts{1, 2, draws + 2}));
}

}  // namespace
}  // namespace kelmaritor
