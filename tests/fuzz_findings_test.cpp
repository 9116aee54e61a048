// What the fuzzers found, each as a case of its own, so that none comes back.
// The inputs themselves lie in fuzz/corpus/ beside the seeds and run there too.

#include <gtest/gtest.h>

#include <climits>

#include "lab/experiment.h"

using namespace kelmaritor;

// A speed arrives from a front end as a number; only 1, 4 and 16 are speeds.
// Any other number once became the step of the next tick, and a large one
// overflowed it.
TEST(FuzzFindings, OnlyTheThreeSpeedsAreTaken) {
  const struct {
    int number;
    ElectronSpeed taken;
  } cases[] = {
      {4, ElectronSpeed::Times4},          {16, ElectronSpeed::Times16},     {1, ElectronSpeed::Times1},
      {-623191334, ElectronSpeed::Times1}, {INT_MAX, ElectronSpeed::Times1}, {INT_MIN, ElectronSpeed::Times1},
      {0, ElectronSpeed::Times1},          {2, ElectronSpeed::Times1},       {64, ElectronSpeed::Times1},
  };
  const auto lab = Experiment::Running({});
  lab->ShowElectron(true);
  for (const auto& c : cases) {
    lab->SetElectronSpeed(ElectronSpeed::Times1);
    lab->SetElectronSpeed(static_cast<ElectronSpeed>(c.number));
    EXPECT_EQ(lab->Electron().speed, c.taken) << c.number;
    const int before = lab->Electron().sample;
    lab->AdvanceElectron();
    const int step = ElectronSamplesPerTick * static_cast<int>(c.taken);
    EXPECT_EQ(lab->Electron().sample, (before - 1 + step) % lab->Lists().TrajectoryCount + 1) << c.number;
  }
}
