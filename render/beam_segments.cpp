/*
 * Finds repeated beam pieces by linear probing in a hash table where a slot counts as empty unless
 * it carries the current frame number. NextFrame must run before the first SeenElseNote: at frame
 * 0 the zeroed slots would all look occupied and the search would not end.
 */
#include "render/beam_segments.h"

#include <algorithm>

#include "sim/trajectory.h"

namespace kelmaritor {

static_assert(2 * TrajectoryCapacity < (1u << 16), "the table stays at most half full");

BeamSegments::BeamSegments() : slots_(std::make_unique<std::uint64_t[]>(Slots)) {}

void BeamSegments::NextFrame() {
  ++frame_;
  used_ = 0;
  if (frame_ == 0) {  // the frame number wrapped: the slots start afresh
    std::fill(slots_.get(), slots_.get() + Slots, std::uint64_t{0});
    frame_ = 1;
  }
}

bool BeamSegments::SeenElseNote(int x, int y, int dx, int dy) {
  // Twelve bits a start coordinate, three a step.
  const std::uint64_t piece = (static_cast<std::uint64_t>(x) << 18) | (static_cast<std::uint64_t>(y) << 6) |
                              (static_cast<std::uint64_t>(dx + MaxStep) << 3) |
                              static_cast<std::uint64_t>(dy + MaxStep);
  const std::uint64_t entry = (std::uint64_t{frame_} << 32) | piece;
  // The top 16 bits of the product index exactly the 65536 slots.
  std::uint32_t slot = static_cast<std::uint32_t>((piece * 0x9E3779B97F4A7C15ull) >> 48);
  for (;; slot = (slot + 1) & (Slots - 1)) {
    const std::uint64_t held = slots_[slot];
    if (held == entry) return true;
    if ((held >> 32) != frame_) break;
  }
  // This cap keeps stale slots in the table, so every probe ends.
  if (used_ >= Slots / 2) return false;
  slots_[slot] = entry;
  ++used_;
  return false;
}

}  // namespace kelmaritor
