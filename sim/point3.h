#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace kelmaritor {

// A point of the scene in model units: 2000 per metre, 20 per centimetre.
// Origin at the bulb's centre; x right, y down, z away from the viewer.
struct Point3 {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  friend bool operator==(const Point3&, const Point3&) = default;
};

// A fixed-capacity list of points whose slots are numbered from 1, so that
// code reads like the slot tables (Axes[27] is the first x tick). It lives
// in static or automatic storage and never allocates.
template <int N>
class PointList {
 public:
  static constexpr int Capacity = N;

  Point3& operator[](int slot) {
    assert(slot >= 1 && slot <= N);
    return slots_[static_cast<std::size_t>(slot - 1)];
  }
  const Point3& operator[](int slot) const {
    assert(slot >= 1 && slot <= N);
    return slots_[static_cast<std::size_t>(slot - 1)];
  }

 private:
  std::array<Point3, N> slots_{};
};

}  // namespace kelmaritor
