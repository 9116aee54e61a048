// The real window on the offscreen platform, driven by thousands of random
// control events: scroll bars by line, by page, to their ends, dragged and
// wheeled; the picture dragged; check boxes (the diameter marks too), radio
// buttons, the reset buttons, "Info" and "Weiter", "Messen" and Ctrl+M with the
// measurement window closed again; keys on whatever has the focus; paints and
// repeated activations.
// After every event the window must agree with state worked out afresh from
// the controls alone: the value boxes, the parameters, the beam, the
// apparatus, which controls are shown, and the picture.
//
// The run is reproducible: its seed is printed first and is taken from
// KELMARITOR_SOAK_SEED when that is set. KELMARITOR_SOAK_EVENTS sets how many
// events it runs (20000 unless told).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>

#include "app/main_window.h"
#include "app/measurement_window.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "lab/measurement.h"
#include "render/draw_scene.h"
#include "scene/model.h"
#include "scene/scene.h"
#include "scene/view.h"
#include "sim/format.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

using kelmaritor::Real;
using kelmaritor::ScrollBar;

// The beam never leaves the bulb: every coordinate of every sample.
constexpr std::int32_t SampleBound = 198;

// How many of the last events a failure report lists.
constexpr std::size_t RecentEvents = 30;

// An exception that escapes a handler is kept and fails the run at the next
// check, instead of ending in a message box that nobody closes.
class SoakApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      escaped = QString::fromUtf8(e.what());
    } catch (...) {
      escaped = QStringLiteral("an exception of unknown type");
    }
    return false;
  }

  QString escaped;
};

SoakApplication* App() { return static_cast<SoakApplication*>(qApp); }

// A warning from Qt or from the window during the run fails it at the next
// check, like an escaped exception; the message still goes to the log.
QtMessageHandler loggingHandler = nullptr;
QString firstWarning;

// The offscreen platform notes what a window manager would do and it cannot
// (raising a window, passing on size hints); those notes are no fault.
void KeepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool platformNote = message.startsWith(QLatin1String("This plugin does not support"));
  if (type != QtDebugMsg && type != QtInfoMsg && !platformNote && firstWarning.isEmpty()) firstWarning = message;
  if (loggingHandler != nullptr) loggingHandler(type, context, message);
}

// Equal to the last bit, also for values that compare equal but differ in
// their bits (0 and -0).
bool SameBits(Real a, Real b) {
  constexpr std::size_t significantBytes = kelmaritor::RealIsExtended ? 10 : sizeof(Real);
  return std::memcmp(&a, &b, significantBytes) == 0;
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// ---------------------------------------------------------------------------
// The reference: beam, apparatus and picture worked out from the controls'
// positions alone, on lists and a picture of its own.

struct ParameterKey {
  int voltage;
  int flux;
  int angle;
  int plateVoltage;
  bool plates;  // the plates' switch, which puts them in the beam's way at 0 V too
  friend bool operator==(const ParameterKey&, const ParameterKey&) = default;
};

struct FrameKey {
  ParameterKey parameters;
  int viewX;
  int viewY;
  bool boxes[6];  // CheckBox1 to CheckBox5, MarksCheckBox
  int beamWidth;
  friend bool operator==(const FrameKey&, const FrameKey&) = default;
};

// A model of its own, driven straight to the window's positions: a
// parameter that differs is set (one rebuild), then the view and the switches.
std::unique_ptr<kelmaritor::Experiment> reference;

ParameterKey CurrentParameters() {
  return {TheWindow->voltageBar->value(), TheWindow->fluxBar->value(), TheWindow->angleBar->value(),
          TheWindow->plateVoltageBar->value(), TheWindow->platesCheck->isChecked()};
}

// The number of the one checked beam-width button, 0 if none or several are.
int CheckedBeamWidth() {
  const QRadioButton* buttons[] = {TheWindow->beamWidthButtons[0], TheWindow->beamWidthButtons[1],
                                   TheWindow->beamWidthButtons[2], TheWindow->beamWidthButtons[3],
                                   TheWindow->beamWidthButtons[4]};
  int width = 0;
  for (int n = 1; n <= 5; ++n) {
    if (!buttons[n - 1]->isChecked()) continue;
    if (width != 0) return 0;
    width = n;
  }
  return width;
}

FrameKey CurrentFrameKey() {
  const MainWindow* f = TheWindow;
  return {CurrentParameters(),
          f->viewXBar->value(),
          f->viewYBar->value(),
          {f->axesCheck->isChecked(), f->xAxisCheck->isChecked(), f->yAxisCheck->isChecked(),
           f->zAxisCheck->isChecked(), f->cubeCheck->isChecked(), f->diameterMarksCheck->isChecked()},
          CheckedBeamWidth()};
}

// Brings the reference to the controls' positions and checks the bound of
// its beam.
QString UpdateReference(const FrameKey& key) {
  kelmaritor::Experiment& r = *reference;
  r.SetVoltage(key.parameters.voltage);
  r.SetFluxDensity(key.parameters.flux);
  r.SetGunAngle(key.parameters.angle);
  r.SetPlateVoltage(key.parameters.plateVoltage);
  r.ShowPlates(key.parameters.plates);
  r.SetViewX(key.viewX);
  r.SetViewY(key.viewY);
  r.ShowAxes(key.boxes[0]);
  r.ShowAxis(kelmaritor::Axis::X, key.boxes[1]);
  r.ShowAxis(kelmaritor::Axis::Y, key.boxes[2]);
  r.ShowAxis(kelmaritor::Axis::Z, key.boxes[3]);
  r.ShowCube(key.boxes[4]);
  r.ShowDiameterMarks(key.boxes[5]);
  r.SetBeamWidth(key.beamWidth);
  // The picture's size follows the window's layout (the lab open beside it).
  if (r.PictureSide() != TheWindow->experiment().PictureSide()) r.SetPictureSize(TheWindow->experiment().PictureSide());
  const kelmaritor::SceneLists& lists = r.Lists();
  if (lists.TrajectoryCount < 1 || lists.TrajectoryCount > kelmaritor::MaxTrajectorySamples)
    return QStringLiteral("the beam has %1 samples").arg(lists.TrajectoryCount);
  for (int k = 1; k <= lists.TrajectoryCount; ++k) {
    const kelmaritor::Point3 p = lists.Trajectory[k];
    if (std::abs(p.x) > SampleBound || std::abs(p.y) > SampleBound || std::abs(p.z) > SampleBound)
      return QStringLiteral("sample %1 (%2, %3, %4) lies outside the bulb").arg(k).arg(p.x).arg(p.y).arg(p.z);
  }
  return {};
}

bool SamePixels(const kelmaritor::Canvas& a, const kelmaritor::Canvas& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.bits(), b.bits(), static_cast<std::size_t>(a.bytesPerLine()) * a.height()) == 0;
}

template <int N>
bool SameList(const kelmaritor::PointList<N>& a, const kelmaritor::PointList<N>& b, int count = N) {
  for (int k = 1; k <= count; ++k)
    if (!(a[k] == b[k])) return false;
  return true;
}

QImage Wrap(const kelmaritor::Canvas& canvas) {
  return QImage(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(), canvas.height(), canvas.bytesPerLine(),
                QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------
// The invariants

// What the window must show and hold after any event; empty if it does.
QString CheckInvariants() {
  MainWindow* f = TheWindow;
  if (!App()->escaped.isEmpty()) return QStringLiteral("an exception escaped: ") + App()->escaped;
  if (!firstWarning.isEmpty()) return QStringLiteral("a warning: ") + firstWarning;

  // Every value box shows its control's position.
  const ParameterKey p = CurrentParameters();
  const std::string& sep = TheWindow->experiment().DecimalSeparator();
  const struct {
    const QLineEdit* box;
    QString text;
  } boxes[] = {
      {f->voltageBox, Text(kelmaritor::FormatInteger(p.voltage))},
      {f->fluxBox, Text(kelmaritor::FormatGeneral(kelmaritor::FluxDensityFromPosition(p.flux), sep))},
      {f->angleBox,
       Text(kelmaritor::FormatGeneral(kelmaritor::GunAngleDegrees(kelmaritor::GunAngleFromPosition(p.angle)), sep))},
      {f->viewXBox, Text(kelmaritor::FormatInteger(f->viewXBar->value()))},
      {f->viewYBox, Text(kelmaritor::FormatInteger(f->viewYBar->value()))},
      {f->plateVoltageBox, Text(kelmaritor::FormatInteger(p.plateVoltage))},
  };
  for (const auto& b : boxes) {
    // A number being typed stays in its box until Enter takes it or the box is left.
    if (b.box->isModified()) continue;
    if (b.box->text() != b.text)
      return QStringLiteral("%1 shows \"%2\" instead of \"%3\"").arg(b.box->objectName(), b.box->text(), b.text);
  }

  // The parameters are the conversions of the positions, to the last bit.
  if (TheWindow->experiment().Voltage() != kelmaritor::VoltageFromPosition(p.voltage))
    return QStringLiteral("Voltage %1 at position %2").arg(TheWindow->experiment().Voltage()).arg(p.voltage);
  if (!SameBits(TheWindow->experiment().FluxDensity(), kelmaritor::FluxDensityFromPosition(p.flux)))
    return QStringLiteral("FluxDensity is not the conversion of position %1").arg(p.flux);
  if (!SameBits(TheWindow->experiment().GunAngle(), kelmaritor::GunAngleFromPosition(p.angle)))
    return QStringLiteral("GunAngle is not the conversion of position %1").arg(p.angle);

  // The switches follow their controls.
  const int beamWidth = CheckedBeamWidth();
  if (beamWidth == 0) return QStringLiteral("not exactly one beam-width button is checked");
  if (TheWindow->experiment().CurrentSettings().beamWidth != beamWidth)
    return QStringLiteral("BeamWidth %1 with button %2 checked")
        .arg(TheWindow->experiment().CurrentSettings().beamWidth)
        .arg(beamWidth);
  if (TheWindow->experiment().CurrentSettings().cube != f->cubeCheck->isChecked())
    return QStringLiteral("CubeVisible differs from CheckBox5");
  if (TheWindow->experiment().CurrentSettings().axes != f->axesCheck->isChecked())
    return QStringLiteral("AxesVisible differs from CheckBox1");
  if (TheWindow->experiment().CurrentSettings().diameterMarks != f->diameterMarksCheck->isChecked())
    return QStringLiteral("the diameter marks differ from MarksCheckBox");

  // Which controls are shown.
  const bool axes = f->axesCheck->isChecked();
  for (const QCheckBox* box : {f->xAxisCheck, f->yAxisCheck, f->zAxisCheck}) {
    if (box->isHidden() == axes)
      return QStringLiteral("%1 is %2 while CheckBox1 is %3")
          .arg(box->objectName(), box->isHidden() ? "hidden" : "shown", axes ? "checked" : "unchecked");
  }
  if (f->infoButton->isHidden() == f->continueButton->isHidden())
    return QStringLiteral("Button1 and Button6 are both %1").arg(f->infoButton->isHidden() ? "hidden" : "shown");
  if (f->continueButton->isHidden() != f->infoPage->isHidden())
    return QStringLiteral("Button6 is %1 while Panel4 is %2")
        .arg(f->continueButton->isHidden() ? "hidden" : "shown", f->infoPage->isHidden() ? "hidden" : "shown");

  // The beam and the apparatus are those of the current parameters.
  if (QString e = UpdateReference(CurrentFrameKey()); !e.isEmpty()) return e;
  const kelmaritor::SceneLists& freshLists = reference->Lists();
  if (Lists().TrajectoryCount != freshLists.TrajectoryCount)
    return QStringLiteral("the beam has %1 samples instead of %2")
        .arg(Lists().TrajectoryCount)
        .arg(freshLists.TrajectoryCount);
  if (!SameList(Lists().Trajectory, freshLists.Trajectory, freshLists.TrajectoryCount))
    return QStringLiteral("the beam differs from one computed afresh");
  if (!SameList(Lists().Cube, freshLists.Cube) || !SameList(Lists().Gun, freshLists.Gun) ||
      !SameList(Lists().GunStem, freshLists.GunStem) || !SameList(Lists().FieldArrow, freshLists.FieldArrow))
    return QStringLiteral("the apparatus differs from one built afresh");

  // The picture is the frame of the current state, whatever came before.
  if (Lists().ViewAngleX != kelmaritor::ViewAngleXFromPosition(f->viewXBar->value()) ||
      Lists().ViewAngleY != kelmaritor::ViewAngleYFromPosition(f->viewYBar->value()))
    return QStringLiteral("the last frame was drawn for other view angles");
  if (!SamePixels(Frame(), reference->Frame()))
    return QStringLiteral("the picture differs from a frame composed afresh");

  // An open measurement window shows the readings of the current beam.
  if (f->measurementWindow != nullptr && f->measurementWindow->isVisible()) {
    const kelmaritor::BeamMeasurement& shown = f->measurementWindow->reading();
    const kelmaritor::BeamMeasurement fresh = kelmaritor::MeasureBeam(*reference, f->measurementWindow->coils());
    const bool same = shown.voltage == fresh.voltage && SameBits(shown.fluxDensity, fresh.fluxDensity) &&
                      SameBits(shown.coilCurrent, fresh.coilCurrent) && shown.diameterUnits == fresh.diameterUnits &&
                      shown.closed == fresh.closed &&
                      shown.specificCharge.has_value() == fresh.specificCharge.has_value() &&
                      (!fresh.specificCharge || SameBits(*shown.specificCharge, *fresh.specificCharge));
    if (!same) return QStringLiteral("the measurement window shows the readings of another beam");
  }
  return {};
}

// What the screen shows of the paint box, from the window's backing store.
QImage PaintBoxOnScreen() {
  const QRect area = TheWindow->picture->geometry();
  return TheWindow->screen()
      ->grabWindow(TheWindow->winId(), area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------
// Where the mouse hits a control

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// ---------------------------------------------------------------------------
// The run

class Soak {
 public:
  Soak(std::uint64_t seed, long events) : random_(seed), target_(events) {
    for (ScrollBar* bar : {TheWindow->voltageBar, TheWindow->fluxBar, TheWindow->angleBar, TheWindow->plateVoltageBar})
      QObject::connect(bar, &QScrollBar::valueChanged, [this] { ++parameterChanges_; });
    // The plates' switch puts them in the beam's way or takes them out.
    QObject::connect(TheWindow->platesCheck, &QCheckBox::toggled, [this] {
      if (TheWindow->plateVoltageBar->value() == 0) ++parameterChanges_;
    });
  }

  // Runs events until the target is reached or an invariant fails; returns
  // the failure, empty if none.
  QString Run() {
    const std::vector<std::pair<int, void (Soak::*)()>> actions = {
        {12, &Soak::LineStep},     {8, &Soak::PageStep},     {3, &Soak::ToEnd},   {6, &Soak::Drag},
        {3, &Soak::Wheel},         {8, &Soak::CheckBox},     {6, &Soak::Radio},   {2, &Soak::viewResetButton},
        {3, &Soak::NullButton},    {2, &Soak::InfoOrWeiter}, {4, &Soak::Paint},   {2, &Soak::Activate},
        {3, &Soak::KeysElsewhere}, {3, &Soak::DragPicture},  {2, &Soak::Measure},
    };
    std::vector<int> weights;
    for (const auto& a : actions) weights.push_back(a.first);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    while (events_ < target_ && failure_.isEmpty()) (this->*actions[pick(random_)].second)();
    return failure_;
  }

  long events() const { return events_; }

  // The last events, oldest first, for the report of a failure.
  QString Recent() const {
    QString out;
    for (const QString& e : recent_) out += QStringLiteral("  ") + e + QLatin1Char('\n');
    return out;
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  template <class T>
  T Choose(std::initializer_list<T> items) {
    return items.begin()[Uniform(0, static_cast<int>(items.size()) - 1)];
  }

  ScrollBar* AnyBar() {
    MainWindow* f = TheWindow;
    return Choose<ScrollBar*>({f->viewXBar, f->viewYBar, f->voltageBar, f->fluxBar, f->angleBar, f->plateVoltageBar});
  }

  // One event: does it, lets posted events (paints) run, and checks
  // everything, including how much work the event caused.
  void Step(const QString& what, const std::function<void()>& act, bool activation = false) {
    if (!failure_.isEmpty() || events_ >= target_) return;
    ++events_;
    recent_.push_back(QStringLiteral("#%1 %2").arg(events_).arg(what));
    if (recent_.size() > RecentEvents) recent_.pop_front();

    const ParameterKey before = CurrentParameters();
    const kelmaritor::WorkCounts counters = Counts();
    const long reportedBefore = parameterChanges_;
    act();
    QCoreApplication::processEvents();
    const ParameterKey after = CurrentParameters();

    QString e = CheckInvariants();
    // One rebuild, one beam, for every reported change of a parameter
    // position (a held mouse button may report several within one event);
    // none for anything else. A later activation does nothing at all.
    const long changed = parameterChanges_ - reportedBefore;
    if (e.isEmpty() && before == after && changed != 0)
      e = QStringLiteral("%1 changes reported for unchanged parameter positions").arg(changed);
    const long rebuilds = Counts().rebuilds - counters.rebuilds;
    const long trajectories = Counts().trajectories - counters.trajectories;
    if (e.isEmpty() && (rebuilds != changed || trajectories != changed))
      e = QStringLiteral("%1 rebuilds and %2 beams for %3 changed parameters")
              .arg(rebuilds)
              .arg(trajectories)
              .arg(changed);
    if (e.isEmpty() && activation && Counts().draws != counters.draws)
      e = QStringLiteral("a later activation drew %1 frames").arg(Counts().draws - counters.draws);
    if (!e.isEmpty()) failure_ = QStringLiteral("after event #%1 (%2): %3").arg(events_).arg(what, e);
  }

  // Keys go through the window to the control that has the focus, as typed.
  bool Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    return TheWindow->focusWidget() == w;
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(TheWindow->windowHandle(), key, modifiers);
  }

  // By one line: the action, an arrow key, or a click on an arrow.
  void LineStep() {
    ScrollBar* bar = AnyBar();
    const bool add = Chance(0.5);
    switch (Uniform(0, 2)) {
      case 0:
        Step(bar->objectName() + (add ? " line +" : " line -"), [bar, add] {
          bar->triggerAction(add ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        });
        break;
      case 1: {
        const Qt::Key key = add ? Choose({Qt::Key_Right, Qt::Key_Down}) : Choose({Qt::Key_Left, Qt::Key_Up});
        if (!Focus(bar)) return;
        Step(bar->objectName() + QStringLiteral(" key %1").arg(QKeySequence(key).toString()),
             [this, key] { Key(key); });
        break;
      }
      default: {
        const QPoint at = SubControl(bar, add ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine).center();
        Step(bar->objectName() + (add ? " click arrow +" : " click arrow -"),
             [bar, at] { QTest::mouseClick(bar, Qt::LeftButton, {}, at); });
        break;
      }
    }
  }

  // By one page: the action, Page Up or Down, or a click in the track.
  void PageStep() {
    ScrollBar* bar = AnyBar();
    const bool add = Chance(0.5);
    const QRect track = SubControl(bar, add ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
    switch (Uniform(0, 2)) {
      case 0:
        Step(bar->objectName() + (add ? " page +" : " page -"), [bar, add] {
          bar->triggerAction(add ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        });
        break;
      case 1: {
        const Qt::Key key = add ? Qt::Key_PageDown : Qt::Key_PageUp;
        if (!Focus(bar)) return;
        Step(bar->objectName() + (add ? " key PgDown" : " key PgUp"), [this, key] { Key(key); });
        break;
      }
      default:
        // With the thumb at that end there is no track to click on.
        if (track.width() < 1 || track.height() < 1) return;
        Step(bar->objectName() + (add ? " click track +" : " click track -"),
             [bar, at = track.center()] { QTest::mouseClick(bar, Qt::LeftButton, {}, at); });
        break;
    }
  }

  // To either end: Home or End on the focused bar, or the action.
  void ToEnd() {
    ScrollBar* bar = AnyBar();
    const bool end = Chance(0.5);
    if (Chance(0.5)) {
      if (!Focus(bar)) return;
      Step(bar->objectName() + (end ? " key End" : " key Home"),
           [this, end] { Key(end ? Qt::Key_End : Qt::Key_Home); });
    } else {
      Step(bar->objectName() + (end ? " to maximum" : " to minimum"), [bar, end] {
        bar->triggerAction(end ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
      });
    }
  }

  // A dragged thumb reports every position it passes; each report is an
  // event. Either the slider's own positions, real mouse movements on the
  // thumb (far off the bar it snaps back), or positions set from code,
  // clamped to the range.
  void Drag() {
    ScrollBar* bar = AnyBar();
    const int moves = Uniform(1, 8);
    const QString name = bar->objectName();
    switch (Uniform(0, 2)) {
      case 0: {
        Step(name + " thumb down", [bar] { bar->setSliderDown(true); });
        int position = bar->sliderPosition();
        for (int i = 0; i < moves; ++i) {
          position = Chance(0.2) ? Uniform(bar->minimum(), bar->maximum())
                                 : std::clamp(position + Uniform(-12, 12), bar->minimum(), bar->maximum());
          Step(name + QStringLiteral(" thumb at %1").arg(position),
               [bar, position] { bar->setSliderPosition(position); });
        }
        // Released in any case, also after a failure, so the bar is not left held.
        Step(name + " thumb up", [bar] { bar->setSliderDown(false); });
        if (bar->isSliderDown()) bar->setSliderDown(false);
        break;
      }
      case 1: {
        const QPoint start = SubControl(bar, QStyle::SC_ScrollBarSlider).center();
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        Step(name + " press on thumb",
             [bar, start] { SendMouse(bar, QEvent::MouseButtonPress, start, Qt::LeftButton); });
        QPoint at = start;
        for (int i = 0; i < moves; ++i) {
          const int along = Chance(0.2) ? Uniform(-400, 400) : Uniform(-15, 15);
          const int across = Chance(0.1) ? Uniform(-200, 200) : 0;
          at = start + (horizontal ? QPoint(along, across) : QPoint(across, along));
          Step(name + QStringLiteral(" mouse to (%1, %2)").arg(at.x()).arg(at.y()),
               [bar, at] { SendMouse(bar, QEvent::MouseMove, at, Qt::LeftButton); });
        }
        Step(name + " release", [bar, at] { SendMouse(bar, QEvent::MouseButtonRelease, at, Qt::NoButton); });
        if (bar->isSliderDown()) bar->setSliderDown(false);
        break;
      }
      default:
        for (int i = 0; i < moves; ++i) {
          const int value = Chance(0.1) ? Uniform(-5000, 5000) : Uniform(bar->minimum(), bar->maximum());
          Step(name + QStringLiteral(" setValue(%1)").arg(value), [bar, value] { bar->setValue(value); });
        }
        break;
    }
  }

  // Dragging the picture turns the view. Through the window, as the mouse
  // goes: mostly with the left button, sometimes with another that does
  // nothing; while it is held the mouse may wander anywhere over the window.
  // Over the information page nothing is dragged.
  void DragPicture() {
    MainWindow* f = TheWindow;
    QWindow* window = f->windowHandle();
    const Qt::MouseButton button = Chance(0.85) ? Qt::LeftButton : Choose({Qt::RightButton, Qt::MiddleButton});
    const QRect picture = f->picture->geometry();
    QPoint at(Uniform(picture.left(), picture.right()), Uniform(picture.top(), picture.bottom()));
    const auto where = [](QPoint p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); };
    Step(QStringLiteral("picture press button %1 at ").arg(static_cast<int>(button)) + where(at),
         [window, button, at] { QTest::mousePress(window, button, {}, at); });
    const int moves = Uniform(1, 8);
    for (int i = 0; i < moves; ++i) {
      const int far = Chance(0.2) ? 300 : 12;
      at = QPoint(std::clamp(at.x() + Uniform(-far, far), 0, f->width() - 1),
                  std::clamp(at.y() + Uniform(-far, far), 0, f->height() - 1));
      Step(QStringLiteral("picture mouse to ") + where(at), [window, at] { QTest::mouseMove(window, at); });
    }
    Step(QStringLiteral("picture release at ") + where(at),
         [window, button, at] { QTest::mouseRelease(window, button, {}, at); });
  }

  // The mouse wheel over a bar, with or without Shift or Ctrl.
  void Wheel() {
    ScrollBar* bar = AnyBar();
    const int delta = Choose({-240, -120, -60, 60, 120, 240});
    const Qt::KeyboardModifiers modifiers =
        Choose<Qt::KeyboardModifiers>({Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier});
    Step(bar->objectName() + QStringLiteral(" wheel %1 modifiers %2").arg(delta).arg(modifiers.toInt()),
         [bar, delta, modifiers] {
           const QPointF at = QRectF(bar->rect()).center();
           QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                             Qt::NoScrollPhase, false);
           QApplication::sendEvent(bar, &wheel);
         });
  }

  // A check box that is shown: a click on its box or the space key.
  void CheckBox() {
    MainWindow* f = TheWindow;
    QCheckBox* box = Choose({f->axesCheck, f->xAxisCheck, f->yAxisCheck, f->zAxisCheck, f->cubeCheck,
                             f->diameterMarksCheck, f->platesCheck});
    if (box->isHidden()) return;
    if (Chance(0.75)) {
      Step(box->objectName() + " click", [box] { QTest::mouseClick(box, Qt::LeftButton, {}, HitPoint(box)); });
    } else {
      if (!Focus(box)) return;
      Step(box->objectName() + " key Space", [this] { Key(Qt::Key_Space); });
    }
  }

  // A beam-width button, perhaps the one already checked, by click or by an
  // arrow key within the group.
  void Radio() {
    MainWindow* f = TheWindow;
    QRadioButton* button = Choose({f->beamWidthButtons[0], f->beamWidthButtons[1], f->beamWidthButtons[2],
                                   f->beamWidthButtons[3], f->beamWidthButtons[4]});
    if (Chance(0.75)) {
      Step(button->objectName() + " click",
           [button] { QTest::mouseClick(button, Qt::LeftButton, {}, HitPoint(button)); });
    } else {
      QRadioButton* checked = f->findChild<QRadioButton*>(
          QStringLiteral("RadioButton%1").arg(TheWindow->experiment().CurrentSettings().beamWidth));
      if (checked == nullptr || !Focus(checked)) return;
      const Qt::Key key = Choose({Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down});
      Step(checked->objectName() + QStringLiteral(" key %1").arg(QKeySequence(key).toString()),
           [this, key] { Key(key); });
    }
  }

  void Press(QPushButton* button) {
    if (Chance(0.8)) {
      Step(button->objectName() + " click",
           [button] { QTest::mouseClick(button, Qt::LeftButton, {}, HitPoint(button)); });
    } else if (Focus(button)) {
      Step(button->objectName() + " key Space", [this] { Key(Qt::Key_Space); });
    }
  }

  void viewResetButton() { Press(TheWindow->viewResetButton); }
  void NullButton() {
    Press(Choose<QPushButton*>({TheWindow->angleResetButton, TheWindow->fluxResetButton, TheWindow->plateResetButton}));
  }
  // "Messen" or Ctrl+M opens the measurement window, which takes the focus;
  // the teacher then clicks back into the main window. Or the measurement
  // window is closed again.
  void Measure() {
    MainWindow* f = TheWindow;
    if (f->measurementWindow != nullptr && f->measurementWindow->isVisible() && Chance(0.4)) {
      Step("MeasurementWindow close", [f] { f->measurementWindow->close(); });
      return;
    }
    if (Chance(0.5)) {
      Press(f->measureButton);
    } else {
      Step("key Ctrl+M", [this] { Key(Qt::Key_M, Qt::ControlModifier); });
    }
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f) && failure_.isEmpty())
      failure_ = QStringLiteral("the main window did not become active again after \"Messen\"");
  }

  // Only the shown one of the two can be pressed.
  void InfoOrWeiter() { Press(TheWindow->infoButton->isHidden() ? TheWindow->continueButton : TheWindow->infoButton); }

  // The system asks for the picture again: at once, later, or because the
  // whole window was hidden and shown again (which also activates it once
  // more). What the screen then shows of an uncovered picture is the frame.
  void Paint() {
    MainWindow* f = TheWindow;
    switch (Uniform(0, 2)) {
      case 0:
        Step("PaintBox1 repaint", [f] { f->picture->repaint(); });
        break;
      case 1:
        Step("PaintBox1 update", [f] { f->picture->update(); });
        break;
      default:
        Step("window hidden and shown", [this, f] {
          f->hide();
          QCoreApplication::processEvents();
          f->show();
          f->activateWindow();
          if (!QTest::qWaitForWindowActive(f)) failure_ = QStringLiteral("the window did not become active again");
        });
        break;
    }
    if (failure_.isEmpty() && f->infoPage->isHidden() && PaintBoxOnScreen() != Wrap(Frame()))
      failure_ = QStringLiteral("after event #%1: the screen does not show SceneBitmap").arg(events_);
  }

  // The window is told again that it is active, as after switching back from
  // another program: nothing is recomputed or drawn.
  void Activate() {
    Step(
        "WindowActivate",
        [] {
          QEvent activate(QEvent::WindowActivate);
          QApplication::sendEvent(TheWindow, &activate);
        },
        true);
  }

  // Typing into a read-only value box, or Tab and keys on some control that
  // does nothing with them: nothing may change.
  void KeysElsewhere() {
    MainWindow* f = TheWindow;
    QWidget* target = Choose<QWidget*>(
        {f->voltageBox, f->fluxBox, f->angleBox, f->viewXBox, f->viewYBox, f->axesCheck, f->voltageBar});
    if (!Focus(target)) return;
    const Qt::Key key = Choose({Qt::Key_A, Qt::Key_5, Qt::Key_Minus, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab,
                                Qt::Key_Return, Qt::Key_Escape, Qt::Key_X, Qt::Key_V});
    const Qt::KeyboardModifiers modifiers = Chance(0.3) ? Qt::ControlModifier : Qt::NoModifier;
    Step(target->objectName() + QStringLiteral(" key %1").arg(QKeySequence(QKeyCombination(modifiers, key)).toString()),
         [this, key, modifiers] { Key(key, modifiers); });
  }

  std::mt19937_64 random_;
  long target_;
  long events_ = 0;
  long parameterChanges_ = 0;  // change events of the three parameter bars
  QString failure_;
  std::deque<QString> recent_;
};

std::uint64_t Seed() {
  bool ok = false;
  const qulonglong given = qEnvironmentVariable("KELMARITOR_SOAK_SEED").toULongLong(&ok, 0);
  if (ok) return given;
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

long EventCount() {
  bool ok = false;
  const long given = qEnvironmentVariable("KELMARITOR_SOAK_EVENTS").toLong(&ok);
  return ok && given > 0 ? given : 20000;
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void randomEventsKeepTheWindowConsistent();
};

void SoakTest::randomEventsKeepTheWindowConsistent() {
  const std::uint64_t seed = Seed();
  const long events = EventCount();
  std::printf("soak: seed %llu, %ld events (KELMARITOR_SOAK_SEED=%llu reproduces this run)\n",
              static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed));
  std::fflush(stdout);

  TheWindow = new MainWindow;
  MainWindow* f = TheWindow;
  // At its designed size rather than maximised: the offscreen screen is
  // smaller than the window, and the whole picture must be on it.
  f->show();
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  QCoreApplication::processEvents();
  QCOMPARE(Counts().rebuilds, 1L);
  // Only the very first frame has a black edge; the run compares later ones.
  if (Counts().draws == 1) f->picture->repaint();
  QVERIFY(Counts().draws > 1);

  // The reference runs already: its frames have the blue edge of every later
  // frame of the window.
  reference = kelmaritor::Experiment::Running({});
  {
    const QString start = CheckInvariants();
    QVERIFY2(start.isEmpty(), qPrintable(start));
  }

  Soak soak(seed, events);
  loggingHandler = qInstallMessageHandler(KeepWarnings);
  const auto begin = std::chrono::steady_clock::now();
  const QString failure = soak.Run();
  qInstallMessageHandler(loggingHandler);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::printf("soak: %ld events in %.1f s, %ld rebuilds, %ld frames\n", soak.events(), seconds, Counts().rebuilds,
              Counts().draws);
  if (!failure.isEmpty()) {
    std::printf("soak: the last events before the failure:\n%s", qPrintable(soak.Recent()));
    std::fflush(stdout);
    QFAIL(qPrintable(QStringLiteral("seed %1, %2").arg(seed).arg(failure)));
  }
  QCOMPARE(soak.events(), events);
}

int main(int argc, char* argv[]) {
  SoakApplication application(argc, argv);
  SoakTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "soak_test.moc"
