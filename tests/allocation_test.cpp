// Counts every heap allocation of the process while the core rebuilds and
// draws: a slider step or a view step must not allocate.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "render/draw_scene.h"
#include "scene/model.h"
#include "scene/scene.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"

namespace {
std::atomic<long> allocations{0};
}

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

extern "C" void* malloc(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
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

SceneLists scene;

TEST(Allocation, CountingSeesAnAllocation) {
  const long before = allocations.load();
  int* volatile p = new int(7);  // volatile: the compiler may not drop the allocation
  delete p;
  EXPECT_GT(allocations.load(), before);
}

TEST(Allocation, RebuildsAndFramesAllocateNothing) {
  Canvas canvas(SceneSize, SceneSize);  // start-up: the one picture
  FillAxes(scene.Axes, GunOffsetStart);
  DrawInputs in;
  in.AxesVisible = true;

  const long before = allocations.load();
  for (int i = 0; i < 1000; ++i) {
    const int flux = FluxDensityControl.min + (i * 37) % 2001;
    const int angle = GunAngleControl.min + (i * 53) % 1801;
    const Real b = FluxDensityFromPosition(flux);
    scene.TrajectoryCount = IntegrateTrajectory(VoltageFromPosition(10 + i % 391), b, GunAngleFromPosition(angle),
                                                scene.Trajectory);
    RebuildModel(scene, GunOffsetStart, GunAngleFromPosition(angle), flux, b);
    in.FluxDensity = b;
    in.ViewPositionX = -180 + i % 361;
    in.ViewPositionY = 180 - (i * 7) % 361;
    in.BeamWidth = static_cast<std::uint8_t>(1 + i % 5);
    in.CubeVisible = i % 2 == 0;
    DrawScene(canvas, scene, in);  // the rebuild's frame
    DrawScene(canvas, scene, in);  // and a redraw
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace kelmaritor
