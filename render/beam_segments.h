#pragma once

#include <cstdint>
#include <memory>

namespace kelmaritor {

// The beam of a closed circle runs round it many times, and its short pieces
// repeat pixel for pixel from turn to turn. A piece already painted in this
// frame in the beam's colour is painted again to no effect, so the frame
// remembers the short pieces it has drawn and skips a repeat. A fixed table
// with a frame number in every slot: nothing is cleared or allocated per frame.
class BeamSegments {
 public:
  // Pieces reach at most MaxStep pixels each way from a start within the
  // square of StartLimit pixels at the picture's corner.
  static constexpr int MaxStep = 3;
  static constexpr int StartLimit = 1 << 12;

  BeamSegments();

  // Starts a new frame: nothing drawn yet.
  void NextFrame();

  // Whether the piece from (x, y) by (dx, dy) lies in the range kept.
  static bool Keepable(int x, int y, int dx, int dy) {
    return x >= 0 && y >= 0 && x < StartLimit && y < StartLimit && dx >= -MaxStep && dx <= MaxStep && dy >= -MaxStep &&
           dy <= MaxStep;
  }

  // For a keepable piece: true when it was drawn before in this frame; else
  // notes it as drawn and returns false. A table half full notes nothing more.
  bool SeenElseNote(int x, int y, int dx, int dy);

 private:
  // More than twice the longest beam's pieces, a power of two.
  static constexpr std::uint32_t Slots = 1u << 16;

  std::unique_ptr<std::uint64_t[]> slots_;  // frame << 32 | piece
  std::uint32_t frame_ = 0;
  std::uint32_t used_ = 0;
};

}  // namespace kelmaritor
