// The arrows v, B and F at the moving electron, and E and F_E between the
// plates: their directions in the model against the beam and the physics,
// and their pixels in turned and projected frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "lab/experiment.h"
#include "render/draw_scene.h"
#include "render/palette.h"
#include "scene/view.h"
#include "sim/electron_directions.h"

namespace kelmaritor {
namespace {

// The arrows of the magnetic field, v, B and F; E and F_E belong to the plates.
constexpr int FieldArrowKinds = 3;
constexpr Rgb ArrowColours[FieldArrowKinds] = {palette::VelocityArrow, palette::FieldArrow, palette::ForceArrow};

std::array<bool, ForceArrowCount> Only(ForceArrow a) {
  std::array<bool, ForceArrowCount> shown{};
  shown[static_cast<std::size_t>(a)] = true;
  return shown;
}

// A running apparatus with the electron standing at `sample`, its picture
// `side` pixels square.
std::unique_ptr<Experiment> WithElectron(Settings s, int sample, int side = SceneSize) {
  auto lab = Experiment::Running(s);
  lab->SetPictureSize(side);
  lab->ShowElectron(true);
  lab->PlayElectron(false);
  lab->PlaceElectron(sample);
  return lab;
}

bool SameFrame(const Canvas& a, const Canvas& b) {
  return a.width() == b.width() &&
         std::memcmp(a.bits(), b.bits(), static_cast<std::size_t>(a.bytesPerLine()) * a.height()) == 0;
}

Real Dot(const Direction& a, Real x, Real y, Real z) { return a.x * x + a.y * y + a.z * z; }

// The beam's settings the direction tests walk: level and tilted guns, both
// senses of the field, wide and tight circles.
struct Beam {
  int voltage, flux, angle;
};
constexpr Beam Beams[] = {{250, 160, 0}, {250, -160, 0},   {250, 160, 300}, {250, -160, -450},
                          {100, 700, 0}, {400, -300, 200}, {10, 1000, 0},   {30, -900, 600}};

// The axis of the beam's circle across the field, in model units: the force
// at the muzzle points from there towards it, across the gun's upward start,
// at the radius m v cos(angle) / (e |B|).
std::pair<Real, Real> CircleAxis(const Experiment& lab) {
  using namespace physics;
  const Real speed = std::sqrt(lab.Voltage() * TwiceChargeOverMass);
  const Real radius = (ElectronMass * speed * std::cos(lab.GunAngle())) /
                      (ElementaryCharge * std::fabs(lab.FluxDensity())) * ModelUnitsPerMetre;
  return {StartX * ModelUnitsPerMetre + (lab.FluxDensity() > 0 ? radius : -radius), 0};
}

ElectronDirections At(const Experiment& lab, int k) {
  const SceneLists& l = lab.Lists();
  return DirectionsAtSample(l.Trajectory, l.TrajectoryCount, k, lab.FluxDensity(), lab.GunAngle());
}

// v is a unit vector along the beam: from each sample it points to the
// samples that follow, as the beam's own chord over a few samples shows, and
// it keeps the gun's share along the field. B lies along the field with the
// sign of the flux density. F stands at right angles to both and points to
// the axis of the beam's circle or helix.
TEST(ForceArrows, DirectionsFollowTheBeamAndThePhysics) {
  for (const Beam& b : Beams) {
    Settings s;
    s.voltage = b.voltage;
    s.fluxDensity = b.flux;
    s.gunAngle = b.angle;
    const Experiment lab(s);
    const SceneLists& l = lab.Lists();
    const int n = l.TrajectoryCount;
    const auto [cx, cy] = CircleAxis(lab);
    const Real radius = std::fabs(cx - physics::StartX * physics::ModelUnitsPerMetre);
    for (int k : {1, 2, 7, n / 5, n / 3, n / 2, n - 3, n}) {
      SCOPED_TRACE(testing::Message() << b.voltage << " V, flux " << b.flux << ", angle " << b.angle << ", sample " << k
                                      << " of " << n);
      const ElectronDirections d = At(lab, k);
      EXPECT_NEAR(Dot(d.velocity, d.velocity.x, d.velocity.y, d.velocity.z), 1, 1e-12);
      EXPECT_NEAR(d.velocity.z, -std::sin(lab.GunAngle()), 0.01);
      // The chord over the samples around k, long enough to outgrow the
      // samples' rounding.
      const int h = std::max(2, static_cast<int>(radius / 4));
      const int lo = std::max(1, k - h), hi = std::min(n, k + h);
      const Point3 a = l.Trajectory[lo], c = l.Trajectory[hi];
      const Real chord = std::hypot(std::hypot(c.x - a.x, c.y - a.y), c.z - a.z);
      if (chord > 8) {
        EXPECT_GT(Dot(d.velocity, c.x - a.x, c.y - a.y, c.z - a.z) / chord, std::cos(0.25L)) << chord;
      }

      const Real sign = b.flux > 0 ? 1 : -1;
      EXPECT_EQ(d.field.x, 0);
      EXPECT_EQ(d.field.y, 0);
      EXPECT_EQ(d.field.z, sign);
      EXPECT_NEAR(Dot(d.force, d.velocity.x, d.velocity.y, d.velocity.z), 0, 1e-12);
      EXPECT_EQ(d.force.z, 0);
      const Point3 p = l.Trajectory[k];
      const Real toAxis = std::hypot(cx - p.x, cy - p.y);
      if (toAxis >= 10) {
        EXPECT_GT(Dot(d.force, cx - p.x, cy - p.y, 0) / toAxis, std::cos(0.1L)) << toAxis;
      }
    }
  }
}

// Without a field there is no B and no F, and v runs straight along the
// barrel; along the field (the gun at 90 degrees) F vanishes and v is the field's line.
TEST(ForceArrows, WithoutAFieldOrAlongItSomeArrowsHaveNoDirection) {
  Settings s;
  s.fluxDensity = 0;
  for (int angle : {0, 300, -900}) {
    s.gunAngle = angle;
    const Experiment lab(s);
    const ElectronDirections d = At(lab, 40);
    EXPECT_TRUE(d.field.IsNone());
    EXPECT_TRUE(d.force.IsNone());
    const Real phi = GunAngleFromPosition(angle);
    EXPECT_NEAR(d.velocity.x, 0, 1e-6);
    EXPECT_NEAR(d.velocity.y, -std::cos(phi), 1e-3);
    EXPECT_NEAR(d.velocity.z, -std::sin(phi), 1e-3);
  }
  s.fluxDensity = 400;
  s.gunAngle = 900;
  const Experiment lab(s);
  const ElectronDirections d = At(lab, 40);
  EXPECT_TRUE(d.force.IsNone());
  EXPECT_NEAR(d.velocity.z, -1, 1e-9);
  EXPECT_FALSE(d.field.IsNone());
}

struct Offset {
  Real x = 0, y = 0;
  int pixels = 0;
};

// The inputs the lab gives DrawScene for its current frame.
DrawInputs InputsOf(const Experiment& lab) {
  const Settings s = lab.CurrentSettings();
  DrawInputs in;
  in.ViewPositionX = s.viewX;
  in.ViewPositionY = s.viewY;
  in.CubeVisible = s.cube;
  in.AxesVisible = s.axes;
  in.XAxisShown = s.AxisShown(Axis::X);
  in.YAxisShown = s.AxisShown(Axis::Y);
  in.ZAxisShown = s.AxisShown(Axis::Z);
  in.FluxDensity = lab.FluxDensity();
  in.BeamWidth = static_cast<std::uint8_t>(s.beamWidth);
  in.DiameterMarksVisible = s.diameterMarks;
  in.Size = PictureSize(lab.Frame().width());
  in.ElectronSample = lab.Electron().sample;
  in.ForceArrowsShown = s.forceArrows;
  return in;
}

// The mean offset of the pixels of `colour` from `from`, in picture pixels,
// those in `leaveOut` left out.
Offset PixelsOf(const Canvas& c, Rgb colour, Pixel from, const LetterBox* leaveOut = nullptr) {
  Offset o;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) == colour && (leaveOut == nullptr || x < leaveOut->left || x > leaveOut->right ||
                                      y < leaveOut->top || y > leaveOut->bottom)) {
        o.x += x - from.x;
        o.y += y - from.y;
        ++o.pixels;
      }
  if (o.pixels > 0) o.x /= o.pixels, o.y /= o.pixels;
  return o;
}

Real AngleBetween(Real ax, Real ay, Real bx, Real by) {
  return std::acos(std::clamp((ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by)), -1.0L, 1.0L));
}

// In the picture, turned and projected: the F arrow's shaft and head lie
// towards the image of the circle's axis at the electron's depth, the B
// arrow's along the field arrow, the v arrow's along the beam's next samples.
TEST(ForceArrows, InTheTurnedPictureFPointsToTheCentreAndBAlongTheFieldArrow) {
  constexpr std::pair<int, int> Views[] = {{4, -20}, {0, 0}, {60, 30}, {-35, 120}, {-150, -60}, {25, 75}};
  int checkedF = 0, checkedB = 0, checkedV = 0;
  for (const Beam& b : {Beams[0], Beams[1], Beams[2], Beams[3], Beams[4]})
    for (const auto& [viewX, viewY] : Views)
      for (const int fraction : {5, 3}) {
        Settings s;
        s.voltage = b.voltage;
        s.fluxDensity = b.flux;
        s.gunAngle = b.angle;
        s.viewX = viewX;
        s.viewY = viewY;
        s.cube = false;
        const auto plain = Experiment::Running(s);
        const int k = plain->Lists().TrajectoryCount / fraction;
        SCOPED_TRACE(testing::Message() << "flux " << b.flux << ", angle " << b.angle << ", view " << viewX << "/"
                                        << viewY << ", sample " << k);
        const SceneLists& l = plain->Lists();
        const double ax = l.ViewAngleX, ay = l.ViewAngleY;
        const Pixel e = ProjectPoint(l.TrajectoryView[k], ViewScaleStart);
        const auto offsetOf = [&](ForceArrow a) {
          s.forceArrows = Only(a);
          const auto lab = WithElectron(s, k);
          // The shaft and the head, without the letter, which may stand to a side.
          auto lists = std::make_unique<SceneLists>(lab->Lists());
          Canvas frame(SceneSize, SceneSize);
          const ArrowLetterBoxes letters = DrawScene(frame, *lists, InputsOf(*lab));
          return PixelsOf(lab->Frame(), ArrowColours[static_cast<int>(a)], e,
                          letters.count == 1 ? &letters.boxes[0] : nullptr);
        };

        // The axis of the circle across the field, at the electron's depth.
        const auto [cx, cy] = CircleAxis(*plain);
        const Point3 axis{RoundToEven(cx), RoundToEven(cy), l.Trajectory[k].z};
        const Pixel c = ProjectPoint(RotatePoint(axis, ax, ay), ViewScaleStart);
        const Offset f = offsetOf(ForceArrow::Force);
        if (std::hypot(c.x - e.x, c.y - e.y) > 30 && std::hypot(f.x, f.y) > 10) {
          ++checkedF;
          EXPECT_LT(AngleBetween(f.x, f.y, c.x - e.x, c.y - e.y), 0.3) << f.x << "," << f.y;
        }

        // The field arrow runs from its tail's centre (slots 1 and 2 around
        // the shaft's start) to its tip, slot 5.
        const Pixel tail = ProjectPoint(RotatePoint({0, 0, l.FieldArrow[1].z}, ax, ay), ViewScaleStart);
        const Pixel tip = ProjectPoint(l.FieldArrowView[5], ViewScaleStart);
        const Offset field = offsetOf(ForceArrow::Field);
        if (std::hypot(tip.x - tail.x, tip.y - tail.y) > 40 && std::hypot(field.x, field.y) > 10) {
          ++checkedB;
          EXPECT_LT(AngleBetween(field.x, field.y, tip.x - tail.x, tip.y - tail.y), 0.2) << field.x << "," << field.y;
        }

        const Pixel ahead = ProjectPoint(l.TrajectoryView[k + 15], ViewScaleStart);
        const Offset v = offsetOf(ForceArrow::Velocity);
        if (std::hypot(ahead.x - e.x, ahead.y - e.y) > 8 && std::hypot(v.x, v.y) > 10) {
          ++checkedV;
          EXPECT_LT(AngleBetween(v.x, v.y, ahead.x - e.x, ahead.y - e.y), 0.35) << v.x << "," << v.y;
        }
      }
  EXPECT_GT(checkedF, 40);
  EXPECT_GT(checkedB, 30);
  EXPECT_GT(checkedV, 40);
}

// Each arrow alone changes only pixels near the electron, all of them to its
// own colour, at every picture size, whole scales and others; the three
// together draw each colour. Switched off, or with the electron hidden, the
// frame is the one without arrows.
TEST(ForceArrows, EachArrowChangesOnlyPixelsNearTheElectron) {
  Settings s;
  s.axes = true;
  s.viewX = 30;
  s.viewY = 50;
  s.gunAngle = 250;
  for (int side : {600, 1040, 1200, 1333, 240}) {
    const PictureSize size(side);
    const auto plain = WithElectron(s, 300, side);
    ASSERT_EQ(plain->Electron().sample, 300);
    const Pixel e = size.Project(plain->Lists().TrajectoryView[300], ViewScaleStart);
    // The longest arrow at the nearest depth a sample has, its letter's
    // farthest place from the tip with the letter's half diagonal and pen,
    // on the SceneSize picture, then at this size.
    const int reach = size.Place((VelocityArrowLength * 1500) / (1500 - 200) + 1 + 27 + 9 + 2);
    for (int a = 0; a < FieldArrowKinds; ++a) {
      SCOPED_TRACE(testing::Message() << "size " << side << ", arrow " << a);
      Settings with = s;
      with.forceArrows = Only(static_cast<ForceArrow>(a));
      const auto lab = WithElectron(with, 300, side);
      int changed = 0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          if (lab->Frame().pixel(x, y) == plain->Frame().pixel(x, y)) continue;
          ++changed;
          ASSERT_EQ(lab->Frame().pixel(x, y), ArrowColours[a]) << x << "," << y;
          ASSERT_LE(std::hypot(x - e.x, y - e.y), reach) << x << "," << y;
        }
      EXPECT_GT(changed, (40 * side / SceneSize) * side / SceneSize);
      lab->ShowForceArrow(static_cast<ForceArrow>(a), false);
      EXPECT_TRUE(SameFrame(lab->Frame(), plain->Frame()));
    }
    s.forceArrows = {true, true, true};
    const auto all = WithElectron(s, 300, side);
    for (Rgb colour : ArrowColours) EXPECT_GT(PixelsOf(all->Frame(), colour, e).pixels, 20);
    all->ShowElectron(false);
    const auto none = Experiment::Running(s);
    none->SetPictureSize(side);
    EXPECT_TRUE(SameFrame(all->Frame(), none->Frame()));
    s.forceArrows = {};
  }
}

// At a whole scale N every point of the arrows lies at N times its place on
// the SceneSize picture, in the colour it has there.
TEST(ForceArrows, AtAWholeScaleTheArrowsLieAtNTimesTheirPlaces) {
  Settings s;
  s.viewX = -40;
  s.viewY = 70;
  s.fluxDensity = -300;
  s.gunAngle = -200;
  s.forceArrows = {true, true, true};
  const auto one = WithElectron(s, 150, SceneSize);
  for (int n : {2, 3}) {
    const auto big = WithElectron(s, 150, n * SceneSize);
    int checked = 0;
    const ForceArrowList& view = one->Lists().ForceArrowsView;
    for (int slot = 1; slot <= ForceArrowSlot::LastFilled; ++slot) {
      const Pixel p = ProjectPoint(view[slot], ViewScaleStart);
      const Rgb colour = one->Frame().pixel(p.x, p.y);
      if (colour != ArrowColours[0] && colour != ArrowColours[1] && colour != ArrowColours[2]) continue;
      ++checked;
      EXPECT_EQ(big->Frame().pixel(n * p.x, n * p.y), colour) << "slot " << slot << " at scale " << n;
    }
    EXPECT_GE(checked, 12);
  }
}

// The pixels of one arrow's shaft and head alone, as DrawScene draws them,
// on a white canvas of the frame's size.
std::unique_ptr<Canvas> ShaftAndHead(const ComposedArrow& arrow, PictureSize size) {
  auto c = std::make_unique<Canvas>(size.Side(), size.Side());
  c->pen = Pen{arrow.colour, size.PenWidth(ArrowShaftWidth)};
  c->brush = Brush{arrow.colour};
  const auto place = [&](Pixel p) { return size.Place(p); };
  c->MoveTo(place(arrow.tail).x, place(arrow.tail).y);
  c->LineTo(place(arrow.tip).x, place(arrow.tip).y);
  int x[Canvas::MaxPolygonPoints], y[Canvas::MaxPolygonPoints];
  for (int i = 0; i < arrow.headPoints; ++i) x[i] = place(arrow.head[i]).x, y[i] = place(arrow.head[i]).y;
  c->FillPolygon(x, y, arrow.headPoints);
  c->MoveTo(x[0], y[0]);
  for (int i = 1; i <= arrow.headPoints; ++i) c->LineTo(x[i % arrow.headPoints], y[i % arrow.headPoints]);
  return c;
}

// Each letter stands clear of everything the teacher reads beside it: in its
// box no pixel of another arrow or letter, of its own arrow's shaft and head,
// of the electron or of the marks and their digits. Over level and tilted
// guns, both senses of the field, views in which arrows point at the viewer
// and away (seen from the front, B lies along the line of sight), the marks
// and the coordinate system on, at two picture sizes.
TEST(ForceArrows, LettersStandClearOfTheArrowsTheElectronAndTheMarks) {
  struct Case {
    int voltage, flux, angle, viewX, viewY;
  };
  constexpr Case Cases[] = {
      {250, 160, 0, 4, -20},   {250, -160, 0, 4, -20},      {250, 160, 0, 0, 0},  {250, -160, 0, 0, 0},
      {250, 160, 300, 60, 30}, {250, -160, -450, -35, 120}, {100, 700, 0, 90, 0}, {400, -300, 200, -150, -60},
      {250, 400, 900, 0, 0},   {250, -400, -900, 0, 0},     {250, 160, 0, 0, 90}, {180, 300, 450, 25, 75},
  };
  int letters = 0, endOn = 0;
  for (const Case& c : Cases)
    for (const int side : {SceneSize, 1333})
      for (const int fraction : {5, 3, 2}) {
        Settings s;
        s.voltage = c.voltage;
        s.fluxDensity = c.flux;
        s.gunAngle = c.angle;
        s.viewX = c.viewX;
        s.viewY = c.viewY;
        s.diameterMarks = true;
        s.axes = true;
        const int n = Experiment(s).Lists().TrajectoryCount;
        const int k = std::max(1, n / fraction);
        SCOPED_TRACE(testing::Message() << c.voltage << " V, flux " << c.flux << ", angle " << c.angle << ", view "
                                        << c.viewX << "/" << c.viewY << ", size " << side << ", sample " << k);
        // The frames without arrows, with the electron and without it, tell
        // the electron's pixels apart.
        const auto withElectron = WithElectron(s, k, side);
        const auto electronHidden = Experiment::Running(s);
        electronHidden->SetPictureSize(side);
        s.forceArrows = {true, true, true};
        const auto lab = WithElectron(s, k, side);

        auto lists = std::make_unique<SceneLists>(lab->Lists());
        Canvas frame(side, side);
        const ArrowLetterBoxes boxes = DrawScene(frame, *lists, InputsOf(*lab));
        ASSERT_TRUE(SameFrame(frame, lab->Frame())) << "the test's inputs are the lab's";
        ComposedArrows arrows;
        ComposeForceArrows(lists->ForceArrowsView, s.forceArrows, ViewScaleStart, arrows);
        ASSERT_EQ(boxes.count, arrows.count);

        for (int i = 0; i < boxes.count; ++i) {
          const LetterBox& box = boxes.boxes[i];
          const ComposedArrow& arrow = arrows.arrows[i];
          ASSERT_EQ(box.colour, arrow.colour);
          ++letters;
          const PictureSize size(side);
          const Pixel tip = size.Place(arrow.tip), tail = size.Place(arrow.tail);
          if (std::hypot(tip.x - tail.x, tip.y - tail.y) < 8 * side / SceneSize) ++endOn;
          // Near its tip, so that it names its arrow.
          EXPECT_LT(std::hypot((box.left + box.right) / 2.0 - tip.x, (box.top + box.bottom) / 2.0 - tip.y),
                    36.0 * side / SceneSize);
          const auto own = ShaftAndHead(arrow, size);
          for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) {
              const Rgb p = lab->Frame().pixel(x, y);
              const bool otherArrow =
                  std::find(std::begin(ArrowColours), std::end(ArrowColours), p) != std::end(ArrowColours) &&
                  p != box.colour;
              ASSERT_FALSE(otherArrow) << "arrow " << i << " at " << x << "," << y;
              ASSERT_NE(own->pixel(x, y), box.colour) << "its own arrow, letter " << i << " at " << x << "," << y;
              ASSERT_EQ(withElectron->Frame().pixel(x, y), electronHidden->Frame().pixel(x, y))
                  << "the electron, letter " << i << " at " << x << "," << y;
              ASSERT_NE(withElectron->Frame().pixel(x, y), palette::DiameterMark)
                  << "the marks, letter " << i << " at " << x << "," << y;
            }
        }
      }
  EXPECT_GT(letters, 150);
  EXPECT_GT(endOn, 10) << "arrows seen end on";
}

// Without a field only v is drawn, whatever is switched on.
TEST(ForceArrows, NoFieldDrawsNeitherBNorF) {
  Settings s;
  s.fluxDensity = 0;
  s.forceArrows = {true, true, true};
  const auto lab = WithElectron(s, 50);
  const Pixel e = ProjectPoint(lab->Lists().TrajectoryView[50], ViewScaleStart);
  EXPECT_GT(PixelsOf(lab->Frame(), palette::VelocityArrow, e).pixels, 40);
  EXPECT_EQ(PixelsOf(lab->Frame(), palette::FieldArrow, e).pixels, 0);
  EXPECT_EQ(PixelsOf(lab->Frame(), palette::ForceArrow, e).pixels, 0);
}

// The switches: a change draws once while the electron is shown and not at
// all while it is hidden; the arrows move with the electron, stand with it
// and turn with the view while it stands.
TEST(ForceArrows, SwitchesDrawOnlyWhileTheElectronIsShown) {
  auto lab = Experiment::Running(Settings{});
  long draws = lab->Counts().draws;
  lab->ShowForceArrow(ForceArrow::Force, true);
  EXPECT_EQ(lab->Counts().draws, draws);
  EXPECT_TRUE(lab->CurrentSettings().ForceArrowShown(ForceArrow::Force));
  lab->ShowElectron(true);
  lab->PlayElectron(false);
  draws = lab->Counts().draws;
  lab->ShowForceArrow(ForceArrow::Velocity, true);
  lab->ShowForceArrow(ForceArrow::Velocity, true);
  EXPECT_EQ(lab->Counts().draws, draws + 1);

  const auto moved = [&](auto&& change) {
    std::vector<std::uint32_t> before(lab->Frame().bits(), lab->Frame().bits() + SceneSize * SceneSize);
    change();
    Settings expected = lab->CurrentSettings();
    const auto fresh = WithElectron(expected, lab->Electron().sample);
    EXPECT_TRUE(SameFrame(lab->Frame(), fresh->Frame()));
    return !std::equal(before.begin(), before.end(), lab->Frame().bits());
  };
  EXPECT_FALSE(moved([&] { lab->AdvanceElectron(); }));  // paused: it stands
  EXPECT_TRUE(moved([&] { lab->SetViewY(40); }));
  lab->PlayElectron(true);
  EXPECT_TRUE(moved([&] { lab->AdvanceElectron(); }));
  EXPECT_EQ(lab->Electron().sample, 1 + ElectronSamplesPerTick);
}

// Between the plates at the balance voltage (whole volts nearest U_P* =
// v B gap), for a level gun, several voltages and both senses of the field:
// F shows the magnetic force F_B and the electric force F_E as two arrows of
// the same length in opposite directions, in their own colours, so that their
// sum's absence is seen; E spans the gap from plate to plate, pointing along
// +x for a positive voltage. Past the plates F is one arrow again, as
// without them, and E is gone.
TEST(PlateArrows, AtTheBalanceTheTwoForcesAreOppositeAndEqual) {
  struct Case {
    int voltage, flux, viewX, viewY;
  };
  constexpr Case Cases[] = {{250, 160, 0, 0},     {250, -160, 0, 0},  {100, 300, 30, -40},
                            {400, -200, -20, 60}, {180, 400, 4, -20}, {150, -350, 0, 0}};
  for (const Case& c : Cases) {
    Settings s;
    s.voltage = c.voltage;
    s.fluxDensity = c.flux;
    s.viewX = c.viewX;
    s.viewY = c.viewY;
    s.cube = false;
    const Real balance = BalanceVoltage(c.voltage, FluxDensityFromPosition(c.flux), 0);
    s.plateVoltage = RoundToEven(balance);
    s.forceArrows = {false, false, true, true};
    const auto lab = WithElectron(s, 1);
    ASSERT_TRUE(lab->BeamStraight()) << c.voltage << " V, flux " << c.flux;
    const SceneLists& l = lab->Lists();
    // Half way along the plates.
    int k = 1;
    while (l.Trajectory[k + 1].y > -40) ++k;
    lab->PlaceElectron(k);
    SCOPED_TRACE(testing::Message() << c.voltage << " V, flux " << c.flux << ", " << s.plateVoltage
                                    << " V on the plates, sample " << k);

    const ElectronDirections d = DirectionsAtSample(l.Trajectory, l.TrajectoryCount, k, lab->Voltage(),
                                                    lab->FluxDensity(), lab->GunAngle(), lab->PlateVoltage());
    ASSERT_TRUE(d.betweenPlates);
    EXPECT_NEAR(d.force.x, -d.electricForce.x, 1e-3L);
    EXPECT_NEAR(d.force.y, 0, 1e-3L);
    EXPECT_NEAR(d.forceShare, 1, 1e-2L);
    EXPECT_NEAR(d.electricForceShare, 1, 1e-2L);
    EXPECT_EQ(d.electricField.x, s.plateVoltage > 0 ? 1 : -1);

    ComposedArrows arrows;
    ComposeForceArrows(l.ForceArrowsView, s.forceArrows, ViewScaleStart, arrows);
    const ComposedArrow* fb = nullptr;
    const ComposedArrow* fe = nullptr;
    const ComposedArrow* e = nullptr;
    for (int i = 0; i < arrows.count; ++i) {
      const ComposedArrow& a = arrows.arrows[static_cast<std::size_t>(i)];
      if (a.arrow == ForceArrow::Force) fb = &a;
      if (a.arrow == ForceArrow::ElectricForce) fe = &a;
      if (a.arrow == ForceArrow::ElectricField) e = &a;
    }
    ASSERT_TRUE(fb != nullptr && fe != nullptr && e != nullptr);
    EXPECT_TRUE(fb->magneticShare);
    // In the bulb both tips lie mirrored about the electron, to a model unit;
    // on the picture too, to what the perspective makes of the nearer one.
    const Point3& from = l.Trajectory[k];
    const Point3 magneticTip = l.ForceArrows[ForceArrowSlot::Tip(2)],
                 electricTip = l.ForceArrows[ForceArrowSlot::Tip(4)];
    EXPECT_LE(std::abs((magneticTip.x - from.x) + (electricTip.x - from.x)), 1);
    EXPECT_LE(std::abs((magneticTip.y - from.y) + (electricTip.y - from.y)), 1);
    EXPECT_EQ(magneticTip.z, from.z);
    EXPECT_EQ(electricTip.z, from.z);
    const Pixel at = ProjectPoint(l.TrajectoryView[k], ViewScaleStart);
    EXPECT_LE(std::abs((fb->tip.x - at.x) + (fe->tip.x - at.x)), 4);
    EXPECT_LE(std::abs((fb->tip.y - at.y) + (fe->tip.y - at.y)), 4);
    EXPECT_GT(std::hypot(fb->tip.x - at.x, fb->tip.y - at.y), 20);
    // In the frame, each in its colour, about as many pixels each.
    const Offset magnetic = PixelsOf(lab->Frame(), palette::ForceArrow, at);
    const Offset electric = PixelsOf(lab->Frame(), palette::ElectricForceArrow, at);
    EXPECT_GT(magnetic.pixels, 60);
    EXPECT_NEAR(static_cast<double>(electric.pixels) / magnetic.pixels, 1.0, 0.35);
    EXPECT_EQ(lab->Frame().pixel(fb->tip.x, fb->tip.y), palette::ForceArrow);
    EXPECT_EQ(lab->Frame().pixel(fe->tip.x, fe->tip.y), palette::ElectricForceArrow);

    // E: from plate to plate across the gap, a centimetre behind the electron.
    const Point3& electron = l.Trajectory[k];
    const int sign = s.plateVoltage > 0 ? 1 : -1;
    EXPECT_EQ(l.ForceArrows[ForceArrowSlot::Tail(3)], (Point3{-160 - 10 * sign, electron.y + 20, electron.z}));
    EXPECT_EQ(l.ForceArrows[ForceArrowSlot::Tip(3)], (Point3{-160 + 10 * sign, electron.y + 20, electron.z}));
    EXPECT_GT(PixelsOf(lab->Frame(), palette::ElectricFieldArrow, at).pixels, 20);

    // Past the plates: one F, as without them, and no E.
    const int past = k + 4 * (k + 1);
    lab->PlaceElectron(past);
    ASSERT_FALSE(DirectionsAtSample(l.Trajectory, l.TrajectoryCount, past, lab->Voltage(), lab->FluxDensity(),
                                    lab->GunAngle(), lab->PlateVoltage())
                     .betweenPlates);
    const Pixel later = ProjectPoint(l.TrajectoryView[past], ViewScaleStart);
    EXPECT_GT(PixelsOf(lab->Frame(), palette::ForceArrow, later).pixels, 60);
    EXPECT_EQ(PixelsOf(lab->Frame(), palette::ElectricForceArrow, later).pixels, 0);
    EXPECT_EQ(PixelsOf(lab->Frame(), palette::ElectricFieldArrow, later).pixels, 0);
  }
}

// Without a field the plates alone push the electron: F shows only F_E,
// against the field E, and neither arrow appears at 0 V or outside the plates.
TEST(PlateArrows, WithoutAFieldOnlyTheElectricForce) {
  for (const int volts : {150, -150, 0}) {
    Settings s;
    s.fluxDensity = 0;
    s.plateVoltage = volts;
    s.plates = true;
    s.forceArrows = {false, false, true, true};
    const auto lab = WithElectron(s, 20);
    SCOPED_TRACE(testing::Message() << volts << " V");
    const Pixel at = ProjectPoint(lab->Lists().TrajectoryView[20], ViewScaleStart);
    EXPECT_EQ(PixelsOf(lab->Frame(), palette::ForceArrow, at).pixels, 0);
    const Offset electric = PixelsOf(lab->Frame(), palette::ElectricForceArrow, at);
    const Offset field = PixelsOf(lab->Frame(), palette::ElectricFieldArrow, at);
    if (volts == 0) {
      EXPECT_EQ(electric.pixels, 0);
      EXPECT_EQ(field.pixels, 0);
      continue;
    }
    EXPECT_GT(electric.pixels, 40);
    // Seen from the front, x to the right: F_E against the field, E along it.
    EXPECT_LT(electric.x * volts, 0);
    EXPECT_GT(field.pixels, 20);
  }
}

// Along the field (the gun at +-90 degrees) with 0 V on the plates the
// electron between them has no speed across the field, so no magnetic force:
// F has no direction there, as without the plates, whichever side of zero a
// gun at 90 degrees rounds its start across the field to (which differs
// between number formats). With a voltage the drift E x B / B^2 gives it one.
TEST(PlateArrows, AlongTheFieldOnlyAVoltageGivesAForce) {
  for (const int angle : {900, -900}) {
    for (const int flux : {1000, -1000, 160}) {
      for (const int volts : {0, 50}) {
        Settings s;
        s.voltage = 10;
        s.fluxDensity = flux;
        s.gunAngle = angle;
        s.plates = true;
        s.plateVoltage = volts;
        const Experiment lab(s);
        const SceneLists& l = lab.Lists();
        SCOPED_TRACE(testing::Message() << angle << " tenths, flux " << flux << ", " << volts << " V");
        int between = 0;
        for (int k = 1; k <= 20; ++k) {
          const ElectronDirections d = DirectionsAtSample(l.Trajectory, l.TrajectoryCount, k, lab.Voltage(),
                                                          lab.FluxDensity(), lab.GunAngle(), lab.PlateVoltage());
          if (!d.betweenPlates) break;
          ++between;
          EXPECT_EQ(d.force.IsNone(), volts == 0) << "sample " << k;
          if (volts == 0) {
            EXPECT_NEAR(d.velocity.z, angle > 0 ? -1 : 1, 1e-9) << "sample " << k;
          }
        }
        EXPECT_GT(between, 3);
      }
    }
  }
}

// Every arrow's colour stays apart from every other arrow's and from every
// colour of the apparatus the arrows cross, for normal vision and as
// protanopes, deuteranopes and tritanopes see it (Machado, Oliveira and
// Fernandes 2009, full severity, on linear RGB), by a CIELAB distance that
// two thin lines on the glass can be told apart by. The new arrows, E and
// F_E, are held to it against everything; the arrows among themselves too.
TEST(PlateArrows, ArrowColoursStayApartInEveryDichromacy) {
  using M = std::array<std::array<double, 3>, 3>;
  constexpr M Visions[] = {
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
      {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
      {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
  };
  const auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const auto lab = [&](Rgb c, const M& m) {
    const double in[3] = {linear(c.r), linear(c.g), linear(c.b)};
    double rgb[3];
    for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  };
  const auto apart = [&](Rgb a, Rgb b) {
    double least = 1e9;
    for (const M& m : Visions) {
      const auto p = lab(a, m), q = lab(b, m);
      least = std::min(least, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
    }
    return least;
  };
  namespace p = palette;
  constexpr double Enough = 25;
  const Rgb arrows[] = {p::VelocityArrow, p::FieldArrow, p::ForceArrow, p::ElectricFieldArrow, p::ElectricForceArrow};
  const Rgb scene[] = {p::Background,     p::BulbOuterShade,
                       p::BulbDisc,       p::BulbMiddleShade,
                       p::BulbInnerShade, p::BulbRim,
                       p::CubeEdge,       p::FieldArrowOutline,
                       p::FieldArrowFill, p::CoordinateSystem,
                       p::Beam,           p::DiameterMark,
                       p::Electron,       p::Plate};
  for (std::size_t i = 0; i < std::size(arrows); ++i)
    for (std::size_t j = i + 1; j < std::size(arrows); ++j)
      EXPECT_GE(apart(arrows[i], arrows[j]), Enough) << "arrows " << i << " and " << j;
  for (const Rgb added : {p::ElectricFieldArrow, p::ElectricForceArrow})
    for (std::size_t j = 0; j < std::size(scene); ++j)
      EXPECT_GE(apart(added, scene[j]), Enough) << "colour " << j << " of the scene";
}

}  // namespace
}  // namespace kelmaritor
