#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "scene/view.h"

namespace kelmaritor {

// The picture's side at which every place of the scene is first worked out:
// the projection's centre is its middle.
inline constexpr int SceneSize = 600;

// A square picture of any side S from MinSide to MaxSide pixels, composed
// from the places of the SceneSize picture: a point at pixel p there lies at
// round(S p / SceneSize), a pen of width w is round(S w / SceneSize) wide and
// at least one pixel. Halves go to the even neighbour, as everywhere, and
// the arithmetic is exact in integers, so every build places every point
// alike. At S = SceneSize nothing moves; at S = N SceneSize a point lies at
// N p and a pen is N w wide.
//
// Everything drawn on the scene's picture takes its places and widths from
// here.
class PictureSize {
 public:
  static constexpr int MinSide = 240;
  static constexpr int MaxSide = 2400;

  // The side is clamped into MinSide..MaxSide.
  explicit constexpr PictureSize(int side = SceneSize) : side_(std::clamp(side, MinSide, MaxSide)) {}

  constexpr int Side() const { return side_; }

  // The place of a coordinate p of the SceneSize picture. Any int is
  // accepted; the result is formed in 64 bits and clamped to the int range.
  constexpr int Place(int p) const {
    if (side_ == SceneSize) return p;  // the common case: every point stays
    const std::int64_t n = std::int64_t{side_} * p;
    std::int64_t q = n / SceneSize;
    std::int64_t r = n % SceneSize;
    if (r < 0) {  // floor division
      r += SceneSize;
      --q;
    }
    if (2 * r > SceneSize || (2 * r == SceneSize && (q & 1) != 0)) ++q;
    return static_cast<int>(
        std::clamp<std::int64_t>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  constexpr Pixel Place(Pixel p) const { return {Place(p.x), Place(p.y)}; }

  // A view point, projected onto the SceneSize picture and placed.
  Pixel Project(const Point3& p, std::uint8_t viewScale) const { return Place(ProjectPoint(p, viewScale)); }

  // The width of a pen that is `width` pixels wide on the SceneSize picture.
  constexpr int PenWidth(int width) const { return std::max(Place(width), 1); }

  friend constexpr bool operator==(PictureSize, PictureSize) = default;

 private:
  int side_;
};

}  // namespace kelmaritor
