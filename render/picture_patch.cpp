/*
 * Saves a box of canvas pixels in a packed buffer and copies them back later. Reserve must make
 * room first, since Keep never allocates. PutBack uses up what Keep stored, while CopyKeptRow
 * reads it and leaves it kept.
 */
#include "render/picture_patch.h"

#include <algorithm>

namespace kelmaritor {

void PicturePatch::Reserve(std::size_t pixels) {
  if (pixels <= capacity_) return;
  pixels_ = std::make_unique<std::uint32_t[]>(pixels);
  capacity_ = pixels;
  // The new buffer has none of the old pixels, so a box kept earlier is given up.
  holding_ = false;
}

bool PicturePatch::Keep(const Canvas& canvas, PixelRect box) {
  holding_ = false;
  box = box.ClippedTo(canvas.width(), canvas.height());
  const auto width = static_cast<std::size_t>(box.Width());
  if (width * static_cast<std::size_t>(box.Height()) > capacity_) return false;
  const auto stride = static_cast<std::size_t>(canvas.width());
  std::uint32_t* to = pixels_.get();
  // Rows are packed box width apart here, but lie a full canvas width apart on the canvas.
  for (int y = box.top; y < box.bottom; ++y, to += width)
    std::copy_n(canvas.bits() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(box.left), width, to);
  box_ = box;
  canvasWidth_ = canvas.width();
  canvasHeight_ = canvas.height();
  holding_ = true;
  return true;
}

PixelRect PicturePatch::PutBack(Canvas& canvas) {
  if (!holding_) return {};
  holding_ = false;
  // Row offsets depend on the canvas width; the kept pixels are already forgotten by now.
  if (canvas.width() != canvasWidth_ || canvas.height() != canvasHeight_) return {};
  const auto width = static_cast<std::size_t>(box_.Width());
  const auto stride = static_cast<std::size_t>(canvas.width());
  const std::uint32_t* from = pixels_.get();
  for (int y = box_.top; y < box_.bottom; ++y, from += width)
    std::copy_n(from, width,
                canvas.bits() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(box_.left));
  return box_;
}

void PicturePatch::CopyKeptRow(int y, int left, int right, std::uint32_t* row) const {
  if (!holding_ || y < box_.top || y >= box_.bottom) return;
  // For box columns 10..20 and a request for 5..15, columns 10 to 14 land at row + 5.
  const int from = std::max(left, box_.left), to = std::min(right, box_.right);
  if (from >= to) return;
  const auto width = static_cast<std::size_t>(box_.Width());
  std::copy_n(
      pixels_.get() + static_cast<std::size_t>(y - box_.top) * width + static_cast<std::size_t>(from - box_.left),
      to - from, row + (from - left));
}

}  // namespace kelmaritor
