#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "render/canvas.h"

namespace kelmaritor {

// The pixels of one box of a picture, kept while something is drawn over
// that box: putting them back leaves the picture as it was before the
// drawing, pixel for pixel, whatever was drawn inside the box.
class PicturePatch {
 public:
  // Room for `pixels` pixels; memory is allocated only for more room than
  // the patch has ever had.
  void Reserve(std::size_t pixels);

  // Keeps the pixels of `box` of the canvas (clipped to it). False, with
  // nothing kept, when the box holds more pixels than the room.
  bool Keep(const Canvas& canvas, PixelRect box);
  // Puts the kept pixels back onto the canvas they came from and forgets
  // them; the box they cover. Nothing when nothing is kept or the canvas has
  // changed its size since.
  PixelRect PutBack(Canvas& canvas);
  bool Holding() const { return holding_; }
  void Forget() { holding_ = false; }
  // Copies the kept pixels of row `y` between `left` and `right` (canvas
  // columns, right exclusive) over `row`, which holds that stretch of the
  // canvas: the stretch as it was when kept. Nothing outside the kept box.
  void CopyKeptRow(int y, int left, int right, std::uint32_t* row) const;

 private:
  std::unique_ptr<std::uint32_t[]> pixels_;
  std::size_t capacity_ = 0;
  bool holding_ = false;
  PixelRect box_;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
};

}  // namespace kelmaritor
