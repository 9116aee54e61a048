// The page's side of the browser edition: one experiment model, driven by
// the page's controls through these functions, and its frame handed to the
// page's canvas as RGBA bytes. Everything is allocated at start, and again
// only for a picture larger than any before.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "lab/experiment.h"
#include "web/page_model.h"

using namespace kelmaritor;

namespace {

std::unique_ptr<Experiment> lab;

// The frame as the canvas's ImageData wants it: R, G, B, A bytes per pixel,
// which WebAssembly's little-endian words hold as 0xAABBGGRR.
std::unique_ptr<std::uint32_t[]> rgba;
std::size_t rgbaCapacity = 0;
int rgbaSide = 0;  // the side of the frame the buffer holds

// The changed boxes of a tick, one under the other, each row starting at a
// multiple of partWidth: the page puts them on its canvas through one
// ImageData partWidth x partHeight over this buffer, which grows only for
// boxes larger than any before.
std::unique_ptr<std::uint32_t[]> part;
int partWidth = 0;
int partHeight = 0;
// The moving electron on a small canvas of its own over the picture. Some
// engines copy a whole canvas at its first change after every frame they
// show, so while the electron plays the picture's canvas holds the apparatus
// alone and stays as it is, and only the small canvas changes: it holds the
// frame's pixels of its box, just round what the electron paints, and moves
// with it (so a tick puts only the new place, the old one being the
// apparatus the picture shows). When the electron stops, the picture takes
// it back and the small canvas hides.
struct Overlay {
  int grid = 0;  // its place and size are multiples of this (a whole number of CSS pixels); 0: none
  bool shown = false;
  PixelRect box;  // on the picture, as large as its canvas, which only grows
};
Overlay overlay;

// What the page puts where after an update: each box's left and top on the
// canvas it goes to, its width and height, its first row in the part buffer
// and 1 for the small canvas (0 for the picture); then the small canvas:
// shown, its left and top on the picture, its width and height.
constexpr int MaxPuts = 3;
constexpr int PutFields = 6;
constexpr int OverlayAt = 1 + MaxPuts * PutFields;
std::array<int, OverlayAt + 5> frameChange{};

struct Put {
  PixelRect box;
  bool onOverlay = false;
  bool apparatus = false;  // the apparatus alone, the electron left out
};

int RoundUp(int n, int step) { return (n + step - 1) / step * step; }
int RoundDown(int n, int step) { return n / step * step; }

// Places the small canvas so that it holds `paint`, where it does not yet:
// round it with two grid steps to spare, its place and size on the grid,
// inside the picture, never smaller than before. False where the picture
// has no such place.
bool PlaceOverlay(const PixelRect& paint, int side) {
  PixelRect& box = overlay.box;
  if (paint.left >= box.left && paint.right <= box.right && paint.top >= box.top && paint.bottom <= box.bottom &&
      !box.Empty())
    return true;
  const int g = overlay.grid, margin = 2 * g, most = RoundDown(side, g);
  const int width = std::min(std::max(box.Width(), RoundUp(paint.Width() + 2 * margin, g)), most);
  const int height = std::min(std::max(box.Height(), RoundUp(paint.Height() + 2 * margin, g)), most);
  const int left = std::clamp(RoundDown((paint.left + paint.right - width) / 2, g), 0, RoundDown(side - width, g));
  const int top = std::clamp(RoundDown((paint.top + paint.bottom - height) / 2, g), 0, RoundDown(side - height, g));
  box = {left, top, left + width, top + height};
  return paint.left >= box.left && paint.right <= box.right && paint.top >= box.top && paint.bottom <= box.bottom;
}

PixelRect Intersected(const PixelRect& a, const PixelRect& b) {
  const PixelRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
  return r.Empty() ? PixelRect{} : r;
}

// Makes room in the part buffer for `width` x `height` pixels.
void ReservePart(int width, int height) {
  if (width <= partWidth && height <= partHeight) return;
  partWidth = std::max(width, partWidth);
  partHeight = std::max(height, partHeight);
  part = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(partWidth) * static_cast<std::size_t>(partHeight));
}

// The texts the page shows, to tell it which boxes changed.
constexpr std::size_t TextCapacity = 64;
std::array<std::array<char, TextCapacity>, ValueBoxCount> shownTexts{};

// The page's numbers for the controls.
enum Control {
  Voltage,
  FluxDensity,
  GunAngle,
  ViewX,
  ViewY,
  BeamWidth,
  Axes,
  AxisX,
  AxisY,
  AxisZ,
  Cube,
  PlateVoltage,
  Plates
};

}  // namespace

kelmaritor::Experiment& PageApparatus() { return *lab; }

extern "C" {

// The apparatus as the window starts it, with the browser's decimal
// separator; later calls start nothing new.
EMSCRIPTEN_KEEPALIVE void kel_start(const char* separator) {
  if (lab) return;
  lab = std::make_unique<Experiment>(Settings{}, separator);
  rgbaCapacity = static_cast<std::size_t>(SceneSize) * SceneSize;
  rgba = std::make_unique<std::uint32_t[]>(rgbaCapacity);
}

// The canvas's size in device pixels: the picture `side` pixels square
// (clamped as the model clamps it), and the side the picture has.
EMSCRIPTEN_KEEPALIVE void kel_set_size(int side) { lab->SetPictureSize(side); }
EMSCRIPTEN_KEEPALIVE int kel_picture_side() { return lab->PictureSide(); }

// The window's first activation and a paint of the picture.
EMSCRIPTEN_KEEPALIVE void kel_activate() { lab->Activate(); }
EMSCRIPTEN_KEEPALIVE void kel_paint() { lab->Paint(); }

// A control moved or switched: the position, or 0/1 for a switch.
EMSCRIPTEN_KEEPALIVE void kel_set(int control, int value) {
  switch (control) {
    case Voltage:
      lab->SetVoltage(value);
      break;
    case FluxDensity:
      lab->SetFluxDensity(value);
      break;
    case GunAngle:
      lab->SetGunAngle(value);
      break;
    case ViewX:
      lab->SetViewX(value);
      break;
    case ViewY:
      lab->SetViewY(value);
      break;
    case BeamWidth:
      lab->SetBeamWidth(value);
      break;
    case Axes:
      lab->ShowAxes(value != 0);
      break;
    case AxisX:
      lab->ShowAxis(Axis::X, value != 0);
      break;
    case AxisY:
      lab->ShowAxis(Axis::Y, value != 0);
      break;
    case AxisZ:
      lab->ShowAxis(Axis::Z, value != 0);
      break;
    case Cube:
      lab->ShowCube(value != 0);
      break;
    case PlateVoltage:
      lab->SetPlateVoltage(value);
      break;
    case Plates:
      lab->ShowPlates(value != 0);
      break;
    default:
      break;
  }
}

// Where a control stands in the model, in the numbering of kel_set.
EMSCRIPTEN_KEEPALIVE int kel_setting(int control) {
  const Settings& s = lab->CurrentSettings();
  switch (control) {
    case Voltage:
      return s.voltage;
    case FluxDensity:
      return s.fluxDensity;
    case GunAngle:
      return s.gunAngle;
    case ViewX:
      return s.viewX;
    case ViewY:
      return s.viewY;
    case BeamWidth:
      return s.beamWidth;
    case Axes:
      return s.axes;
    case AxisX:
      return s.AxisShown(Axis::X);
    case AxisY:
      return s.AxisShown(Axis::Y);
    case AxisZ:
      return s.AxisShown(Axis::Z);
    case Cube:
      return s.cube;
    case PlateVoltage:
      return s.plateVoltage;
    case Plates:
      return s.plates;
    default:
      return 0;
  }
}

// The diameter marks at 4, 6, 8 and 10 cm from the muzzle, the window's
// "Messmarken": switched, and whether they are shown.
EMSCRIPTEN_KEEPALIVE void kel_show_diameter_marks(int shown) { lab->ShowDiameterMarks(shown != 0); }
EMSCRIPTEN_KEEPALIVE int kel_diameter_marks() { return lab->CurrentSettings().diameterMarks; }

// The moving electron, as the window's controls drive it: shown or hidden,
// playing or paused, its speed (1, 4 or 16; the model ignores any other),
// and one tick of its timer. The arrows v, B, F and E (0 to 3 in the order
// of ForceArrow) switch on their own.
EMSCRIPTEN_KEEPALIVE void kel_show_electron(int shown) { lab->ShowElectron(shown != 0); }
EMSCRIPTEN_KEEPALIVE void kel_play_electron(int playing) { lab->PlayElectron(playing != 0); }
EMSCRIPTEN_KEEPALIVE void kel_set_electron_speed(int speed) {
  lab->SetElectronSpeed(static_cast<ElectronSpeed>(speed));
}
EMSCRIPTEN_KEEPALIVE void kel_advance_electron() { lab->AdvanceElectron(); }
EMSCRIPTEN_KEEPALIVE void kel_show_force_arrow(int arrow, int shown) {
  if (arrow < 0 || arrow >= ForceArrowCount) return;
  lab->ShowForceArrow(static_cast<ForceArrow>(arrow), shown != 0);
}

// Where the electron stands: 0 shown, 1 playing, 2 speed, 3 sample; 4 to 7
// the arrows v, B, F and E switched on; 0 for any other number.
EMSCRIPTEN_KEEPALIVE int kel_electron(int what) {
  const ElectronState& e = lab->Electron();
  switch (what) {
    case 0:
      return e.shown;
    case 1:
      return e.playing;
    case 2:
      return static_cast<int>(e.speed);
    case 3:
      return e.sample;
    case 4:
    case 5:
    case 6:
    case 7:
      return lab->CurrentSettings().ForceArrowShown(static_cast<ForceArrow>(what - 4));
    default:
      return 0;
  }
}

// The window's pace of the electron's timer, so the page ticks alike.
EMSCRIPTEN_KEEPALIVE int kel_electron_tick_milliseconds() { return ElectronTickMilliseconds; }

EMSCRIPTEN_KEEPALIVE void kel_turn(int dx, int dy) { lab->TurnView(dx, dy); }
EMSCRIPTEN_KEEPALIVE void kel_reset_view() { lab->ResetView(); }
EMSCRIPTEN_KEEPALIVE void kel_reset_flux_density() { lab->ResetFluxDensity(); }
EMSCRIPTEN_KEEPALIVE void kel_reset_gun_angle() { lab->ResetGunAngle(); }
EMSCRIPTEN_KEEPALIVE void kel_reset_plate_voltage() { lab->ResetPlateVoltage(); }

// One bit per value box whose text differs from the one the page shows;
// the page then reads those with kel_text.
EMSCRIPTEN_KEEPALIVE int kel_changed_texts() {
  int changed = 0;
  for (int box = 0; box < ValueBoxCount; ++box) {
    const std::string& text = lab->Text(static_cast<ValueBox>(box));
    auto& shown = shownTexts[static_cast<std::size_t>(box)];
    const std::size_t length = std::min(text.size(), TextCapacity - 1);
    if (std::strncmp(shown.data(), text.c_str(), TextCapacity) == 0) continue;
    std::memcpy(shown.data(), text.c_str(), length);
    shown[length] = '\0';
    changed |= 1 << box;
  }
  return changed;
}

// The text of value box `box` (0 to 4), empty for any other number.
EMSCRIPTEN_KEEPALIVE const char* kel_text(int box) {
  if (box < 0 || box >= ValueBoxCount) return "";
  return lab->Text(static_cast<ValueBox>(box)).c_str();
}

// How often the model's work routines ran: 0 rebuilds, 1 beam integrations,
// 2 frames.
EMSCRIPTEN_KEEPALIVE double kel_work(int kind) {
  const WorkCounts& c = lab->Counts();
  return static_cast<double>(kind == 0 ? c.rebuilds : kind == 1 ? c.trajectories : c.draws);
}

// The frame in RGBA byte order, kel_picture_side() pixels square; the
// page's ImageData lies over this buffer until it moves or the memory grows.
// kel_frame_update brings it up to the model's frame: the boxes that changed
// since the last update, or all of it when `whole` is not 0 or the buffer
// is new, and tells the model the frame is shown. Short of the whole frame
// the boxes also stand in the part buffer (kel_part, kel_part_width wide
// and kel_part_height high). kel_frame_change then gives 0: how many boxes
// changed (0 to 2), and for box b from 1 + 5 b on its left, top, width and
// height in pixels and its first row in the part buffer.
EMSCRIPTEN_KEEPALIVE std::uint32_t* kel_rgba() { return rgba.get(); }
EMSCRIPTEN_KEEPALIVE std::uint32_t* kel_part() { return part.get(); }
EMSCRIPTEN_KEEPALIVE int kel_part_width() { return partWidth; }
EMSCRIPTEN_KEEPALIVE int kel_part_height() { return partHeight; }

EMSCRIPTEN_KEEPALIVE int kel_frame_change(int what) {
  return what >= 0 && what < static_cast<int>(frameChange.size()) ? frameChange[static_cast<std::size_t>(what)] : 0;
}
EMSCRIPTEN_KEEPALIVE int kel_frame_change_put_fields() { return PutFields; }
EMSCRIPTEN_KEEPALIVE int kel_frame_change_overlay_at() { return OverlayAt; }
EMSCRIPTEN_KEEPALIVE int kel_frame_change_length() { return static_cast<int>(frameChange.size()); }

// The small canvas's places and sizes are multiples of `grid` pixels; 0
// keeps the electron on the picture.
EMSCRIPTEN_KEEPALIVE void kel_set_overlay_grid(int grid) {
  if (grid == overlay.grid) return;
  overlay.grid = std::max(grid, 0);
  overlay.box = {};  // placed afresh on the new grid
}

// `how`: 0 the changes, 1 the whole frame, 2 the changes with the electron
// back on the picture (to read or save the picture while it plays).
EMSCRIPTEN_KEEPALIVE void kel_frame_update(int how) {
  static_assert(std::endian::native == std::endian::little);
  const Canvas& frame = lab->Frame();
  const std::uint32_t* pixels = frame.bits();
  const std::size_t count = static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height());
  bool whole = how == 1;
  if (count > rgbaCapacity) {
    rgba = std::make_unique<std::uint32_t[]>(count);
    rgbaCapacity = count;
    whole = true;
  }
  if (frame.width() != rgbaSide) {
    whole = true;
    overlay.box = {};
  }
  rgbaSide = frame.width();
  ChangedBoxes boxes = lab->ChangedParts();
  if (whole) boxes = {1, {frame.Whole(), {}}};
  const bool wholeFrame = boxes.count == 1 && boxes.boxes[0] == frame.Whole();
  const auto stride = static_cast<std::size_t>(frame.width());
  // The page's copy of the frame follows every change.
  for (int b = 0; b < boxes.count; ++b) {
    const PixelRect& box = boxes.boxes[static_cast<std::size_t>(b)];
    for (int y = box.top; y < box.bottom; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * stride;
      for (std::size_t i = row + static_cast<std::size_t>(box.left); i < row + static_cast<std::size_t>(box.right);
           ++i) {
        const std::uint32_t p = pixels[i];  // 0xFFRRGGBB: red and blue change places
        rgba[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
      }
    }
  }

  // Where the changes are shown.
  const PixelRect& paint = lab->ElectronPaint();
  const ElectronState& electron = lab->Electron();
  const bool wasShown = overlay.shown;
  const PixelRect before = overlay.box;
  const bool floating = how != 2 && !wholeFrame && overlay.grid > 0 && electron.shown && electron.playing &&
                        lab->KeepsApparatus() && !paint.Empty() && PlaceOverlay(paint, frame.width());
  std::array<Put, MaxPuts> puts{};
  int putCount = 0;
  if (floating) {
    // The picture gives up the electron where it shows it.
    if (!wasShown) {
      if (boxes.count == 0) puts[putCount++] = {paint, false, true};
      for (int b = 0; b < boxes.count && putCount < MaxPuts - 1; ++b)
        puts[putCount++] = {boxes.boxes[static_cast<std::size_t>(b)], false, true};
    }
    if (!wasShown || overlay.box != before) {
      puts[putCount++] = {overlay.box, true, false};
    } else {
      for (int b = 0; b < boxes.count; ++b) {
        const PixelRect in = Intersected(boxes.boxes[static_cast<std::size_t>(b)], overlay.box);
        if (!in.Empty()) puts[putCount++] = {in, true, false};
      }
    }
  } else if (wasShown && !wholeFrame) {
    // The picture shows the apparatus alone: the electron goes back on it.
    if (!paint.Empty()) puts[putCount++] = {paint, false, false};
  } else {
    for (int b = 0; b < boxes.count; ++b) puts[putCount++] = {boxes.boxes[static_cast<std::size_t>(b)], false, false};
  }
  overlay.shown = floating;

  int width = 0, height = 0;
  if (!wholeFrame || floating) {
    for (int p = 0; p < putCount; ++p) {
      width = std::max(width, puts[static_cast<std::size_t>(p)].box.Width());
      height += puts[static_cast<std::size_t>(p)].box.Height();
    }
    ReservePart(width, height);
  }
  frameChange = {};
  frameChange[0] = putCount;
  int partRow = 0;
  for (int p = 0; p < putCount; ++p) {
    const Put& put = puts[static_cast<std::size_t>(p)];
    const PixelRect& box = put.box;
    const auto boxWidth = static_cast<std::size_t>(box.Width());
    if (!(wholeFrame && putCount == 1)) {
      for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* to =
            &part[static_cast<std::size_t>(partRow + y - box.top) * static_cast<std::size_t>(partWidth)];
        if (put.apparatus) {
          lab->ApparatusRow(y, box.left, box.right, to);
          for (std::size_t i = 0; i < boxWidth; ++i)
            to[i] = (to[i] & 0xFF00FF00u) | ((to[i] >> 16) & 0xFFu) | ((to[i] & 0xFFu) << 16);
        } else {
          std::memcpy(to, &rgba[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(box.left)],
                      boxWidth * sizeof(std::uint32_t));
        }
      }
    }
    const auto at = static_cast<std::size_t>(1 + PutFields * p);
    frameChange[at] = box.left - (put.onOverlay ? overlay.box.left : 0);
    frameChange[at + 1] = box.top - (put.onOverlay ? overlay.box.top : 0);
    frameChange[at + 2] = box.Width();
    frameChange[at + 3] = box.Height();
    frameChange[at + 4] = partRow;
    frameChange[at + 5] = put.onOverlay ? 1 : 0;
    partRow += box.Height();
  }
  frameChange[OverlayAt] = overlay.shown ? 1 : 0;
  frameChange[OverlayAt + 1] = overlay.box.left;
  frameChange[OverlayAt + 2] = overlay.box.top;
  frameChange[OverlayAt + 3] = overlay.box.Width();
  frameChange[OverlayAt + 4] = overlay.box.Height();
  lab->FrameShown();
}

}  // extern "C"
