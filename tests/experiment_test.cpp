// The experiment model on its own: what each operation recomputes, how
// positions are bounded, the value-box texts and the first frame.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <utility>

#include "lab/experiment.h"
#include "render/palette.h"
#include "sim/format.h"
#include "sim/trajectory.h"
#include "tests/frame_checks.h"

namespace kelmaritor {
namespace {

using testing_support::EdgeIs;

TEST(Experiment, CreatedLikeAFreshWindow) {
  const Experiment lab({}, ",");
  EXPECT_EQ(lab.Counts(), (WorkCounts{0, 1, 0})) << "the beam is computed once, nothing drawn";
  EXPECT_FALSE(lab.Activated());
  EXPECT_EQ(lab.Lists().TrajectoryCount, MaxTrajectorySamples);
  EXPECT_EQ(lab.Lists().Cube[1], Point3{}) << "the apparatus is built at the first activation";
  EXPECT_EQ(lab.Lists().Axes[2], (Point3{200, 0, 0})) << "the coordinate system is built at once";
  EXPECT_EQ(lab.Lists().ViewAngleX, 0.0);
  const std::string texts[] = {"250", "0,0008", "0", "4", "-20"};
  for (int box = 0; box < ValueBoxCount; ++box) EXPECT_EQ(lab.Text(static_cast<ValueBox>(box)), texts[box]);
  EXPECT_EQ(lab.Voltage(), 250);
  EXPECT_EQ(lab.FluxDensity(), FluxDensityFromPosition(160));
}

// Each operation with the work it causes from the start settings, after the
// first activation.
TEST(Experiment, EachOperationRecomputesWhatItMust) {
  const struct {
    const char* what;
    std::function<void(Experiment&)> operation;
    WorkCounts work;  // rebuilds, beam integrations, frames
  } cases[] = {
      {"voltage step", [](Experiment& e) { e.SetVoltage(251); }, {1, 1, 1}},
      {"voltage unchanged", [](Experiment& e) { e.SetVoltage(250); }, {0, 0, 0}},
      {"voltage beyond its range, already at the end",
       [](Experiment& e) {
         e.SetVoltage(400);
         e.SetVoltage(100000);
       },
       {1, 1, 1}},
      {"flux density", [](Experiment& e) { e.SetFluxDensity(-5); }, {1, 1, 1}},
      {"gun angle", [](Experiment& e) { e.SetGunAngle(450); }, {1, 1, 1}},
      {"flux density to zero with its button", [](Experiment& e) { e.ResetFluxDensity(); }, {1, 1, 2}},
      {"flux density button at zero",
       [](Experiment& e) {
         e.SetFluxDensity(0);
         e.ResetFluxDensity();
       },
       {1, 1, 2}},
      {"gun-angle button at zero", [](Experiment& e) { e.ResetGunAngle(); }, {0, 0, 1}},
      {"view about x", [](Experiment& e) { e.SetViewX(5); }, {0, 0, 1}},
      {"view left/right", [](Experiment& e) { e.SetViewY(-21); }, {0, 0, 1}},
      {"view reset, both away from 0", [](Experiment& e) { e.ResetView(); }, {0, 0, 2}},
      {"view reset, both at 0",
       [](Experiment& e) {
         e.ResetView();
         e.ResetView();
       },
       {0, 0, 2}},
      {"drag both ways", [](Experiment& e) { e.TurnView(3, -2); }, {0, 0, 2}},
      {"drag into the stop", [](Experiment& e) { e.TurnView(0, 1000); }, {0, 0, 1}},
      {"coordinate system on", [](Experiment& e) { e.ShowAxes(true); }, {0, 0, 1}},
      {"coordinate system already off", [](Experiment& e) { e.ShowAxes(false); }, {0, 0, 0}},
      {"one axis off", [](Experiment& e) { e.ShowAxis(Axis::Y, false); }, {0, 0, 1}},
      {"cube off", [](Experiment& e) { e.ShowCube(false); }, {0, 0, 1}},
      {"beam width", [](Experiment& e) { e.SetBeamWidth(5); }, {0, 0, 1}},
      {"beam width already chosen", [](Experiment& e) { e.SetBeamWidth(2); }, {0, 0, 0}},
      {"paint", [](Experiment& e) { e.Paint(); }, {0, 0, 1}},
      {"activation again", [](Experiment& e) { e.Activate(); }, {0, 0, 0}},
      {"separator", [](Experiment& e) { e.SetDecimalSeparator(","); }, {0, 0, 0}},
      {"picture scale", [](Experiment& e) { e.SetPictureScale(2); }, {0, 0, 1}},
      {"picture scale unchanged", [](Experiment& e) { e.SetPictureScale(1); }, {0, 0, 0}},
      {"picture size", [](Experiment& e) { e.SetPictureSize(1040); }, {0, 0, 1}},
      {"picture size unchanged", [](Experiment& e) { e.SetPictureSize(600); }, {0, 0, 0}},
      {"picture size clamped to the one it has",
       [](Experiment& e) {
         e.SetPictureSize(240);
         e.SetPictureSize(100);
       },
       {0, 0, 1}},
      {"electron shown", [](Experiment& e) { e.ShowElectron(true); }, {0, 0, 1}},
      {"electron already hidden", [](Experiment& e) { e.ShowElectron(false); }, {0, 0, 0}},
      {"electron placed while hidden", [](Experiment& e) { e.PlaceElectron(40); }, {0, 0, 0}},
      {"tick while hidden", [](Experiment& e) { e.AdvanceElectron(); }, {0, 0, 0}},
      {"electron shown, placed and ticked",
       [](Experiment& e) {
         e.ShowElectron(true);
         e.PlaceElectron(40);
         e.AdvanceElectron();
       },
       {0, 0, 3}},
      {"tick while paused",
       [](Experiment& e) {
         e.ShowElectron(true);
         e.PlayElectron(false);
         e.AdvanceElectron();
       },
       {0, 0, 1}},
      {"speed", [](Experiment& e) { e.SetElectronSpeed(ElectronSpeed::Times16); }, {0, 0, 0}},
      {"plate voltage", [](Experiment& e) { e.SetPlateVoltage(75); }, {1, 1, 1}},
      {"plate voltage unchanged", [](Experiment& e) { e.SetPlateVoltage(0); }, {0, 0, 0}},
      {"plate voltage to zero with its button",
       [](Experiment& e) {
         e.SetPlateVoltage(-3);
         e.ResetPlateVoltage();
       },
       {2, 2, 3}},
      {"plates shown: now in the bulb", [](Experiment& e) { e.ShowPlates(true); }, {1, 1, 1}},
      {"plates shown while under voltage: only drawn",
       [](Experiment& e) {
         e.SetPlateVoltage(75);
         e.ShowPlates(true);
       },
       {1, 1, 2}},
  };
  for (const auto& c : cases) {
    Experiment lab;
    lab.Activate();
    const WorkCounts before = lab.Counts();
    c.operation(lab);
    const WorkCounts& after = lab.Counts();
    EXPECT_EQ(after.rebuilds - before.rebuilds, c.work.rebuilds) << c.what;
    EXPECT_EQ(after.trajectories - before.trajectories, c.work.trajectories) << c.what;
    EXPECT_EQ(after.draws - before.draws, c.work.draws) << c.what;
  }
}

// The plates stand in the beam's way while they are shown: at the start
// settings the circle bends onto the plate on the side of the magnetic
// force, and at the balance voltage the beam runs straight through them.
TEST(Experiment, PlatesInTheBeamsWay) {
  Experiment lab;
  EXPECT_FALSE(lab.PlatesInBulb());
  EXPECT_FALSE(lab.BeamStraight());
  const int without = lab.Lists().TrajectoryCount;
  lab.ShowPlates(true);
  EXPECT_TRUE(lab.PlatesInBulb());
  EXPECT_TRUE(lab.Passage().hitPlate);
  EXPECT_LT(lab.Lists().TrajectoryCount, without);
  EXPECT_FALSE(lab.BeamStraight());
  const auto balance = static_cast<int>(std::lrint(BalanceVoltage(lab.Voltage(), lab.FluxDensity(), lab.GunAngle())));
  EXPECT_EQ(balance, 75);
  lab.SetPlateVoltage(balance);
  EXPECT_EQ(lab.PlateVoltage(), 75);
  EXPECT_TRUE(lab.BeamStraight());
  lab.SetPlateVoltage(65);
  EXPECT_FALSE(lab.BeamStraight());
  lab.SetPlateVoltage(100000);
  EXPECT_EQ(lab.CurrentSettings().plateVoltage, PlateVoltageControl.max);
  lab.ShowPlates(false);
  lab.SetPlateVoltage(0);
  EXPECT_FALSE(lab.PlatesInBulb());
  EXPECT_EQ(lab.Lists().TrajectoryCount, without);
}

// The plates are drawn while they are in the bulb, by voltage or by their
// switch, and turn with the view; without them no pixel has their colour.
TEST(Experiment, PlatesAreDrawnWhileInTheBulb) {
  Settings settings;
  const auto lab = Experiment::Running(settings);
  EXPECT_EQ(testing_support::PixelsOf(lab->Frame(), palette::Plate), 0);
  lab->SetPlateVoltage(-20);
  const int front = testing_support::PixelsOf(lab->Frame(), palette::Plate);
  EXPECT_GT(front, 100);
  lab->SetPlateVoltage(0);
  EXPECT_EQ(testing_support::PixelsOf(lab->Frame(), palette::Plate), 0);
  lab->ShowPlates(true);
  EXPECT_NEAR(testing_support::PixelsOf(lab->Frame(), palette::Plate), front,
              front / 10);  // the beam over them differs
  lab->SetViewY(-90);       // from the side the plates face the viewer, one behind the other
  const int side = testing_support::PixelsOf(lab->Frame(), palette::Plate);
  EXPECT_GT(side, 100);
  EXPECT_NE(side, front);
}

// Positions are clamped into their control's range, as a slider clamps them;
// the extremes of int are no trouble.
TEST(Experiment, PositionsAreClampedIntoTheirRanges) {
  Experiment lab;
  const int extremes[] = {INT_MIN, -100000, 100000, INT_MAX};
  for (int p : extremes) {
    lab.SetVoltage(p);
    lab.SetFluxDensity(p);
    lab.SetGunAngle(p);
    lab.SetViewX(p);
    lab.SetViewY(p);
    lab.SetBeamWidth(p);
    lab.TurnView(p, p);
    const Settings& s = lab.CurrentSettings();
    const bool high = p > 0;
    EXPECT_EQ(s.voltage, high ? VoltageControl.max : VoltageControl.min) << p;
    EXPECT_EQ(s.fluxDensity, high ? FluxDensityControl.max : FluxDensityControl.min) << p;
    EXPECT_EQ(s.gunAngle, high ? GunAngleControl.max : GunAngleControl.min) << p;
    EXPECT_EQ(s.viewX, high ? ViewXControl.max : ViewXControl.min) << p;
    EXPECT_EQ(s.viewY, high ? ViewYControl.max : ViewYControl.min) << p;
    EXPECT_EQ(s.beamWidth, high ? BeamWidthControl.max : BeamWidthControl.min) << p;
  }
  Settings wild;
  wild.voltage = 0;
  wild.viewY = 999;
  wild.beamWidth = -3;
  const Experiment clamped(wild);
  EXPECT_EQ(clamped.CurrentSettings().voltage, VoltageControl.min);
  EXPECT_EQ(clamped.CurrentSettings().viewY, ViewYControl.max);
  EXPECT_EQ(clamped.CurrentSettings().beamWidth, BeamWidthControl.min);
}

// Texts follow their values; a new separator reaches later texts only.
TEST(Experiment, TextsKeepTheSeparatorTheyWereMadeWith) {
  Experiment lab({}, ",");
  lab.SetDecimalSeparator(".");
  EXPECT_EQ(lab.Text(ValueBox::FluxDensity), "0,0008");
  lab.SetFluxDensity(-5);
  EXPECT_EQ(lab.Text(ValueBox::FluxDensity), "-2.5E-5");
  lab.SetGunAngle(123);
  EXPECT_EQ(lab.Text(ValueBox::GunAngle), "12.3");
  lab.SetVoltage(10);
  lab.TurnView(-7, 100);
  EXPECT_EQ(lab.Text(ValueBox::Voltage), "10");
  EXPECT_EQ(lab.Text(ValueBox::ViewX), "104");
  EXPECT_EQ(lab.Text(ValueBox::ViewY), "-27");
  lab.ResetView();
  EXPECT_EQ(lab.Text(ValueBox::ViewX), "0");
  EXPECT_EQ(lab.Text(ValueBox::ViewY), "0");
  EXPECT_EQ(lab.Voltage(), 10);
  EXPECT_EQ(lab.GunAngle(), GunAngleFromPosition(123));
}

// A parameter's change recomputes the beam and the apparatus that depends on
// it; a view change turns the view lists only.
TEST(Experiment, ParametersRebuildAndTheViewOnlyTurns) {
  Experiment lab;
  lab.Activate();
  EXPECT_EQ(lab.Lists().Gun[1], (Point3{-160, 30, 0}));
  lab.SetGunAngle(900);
  EXPECT_EQ(lab.Lists().Gun[1], (Point3{-160, 0, 30}));
  EXPECT_EQ(lab.Lists().TrajectoryCount, 129);
  lab.SetFluxDensity(-1000);
  EXPECT_EQ(lab.Lists().FieldArrow[5], (Point3{0, 0, -310}));
  const Point3 sample = lab.Lists().Trajectory[50];
  lab.SetViewX(90);
  lab.SetViewY(0);
  EXPECT_EQ(lab.Lists().Trajectory[50], sample);
  EXPECT_EQ(lab.Lists().TrajectoryView[50], RotatePoint(sample, ViewAngleXFromPosition(90), 0));
  EXPECT_EQ(lab.Lists().ViewAngleX, ViewAngleXFromPosition(90));
}

// The first frame of a new apparatus has a black edge, every later one a
// blue edge; a running apparatus composes its frame as a later one, and that
// frame equals what a window shows after it has painted once more.
TEST(Experiment, TheFirstFrameAloneHasABlackEdge) {
  Experiment window;
  window.Activate();
  EXPECT_TRUE(EdgeIs(window.Frame(), palette::FirstFrameEdge));
  window.Paint();
  EXPECT_TRUE(EdgeIs(window.Frame(), palette::LaterFrameEdge));

  const auto running = Experiment::Running({});
  EXPECT_EQ(running->Counts(), (WorkCounts{1, 2, 1}));
  EXPECT_TRUE(
      std::equal(window.Frame().bits(), window.Frame().bits() + SceneSize * SceneSize, running->Frame().bits()));

  Experiment early;  // a paint before the first activation draws the lists as they are
  early.Paint();
  EXPECT_TRUE(EdgeIs(early.Frame(), palette::FirstFrameEdge));
  early.Activate();
  EXPECT_TRUE(EdgeIs(early.Frame(), palette::LaterFrameEdge));
  EXPECT_EQ(early.Counts(), (WorkCounts{1, 2, 2}));
}

// One picture serves every size: it moves only for a size larger than any
// before. Sizes and whole scales are clamped into their ranges, and the
// frame at each size is the frame that size gives afresh.
TEST(Experiment, OnePictureServesEverySize) {
  const auto lab = Experiment::Running({});
  lab->SetPictureScale(3);
  EXPECT_EQ(lab->PictureSide(), 3 * SceneSize);
  const std::uint32_t* const large = lab->Frame().bits();
  for (int side : {600, 1040, 241, 1800}) {
    lab->SetPictureSize(side);
    EXPECT_EQ(lab->Frame().bits(), large) << side;
    EXPECT_EQ(lab->Frame().width(), side);
    EXPECT_EQ(lab->Frame().height(), side);
  }
  lab->SetViewX(30);
  lab->SetPictureSize(1333);
  Settings turned;
  turned.viewX = 30;
  const auto fresh = Experiment::Running(turned);
  fresh->SetPictureSize(1333);
  EXPECT_TRUE(std::equal(lab->Frame().bits(), lab->Frame().bits() + 1333 * 1333, fresh->Frame().bits()));
  const std::pair<int, int> scales[] = {{0, 600}, {INT_MIN, 600}, {5, 2400}, {INT_MAX, 2400}};
  for (const auto& [asked, side] : scales) {
    lab->SetPictureScale(asked);
    EXPECT_EQ(lab->PictureSide(), side) << asked;
    EXPECT_EQ(lab->Frame().width(), side) << asked;
  }
  const std::pair<int, int> sizes[] = {{239, 240}, {INT_MIN, 240}, {2401, 2400}, {INT_MAX, 2400}, {777, 777}};
  for (const auto& [asked, side] : sizes) {
    lab->SetPictureSize(asked);
    EXPECT_EQ(lab->PictureSide(), side) << asked;
    EXPECT_EQ(lab->Frame().width(), side) << asked;
  }
}

// The electron after a number of ticks: 6 samples a tick at 1x, 24 at 4x and
// 96 at 16x, from the muzzle, looping after the last sample; paused it stands.
TEST(Experiment, TheElectronMovesBySpeedAndLoops) {
  const auto lab = Experiment::Running({});
  const int count = lab->Lists().TrajectoryCount;
  ASSERT_EQ(count, 6666);
  const struct {
    ElectronSpeed speed;
    int ticks;
    int sample;
  } cases[] = {
      {ElectronSpeed::Times1, 0, 1},     {ElectronSpeed::Times1, 1, 7},
      {ElectronSpeed::Times1, 155, 931},  // one turn of the start circle: 3.1 s
      {ElectronSpeed::Times4, 10, 241},  {ElectronSpeed::Times16, 69, 6625},
      {ElectronSpeed::Times16, 70, 55},  // past the last sample, from the muzzle again
      {ElectronSpeed::Times1, 1111, 1},  // 6666 samples on: the muzzle
  };
  for (const auto& c : cases) {
    lab->ShowElectron(false);
    lab->ShowElectron(true);
    lab->SetElectronSpeed(c.speed);
    EXPECT_EQ(lab->Electron().sample, 1);
    for (int t = 0; t < c.ticks; ++t) lab->AdvanceElectron();
    EXPECT_EQ(lab->Electron().sample, c.sample) << static_cast<int>(c.speed) << "x, " << c.ticks << " ticks";
  }
  lab->PlayElectron(false);
  const int standing = lab->Electron().sample;
  lab->AdvanceElectron();
  EXPECT_EQ(lab->Electron().sample, standing);
}

// A parameter change puts the electron back at the muzzle; a view or display
// change leaves it where it is; placing it clamps into the beam's samples.
TEST(Experiment, AParameterChangeRestartsTheElectron) {
  const struct {
    const char* what;
    std::function<void(Experiment&)> operation;
    bool restarts;
  } cases[] = {
      {"voltage", [](Experiment& e) { e.SetVoltage(300); }, true},
      {"flux density", [](Experiment& e) { e.SetFluxDensity(-7); }, true},
      {"gun angle", [](Experiment& e) { e.SetGunAngle(150); }, true},
      {"flux density button", [](Experiment& e) { e.ResetFluxDensity(); }, true},
      {"hidden and shown",
       [](Experiment& e) {
         e.ShowElectron(false);
         e.ShowElectron(true);
       },
       true},
      {"view", [](Experiment& e) { e.SetViewX(40); }, false},
      {"drag", [](Experiment& e) { e.TurnView(5, 5); }, false},
      {"coordinate system", [](Experiment& e) { e.ShowAxes(true); }, false},
      {"beam width", [](Experiment& e) { e.SetBeamWidth(4); }, false},
      {"picture scale", [](Experiment& e) { e.SetPictureScale(2); }, false},
      {"gun-angle button at zero", [](Experiment& e) { e.ResetGunAngle(); }, false},
  };
  for (const auto& c : cases) {
    const auto lab = Experiment::Running({});
    lab->ShowElectron(true);
    for (int t = 0; t < 20; ++t) lab->AdvanceElectron();
    ASSERT_EQ(lab->Electron().sample, 121);
    c.operation(*lab);
    EXPECT_EQ(lab->Electron().sample, c.restarts ? 1 : 121) << c.what;
  }
  const auto lab = Experiment::Running({});
  lab->ShowElectron(true);
  for (const auto& [asked, got] : {std::pair{0, 1}, std::pair{INT_MIN, 1}, std::pair{6666, 6666}, std::pair{6667, 6666},
                                   std::pair{INT_MAX, 6666}}) {
    lab->PlaceElectron(asked);
    EXPECT_EQ(lab->Electron().sample, got) << asked;
  }
}

}  // namespace
}  // namespace kelmaritor
