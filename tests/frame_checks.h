#pragma once

// Checks on a composed picture that several tests share.

#include "render/canvas.h"
#include "render/draw_scene.h"

namespace kelmaritor::testing_support {

// Whether the picture's one-pixel edge is all of one colour.
inline bool EdgeIs(const Canvas& c, Rgb colour) {
  for (int i = 0; i < SceneSize; ++i)
    if (c.pixel(i, 0) != colour || c.pixel(i, SceneSize - 1) != colour || c.pixel(0, i) != colour ||
        c.pixel(SceneSize - 1, i) != colour)
      return false;
  return true;
}

// How many pixels of the picture have this colour.
inline int PixelsOf(const Canvas& c, Rgb colour) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) n += c.pixel(x, y) == colour;
  return n;
}

}  // namespace kelmaritor::testing_support
