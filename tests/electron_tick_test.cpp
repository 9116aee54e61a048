// The moving electron redraws only what moved: after any run of ticks,
// pauses, speed changes, view turns and parameter changes the frame is the
// whole frame composed afresh, and what the model reports as changed is
// all that a front end needs to copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "lab/experiment.h"

namespace kelmaritor {
namespace {

constexpr ForceArrow Arrows[] = {ForceArrow::Velocity, ForceArrow::Field, ForceArrow::Force};

// The first pixel where two pictures differ, or -1.
long FirstDifference(const Canvas& a, const std::vector<std::uint32_t>& b) {
  const std::size_t count = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height());
  if (b.size() != count) return 0;
  const auto at = std::mismatch(a.bits(), a.bits() + count, b.begin());
  return at.first == a.bits() + count ? -1 : at.first - a.bits();
}

// A picture as a front end shows it: it copies only the changed boxes of
// each new frame, and all of it when the picture's size changes.
class ShownPicture {
 public:
  void Follow(Experiment& lab) {
    const Canvas& frame = lab.Frame();
    const std::size_t count = static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height());
    ChangedBoxes parts = lab.ChangedParts();
    if (pixels_.size() != count) parts = {1, {frame.Whole(), {}}};
    pixels_.resize(count);
    for (int b = 0; b < parts.count; ++b) {
      const PixelRect& part = parts.boxes[static_cast<std::size_t>(b)];
      EXPECT_FALSE(part.Empty());
      for (int y = part.top; y < part.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width());
        std::memcpy(&pixels_[row + static_cast<std::size_t>(part.left)], frame.bits() + row + part.left,
                    static_cast<std::size_t>(part.Width()) * 4);
      }
    }
    lab.FrameShown();
  }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  std::vector<std::uint32_t> pixels_;
};

// The operations of a lesson with the electron, each applied alike to the
// model under test and to its twin, whose frame is then composed whole.
enum class Step { Tick, Pause, Play, Speed, Turn, Voltage, Arrow, Place, Size, Hide, Show };

struct Lesson {
  int side;
  int viewX, viewY;
  bool arrows;  // all three arrows from the start
  unsigned seed;
};

class ElectronTicks : public testing::TestWithParam<Lesson> {};

TEST_P(ElectronTicks, EveryTickGivesTheWholeFrame) {
  const Lesson& lesson = GetParam();
  Settings settings;
  settings.axes = true;
  settings.viewX = lesson.viewX;
  settings.viewY = lesson.viewY;
  settings.forceArrows = {lesson.arrows, lesson.arrows, lesson.arrows};
  const auto lab = Experiment::Running(settings);
  const auto twin = Experiment::Running(settings);
  const auto both = [&](auto operation) {
    operation(*lab);
    operation(*twin);
  };
  both([&](Experiment& e) {
    e.SetPictureSize(lesson.side);
    e.ShowElectron(true);
    e.SetElectronSpeed(ElectronSpeed::Times16);
  });
  ShownPicture shown;
  shown.Follow(*lab);

  std::mt19937 random(lesson.seed);
  constexpr Step Rare[] = {Step::Pause, Step::Play,  Step::Speed, Step::Turn, Step::Voltage,
                           Step::Arrow, Step::Place, Step::Size,  Step::Hide, Step::Show};
  constexpr ElectronSpeed Speeds[] = {ElectronSpeed::Times1, ElectronSpeed::Times4, ElectronSpeed::Times16};
  int moves = 0;  // ticks that moved the electron
  for (int i = 0; i < 160; ++i) {
    Step step = random() % 4 != 0 ? Step::Tick : Rare[random() % std::size(Rare)];
    const unsigned r = random();
    // A standing electron is set going again now and then.
    if (step == Step::Tick && r % 3 == 0 && !lab->Electron().shown) step = Step::Show;
    if (step == Step::Tick && r % 3 == 0 && !lab->Electron().playing) step = Step::Play;
    switch (step) {
      case Step::Tick: {
        const int from = lab->Electron().sample;
        both([](Experiment& e) { e.AdvanceElectron(); });
        if (lab->Electron().sample != from) ++moves;
        break;
      }
      case Step::Pause:
        both([](Experiment& e) { e.PlayElectron(false); });
        break;
      case Step::Play:
        both([](Experiment& e) { e.PlayElectron(true); });
        break;
      case Step::Speed:
        both([&](Experiment& e) { e.SetElectronSpeed(Speeds[r % 3]); });
        break;
      case Step::Turn:
        both([&](Experiment& e) { e.TurnView(static_cast<int>(r % 41) - 20, static_cast<int>(r / 41 % 41) - 20); });
        break;
      case Step::Voltage:
        both([&](Experiment& e) { e.SetVoltage(100 + static_cast<int>(r % 300)); });
        break;
      case Step::Arrow:
        both([&](Experiment& e) {
          const ForceArrow a = Arrows[r % 3];
          e.ShowForceArrow(a, !e.CurrentSettings().ForceArrowShown(a));
        });
        break;
      case Step::Place:
        both([&](Experiment& e) { e.PlaceElectron(static_cast<int>(r % 7000)); });
        break;
      case Step::Size:
        both([&](Experiment& e) { e.SetPictureSize(lesson.side + static_cast<int>(r % 3) * 40 - 40); });
        break;
      case Step::Hide:
        both([](Experiment& e) { e.ShowElectron(false); });
        break;
      case Step::Show:
        both([](Experiment& e) { e.ShowElectron(true); });
        break;
    }
    ASSERT_EQ(lab->Electron(), twin->Electron());
    // The page runs up to four ticks before its canvas follows once.
    const bool follow = random() % 3 != 0 || i == 159;
    if (follow) shown.Follow(*lab);
    twin->Paint();
    std::vector<std::uint32_t> whole(twin->Frame().bits(),
                                     twin->Frame().bits() + static_cast<std::size_t>(twin->Frame().width()) *
                                                                static_cast<std::size_t>(twin->Frame().height()));
    ASSERT_EQ(FirstDifference(lab->Frame(), whole), -1)
        << "step " << i << " (" << static_cast<int>(step) << "), sample " << lab->Electron().sample;
    if (follow) {
      ASSERT_EQ(FirstDifference(lab->Frame(), shown.Pixels()), -1)
          << "the changed part misses a pixel at step " << i << " (" << static_cast<int>(step) << ")";
    }
  }
  EXPECT_GT(moves, 25);
}

INSTANTIATE_TEST_SUITE_P(SizesViewsAndArrows, ElectronTicks,
                         testing::Values(Lesson{600, 4, -20, false, 1}, Lesson{600, 4, -20, true, 2},
                                         Lesson{241, 90, 0, true, 3}, Lesson{1056, -35, 60, true, 4},
                                         Lesson{2112, 170, -170, true, 5}, Lesson{800, 0, 0, false, 6}));

// A tick changes only the boxes of the electron's old and new place: a few
// thousand pixels, not the picture.
TEST(ElectronTicks, ATickChangesOnlyWhereTheElectronWasAndIs) {
  Settings settings;
  settings.forceArrows = {true, true, true};
  const auto lab = Experiment::Running(settings);
  lab->SetPictureSize(1056);
  lab->ShowElectron(true);
  EXPECT_EQ(lab->Changed(), lab->Frame().Whole()) << "showing the electron composes the whole frame";
  lab->FrameShown();
  EXPECT_TRUE(lab->Changed().Empty());
  const auto pixels = [](const PixelRect& r) { return static_cast<long>(r.Width()) * r.Height(); };
  int apart = 0;  // ticks whose two boxes hold fewer pixels than the box round both
  for (int i = 0; i < 200; ++i) {
    if (i == 100) lab->SetElectronSpeed(ElectronSpeed::Times16);  // far apart now and then
    lab->AdvanceElectron();
    const PixelRect c = lab->Changed();
    const ChangedBoxes& parts = lab->ChangedParts();
    EXPECT_FALSE(c.Empty());
    EXPECT_LT(pixels(c), 1056L * 1056 / 8) << "tick " << i;
    ASSERT_TRUE(parts.count == 1 || parts.count == 2) << "tick " << i;
    const PixelRect first = parts.boxes[0], second = parts.count == 2 ? parts.boxes[1] : PixelRect{};
    EXPECT_EQ(first.United(second), c) << "tick " << i;
    if (parts.count == 2) {
      ++apart;
      EXPECT_LT(pixels(first) + pixels(second), pixels(c)) << "tick " << i;
    }
    lab->FrameShown();
  }
  EXPECT_GT(apart, 10) << "a fast electron's old and new place go apart";
  lab->PlayElectron(false);
  lab->AdvanceElectron();
  EXPECT_TRUE(lab->Changed().Empty()) << "a paused electron's tick changes nothing";
  EXPECT_EQ(lab->ChangedParts().count, 0);
}

// The electron standing at a sample is the export tool's frame of it: the
// same settings composed at once with --electron K.
TEST(ElectronTicks, AfterTicksTheFrameIsTheExportedOne) {
  Settings settings;
  settings.forceArrows = {true, false, true};
  const auto lab = Experiment::Running(settings);
  lab->SetPictureSize(900);
  lab->ShowElectron(true);
  for (int i = 0; i < 37; ++i) lab->AdvanceElectron();
  lab->PlayElectron(false);
  const auto exported = Experiment::Running(settings);
  exported->SetPictureSize(900);
  exported->ShowElectron(true);
  exported->PlaceElectron(lab->Electron().sample);
  const Canvas& a = lab->Frame();
  const Canvas& b = exported->Frame();
  ASSERT_EQ(a.width(), b.width());
  EXPECT_TRUE(std::equal(a.bits(), a.bits() + static_cast<std::size_t>(a.width()) * a.height(), b.bits()));
}

// Under the electron and its arrows the model keeps the apparatus: a front
// end that shows them on a canvas of their own takes the picture without
// them from ApparatusRow, which is the frame with the electron hidden.
TEST(ElectronTicks, TheApparatusRowsLeaveTheElectronOut) {
  Settings settings;
  settings.forceArrows = {true, true, true};
  const auto lab = Experiment::Running(settings);
  lab->SetPictureSize(900);
  lab->ShowElectron(true);
  for (int i = 0; i < 23; ++i) lab->AdvanceElectron();
  const auto bare = Experiment::Running(settings);
  bare->SetPictureSize(900);
  bare->ShowElectron(true);
  bare->ShowElectron(false);  // a later frame's edge, as the running one's
  ASSERT_TRUE(lab->KeepsApparatus());
  const PixelRect paint = lab->ElectronPaint();
  ASSERT_FALSE(paint.Empty());
  const Canvas& frame = lab->Frame();
  const Canvas& apparatus = bare->Frame();
  std::vector<std::uint32_t> row(static_cast<std::size_t>(frame.width()));
  long electronPixels = 0;
  for (int y = 0; y < frame.height(); ++y) {
    lab->ApparatusRow(y, 0, frame.width(), row.data());
    const std::uint32_t* want =
        apparatus.bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width());
    ASSERT_TRUE(std::equal(row.begin(), row.end(), want)) << "row " << y;
    const std::uint32_t* shown = frame.bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width());
    for (int x = 0; x < frame.width(); ++x) {
      if (shown[x] == want[x]) continue;
      ++electronPixels;
      EXPECT_TRUE(x >= paint.left && x < paint.right && y >= paint.top && y < paint.bottom)
          << "the frame differs from the apparatus outside the electron's paint at " << x << ", " << y;
    }
  }
  EXPECT_GT(electronPixels, 100) << "the electron and its arrows show";
  // A stretch of a row: the same pixels.
  lab->ApparatusRow(paint.top, paint.left + 3, paint.right, row.data());
  EXPECT_TRUE(std::equal(row.begin(), row.begin() + (paint.Width() - 3),
                         apparatus.bits() + static_cast<std::size_t>(paint.top) * 900 + paint.left + 3));
  lab->ShowElectron(false);
  EXPECT_TRUE(lab->ElectronPaint().Empty());
  EXPECT_FALSE(lab->KeepsApparatus());
}

}  // namespace
}  // namespace kelmaritor
