#include "lab/experiment.h"

#include <algorithm>

#include "scene/model.h"
#include "sim/format.h"
#include "sim/trajectory.h"

namespace kelmaritor {

namespace {

int Clamped(int position, ControlRange range) { return std::clamp(position, range.min, range.max); }

// The electron with all three arrows covers less than a twentieth of the
// picture wherever it stands: its box is kept in a quarter's room, and a box
// beyond that would only cost a whole frame on the next tick.
std::size_t PatchPixels(int side) { return static_cast<std::size_t>(side) * static_cast<std::size_t>(side) / 4; }

}  // namespace

Experiment::Experiment(const Settings& start, std::string_view decimalSeparator)
    : settings_(start), separator_(decimalSeparator), lists_(std::make_unique<SceneLists>()) {
  frame_ = std::make_unique<Canvas>(SceneSize, SceneSize);
  frameMemory_ = std::make_unique<FrameMemory>();
  under_.Reserve(PatchPixels(SceneSize));
  settings_.voltage = Clamped(settings_.voltage, VoltageControl);
  settings_.fluxDensity = Clamped(settings_.fluxDensity, FluxDensityControl);
  settings_.gunAngle = Clamped(settings_.gunAngle, GunAngleControl);
  settings_.viewX = Clamped(settings_.viewX, ViewXControl);
  settings_.viewY = Clamped(settings_.viewY, ViewYControl);
  settings_.beamWidth = Clamped(settings_.beamWidth, BeamWidthControl);
  settings_.plateVoltage = Clamped(settings_.plateVoltage, PlateVoltageControl);
  voltage_ = VoltageFromPosition(settings_.voltage);
  fluxDensity_ = FluxDensityFromPosition(settings_.fluxDensity);
  gunAngle_ = GunAngleFromPosition(settings_.gunAngle);
  for (ValueBox box : {ValueBox::Voltage, ValueBox::FluxDensity, ValueBox::GunAngle}) UpdateText(box);
  ComputeTrajectory();
  UpdateText(ValueBox::ViewX);
  UpdateText(ValueBox::ViewY);
  // The coordinate system and the diameter marks hang on the muzzle and never change.
  FillAxes(lists_->Axes, GunOffsetStart);
  FillDiameterMarks(lists_->DiameterMarks, GunOffsetStart);
  FillPlates(lists_->Plates, GunOffsetStart);
}

Experiment::~Experiment() = default;

std::unique_ptr<Experiment> Experiment::Running(const Settings& settings, std::string_view decimalSeparator) {
  auto experiment = std::make_unique<Experiment>(settings, decimalSeparator);
  experiment->firstFrameShown_ = true;
  experiment->Activate();
  return experiment;
}

// ---------------------------------------------------------------------------
// The work routines

void Experiment::ComputeTrajectory() {
  ++counts_.trajectories;
  SceneLists& s = *lists_;
  s.TrajectoryCount = 0;
  // The positions are the source of truth: the parameters are taken afresh.
  voltage_ = VoltageFromPosition(settings_.voltage);
  fluxDensity_ = FluxDensityFromPosition(settings_.fluxDensity);
  gunAngle_ = GunAngleFromPosition(settings_.gunAngle);
  plateVoltage_ = settings_.plateVoltage;
  passage_ = PlatePassage{};
  if (PlatesInBulb()) {
    s.TrajectoryCount = IntegrateTrajectory(voltage_, fluxDensity_, gunAngle_, plateVoltage_, s.Trajectory, passage_);
  } else {
    s.TrajectoryCount = IntegrateTrajectory(voltage_, fluxDensity_, gunAngle_, s.Trajectory);
  }
}

void Experiment::RebuildScene(bool sameBeam) {
  ++counts_.rebuilds;
  ComputeTrajectory();
  RebuildModel(*lists_, GunOffsetStart, gunAngle_, settings_.fluxDensity, fluxDensity_);
  // A new beam: the electron starts again at the muzzle.
  if (!sameBeam) electron_.sample = 1;
  electron_.sample = std::clamp(electron_.sample, 1, std::max(lists_->TrajectoryCount, 1));
  DrawScene();
}

DrawInputs Experiment::Inputs() {
  DrawInputs in;
  in.ViewPositionX = settings_.viewX;
  in.ViewPositionY = settings_.viewY;
  in.CubeVisible = settings_.cube;
  in.AxesVisible = settings_.axes;
  in.XAxisShown = settings_.AxisShown(Axis::X);
  in.YAxisShown = settings_.AxisShown(Axis::Y);
  in.ZAxisShown = settings_.AxisShown(Axis::Z);
  in.FluxDensity = fluxDensity_;
  in.BeamWidth = static_cast<std::uint8_t>(settings_.beamWidth);
  in.ViewScale = ViewScaleStart;
  // The picture is new when the first frame is composed: its edge is still
  // black then, and the beam's blue on every later frame.
  in.Edge = firstFrameShown_ ? FrameEdge::Later : FrameEdge::First;
  in.DiameterMarksVisible = settings_.diameterMarks;
  in.Size = pictureSize_;
  in.ElectronSample = electron_.shown ? electron_.sample : 0;
  in.PlatesVisible = PlatesInBulb();
  if (electron_.shown && settings_.forceArrows != decltype(settings_.forceArrows){}) {
    SceneLists& l = *lists_;
    const int k = std::clamp(electron_.sample, 1, std::max<int>(l.TrajectoryCount, 1));
    FillForceArrows(l.ForceArrows, l.Trajectory[k],
                    PlatesInBulb() ? DirectionsAtSample(l.Trajectory, l.TrajectoryCount, k, voltage_, fluxDensity_,
                                                        gunAngle_, plateVoltage_)
                                   : DirectionsAtSample(l.Trajectory, l.TrajectoryCount, k, fluxDensity_, gunAngle_));
    in.ForceArrowsShown = settings_.forceArrows;
  }
  return in;
}

// The whole frame: the apparatus, then the electron and its arrows over it,
// with the apparatus's pixels under them kept. The first frame's edge differs
// from every later one's, so its pixels are not kept for later frames.
void Experiment::DrawScene() {
  ++counts_.draws;
  const DrawInputs in = Inputs();
  under_.Forget();
  DrawApparatus(*frame_, *lists_, in, frameMemory_.get());
  ComposeElectronLayer(*lists_, in, frame_->width(), layer_);
  painted_ = {};
  if (layer_.count > 0) {
    if (in.Edge == FrameEdge::Later) under_.Keep(*frame_, layer_.box);
    painted_ = PaintedBox(layer_, DrawElectronLayer(*frame_, layer_));
  }
  wholeChanged_ = true;
  NoteChange();
  firstFrameShown_ = true;
}

// Only the electron and its arrows changed: their old pixels go back to the
// apparatus's, and they are drawn at their new place.
void Experiment::RedrawElectron() {
  if (!under_.Holding()) {
    DrawScene();
    return;
  }
  ++counts_.draws;
  const DrawInputs in = Inputs();
  under_.PutBack(*frame_);
  ComposeElectronLayer(*lists_, in, frame_->width(), layer_);
  painted_ = {};
  if (layer_.count > 0) {
    under_.Keep(*frame_, layer_.box);
    painted_ = PaintedBox(layer_, DrawElectronLayer(*frame_, layer_));
  }
  NoteChange();
}

// Since the last whole frame only the electron and its arrows moved: the
// picture shown differs from the frame where they were painted then and
// where they are painted now. The places between were painted and put back
// before the picture followed.
void Experiment::NoteChange() {
  if (wholeChanged_) {
    changed_ = frame_->Whole();
    changedParts_ = {1, {changed_, {}}};
    return;
  }
  changed_ = paintedShown_.United(painted_);
  const auto pixels = [](const PixelRect& r) { return std::int64_t{r.Width()} * r.Height(); };
  if (!paintedShown_.Empty() && !painted_.Empty() && pixels(paintedShown_) + pixels(painted_) < pixels(changed_))
    changedParts_ = {2, {paintedShown_, painted_}};
  else if (changed_.Empty())
    changedParts_ = {};
  else
    changedParts_ = {1, {changed_, {}}};
}

void Experiment::ApparatusRow(int y, int left, int right, std::uint32_t* out) const {
  std::copy_n(frame_->bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame_->width()) +
                  static_cast<std::size_t>(left),
              right - left, out);
  under_.CopyKeptRow(y, left, right, out);
}

void Experiment::FrameShown() {
  wholeChanged_ = false;
  paintedShown_ = painted_;
  changed_ = {};
  changedParts_ = {};
}

void Experiment::UpdateText(ValueBox box) {
  std::string& text = texts_[static_cast<std::size_t>(box)];
  switch (box) {
    case ValueBox::Voltage:
      text = FormatInteger(voltage_);
      break;
    case ValueBox::FluxDensity:
      text = FormatGeneral(fluxDensity_, separator_);
      break;
    case ValueBox::GunAngle:
      text = FormatGeneral(GunAngleDegrees(gunAngle_), separator_);
      break;
    case ValueBox::ViewX:
      text = FormatInteger(settings_.viewX);
      break;
    case ValueBox::ViewY:
      text = FormatInteger(settings_.viewY);
      break;
  }
}

// ---------------------------------------------------------------------------
// Operations

void Experiment::Activate() {
  if (activated_) return;
  activated_ = true;
  // The parameters are those of the beam computed at start: an electron
  // placed before the first frame (a shared moment) stays where it stands.
  RebuildScene(true);
}

void Experiment::Paint() { DrawScene(); }

void Experiment::SetVoltage(int position) {
  position = Clamped(position, VoltageControl);
  if (position == settings_.voltage) return;
  settings_.voltage = position;
  voltage_ = VoltageFromPosition(position);
  UpdateText(ValueBox::Voltage);
  RebuildScene();
}

void Experiment::SetFluxDensity(int position) {
  position = Clamped(position, FluxDensityControl);
  if (position == settings_.fluxDensity) return;
  settings_.fluxDensity = position;
  fluxDensity_ = FluxDensityFromPosition(position);
  UpdateText(ValueBox::FluxDensity);
  RebuildScene();
}

void Experiment::SetGunAngle(int position) {
  position = Clamped(position, GunAngleControl);
  if (position == settings_.gunAngle) return;
  settings_.gunAngle = position;
  gunAngle_ = GunAngleFromPosition(position);
  UpdateText(ValueBox::GunAngle);
  RebuildScene();
}

// The "Null" buttons redraw once more after their slider's own rebuild.
void Experiment::ResetFluxDensity() {
  SetFluxDensity(0);
  DrawScene();
}

void Experiment::ResetGunAngle() {
  SetGunAngle(0);
  DrawScene();
}

void Experiment::SetPlateVoltage(int volts) {
  volts = Clamped(volts, PlateVoltageControl);
  if (volts == settings_.plateVoltage) return;
  settings_.plateVoltage = volts;
  RebuildScene();
}

void Experiment::ResetPlateVoltage() {
  SetPlateVoltage(0);
  DrawScene();
}

// The switch changes the beam only where it brings the plates into the bulb
// or takes them out; at a voltage other than 0 they are there either way.
void Experiment::ShowPlates(bool shown) {
  if (shown == settings_.plates) return;
  const bool wereInBulb = PlatesInBulb();
  settings_.plates = shown;
  if (PlatesInBulb() != wereInBulb) {
    RebuildScene();
  } else {
    DrawScene();
  }
}

void Experiment::SetViewX(int position) {
  position = Clamped(position, ViewXControl);
  if (position == settings_.viewX) return;
  settings_.viewX = position;
  UpdateText(ValueBox::ViewX);
  DrawScene();
}

void Experiment::SetViewY(int position) {
  position = Clamped(position, ViewYControl);
  if (position == settings_.viewY) return;
  settings_.viewY = position;
  UpdateText(ValueBox::ViewY);
  DrawScene();
}

void Experiment::ResetView() {
  SetViewX(0);
  SetViewY(0);
}

// Moving the mouse down turns the near side downwards (the x turn grows),
// moving it right turns it to the right (the left/right position grows). Each
// movement is added to the current position and clamped, so at an end the
// view stays there and a movement back turns back at once. The sums are
// formed wide: a drag can report any distance.
void Experiment::TurnView(int dx, int dy) {
  const auto Add = [](int position, int delta, ControlRange range) {
    const long long sum = static_cast<long long>(position) + delta;
    return static_cast<int>(std::clamp<long long>(sum, range.min, range.max));
  };
  SetViewX(Add(settings_.viewX, dy, ViewXControl));
  SetViewY(Add(settings_.viewY, dx, ViewYControl));
}

void Experiment::ShowAxes(bool shown) {
  if (shown == settings_.axes) return;
  settings_.axes = shown;
  DrawScene();
}

void Experiment::ShowAxis(Axis axis, bool shown) {
  bool& flag = settings_.axisShown[static_cast<std::size_t>(axis)];
  if (shown == flag) return;
  flag = shown;
  DrawScene();
}

void Experiment::ShowCube(bool shown) {
  if (shown == settings_.cube) return;
  settings_.cube = shown;
  DrawScene();
}

void Experiment::SetBeamWidth(int pixels) {
  pixels = Clamped(pixels, BeamWidthControl);
  if (pixels == settings_.beamWidth) return;
  settings_.beamWidth = pixels;
  DrawScene();
}

void Experiment::ShowDiameterMarks(bool shown) {
  if (shown == settings_.diameterMarks) return;
  settings_.diameterMarks = shown;
  DrawScene();
}

// ---------------------------------------------------------------------------
// The picture's size and the moving electron

void Experiment::SetPictureSize(int side) {
  const PictureSize size(side);
  if (size == pictureSize_) return;
  pictureSize_ = size;
  frame_->Resize(size.Side(), size.Side());
  under_.Reserve(PatchPixels(size.Side()));
  DrawScene();
}

void Experiment::SetPictureScale(int scale) { SetPictureSize(SceneSize * std::clamp(scale, 1, MaxPictureScale)); }

void Experiment::ShowElectron(bool shown) {
  if (shown == electron_.shown) return;
  electron_.shown = shown;
  electron_.sample = 1;
  DrawScene();
}

void Experiment::PlayElectron(bool playing) { electron_.playing = playing; }

// A number from a front end that is none of the three paces changes nothing:
// the next tick's step must stay a small multiple of the samples per tick.
void Experiment::SetElectronSpeed(ElectronSpeed speed) {
  if (speed != ElectronSpeed::Times1 && speed != ElectronSpeed::Times4 && speed != ElectronSpeed::Times16) return;
  electron_.speed = speed;
}

void Experiment::PlaceElectron(int sample) {
  sample = std::clamp(sample, 1, std::max(lists_->TrajectoryCount, 1));
  if (sample == electron_.sample) return;
  electron_.sample = sample;
  if (electron_.shown) RedrawElectron();
}

void Experiment::AdvanceElectron() {
  const int count = lists_->TrajectoryCount;
  if (!electron_.shown || !electron_.playing || count < 1) return;
  const int step = ElectronSamplesPerTick * static_cast<int>(electron_.speed);
  electron_.sample = (electron_.sample - 1 + step) % count + 1;
  RedrawElectron();
}

void Experiment::ShowForceArrow(ForceArrow arrow, bool shown) {
  const auto i = static_cast<std::size_t>(arrow);
  if (i >= settings_.forceArrows.size() || shown == settings_.forceArrows[i]) return;
  settings_.forceArrows[i] = shown;
  if (electron_.shown) RedrawElectron();
}

void Experiment::SetDecimalSeparator(std::string_view separator) { separator_ = separator; }

}  // namespace kelmaritor
