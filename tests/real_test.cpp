#include "sim/real.h"

#include <gtest/gtest.h>

#include "sim/point3.h"

namespace kelmaritor {
namespace {

// Halves go to the even neighbour, everything else to the nearest integer.
TEST(RoundToEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    long double in;
    std::int32_t out;
  } cases[] = {{0.5L, 0},
               {1.5L, 2},
               {2.5L, 2},
               {3.5L, 4},
               {-0.5L, 0},
               {-1.5L, -2},
               {-2.5L, -2},
               {0.49999999999999999L, 0},
               {0.50000000000000001L, 1},
               {-199.5L, -200},
               {198.5L, 198},
               {7.0L, 7},
               {-7.0L, -7},
               {1000000.5L, 1000000},
               {-2147483647.0L, -2147483647},
               {123.4999L, 123},
               {-123.5001L, -124}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToEven(c.in), c.out) << static_cast<double>(c.in);
    if (static_cast<long double>(static_cast<double>(c.in)) == c.in) {  // the double path, where it is exact
      EXPECT_EQ(RoundToEven(static_cast<double>(c.in)), c.out) << static_cast<double>(c.in);
    }
  }
}

// A slot outside a point list stops the program wherever assertions are on,
// which the sanitized build keeps them.
TEST(PointList, SlotsOutsideTheListAreCaught) {
#ifdef NDEBUG
#if KELMARITOR_EXPECT_ASSERTIONS
  FAIL() << "the sanitized build must keep assertions on";
#endif
  GTEST_SKIP() << "assertions are off in this build";
#else
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  PointList<3> list;
  list[1] = {1, 2, 3};
  list[3] = list[1];
  EXPECT_EQ(list[3], (Point3{1, 2, 3}));
  EXPECT_DEATH(list[0] = Point3{}, "slot");
  EXPECT_DEATH(list[4] = Point3{}, "slot");
#endif
}

}  // namespace
}  // namespace kelmaritor
