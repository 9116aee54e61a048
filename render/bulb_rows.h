#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "render/canvas.h"
#include "render/picture_size.h"

namespace kelmaritor {

// The background, the picture's edge and the glass bulb never turn with the
// view: at one picture size every later frame starts with the same pixels.
// They are kept as runs of one colour along each row, read off the first
// frame that painted them, and laid down again in one pass instead of a fill
// and five ellipses. The memory is taken once, when the rows are made.
class BulbRows {
 public:
  // Enough for the rings' runs across the widest row, with room to spare.
  static constexpr int MaxRunsPerRow = 32;

  BulbRows();

  // Whether rows for a picture of this size are kept.
  bool Holds(PictureSize size) const { return held_ && side_ == size.Side(); }

  // Reads the rows off `canvas`, which holds only the background, the edge
  // and the bulb at `size`, and the pen and brush they left. Keeps nothing
  // when a row has more runs than fit.
  void Keep(const Canvas& canvas, PictureSize size);

  // Paints the kept rows on `canvas` (of the kept size) and leaves its pen
  // and brush as painting the bulb left them.
  void PaintOn(Canvas& canvas) const;

  void Forget() { held_ = false; }

 private:
  struct Run {
    std::uint16_t end;  // one past the run's last pixel
    std::uint32_t colour;
  };
  static constexpr int MaxRows = PictureSize::MaxSide;

  bool held_ = false;
  int side_ = 0;
  Pen pen_;
  Brush brush_;
  std::unique_ptr<std::array<std::uint8_t, MaxRows>> runCounts_;
  std::unique_ptr<std::array<std::array<Run, MaxRunsPerRow>, MaxRows>> runs_;
};

}  // namespace kelmaritor
