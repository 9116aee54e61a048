// Counts every heap allocation of the process while the core rebuilds and
// draws: a slider step or a view step must not allocate.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "lab/em_lab.h"
#include "lab/experiment.h"
#include "lab/setup_link.h"

namespace {
std::atomic<long> allocations{0};
std::atomic<long long> allocatedBytes{0};
}  // namespace

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

extern "C" void* malloc(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(static_cast<long long>(n * size), std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
// operator new goes through malloc in libstdc++; these make sure of it.
void* operator new(std::size_t n) {
  if (void* p = malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace kelmaritor {
namespace {

TEST(Allocation, CountingSeesAnAllocation) {
  const long before = allocations.load();
  int* volatile p = new int(7);  // volatile: the compiler may not drop the allocation
  delete p;
  EXPECT_GT(allocations.load(), before);
}

// Every operation of a running model, with the value boxes' texts: the model
// allocates at start-up only.
TEST(Allocation, OperationsOfTheModelAllocateNothing) {
  Settings start;
  start.axes = true;
  Experiment lab(start, ",");  // start-up: the lists and the one picture
  lab.Activate();

  const long before = allocations.load();
  for (int i = 0; i < 400; ++i) {
    lab.SetVoltage(10 + i % 391);                                  // a rebuild
    lab.SetFluxDensity(FluxDensityControl.min + (i * 37) % 2001);  // a rebuild
    lab.SetGunAngle(GunAngleControl.min + (i * 53) % 1801);        // a rebuild
    lab.SetViewX(-180 + i % 361);                                  // frames only
    lab.SetViewY(180 - (i * 7) % 361);
    lab.TurnView(i % 7 - 3, 3 - i % 5);
    lab.SetBeamWidth(1 + i % 5);
    lab.ShowCube(i % 2 == 0);
    lab.ShowAxis(static_cast<Axis>(i % 3), i % 4 != 0);
    lab.Paint();
    if (i % 100 == 0) {
      lab.ResetFluxDensity();
      lab.ResetGunAngle();
      lab.ResetView();
    }
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(lab.Counts().rebuilds, 1000);
}

// The moving electron and the picture scales: once each scale's picture has
// been created, ticks, scale changes and everything else allocate nothing.
TEST(Allocation, TicksAndScalesAllocateNothing) {
  Experiment lab;
  lab.Activate();
  for (int scale = 1; scale <= MaxPictureScale; ++scale) lab.SetPictureScale(scale);  // each picture once
  lab.ShowElectron(true);

  const long before = allocations.load();
  for (int i = 0; i < 300; ++i) {
    lab.AdvanceElectron();
    if (i % 10 == 0) lab.SetPictureScale(1 + i / 10 % MaxPictureScale);
    if (i % 7 == 0) lab.SetElectronSpeed(i % 2 == 0 ? ElectronSpeed::Times16 : ElectronSpeed::Times4);
    if (i % 50 == 0) lab.SetVoltage(100 + i);
    if (i % 30 == 0) lab.PlaceElectron(i * 17);
    if (i % 45 == 0) lab.PlayElectron(i % 2 == 0);
    if (i % 13 == 0) lab.ShowForceArrow(static_cast<ForceArrow>(i % ForceArrowCount), i % 2 == 0);
    if (i % 17 == 0) lab.FrameShown();
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(lab.Counts().draws, 200);
}

// The e/m lab read on every slider step, under a comma, with its coil pair
// changed now and then: the live readings allocate nothing.
TEST(Allocation, LiveReadingsAllocateNothing) {
  Experiment apparatus({}, ",");
  apparatus.Activate();
  EmLab lab;
  lab.Read(apparatus);

  const long before = allocations.load();
  for (int i = 0; i < 200; ++i) {
    apparatus.SetVoltage(10 + (i * 13) % 391);
    apparatus.SetFluxDensity(FluxDensityControl.min + (i * 37) % 2001);
    apparatus.SetGunAngle(i % 3 == 0 ? 0 : GunAngleControl.min + (i * 53) % 1801);
    if (i % 20 == 0) lab.SetCoils(SchoolCoils[(i / 20) % 2]);
    lab.Read(apparatus);
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(lab.Measurements(), 150);
}

// The page writes the setup's link on every slider step and reads one when
// the address changes: an accepted link costs no allocation either way.
TEST(Allocation, WritingAndReadingALinkAllocateNothing) {
  ApparatusSetup setup;
  setup.coils = SchoolCoils[1];
  const long before = allocations.load();
  for (int i = 0; i < 200; ++i) {
    setup.settings.voltage = 10 + i;
    setup.settings.gunAngle = -i;
    const SetupLinkText link = WriteSetupLink(setup);
    const ParsedSetupLink back = ParseSetupLink(link.View());
    ASSERT_TRUE(back.setup && *back.setup == setup);
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

// A picture with the working memory of its border fill takes at most twice
// its pixels' bytes, at every size the model offers; a model that grows its
// picture allocates the larger picture once.
TEST(Allocation, APictureTakesAtMostTwiceItsPixelBytes) {
  for (int side : {PictureSize::MinSide, 600, 1040, PictureSize::MaxSide}) {
    const long long pixelBytes = 4LL * side * side;
    const long long before = allocatedBytes.load();
    const auto canvas = std::make_unique<Canvas>(side, side);
    EXPECT_LE(allocatedBytes.load() - before, 2 * pixelBytes) << side;
  }
  Experiment lab;
  lab.Activate();
  const long long before = allocatedBytes.load();
  lab.SetPictureSize(PictureSize::MaxSide);
  EXPECT_LE(allocatedBytes.load() - before, 2 * 4LL * PictureSize::MaxSide * PictureSize::MaxSide);
  const long count = allocations.load();
  for (int side : {600, 1040, 2160, 2400, 241}) lab.SetPictureSize(side);
  EXPECT_EQ(allocations.load(), count);
}

}  // namespace
}  // namespace kelmaritor
