#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "render/canvas.h"
#include "render/draw_scene.h"
#include "render/electron_layer.h"
#include "render/picture_patch.h"
#include "scene/scene.h"
#include "scene/view.h"
#include "sim/deflection_plates.h"
#include "sim/electron_directions.h"
#include "sim/parameters.h"

namespace kelmaritor {

// The thickness of the drawn beam in pixels, chosen from five.
inline constexpr ControlRange BeamWidthControl{1, 5, 2};

enum class Axis { X, Y, Z };

// The parts of the frame that changed since a front end last showed it:
// none, one box, or two apart.
struct ChangedBoxes {
  int count = 0;
  std::array<PixelRect, 2> boxes{};
};

// Where the controls of one apparatus stand: the positions of the five
// sliders in their own steps, and the display switches.
struct Settings {
  int voltage = VoltageControl.start;          // volts
  int fluxDensity = FluxDensityControl.start;  // steps of 5 microtesla
  int gunAngle = GunAngleControl.start;        // tenths of a degree
  int viewX = ViewXControl.start;              // degrees about the x axis
  int viewY = ViewYControl.start;              // degrees left/right, the opposite of the y angle
  int beamWidth = BeamWidthControl.start;      // pixels
  bool cube = true;
  bool axes = false;                                // the coordinate system
  std::array<bool, 3> axisShown{true, true, true};  // x, y, z, while the coordinate system is on
  bool diameterMarks = false;                       // the marks at 4, 6, 8 and 10 cm from the muzzle
  // The arrows v, B, F and E at the moving electron, drawn while it is shown.
  std::array<bool, ForceArrowCount> forceArrows{false, false, false, false};
  int plateVoltage = PlateVoltageControl.start;  // volts on the deflection plates
  bool plates = false;                           // the plates shown (and in the bulb) even at 0 V

  bool AxisShown(Axis a) const { return axisShown[static_cast<std::size_t>(a)]; }
  bool ForceArrowShown(ForceArrow a) const { return forceArrows[static_cast<std::size_t>(a)]; }
  friend bool operator==(const Settings&, const Settings&) = default;
};

// The five shown values: the three parameters and the two view turns.
enum class ValueBox { Voltage, FluxDensity, GunAngle, ViewX, ViewY };
inline constexpr int ValueBoxCount = 5;

// The moving electron's pace: its slow motion runs ElectronSamplesPerTick
// samples per tick of ElectronTickMilliseconds (300 samples a second, so one
// turn of the start circle, about 930 samples, takes about 3 s), and the
// faster choices run 4 and 16 times as many samples per tick.
inline constexpr int ElectronTickMilliseconds = 20;
inline constexpr int ElectronSamplesPerTick = 6;
enum class ElectronSpeed { Times1 = 1, Times4 = 4, Times16 = 16 };

// The electron shown on the beam: off at start; once shown it stands at a
// sample (1 is the muzzle) and moves on each tick while it plays.
struct ElectronState {
  bool shown = false;
  bool playing = true;
  ElectronSpeed speed = ElectronSpeed::Times1;
  int sample = 1;
  friend bool operator==(const ElectronState&, const ElectronState&) = default;
};

// How often the work routines ran.
struct WorkCounts {
  long rebuilds = 0;      // beam, apparatus and frame
  long trajectories = 0;  // beam integrations
  long draws = 0;         // frames composed
  friend bool operator==(const WorkCounts&, const WorkCounts&) = default;
};

// One running apparatus: its control settings, the beam and the apparatus as
// point lists, the value-box texts and the picture. Every front end maps its
// events onto these operations and shows what the model gives.
//
// The model decides what is recomputed: a parameter (voltage, flux density,
// gun angle) integrates the beam once, rebuilds the apparatus and composes a
// frame; a view or display change only composes a frame. A position is
// clamped into its control's range first, and an operation that changes
// nothing does nothing, as a slider whose position stays put fires nothing.
// The reset operations act through the same setters and so rebuild or draw
// exactly when a setter would.
//
// Everything is allocated once, by the constructor; no operation allocates.
class Experiment {
 public:
  // The apparatus as a freshly created window holds it: parameters and value
  // boxes set from `start`, the beam computed and the coordinate system built,
  // while the cube, the gun and the field arrow stay zero and no frame exists
  // yet. The first Activate builds them and composes the first frame.
  explicit Experiment(const Settings& start = {}, std::string_view decimalSeparator = ".");

  // An apparatus that has been on screen for a while with these settings:
  // everything built and its current frame composed once. That frame is a
  // later one, with the beam-blue edge that a running window shows.
  static std::unique_ptr<Experiment> Running(const Settings& settings, std::string_view decimalSeparator = ".");

  Experiment(const Experiment&) = delete;
  Experiment& operator=(const Experiment&) = delete;
  ~Experiment();

  // The first activation of the window builds the scene and composes the
  // first frame; later activations change nothing.
  void Activate();
  // A request to paint the picture: composes a new frame.
  void Paint();

  // Parameters: each real change integrates once and draws once.
  void SetVoltage(int position);
  void SetFluxDensity(int position);
  void SetGunAngle(int position);
  // Flux density, then gun angle, back to 0 through their setters, and a
  // frame afterwards in any case.
  void ResetFluxDensity();
  void ResetGunAngle();
  // The deflection plates: their voltage, and the switch that puts them in
  // the bulb at 0 V as well. The plates stand in the beam's way whenever
  // they are shown, at a voltage other than 0 or with the switch on, so
  // either change integrates once and draws once. With 0 V and the switch
  // off the bulb is as it always was.
  void SetPlateVoltage(int volts);
  void ResetPlateVoltage();
  void ShowPlates(bool shown);

  // The view: each real change draws once, nothing is integrated.
  void SetViewX(int position);
  void SetViewY(int position);
  // Both view turns to 0, about x first; one frame for each that changes.
  void ResetView();
  // A drag over the picture by dx pixels right and dy down: dy turns about
  // the x axis, dx left/right, one degree per pixel, each through its setter.
  void TurnView(int dx, int dy);

  // Display switches: each real change draws once.
  void ShowAxes(bool shown);
  void ShowAxis(Axis axis, bool shown);
  void ShowCube(bool shown);
  void SetBeamWidth(int pixels);
  void ShowDiameterMarks(bool shown);

  // The picture's size: Frame() is `side` pixels square, side clamped into
  // PictureSize::MinSide..MaxSide (see DrawScene). A change composes a frame
  // at that size. One picture serves every size: it is allocated again only
  // for a size larger than any before.
  void SetPictureSize(int side);
  int PictureSide() const { return pictureSize_.Side(); }
  // The whole scale N, 1 to MaxPictureScale: the size N SceneSize.
  void SetPictureScale(int scale);

  // The moving electron. Showing it puts it at the muzzle; showing, hiding
  // and placing it draw once when they change what is drawn, playing and
  // speed only set what the next ticks do. Placing clamps into the beam's
  // samples. A tick moves a shown, playing electron on by its speed, looping
  // from the beam's last sample back to the muzzle, and draws once;
  // otherwise it does nothing. A parameter change puts it back at the muzzle.
  // A speed that is none of the three choices is ignored.
  //
  // A tick, a placing and an arrow's switch redraw only what moved: the
  // frame keeps the apparatus's pixels under the electron and its arrows,
  // puts them back and draws the electron at its new place. The frame is
  // then the same, pixel for pixel, as a whole frame composed afresh.
  void ShowElectron(bool shown);
  void PlayElectron(bool playing);
  void SetElectronSpeed(ElectronSpeed speed);
  void PlaceElectron(int sample);
  void AdvanceElectron();
  // The arrows v, B, F and E at the electron, each on its own switch;
  // between the plates F shows the electric and the magnetic force, and E
  // the field across the gap (elsewhere E draws nothing). A change
  // draws once while the electron is shown; while it is hidden the switch is
  // only kept for when it shows again. The arrows then move with it, stand
  // with it and turn with the view.
  void ShowForceArrow(ForceArrow arrow, bool shown);
  const ElectronState& Electron() const { return electron_; }

  // The separator of later texts; texts already made keep theirs.
  void SetDecimalSeparator(std::string_view separator);

  const Settings& CurrentSettings() const { return settings_; }
  const std::string& Text(ValueBox box) const { return texts_[static_cast<std::size_t>(box)]; }
  const std::string& DecimalSeparator() const { return separator_; }
  const SceneLists& Lists() const { return *lists_; }
  // The last composed frame, at the current picture size.
  const Canvas& Frame() const { return *frame_; }
  // The part of the frame that changed since the front end last called
  // FrameShown: the whole picture after a whole frame; after ticks, the box
  // of what the electron and its arrows painted when the frame was last
  // shown (the apparatus again now) and the box of what they paint now, as
  // two boxes where these hold fewer pixels than the box round both (as
  // when the electron ran far), else as that box. Changed() is the box round
  // them, empty when nothing changed.
  const PixelRect& Changed() const { return changed_; }
  const ChangedBoxes& ChangedParts() const { return changedParts_; }
  void FrameShown();
  // The box of what the electron and its arrows paint on the frame now
  // (empty when they are not drawn); outside it the frame is the apparatus.
  const PixelRect& ElectronPaint() const { return painted_; }
  // Whether the apparatus's pixels under the electron and its arrows are
  // kept, so that ApparatusRow can give them: after every frame but the
  // first, while they are drawn.
  bool KeepsApparatus() const { return under_.Holding(); }
  // Row `y` of the frame from `left` to `right` (right exclusive) into `out`
  // as the apparatus alone shows it, the electron and its arrows left out.
  void ApparatusRow(int y, int left, int right, std::uint32_t* out) const;
  const WorkCounts& Counts() const { return counts_; }
  bool Activated() const { return activated_; }

  // The physical parameters, as the beam was last computed from them.
  std::int32_t Voltage() const { return voltage_; }
  Real FluxDensity() const { return fluxDensity_; }
  Real GunAngle() const { return gunAngle_; }
  std::int32_t PlateVoltage() const { return plateVoltage_; }
  // Whether the plates are in the bulb, and what the beam met between them
  // (empty passage while they are not).
  bool PlatesInBulb() const { return plateVoltage_ != 0 || settings_.plates; }
  const PlatePassage& Passage() const { return passage_; }
  // The beam runs straight through the plates: it left them at their far end
  // without straying 0.5 mm from the gun's line.
  bool BeamStraight() const { return PlatesInBulb() && PassesStraight(passage_); }

 private:
  void ComputeTrajectory();
  void RebuildScene(bool sameBeam = false);
  DrawInputs Inputs();
  void DrawScene();
  void RedrawElectron();
  void NoteChange();
  void UpdateText(ValueBox box);

  Settings settings_;
  std::int32_t voltage_ = 0;
  Real fluxDensity_ = 0;
  Real gunAngle_ = 0;
  std::int32_t plateVoltage_ = 0;
  PlatePassage passage_;
  std::string separator_;
  std::array<std::string, ValueBoxCount> texts_;
  std::unique_ptr<SceneLists> lists_;
  WorkCounts counts_;
  bool activated_ = false;
  bool firstFrameShown_ = false;
  // The picture at its current size; the electron.
  std::unique_ptr<Canvas> frame_;
  std::unique_ptr<FrameMemory> frameMemory_;  // what a frame keeps for the next
  PictureSize pictureSize_{SceneSize};
  ElectronState electron_;
  // The electron and its arrows as last drawn on the frame, and the
  // apparatus's pixels under them; what changed since the frame was shown.
  ElectronLayer layer_;
  PicturePatch under_;
  PixelRect painted_;       // what the electron and its arrows painted on the frame
  PixelRect paintedShown_;  // the same on the frame last shown
  bool wholeChanged_ = false;
  PixelRect changed_;
  ChangedBoxes changedParts_;
};

}  // namespace kelmaritor
