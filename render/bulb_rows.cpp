/*
 * Run-length encodes a square picture row by row and replays it with fills. PaintOn checks neither
 * the canvas size nor whether rows are held, so Holds must be true for that size first.
 */
#include "render/bulb_rows.h"

#include <algorithm>

namespace kelmaritor {

BulbRows::BulbRows()
    : runCounts_(std::make_unique<std::array<std::uint8_t, MaxRows>>()),
      runs_(std::make_unique<std::array<std::array<Run, MaxRunsPerRow>, MaxRows>>()) {}

void BulbRows::Keep(const Canvas& canvas, PictureSize size) {
  // Dropped before reading, so an early return cannot leave half-overwritten rows marked as held.
  held_ = false;
  const int side = size.Side();
  if (canvas.width() != side || canvas.height() != side || side > MaxRows) return;
  const std::uint32_t* bits = canvas.bits();
  for (int y = 0; y < side; ++y) {
    const std::uint32_t* row = bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(side);
    auto& runs = (*runs_)[static_cast<std::size_t>(y)];
    int count = 0;
    for (int x = 0; x < side;) {
      const std::uint32_t colour = row[x];
      // A run starts where the previous one ended, so only ends are stored: a row A A B B B gives
      // ends 2 and 5.
      int end = x + 1;
      while (end < side && row[end] == colour) ++end;
      // A row of exactly 32 runs fits; a 33rd gives up the whole picture.
      if (count == MaxRunsPerRow) return;
      runs[static_cast<std::size_t>(count++)] = Run{static_cast<std::uint16_t>(end), colour};
      x = end;
    }
    (*runCounts_)[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(count);
  }
  side_ = side;
  pen_ = canvas.pen;
  brush_ = canvas.brush;
  held_ = true;
}

void BulbRows::PaintOn(Canvas& canvas) const {
  std::uint32_t* bits = canvas.bits();
  for (int y = 0; y < side_; ++y) {
    std::uint32_t* row = bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(side_);
    const auto& runs = (*runs_)[static_cast<std::size_t>(y)];
    int x = 0;
    for (int i = 0; i < (*runCounts_)[static_cast<std::size_t>(y)]; ++i) {
      const Run& run = runs[static_cast<std::size_t>(i)];
      // Ends 2 and 5 fill pixels 0 to 1, then 2 to 4.
      std::fill(row + x, row + run.end, run.colour);
      x = run.end;
    }
  }
  canvas.pen = pen_;
  canvas.brush = brush_;
}

}  // namespace kelmaritor
