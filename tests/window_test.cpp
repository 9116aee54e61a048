// The main window on the offscreen platform: start-up, layout, every handler
// with the work it causes, the firing rules of the controls, the information
// page, the locale's decimal separator, escaped exceptions and the end.
//
// One window per run, as in the program: the test functions run in order and
// each starts from the state the previous one left, after RestoreStart().

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "app/application.h"
#include "app/focus_frame.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "render/draw_scene.h"
#include "scene/model.h"
#include "scene/scene.h"
#include "scene/view.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

// The frame that the current controls give, composed afresh by a model of
// its own: as the first frame of a new picture (black edge) or a later one.
std::unique_ptr<kelmaritor::Experiment> FreshFrame(bool later) {
  // The settings are read off the controls and not from the window's model, so a handler that
  // fails to pass its control's value on shows up as a difference in the pixels.
  kelmaritor::Settings s;
  s.voltage = TheWindow->voltageBar->value();
  s.fluxDensity = TheWindow->fluxBar->value();
  s.gunAngle = TheWindow->angleBar->value();
  s.viewX = TheWindow->viewXBar->value();
  s.viewY = TheWindow->viewYBar->value();
  // The buttons count from 0 and the widths from 1: button 1 checked, as at start, gives a
  // beamWidth of 2.
  for (int i = 0; i < 5; ++i)
    if (TheWindow->beamWidthButtons[static_cast<std::size_t>(i)]->isChecked()) s.beamWidth = i + 1;
  s.cube = TheWindow->cubeCheck->isChecked();
  s.axes = TheWindow->axesCheck->isChecked();
  s.axisShown = {TheWindow->xAxisCheck->isChecked(), TheWindow->yAxisCheck->isChecked(),
                 TheWindow->zAxisCheck->isChecked()};
  s.plateVoltage = TheWindow->plateVoltageBar->value();
  s.plates = TheWindow->platesCheck->isChecked();
  // The callers pass whether the window has drawn more than once. The edge colour depends on it,
  // so the wrong choice would make the two frames differ even where the scene agrees.
  if (later) return kelmaritor::Experiment::Running(s);
  auto lab = std::make_unique<kelmaritor::Experiment>(s);
  lab->Activate();
  return lab;
}

// The sizes are compared first because the byte count for memcmp is taken from a alone. Whole
// lines are compared, so the byte of each 32-bit pixel that carries no colour has to agree as
// well.
bool SamePixels(const kelmaritor::Canvas& a, const kelmaritor::Canvas& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.bits(), b.bits(), static_cast<std::size_t>(a.bytesPerLine()) * a.height()) == 0;
}

// The QImage borrows the canvas's memory and copies nothing, so the canvas has to outlive it and
// later changes to that memory show through. Built from a const pointer, the image is copied by Qt
// before any write, which keeps the canvas unchanged.
QImage Wrap(const kelmaritor::Canvas& canvas) {
  return QImage(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(), canvas.height(), canvas.bytesPerLine(),
                QImage::Format_RGB32);
}

// What the window shows on the screen, from the window's backing store.
QImage OnScreen(const QRect& area) {
  // The area is given in the window's own coordinates. The conversion brings the grabbed image to
  // the format that Wrap uses, since two QImages of different formats do not compare equal even
  // with the same colours.
  return TheWindow->screen()
      ->grabWindow(TheWindow->winId(), area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// geometry() is relative to the parent; it can serve as an area of the window because the paint
// box is a direct child of the window, as the row PaintBox1 in layoutTable_data requires.
QImage PaintBoxOnScreen() { return OnScreen(TheWindow->picture->geometry()); }

// SceneBitmap holds the frame the current controls give, and the paint box
// shows it.
void VerifyShownFrame() {
  // Two steps, so that a failure tells its place: first the model against a fresh model, then the
  // screen against the window's model. The macros return from this helper alone, so after a
  // failure the calling test still runs its next line, though it is already marked as failed.
  const auto fresh = FreshFrame(Counts().draws > 1);
  QVERIFY2(SamePixels(Frame(), fresh->Frame()), "the model's frame differs from a frame composed afresh");
  QCOMPARE(PaintBoxOnScreen(), Wrap(Frame()));
}

// Receives a posted event and fails with an exception.
class Thrower : public QObject {
 public:
  // A registered type lies in Qt's range for user events, so it cannot coincide with an event that
  // Qt itself sends to the object; those go on to QObject::event.
  static inline const QEvent::Type Type = static_cast<QEvent::Type>(QEvent::registerEventType());
  bool event(QEvent* e) override {
    // The exception leaves event() and travels up through Qt's delivery of the posted event, until
    // the application object's handling turns it into a message box.
    if (e->type() == Type) throw std::runtime_error("Der Strahl ist gerissen");
    return QObject::event(e);
  }
};

// Closes the message box of an escaped exception as soon as it shows and
// keeps its text.
class MessageCloser : public QObject {
 public:
  // Looks for message boxes by polling. A timer still fires in the nested event loop of a modal
  // box, so the box can be closed from here even while the code that opened it waits for it. The
  // text and the title are kept before accept(), which closes the box.
  MessageCloser() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box != nullptr && box->isVisible()) {
          texts.append(box->text());
          titles.append(box->windowTitle());
          box->accept();
        }
      }
    });
    // Every 10 milliseconds. A box is skipped once it is no longer visible, so its text is not
    // taken a second time.
    timer_.start(10);
  }
  QStringList texts;
  QStringList titles;

 private:
  QTimer timer_;
};

// One handler case: how the controls stand before, what the user does, and
// how much work it causes.
struct HandlerCase {
  const char* name;
  // Runs after RestoreStart() and before the counts are taken, so what it draws or rebuilds does
  // not enter into work.
  std::function<void()> arrange;
  std::function<void()> act;
  // Exact numbers in the order rebuilds, trajectories, draws: {1, 1, 2} is one rebuild with one
  // beam computation and two frames. A redundant redraw fails the case just as a missing one does.
  Work work;
  // Runs while the controls still stand as act left them, before they are restored. It is a plain
  // function call, so a failing macro in it ends this function and not the test.
  std::function<void()> check;
};

// Builds the list anew at each call. handlers_data() passes on positions in it and handlers()
// looks them up in a second list, so the order must not vary between calls. The functions capture
// the window's pointer, so the window has to exist before the first call.
std::vector<HandlerCase> HandlerCases() {
  MainWindow* f = TheWindow;
  const auto nothing = [] {};
  return {
      // View scroll bars: a redraw, the box shows the position.
      {"ScrollBar1 to 10",
       nothing,
       [f] { f->viewXBar->setValue(10); },
       {0, 0, 1},
       [f] { QCOMPARE(f->viewXBox->text(), QStringLiteral("10")); }},
      {"ScrollBar1 to its own position",
       nothing,
       [f] { f->viewXBar->setValue(4); },
       {0, 0, 0},
       [f] { QCOMPARE(f->viewXBox->text(), QStringLiteral("4")); }},
      {"ScrollBar1 beyond Max clamps",
       nothing,
       [f] { f->viewXBar->setValue(500); },
       {0, 0, 1},
       [f] { QCOMPARE(f->viewXBox->text(), QStringLiteral("180")); }},
      {"ScrollBar1 beyond Max at Max",
       [f] { f->viewXBar->setValue(180); },
       [f] { f->viewXBar->setValue(181); },
       {0, 0, 0},
       nothing},
      {"ScrollBar2 to -5",
       nothing,
       [f] { f->viewYBar->setValue(-5); },
       {0, 0, 1},
       [f] { QCOMPARE(f->viewYBox->text(), QStringLiteral("-5")); }},
      {"ScrollBar2 below Min clamps",
       nothing,
       [f] { f->viewYBar->setValue(-1000); },
       {0, 0, 1},
       [f] { QCOMPARE(f->viewYBox->text(), QStringLiteral("-180")); }},

      // Parameter scroll bars: a rebuild, the box shows the value.
      {"ScrollBar4 to 100",
       nothing,
       [f] { f->voltageBar->setValue(100); },
       {1, 1, 1},
       [f] {
         // The box and the model are checked separately: the text could be right while the value
         // never reached the experiment, or the other way round.
         QCOMPARE(f->voltageBox->text(), QStringLiteral("100"));
         QCOMPARE(TheWindow->experiment().Voltage(), 100);
       }},
      {"ScrollBar4 to its own position", nothing, [f] { f->voltageBar->setValue(250); }, {0, 0, 0}, nothing},
      {"ScrollBar3 to 19",
       nothing,
       [f] { f->fluxBar->setValue(19); },
       {1, 1, 1},
       [f] { QCOMPARE(f->fluxBox->text(), Local("9,5E-5")); }},
      {"ScrollBar3 to 20",
       nothing,
       [f] { f->fluxBar->setValue(20); },
       {1, 1, 1},
       [f] { QCOMPARE(f->fluxBox->text(), Local("0,0001")); }},
      {"ScrollBar3 to -19",
       nothing,
       [f] { f->fluxBar->setValue(-19); },
       {1, 1, 1},
       [f] { QCOMPARE(f->fluxBox->text(), Local("-9,5E-5")); }},
      {"ScrollBar3 to -1000",
       nothing,
       [f] { f->fluxBar->setValue(-1000); },
       {1, 1, 1},
       [f] { QCOMPARE(f->fluxBox->text(), Local("-0,005")); }},
      {"ScrollBar3 to 0",
       nothing,
       [f] { f->fluxBar->setValue(0); },
       {1, 1, 1},
       [f] {
         // Zero is written as a plain "0", without a separator, so this text is the same under
         // both locales and needs no Local().
         QCOMPARE(f->fluxBox->text(), QStringLiteral("0"));
         QVERIFY(TheWindow->experiment().FluxDensity() == 0);
       }},
      {"ScrollBar5 to 123",
       nothing,
       [f] { f->angleBar->setValue(123); },
       {1, 1, 1},
       [f] { QCOMPARE(f->angleBox->text(), Local("12,3")); }},
      {"ScrollBar5 to -900",
       nothing,
       [f] { f->angleBar->setValue(-900); },
       {1, 1, 1},
       [f] {
         // The bar counts in tenths of a degree: position 123 reads 12,3 and position -900 reads
         // -90, without a decimal place.
         QCOMPARE(f->angleBox->text(), QStringLiteral("-90"));
         // Asks for exactly the number that the conversion gives. QCOMPARE would allow
         // floating-point values a relative tolerance.
         QVERIFY(TheWindow->experiment().GunAngle() == kelmaritor::GunAngleFromPosition(-900));
       }},

      // "0": only what the change events of the two view bars do.
      {"Button3 with both view bars at 0",
       [f] {
         // Both bars move and draw here, but outside the count. The click then sets them to the
         // value they already have, which fires no change event, hence {0, 0, 0}.
         f->viewXBar->setValue(0);
         f->viewYBar->setValue(0);
       },
       [f] { Click(f->viewResetButton); },
       {0, 0, 0},
       [f] {
         QCOMPARE(f->viewXBox->text(), QStringLiteral("0"));
         QCOMPARE(f->viewYBox->text(), QStringLiteral("0"));
       }},
      {"Button3 with only ScrollBar2 away from 0",
       [f] { f->viewXBar->setValue(0); },
       [f] { Click(f->viewResetButton); },
       {0, 0, 1},
       [f] { QCOMPARE(f->viewYBox->text(), QStringLiteral("0")); }},
      {"Button3 with both view bars away from 0",
       nothing,
       [f] { Click(f->viewResetButton); },
       {0, 0, 2},
       [f] {
         // Two frames, because each bar draws in its own change event: one for 4 to 0 and one for
         // -20 to 0.
         QCOMPARE(f->viewXBar->value(), 0);
         QCOMPARE(f->viewYBar->value(), 0);
         QCOMPARE(f->viewXBox->text(), QStringLiteral("0"));
       }},

      // "Null" beside B resets the flux density (ScrollBar3).
      {"Button5 with B = 0.0008 T",
       nothing,
       [f] { Click(f->fluxResetButton); },
       {1, 1, 2},
       [f] {
         // Of the two frames one comes with the rebuild that the bar's change event causes and one
         // from the button itself. The next case shows the button's frame alone: with B already 0
         // the bar fires nothing and {0, 0, 1} remains.
         QCOMPARE(f->fluxBar->value(), 0);
         QCOMPARE(f->fluxBox->text(), QStringLiteral("0"));
         QVERIFY(TheWindow->experiment().FluxDensity() == 0);
         QCOMPARE(f->angleBar->value(), 0);
       }},
      {"Button5 with B already 0",
       [f] { f->fluxBar->setValue(0); },
       [f] { Click(f->fluxResetButton); },
       {0, 0, 1},
       nothing},
      // "Null" beside the angle resets the gun angle (ScrollBar5).
      {"Button4 with the angle at 12.3",
       [f] { f->angleBar->setValue(123); },
       [f] { Click(f->angleResetButton); },
       {1, 1, 2},
       [f] {
         QCOMPARE(f->angleBar->value(), 0);
         QCOMPARE(f->angleBox->text(), QStringLiteral("0"));
         // The flux density has to keep its start position: the two "Null" buttons must not reset
         // each other's bar.
         QCOMPARE(f->fluxBar->value(), 160);
       }},
      {"Button4 with the angle already 0", nothing, [f] { Click(f->angleResetButton); }, {0, 0, 1}, nothing},

      // The plates' group: the voltage and the switch change the beam where
      // they bring the plates into it, "Null" as the other two.
      {"PlateVoltageBar to 75 V",
       nothing,
       [f] { f->plateVoltageBar->setValue(75); },
       {1, 1, 1},
       [f] {
         QCOMPARE(f->plateVoltageBox->text(), QStringLiteral("75"));
         QCOMPARE(TheWindow->experiment().PlateVoltage(), 75);
         // Rests on the start values that RestoreStart() has put back, 250 V and 0.0008 T. The
         // plate voltage of 75 V belongs to this pair, so new start values would call for another
         // number here.
         QVERIFY(TheWindow->experiment().BeamStraight());
       }},
      {"PlateVoltageBar to -400 V by the Home key",
       [f] { f->plateVoltageBar->setFocus(); },
       [f] { QTest::keyClick(f->plateVoltageBar, Qt::Key_Home); },
       {1, 1, 1},
       [f] {
         // The Home key jumps from 0 to the bar's minimum in a single change, so it costs one
         // rebuild and not one for every position passed.
         QCOMPARE(f->plateVoltageBox->text(), QStringLiteral("-400"));
         QCOMPARE(TheWindow->experiment().PlateVoltage(), -400);
       }},
      {"PlateResetButton at 75 V",
       [f] { f->plateVoltageBar->setValue(75); },
       [f] { Click(f->plateResetButton); },
       {1, 1, 2},
       [f] {
         QCOMPARE(f->plateVoltageBar->value(), 0);
         QCOMPARE(f->plateVoltageBox->text(), QStringLiteral("0"));
         // With the switch off, it is the voltage that brings the plates into the bulb, so taking
         // it back to 0 takes them out again. That alters the beam's way and explains the rebuild.
         QVERIFY(!TheWindow->experiment().PlatesInBulb());
       }},
      {"PlateResetButton at 0 V", nothing, [f] { Click(f->plateResetButton); }, {0, 0, 1}, nothing},
      {"PlatesCheckBox on at 0 V puts the plates in the beam's way",
       nothing,
       [f] { Click(f->platesCheck); },
       {1, 1, 1},
       [f] {
         // Two things are checked: the switch has reached the settings, and the plates now stand
         // in the bulb although no voltage lies on them. Compare the next case: at 75 V they are
         // there already, so the switch costs a frame and no rebuild.
         QVERIFY(TheWindow->experiment().CurrentSettings().plates);
         QVERIFY(TheWindow->experiment().PlatesInBulb());
       }},
      {"PlatesCheckBox on at 75 V only draws",
       [f] { f->plateVoltageBar->setValue(75); },
       [f] { Click(f->platesCheck); },
       {0, 0, 1},
       [f] { QVERIFY(TheWindow->experiment().CurrentSettings().plates); }},

      // Check boxes: a redraw; the handler sees the toggled state.
      {"CheckBox1 on shows the axis boxes",
       nothing,
       [f] { Click(f->axesCheck); },
       {0, 0, 1},
       [f] {
         QVERIFY(TheWindow->experiment().CurrentSettings().axes);
         QVERIFY(f->xAxisCheck->isVisible() && f->yAxisCheck->isVisible() && f->zAxisCheck->isVisible());
       }},
      {"CheckBox1 off hides the axis boxes and keeps their states",
       [f] {
         // One axis is switched off beforehand, so that the check can tell states that were kept
         // from states that were set back to checked.
         f->axesCheck->click();
         f->yAxisCheck->click();
       },
       [f] { Click(f->axesCheck); },
       {0, 0, 1},
       [f] {
         QVERIFY(!TheWindow->experiment().CurrentSettings().axes);
         // isHidden() asks whether the box itself was hidden, and not whether it merely lies in a
         // hidden parent.
         QVERIFY(f->xAxisCheck->isHidden() && f->yAxisCheck->isHidden() && f->zAxisCheck->isHidden());
         QVERIFY(f->xAxisCheck->isChecked() && !f->yAxisCheck->isChecked() && f->zAxisCheck->isChecked());
       }},
      {"CheckBox2 off",
       [f] { f->axesCheck->click(); },
       [f] { Click(f->xAxisCheck); },
       {0, 0, 1},
       [f] { QVERIFY(!f->xAxisCheck->isChecked()); }},
      {"CheckBox3 off",
       [f] { f->axesCheck->click(); },
       [f] { Click(f->yAxisCheck); },
       {0, 0, 1},
       [f] { QVERIFY(!f->yAxisCheck->isChecked()); }},
      {"CheckBox4 off",
       [f] { f->axesCheck->click(); },
       [f] { Click(f->zAxisCheck); },
       {0, 0, 1},
       [f] { QVERIFY(!f->zAxisCheck->isChecked()); }},
      {"CheckBox5 off hides the cube",
       nothing,
       [f] { Click(f->cubeCheck); },
       {0, 0, 1},
       [] { QVERIFY(!TheWindow->experiment().CurrentSettings().cube); }},
      {"CheckBox5 by the space key",
       [f] { f->cubeCheck->setFocus(); },
       [f] { QTest::keyClick(f->cubeCheck, Qt::Key_Space); },
       {0, 0, 1},
       [f] {
         // The key takes another way to the handler than the mouse does, so both the box's own
         // state and the model's setting are looked at.
         QVERIFY(!f->cubeCheck->isChecked());
         QVERIFY(!TheWindow->experiment().CurrentSettings().cube);
       }},

      // Radio buttons: the chosen width and a redraw; the checked one fires nothing.
      {"RadioButton1",
       nothing,
       [f] { Click(f->beamWidthButtons[0]); },
       {0, 0, 1},
       [] { QCOMPARE(TheWindow->experiment().CurrentSettings().beamWidth, 1); }},
      {"RadioButton3",
       nothing,
       [f] { Click(f->beamWidthButtons[2]); },
       {0, 0, 1},
       [] { QCOMPARE(TheWindow->experiment().CurrentSettings().beamWidth, 3); }},
      {"RadioButton4",
       nothing,
       [f] { Click(f->beamWidthButtons[3]); },
       {0, 0, 1},
       [] { QCOMPARE(TheWindow->experiment().CurrentSettings().beamWidth, 4); }},
      {"RadioButton5",
       nothing,
       [f] { Click(f->beamWidthButtons[4]); },
       {0, 0, 1},
       [f] {
         QCOMPARE(TheWindow->experiment().CurrentSettings().beamWidth, 5);
         // The buttons form an exclusive group: choosing the fifth has to release the second. The
         // whole change still costs one frame, so the button that is released must not draw as
         // well.
         QVERIFY(!f->beamWidthButtons[1]->isChecked());
       }},
      {"RadioButton2 again after 5",
       [f] { f->beamWidthButtons[4]->click(); },
       [f] { Click(f->beamWidthButtons[1]); },
       {0, 0, 1},
       [] { QCOMPARE(TheWindow->experiment().CurrentSettings().beamWidth, 2); }},
      {"RadioButton2 already checked",
       nothing,
       [f] { Click(f->beamWidthButtons[1]); },
       {0, 0, 0},
       [f] {
         // A click on the checked button neither unchecks it nor draws, because the choice does
         // not change.
         QCOMPARE(TheWindow->experiment().CurrentSettings().beamWidth, 2);
         QVERIFY(f->beamWidthButtons[1]->isChecked());
       }},
      {"Arrow key in the radio group",
       [f] { f->beamWidthButtons[1]->setFocus(); },
       [f] { QTest::keyClick(f->beamWidthButtons[1], Qt::Key_Right); },
       {0, 0, 1},
       [f] {
         // The arrow key moves the focus and the check mark together from the second button to the
         // third, and the handler has to run just as for a click.
         QVERIFY(f->beamWidthButtons[2]->isChecked());
         QCOMPARE(TheWindow->experiment().CurrentSettings().beamWidth, 3);
       }},

      // Info and Weiter draw nothing themselves.
      {"Button1 (Info)",
       nothing,
       [f] { Click(f->infoButton); },
       {0, 0, 0},
       [f] {
         // "Weiter" and "Info" share one place in the layout table, so one of them has to be
         // hidden whenever the other is shown. After this case handlers() leaves out the
         // comparison of the picture, which the page now covers.
         QVERIFY(f->infoPage->isVisible());
         QVERIFY(f->continueButton->isVisible());
         QVERIFY(f->infoButton->isHidden());
       }},
  };
}

}  // namespace

// Qt Test runs these slots in the order of declaration, with initTestCase() first and each _data
// slot before its namesake. The order carries meaning: the tests up to textsFitTheirPlaces() need
// no shown window, firstActivationBuildsTheScene() counts the work of the very first activation,
// and the tests after it need the active window it leaves behind. endeEndsTheProgram() closes the
// window and closeBoxEndsTheProgram() shows it again, so these two stay last.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void startUpState();
  void layoutTable_data();
  void layoutTable();
  void fontsAndColours();
  void textsFitTheirPlaces();
  void firstActivationBuildsTheScene();
  void tabOrder();
  void focusFrame();
  void restoredBoundsAndResizing();
  void restoredBoundsStayOnTheScreen();
  void laterActivationsRecomputeNothing();
  void handlers_data();
  void handlers();
  void shownFrameIsAFreshFrame();
  void paintEventComposesAFrame();
  void scrollBarKeys_data();
  void scrollBarKeys();
  void scrollBarKeysOnAParameterBar();
  void scrollBarMouse();
  void thumbDragFiresForEveryPosition();
  void informationPage();
  void decimalSeparatorFollowsTheLocale();
  void escapedExceptionIsShownAndTheProgramGoesOn();
  void endeEndsTheProgram();
  void closeBoxEndsTheProgram();
};

// Creates the window without showing it, unlike OpenMaximisedWindow(), so that the state before
// the first activation can be looked at. The construction itself must not draw.
void WindowTest::initTestCase() {
  QCOMPARE(TheWindow, nullptr);
  TheWindow = new MainWindow;
  QCOMPARE(Counts().draws, 0L);
}

void WindowTest::startUpState() {
  MainWindow* f = TheWindow;
  // FormCreate computed the first path and ran no handler.
  QCOMPARE(Counts().trajectories, 1L);
  // The first path is counted as a beam computation and not as a rebuild. The later tests rely on
  // this difference: after the first activation there is one rebuild but two trajectories.
  QCOMPARE(Counts().rebuilds, 0L);
  QCOMPARE(Counts().draws, 0L);
  // With the start settings the path uses up all the samples the list has room for.
  QCOMPARE(Lists().TrajectoryCount, kelmaritor::MaxTrajectorySamples);
  QVERIFY(!f->isVisible());

  QCOMPARE(f->voltageBox->text(), QStringLiteral("250"));
  QCOMPARE(f->fluxBox->text(), Local("0,0008"));
  QCOMPARE(f->angleBox->text(), QStringLiteral("0"));
  QCOMPARE(f->viewXBox->text(), QStringLiteral("4"));
  QCOMPARE(f->viewYBox->text(), QStringLiteral("-20"));
  QCOMPARE(QString::fromStdString(TheWindow->experiment().DecimalSeparator()), ExpectedSeparator());

  QVERIFY(!f->axesCheck->isChecked());
  for (QCheckBox* box : {f->xAxisCheck, f->yAxisCheck, f->zAxisCheck}) {
    // isVisible() would be false for every control here, as the window has not been shown.
    // isHidden() tells the controls that were hidden themselves from those that merely wait for
    // the window.
    QVERIFY(box->isHidden());
    QVERIFY(box->isChecked());
  }
  QVERIFY(f->cubeCheck->isChecked());
  QVERIFY(f->beamWidthButtons[1]->isChecked());
  QVERIFY(f->continueButton->isHidden());
  QVERIFY(f->infoPage->isHidden());
  QVERIFY(!f->infoButton->isHidden());

  QCOMPARE(TheWindow->experiment().Voltage(), 250);
  // The flux density must be the very number that the conversion gives for the start position 160,
  // not one close to it.
  QVERIFY(TheWindow->experiment().FluxDensity() == kelmaritor::FluxDensityFromPosition(160));
  QVERIFY(TheWindow->experiment().GunAngle() == 0);
  QCOMPARE(TheWindow->experiment().CurrentSettings().beamWidth, 2);
  QVERIFY(TheWindow->experiment().CurrentSettings().cube);
  QVERIFY(!TheWindow->experiment().CurrentSettings().axes);
  QCOMPARE(Frame().width(), 600);
  QCOMPARE(Frame().height(), 600);

  // The axes are built; the apparatus waits for the first activation.
  kelmaritor::AxesList axes;
  // The expected axes come from the same function, run on a list of the test's own. The slots are
  // compared from 1 up to the last filled one; slot 0 is not looked at.
  kelmaritor::FillAxes(axes, 160);
  for (int slot = 1; slot <= kelmaritor::AxesSlot::LastFilled; ++slot) QCOMPARE(Lists().Axes[slot], axes[slot]);
  // A point of all zeros stands for a slot not yet filled. Once the window has been activated,
  // firstActivationBuildsTheScene() expects Cube[1] and Gun[1] to differ from it.
  QCOMPARE(Lists().Cube[1], kelmaritor::Point3{});
  QCOMPARE(Lists().Gun[2], kelmaritor::Point3{});
  QCOMPARE(Lists().FieldArrow[1], kelmaritor::Point3{});
  // The view's angles are set with the first activation too: the bar already stands at 4, but its
  // angle of 0.0698 has not reached the lists.
  QCOMPARE(Lists().ViewAngleX, 0.0);
}

void WindowTest::layoutTable_data() {
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("bounds");  // width -1: sized to the caption

  // The name is used twice: as the tag of the data row and as the object name by which
  // layoutTable() finds the control. An empty parent stands for the window itself. The bounds are
  // relative to the parent, not to the window.
  struct Row {
    const char* name;
    const char* parent;
    const char* kind;
    QRect bounds;
  };
  const QString window = QStringLiteral("form");
  const Row rows[] = {
      {"PaintBox1", "", "kelmaritor::PaintBox", {8, 8, 600, 600}},
      {"ScrollBar2", "", "kelmaritor::ScrollBar", {8, 612, 598, 12}},
      {"ScrollBar1", "", "kelmaritor::ScrollBar", {612, 8, 12, 598}},
      {"Panel6", "", "kelmaritor::Panel", {632, 8, 378, 681}},
      {"Button3", "", "QPushButton", {608, 610, 18, 18}},
      {"Panel7", "", "kelmaritor::Panel", {8, 632, 617, 57}},
      {"Panel4", "", "kelmaritor::Panel", {8, 8, 618, 620}},
      {"Label8", "Panel6", "QLabel", {224, 662, -1, 0}},
      {"Image2", "Panel6", "QLabel", {200, 664, 16, 14}},
      {"Panel2", "Panel6", "kelmaritor::Panel", {8, 8, 362, 153}},
      {"Panel3", "Panel6", "kelmaritor::Panel", {8, 176, 362, 209}},
      {"Panel1", "Panel6", "kelmaritor::Panel", {8, 400, 362, 249}},
      {"Label12", "Panel2", "QLabel", {88, 8, -1, 0}},
      {"Label9", "Panel2", "QLabel", {68, 32, -1, 0}},
      {"Label13", "Panel2", "QLabel", {56, 76, -1, 0}},
      {"Edit7", "Panel2", "QLineEdit", {168, 72, 41, 22}},
      {"Label15", "Panel2", "QLabel", {216, 76, -1, 0}},
      {"Label14", "Panel2", "QLabel", {56, 108, -1, 0}},
      {"Edit8", "Panel2", "QLineEdit", {168, 104, 41, 22}},
      {"Label16", "Panel2", "QLabel", {216, 108, -1, 0}},
      {"CheckBox1", "Panel3", "QCheckBox", {40, 16, 161, 17}},
      {"CheckBox2", "Panel3", "QCheckBox", {208, 16, 97, 17}},
      {"CheckBox3", "Panel3", "QCheckBox", {208, 40, 97, 17}},
      {"CheckBox4", "Panel3", "QCheckBox", {208, 64, 97, 17}},
      {"CheckBox5", "Panel3", "QCheckBox", {40, 112, 145, 17}},
      {"Label7", "Panel3", "QLabel", {40, 156, -1, 0}},
      {"RadioButton1", "Panel3", "QRadioButton", {48, 176, 33, 17}},
      {"RadioButton2", "Panel3", "QRadioButton", {88, 176, 33, 17}},
      {"RadioButton3", "Panel3", "QRadioButton", {128, 176, 33, 17}},
      {"RadioButton4", "Panel3", "QRadioButton", {168, 176, 33, 17}},
      {"RadioButton5", "Panel3", "QRadioButton", {208, 176, 33, 17}},
      {"Label2", "Panel1", "QLabel", {80, 18, -1, 0}},
      {"Label11", "Panel1", "QLabel", {91, 26, -1, 0}},
      {"Label1", "Panel1", "QLabel", {104, 18, -1, 0}},
      {"Edit1", "Panel1", "QLineEdit", {128, 18, 65, 22}},
      {"Label6", "Panel1", "QLabel", {198, 22, -1, 0}},
      {"ScrollBar4", "Panel1", "kelmaritor::ScrollBar", {8, 48, 345, 12}},
      {"Label10", "Panel1", "QLabel", {80, 94, -1, 0}},
      {"Edit2", "Panel1", "QLineEdit", {128, 94, 65, 22}},
      {"Label5", "Panel1", "QLabel", {198, 98, -1, 0}},
      {"Button5", "Panel1", "QPushButton", {304, 102, 49, 17}},
      {"ScrollBar3", "Panel1", "kelmaritor::ScrollBar", {8, 124, 345, 12}},
      {"Label3", "Panel1", "QLabel", {48, 172, -1, 0}},
      {"Edit3", "Panel1", "QLineEdit", {128, 170, 65, 22}},
      {"Label4", "Panel1", "QLabel", {198, 174, -1, 0}},
      {"Button4", "Panel1", "QPushButton", {304, 178, 49, 17}},
      {"ScrollBar5", "Panel1", "kelmaritor::ScrollBar", {8, 200, 345, 12}},
      {"Button6", "Panel7", "QPushButton", {8, 12, 73, 33}},
      {"Button1", "Panel7", "QPushButton", {8, 12, 73, 33}},
      {"Button2", "Panel7", "QPushButton", {88, 12, 73, 33}},
      {"Image1", "Panel4", "QLabel", {1, 1, 617, 617}},
      // The e/m lab's controls.
      {"MarksCheckBox", "Panel3", "QCheckBox", {40, 88, 161, 17}},
      {"MeasureButton", "Panel7", "QPushButton", {168, 12, 73, 33}},
  };
  // Keeps a row from getting lost unnoticed when the table is edited. Whoever adds or removes a
  // control has to change this number along with it.
  static_assert(std::size(rows) == 53);
  for (const Row& row : rows)
    QTest::newRow(row.name) << (row.parent[0] != '\0' ? QString::fromLatin1(row.parent) : window)
                            << QString::fromLatin1(row.kind) << row.bounds;
}

void WindowTest::layoutTable() {
  QFETCH(QString, parent);
  QFETCH(QString, kind);
  QFETCH(QRect, bounds);
  // The tag of the row is the control's object name, so a renamed control fails here and not in a
  // comparison of places.
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  const auto found = TheWindow->findChildren<QWidget*>(name);
  // Exactly one control may bear the name. None at all would leave front() without an element, and
  // with two it would be open which one is meant.
  QCOMPARE(found.size(), 1);
  QWidget* widget = found.front();
  QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
  // The window is reported as "form", the word that the data function puts in for an empty parent,
  // and so its own object name does not matter.
  QCOMPARE(widget->parentWidget() == TheWindow ? QStringLiteral("form") : widget->parentWidget()->objectName(), parent);
  if (bounds.width() < 0) {
    // Labels: at their place, as large as their caption.
    QCOMPARE(widget->pos(), bounds.topLeft());
    // The caption's size depends on the fonts of the machine, so the table fixes the place alone
    // and the size is compared with what the label asks for.
    QCOMPARE(widget->size(), widget->sizeHint());
    // The cast holds because the rows with a width of -1 are labels and the class name has been
    // compared above. A row of another kind must therefore give its real width.
    QVERIFY(!static_cast<QLabel*>(widget)->wordWrap());
  } else {
    QCOMPARE(widget->geometry(), bounds);
  }
}

void WindowTest::fontsAndColours() {
  MainWindow* f = TheWindow;
  // The blanks at the end belong to the title; the comparison counts them.
  QCOMPARE(f->windowTitle(), QStringLiteral("Das Kelmaritor - bewegte Elektronen im Magnetfeld        "));
  QCOMPARE(f->viewTitleLabel->text(), QString::fromUtf8("Drehung des Würfels"));
  QCOMPARE(f->viewYLabel->text(), QStringLiteral("links <-> rechts"));
  QCOMPARE(f->fluxSymbolLabel->text(), QStringLiteral("B  = "));
  QCOMPARE(f->cubeCheck->text(), QString::fromUtf8("Würfel sichtbar"));

  // One expected look. Family, size and weight are read from the widget's resolved font, so a font
  // that it takes over from its panel counts the same as one of its own.
  struct Expect {
    QWidget* widget;
    int pixelSize;
    bool bold;
    QColor colour;  // of the caption
    // The role under which the caption's colour is looked up differs with the kind of control:
    // WindowText for labels, check boxes and bars, Text for the value boxes and ButtonText for
    // push buttons.
    QPalette::ColorRole role;
  };
  // Taken from the application's palette and not written as numbers, so the test also holds on a
  // system with other colours.
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
  const Expect expected[] = {
      {f, 11, false, windowText, QPalette::WindowText},
      {f->voltageSymbolLabel, 16, true, Qt::white, QPalette::WindowText},
      {f->voltageIndexLabel, 13, true, Qt::white, QPalette::WindowText},
      {f->viewXLabel, 13, true, Qt::white, QPalette::WindowText},  // Panel6's font, through Panel2
      {f->creditLabel, 13, false, Qt::white, QPalette::WindowText},
      {f->axesCheck, 13, true, Qt::white, QPalette::WindowText},  // Panel3's font
      {f->viewXBox, 13, true, Qt::black, QPalette::Text},
      {f->voltageBox, 13, true, windowText, QPalette::Text},
      {f->voltageBar, 11, false, windowText, QPalette::WindowText},  // Panel1's font
      // Push buttons write in the system's button text colour.
      {f->infoButton, 13, true, buttonText, QPalette::ButtonText},
      {f->viewResetButton, 16, true, buttonText, QPalette::ButtonText},
      {f->fluxResetButton, 13, true, buttonText, QPalette::ButtonText},
  };
  for (const Expect& e : expected) {
    // The object name goes into each message, as the line number would not tell which entry of the
    // table has failed.
    const QString what = e.widget->objectName();
    QVERIFY2(e.widget->font().family() == QLatin1String(kelmaritor::FontFamily), qPrintable(what));
    QVERIFY2(e.widget->font().pixelSize() == e.pixelSize, qPrintable(what));
    QVERIFY2(e.widget->font().bold() == e.bold, qPrintable(what));
    QVERIFY2(e.widget->palette().color(e.role) == e.colour, qPrintable(what));
  }
  // The view's boxes are read-only; those of U, B and the angle take typed values.
  for (QLineEdit* edit : {f->viewXBox, f->viewYBox}) QVERIFY(edit->isReadOnly());
  for (QLineEdit* edit : {f->voltageBox, f->fluxBox, f->angleBox}) QVERIFY(!edit->isReadOnly());
  for (kelmaritor::Panel* panel :
       {f->parameterPanel, f->viewPanel, f->displayPanel, f->infoPage, f->sidePanel, f->buttonPanel}) {
    QCOMPARE(panel->frameStyle(), QFrame::Panel | QFrame::Raised);
    QCOMPARE(panel->lineWidth(), 1);
  }
  QCOMPARE(f->sidePanel->colour(), QColor(82, 82, 82));
  QCOMPARE(f->buttonPanel->colour(), QColor(82, 82, 82));
  QCOMPARE(f->parameterPanel->colour(), QColor(65, 65, 65));
  // The information page takes the system's button colour, while the other panels checked here
  // have a fixed grey.
  QCOMPARE(f->infoPage->colour(), QApplication::palette().color(QPalette::Button));
  QVERIFY(!f->windowIcon().isNull());
  QVERIFY(f->creditPicture->pixmap().size() == QSize(16, 14));
  QVERIFY(!f->creditLabel->text().isEmpty());
  QVERIFY(f->creditLabel->width() <= 145);
}

// Shows the window for the first time and counts what this costs. The later tests start from the
// maximised, active window that is left here.
void WindowTest::firstActivationBuildsTheScene() {
  MainWindow* f = TheWindow;
  f->showMaximized();
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  Settle();
  QVERIFY(f->isMaximized());
  // The cast gives both sides of QCOMPARE the same pointer type; the comparison is about which
  // widget it is.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->viewXBar));
  QCOMPARE(Counts().rebuilds, 1L);
  // One computation from the construction and one from the rebuild on activation.
  QCOMPARE(Counts().trajectories, 2L);
  // How many paint events the platform sends while a window is shown and maximised is not fixed,
  // so the test asks for at least one frame. For the same reason the edge below is chosen by the
  // count.
  QVERIFY(Counts().draws >= 1);
  QCOMPARE(Lists().ViewAngleX, 0.06981317007977318);
  QCOMPARE(Lists().ViewAngleY, kelmaritor::ViewAngleYFromPosition(-20));
  QVERIFY(Lists().Cube[1] != kelmaritor::Point3{});
  QVERIFY(Lists().Gun[1] != kelmaritor::Point3{});
  // The first frame has a black edge, every later one a blue edge.
  const auto fresh = FreshFrame(Counts().draws > 1);
  QVERIFY(SamePixels(Frame(), fresh->Frame()));
  // The corner pixel lies on the edge, so a single pixel is enough to read the edge colour.
  const kelmaritor::Rgb edge = Frame().pixel(0, 0);
  const kelmaritor::Rgb expectedEdge = Counts().draws == 1 ? kelmaritor::Rgb{0, 0, 0} : kelmaritor::Rgb{0, 0, 255};
  QVERIFY(edge == expectedEdge);
}

void WindowTest::textsFitTheirPlaces() {
  MainWindow* f = TheWindow;
  // The longest text each value box shows, whole: the box keeps its 1-pixel
  // border and Qt's 2-pixel text margin on either side.
  const std::pair<QLineEdit*, QString> longest[] = {
      {f->voltageBox, QStringLiteral("400")}, {f->fluxBox, Local("-0,004995")},
      {f->fluxBox, Local("-9,5E-5")},         {f->angleBox, Local("-89,9")},
      {f->viewXBox, QStringLiteral("-180")},  {f->viewYBox, QStringLiteral("-180")},
  };
  // The longest text is not the one at the end of the range. The flux bar has 5E-6 T per position,
  // so -999 gives -0,004995 while the last position, -1000, gives the shorter -0,005. In the same
  // way -89,9 is longer than -90.
  for (const auto& [edit, text] : longest) {
    // The 6 pixels are twice 1 + 2: border and margin on the left and on the right. A box 65
    // pixels wide leaves 59 for the text, one of 41 leaves 35.
    QVERIFY2(edit->fontMetrics().horizontalAdvance(text) <= edit->width() - 6,
             qPrintable(edit->objectName() + QLatin1Char(' ') + text));
  }
  // A caption left of a value box ends before the box.
  const std::pair<QLabel*, QLineEdit*> captions[] = {{f->viewXLabel, f->viewXBox},
                                                     {f->viewYLabel, f->viewYBox},
                                                     {f->voltageEqualsLabel, f->voltageBox},
                                                     {f->fluxSymbolLabel, f->fluxBox},
                                                     {f->angleSymbolLabel, f->angleBox}};
  for (const auto& [label, edit] : captions)
    QVERIFY2(label->geometry().right() < edit->x(), qPrintable(label->objectName()));
  // The check boxes show their whole caption beside the box.
  for (QCheckBox* box : {f->axesCheck, f->cubeCheck, f->xAxisCheck})
    QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->objectName()));
}

void WindowTest::tabOrder() {
  MainWindow* f = TheWindow;
  RestoreStart();
  // The chain over the whole window; hidden controls are skipped and of the
  // radio group only the checked button is a stop.
  // The value boxes of U, B and the angle take typed values: each is a stop
  // before its slider. The plates' group follows the parameters.
  const QWidget* expected[] = {f->viewYBar,         f->viewResetButton,
                               f->axesCheck,        f->diameterMarksCheck,
                               f->cubeCheck,        f->beamWidthButtons[1],
                               f->voltageBox,       f->voltageBar,
                               f->fluxBox,          f->fluxBar,
                               f->angleBox,         f->angleBar,
                               f->angleResetButton, f->fluxResetButton,
                               f->platesCheck,      f->plateVoltageBar,
                               f->plateResetButton, f->infoButton,
                               f->endButton,        f->measureButton,
                               f->electronCheck,    f->copyLinkButton,
                               f->pasteLinkButton,  f->settingsButton,
                               f->viewXBar};
  // Starts at the control that the list ends with. The last Tab has to come back to it, which
  // shows that the chain is closed and no further control hangs in it.
  f->viewXBar->setFocus(Qt::TabFocusReason);
  for (const QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Without this check the next line would go through a null pointer if the focus had left the
    // window.
    QVERIFY(QApplication::focusWidget() != nullptr);
    // The names are compared instead of the pointers, so that a failure says which control had the
    // focus and which was expected.
    QCOMPARE(QApplication::focusWidget()->objectName(), next->objectName());
  }
  // With the axis boxes shown they join the chain after "Koordinatensystem".
  f->axesCheck->click();
  // Clicking from the program does not move the focus, and the loop above has left it on the first
  // view bar. So it is set here before the Tab key continues from this box.
  f->axesCheck->setFocus(Qt::TabFocusReason);
  for (const QWidget* next : {f->xAxisCheck, f->yAxisCheck, f->zAxisCheck, f->diameterMarksCheck, f->cubeCheck}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), next->objectName());
  }
  // The tab stop of the radio group moves with its checked button.
  Click(f->beamWidthButtons[3]);
  // The start is the stop before the radio group, so the next Tab shows by which button the group
  // is entered: now the fourth, where it was the second in the list above.
  f->cubeCheck->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->beamWidthButtons[3]));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->voltageBox));
  // Back from the voltage box: the group has to be entered at its checked button from this side
  // too, and not at the last of its five buttons.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->beamWidthButtons[3]));
  QCOMPARE(f->picture->focusPolicy(), Qt::NoFocus);
  QCOMPARE(f->creditLabel->focusPolicy(), Qt::NoFocus);
  // The view's read-only value boxes take no typed values: the keyboard passes them by.
  for (const QWidget* box : {f->viewXBox, f->viewYBox}) QCOMPARE(box->focusPolicy(), Qt::NoFocus);
  RestoreStart();
}

// The control with the keyboard's focus shows a frame of the focus colour
// all round it: the five scroll bars, the check boxes, a radio button and
// the buttons alike. The others show none, and the picture is never covered
// (the view's reset button, at the picture's corner, has it on its edge).
void WindowTest::focusFrame() {
  MainWindow* f = TheWindow;
  RestoreStart();
  QVERIFY(QTest::qWaitForWindowActive(f));
  const int m = kelmaritor::FocusFrameWidth;
  // Counts the pixels of exactly the focus colour in and around a control. The picture is taken
  // from the parent, m pixels wider on each side, because the frame may lie outside the control
  // and would be missing from a picture of the control alone.
  const auto framePixels = [m](QWidget* control) {
    const QImage image = control->parentWidget()->grab(control->geometry().adjusted(-m, -m, m, m)).toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == kelmaritor::FocusFrameColour ? 1 : 0;
    return n;
  };
  QWidget* const controls[] = {f->viewXBar,   f->viewYBar,         f->voltageBar,          f->fluxBar,
                               f->angleBar,   f->axesCheck,        f->beamWidthButtons[1], f->cubeCheck,
                               f->infoButton, f->angleResetButton, f->viewResetButton};
  for (QWidget* control : controls) {
    control->setFocus(Qt::TabFocusReason);
    Settle();
    QCOMPARE(QApplication::focusWidget(), control);
    // The outer two of the frame's three pixels, on every side (round the
    // control, or on its edge beside the picture).
    const int ring = 2 * (2 * (control->width() + control->height()) - 8);
    // The number is that of the two outermost rings within the control's own bounds. For a bar of
    // 345 x 12 they have 710 and 702 pixels, together 1412. A frame outside the control has longer
    // rings, so it passes as well. A tenth may be missing, which leaves 1270 for this bar.
    QVERIFY2(framePixels(control) >= ring * 9 / 10, qPrintable(control->objectName()));
    // Looks at the other controls of the same parent, but leaves out close neighbours: the focused
    // control's frame reaches m pixels outwards and the picture of the other control m pixels too.
    // Within 2 * m the frame of one would be counted for the other.
    for (QWidget* other : controls)
      if (other != control && other->parentWidget() == control->parentWidget() &&
          !other->geometry().adjusted(-2 * m, -2 * m, 2 * m, 2 * m).intersects(control->geometry()))
        QVERIFY2(framePixels(other) == 0, qPrintable(other->objectName()));
    // Taken through the window and not from the paint box, so that a frame lying over the picture
    // would be in the image.
    const QImage picture = f->grab(f->picture->geometry()).toImage();
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) QVERIFY(picture.pixelColor(x, y) != kelmaritor::FocusFrameColour);
  }
  RestoreStart();
}

// Restored from maximised on a screen smaller than designed, the window is
// made smaller and moved onto the screen's available area; where the
// designed bounds fit, they stay.
void WindowTest::restoredBoundsStayOnTheScreen() {
  // The size is cut to the screen first, then the place is moved as far as needed. On 1920 x 1080
  // the height of 1007 fits and the top may lie at 1080 - 1007 = 73 at the most. On 1366 x 768 the
  // height is cut to 768, and the left edge goes to 1366 - 1212 = 154. A window left of the second
  // screen moves to its left edge, 1920.
  const struct {
    const char* screen;
    QRect available, expected;
  } cases[] = {
      {"2560 x 1440", QRect(0, 0, 2560, 1440), RestoredBounds},
      {"1920 x 1080: moved up, not off the bottom", QRect(0, 0, 1920, 1080), QRect(177, 73, 1212, 1007)},
      {"1920 x 1080 with a panel", QRect(0, 0, 1920, 1050), QRect(177, 43, 1212, 1007)},
      {"1366 x 768", QRect(0, 0, 1366, 768), QRect(154, 0, 1212, 768)},
      {"1024 x 768", QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)},
      {"a second screen right of the first", QRect(1920, 0, 1280, 800), QRect(1920, 0, 1212, 800)},
  };
  for (const auto& c : cases) {
    const QRect bounds = RestoredBoundsWithin(c.available);
    QVERIFY2(bounds == c.expected, c.screen);
    // Holds for every case whatever its expected bounds say, so a wrong entry in the table cannot
    // let a window hang off the screen.
    QVERIFY2(c.available.contains(bounds), c.screen);
  }
}

void WindowTest::restoredBoundsAndResizing() {
  MainWindow* f = TheWindow;
  f->showNormal();
  // The designed bounds, made to fit the screen the tests run on.
  QTRY_COMPARE(f->frameGeometry(), RestoredBoundsWithin(f->screen()->availableGeometry()));
  Settle();
  // The places are noted before the resizing and compared after it: the controls have fixed places
  // and must not move with the window's size, even where 700 x 500 cuts them off.
  const QRect panel6 = f->sidePanel->geometry();
  const QRect scrollBar4 = f->voltageBar->geometry();
  const QRect paintBox = f->picture->geometry();
  f->resize(700, 500);
  Settle();
  QCOMPARE(f->sidePanel->geometry(), panel6);
  QCOMPARE(f->voltageBar->geometry(), scrollBar4);
  QCOMPARE(f->picture->geometry(), paintBox);
  // Brings back the full size, because the points sampled below, such as (1100, 900), would lie
  // outside a window of 700 x 500.
  f->setGeometry(RestoredBounds);
  Settle();
  QVERIFY(QTest::qWaitForWindowActive(f));

  // The window's colours on the screen.
  const QImage shot = OnScreen(QRect(QPoint(0, 0), f->size()));
  // A point to the right of the side panel, which ends at x = 1009, and below the button panel:
  // here the window's own background shows.
  QCOMPARE(shot.pixelColor(1100, 900), QColor(38, 74, 74));
  QCOMPARE(shot.pixelColor(700, 175), QColor(82, 82, 82));  // Panel6
  QCOMPARE(shot.pixelColor(645, 150), QColor(65, 65, 65));  // Panel2
  QCOMPARE(shot.pixelColor(400, 680), QColor(82, 82, 82));  // Panel7
  // The raised bevel: light upper left, dark lower right.
  const QPalette palette = f->sidePanel->palette();
  QCOMPARE(shot.pixel(632, 8), palette.color(QPalette::Light).rgb());
  // The panel starts at (632, 8) and is 378 x 681 large, so its last column lies 377 further right
  // and its last row 680 further down.
  QCOMPARE(shot.pixel(632 + 377, 8 + 680), palette.color(QPalette::Dark).rgb());
}

void WindowTest::laterActivationsRecomputeNothing() {
  MainWindow* f = TheWindow;
  const kelmaritor::WorkCounts before = Counts();
  // A second top-level window is needed to take the activation away. It is a local variable, so it
  // disappears with the end of the test, after the main window has become active again.
  QWidget other;
  other.setWindowTitle(QStringLiteral("another program"));
  other.resize(200, 200);
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  f->showMinimized();
  Settle();
  f->showNormal();
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  Settle();
  // The scene is built by the first activation alone. Frames are left out of the comparison, since
  // an uncovered or restored window may well be painted again.
  QCOMPARE(Since(before).rebuilds, 0L);
  QCOMPARE(Since(before).trajectories, 0L);
}

void WindowTest::handlers_data() {
  QTest::addColumn<int>("index");
  const auto cases = HandlerCases();
  // The table carries nothing but the position of the case, with its name as the tag; handlers()
  // fetches the functions themselves from the list.
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) QTest::newRow(cases[static_cast<std::size_t>(i)].name) << i;
}

// Runs one case: restore, arrange, count, act, count again, check. Each Settle() has its task: the
// one after arrange lets the queued paints of the preparation run before counting starts, the one
// after act lets the paints that the action has queued still enter into the count.
void WindowTest::handlers() {
  QFETCH(int, index);
  const HandlerCase c = HandlerCases()[static_cast<std::size_t>(index)];
  RestoreStart();
  c.arrange();
  Settle();
  const kelmaritor::WorkCounts before = Counts();
  c.act();
  Settle();
  const Work work = Since(before);
  QCOMPARE(work.rebuilds, c.work.rebuilds);
  QCOMPARE(work.trajectories, c.work.trajectories);
  QCOMPARE(work.draws, c.work.draws);
  c.check();
  // The check function returns only from itself when it fails, so the result has to be asked for
  // here. Otherwise the comparison of the frames would add a second message to the first.
  if (QTest::currentTestFailed()) return;
  // After every handler the scene agrees with the controls.
  if (!TheWindow->infoPage->isVisible()) VerifyShownFrame();
  // Not reached after a failure, but the next case restores the start for itself before it does
  // anything.
  RestoreStart();
}

// The handler cases change few controls at a time. Here the axes, both view angles, the flux
// density, the gun angle and the beam width all differ from the start in one frame, so an
// influence of one on another would show.
void WindowTest::shownFrameIsAFreshFrame() {
  RestoreStart();
  MainWindow* f = TheWindow;
  f->axesCheck->click();  // the coordinate system
  f->viewXBar->setValue(-33);
  f->viewYBar->setValue(71);
  f->fluxBar->setValue(-400);
  f->angleBar->setValue(300);
  f->beamWidthButtons[4]->click();
  Settle();
  VerifyShownFrame();
  RestoreStart();
}

void WindowTest::paintEventComposesAFrame() {
  RestoreStart();
  MainWindow* f = TheWindow;
  // The paint box counts the paint events of the system apart from the frames that a handler
  // shows. The test uses both numbers to tell the two ways onto the screen apart.
  const long paints = f->picture->systemPaints();
  const kelmaritor::WorkCounts before = Counts();
  f->picture->update();
  // update() merely queues the paint event, so the test waits for it. The number has to grow by
  // exactly one.
  QTRY_COMPARE(f->picture->systemPaints(), paints + 1);
  Settle();
  QCOMPARE(Since(before).draws, 1L);
  QCOMPARE(Since(before).rebuilds, 0L);
  VerifyShownFrame();

  // A handler's frame reaches the screen at once, inside the handler, and
  // showing it composes nothing more.
  const long shown = f->picture->framesShown();
  const long paintsBefore = f->picture->systemPaints();
  f->viewYBar->setValue(40);
  // Checked before any events are run: a frame that waited for a paint event would not have been
  // counted yet.
  QCOMPARE(f->picture->framesShown(), shown + 1);
  QCOMPARE(PaintBoxOnScreen(), Wrap(Frame()));
  Settle();
  // After the queue has been emptied, no paint event may have followed the handler's frame; it
  // would compose the same picture a second time.
  QCOMPARE(f->picture->systemPaints(), paintsBefore);
  RestoreStart();
}

void WindowTest::scrollBarKeys_data() {
  QTest::addColumn<QString>("bar");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  struct Row {
    const char* name;
    Qt::Key key;
    int from;
    int to;
  };
  // An arrow key moves by 1 and a page key by 5, and the ends of the range stop both: 178 + 5
  // would be 183, but the bar stays at 180.
  const Row rows[] = {
      {"Right", Qt::Key_Right, 10, 11},
      {"Down", Qt::Key_Down, 10, 11},
      {"Left", Qt::Key_Left, 10, 9},
      {"Up", Qt::Key_Up, 10, 9},
      {"PageDown", Qt::Key_PageDown, 10, 15},
      {"PageUp", Qt::Key_PageUp, 10, 5},
      {"Home", Qt::Key_Home, 10, -180},
      {"End", Qt::Key_End, 10, 180},
      {"Left at Min", Qt::Key_Left, -180, -180},
      {"PageDown near Max", Qt::Key_PageDown, 178, 180},
  };
  // Both view bars get the same ten rows. The bar's name goes into the tag, so that the tags stay
  // distinct.
  for (const char* bar : {"ScrollBar1", "ScrollBar2"}) {
    for (const Row& row : rows) {
      // The key is passed on as a plain number to fit its column of type int; the test casts it
      // back.
      QTest::addRow("%s %s", bar, row.name) << QString::fromLatin1(bar) << int{row.key} << row.from << row.to;
    }
  }
}

void WindowTest::scrollBarKeys() {
  QFETCH(QString, bar);
  QFETCH(int, key);
  QFETCH(int, from);
  QFETCH(int, to);
  MainWindow* f = TheWindow;
  auto* scrollBar = f->findChild<kelmaritor::ScrollBar*>(bar);
  // One of two bars is tested, and each has its own value box that has to follow it.
  QLineEdit* box = scrollBar == f->viewXBar ? f->viewXBox : f->viewYBox;
  QVERIFY(QTest::qWaitForWindowActive(f));
  scrollBar->setValue(from);
  scrollBar->setFocus(Qt::TabFocusReason);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(scrollBar));
  Settle();
  // Taken after the bar has been brought to its starting value and the paints have run, so that
  // only the key's work is counted.
  const kelmaritor::WorkCounts before = Counts();
  // Through the window, to the control that has the focus.
  QTest::keyClick(f->windowHandle(), static_cast<Qt::Key>(key));
  Settle();
  QCOMPARE(scrollBar->value(), to);
  QCOMPARE(box->text(), QString::number(to));
  // At the minimum the Left key leaves the value at -180: no change event, and so no frame. In the
  // other rows one key gives one frame, however far the bar jumps.
  QCOMPARE(Since(before).draws, from == to ? 0L : 1L);
  QCOMPARE(Since(before).rebuilds, 0L);
  RestoreStart();
}

void WindowTest::scrollBarKeysOnAParameterBar() {
  MainWindow* f = TheWindow;
  RestoreStart();
  f->angleBar->setFocus(Qt::TabFocusReason);
  // Counts over the four keys together, without restoring in between: the positions run 0, 1, 6,
  // 5, -900.
  const kelmaritor::WorkCounts before = Counts();
  QTest::keyClick(f->windowHandle(), Qt::Key_Right);
  QCOMPARE(f->angleBox->text(), Local("0,1"));
  QTest::keyClick(f->windowHandle(), Qt::Key_PageDown);
  QCOMPARE(f->angleBox->text(), Local("0,6"));
  QTest::keyClick(f->windowHandle(), Qt::Key_Left);
  QCOMPARE(f->angleBox->text(), Local("0,5"));
  QTest::keyClick(f->windowHandle(), Qt::Key_Home);
  QCOMPARE(f->angleBox->text(), QStringLiteral("-90"));
  Settle();
  // One rebuild and one frame for each key. Changes are handled one by one and are not gathered
  // until the queue runs.
  QCOMPARE(Since(before).rebuilds, 4L);
  QCOMPARE(Since(before).draws, 4L);
  RestoreStart();
}

void WindowTest::scrollBarMouse() {
  MainWindow* f = TheWindow;
  RestoreStart();
  // The focus is first put on another control, so that the bar can be seen to take it by the
  // click.
  f->infoButton->setFocus();
  kelmaritor::ScrollBar* bar = f->angleBar;
  // An arrow: 0.1 degree.
  kelmaritor::WorkCounts before = Counts();
  // The place of the arrow is asked of the style, as its size and position differ from one style
  // to another.
  QTest::mouseClick(bar, Qt::LeftButton, {}, SubControl(bar, QStyle::SC_ScrollBarAddLine).center());
  Settle();
  QCOMPARE(bar->value(), 1);
  QCOMPARE(f->angleBox->text(), Local("0,1"));
  QCOMPARE(Since(before).rebuilds, 1L);
  // The scroll bar took the focus with the click.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar));
  // The track: 0.5 degree.
  before = Counts();
  QTest::mouseClick(bar, Qt::LeftButton, {}, SubControl(bar, QStyle::SC_ScrollBarSubPage).center());
  Settle();
  // A page is 5 positions: from 1 back to -4, which reads -0,4 degrees.
  QCOMPARE(bar->value(), -4);
  QCOMPARE(f->angleBox->text(), Local("-0,4"));
  QCOMPARE(Since(before).rebuilds, 1L);
  RestoreStart();
}

void WindowTest::thumbDragFiresForEveryPosition() {
  MainWindow* f = TheWindow;
  RestoreStart();
  kelmaritor::ScrollBar* bar = f->voltageBar;
  // The middle of the thumb at the start position. The movements below are measured from here.
  const QPoint start = SubControl(bar, QStyle::SC_ScrollBarSlider).center();
  const kelmaritor::WorkCounts before = Counts();
  // Sends the event straight to the bar and returns after it has been handled, so the counts can
  // be read at once. The buttons are those still held after the event: the left one while
  // dragging, none on release.
  auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  QStringList seen;
  int changes = 0;
  int last = bar->value();
  for (int dx = 1; dx <= 40; ++dx) {
    send(QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    // A pixel is not a position: the thumb may move without a new value, or the value may go on by
    // several at once. So changes of the value are counted, not movements.
    if (bar->value() != last) {
      ++changes;
      last = bar->value();
      // Recomputed and shown before the next movement is handled.
      QCOMPARE(Counts().rebuilds - before.rebuilds, static_cast<long>(changes));
      QCOMPARE(f->voltageBox->text(), QString::number(last));
      QCOMPARE(TheWindow->experiment().Voltage(), last);
    }
  }
  // How many positions 40 pixels cover depends on the style. The bound of 10 just makes sure that
  // the drag had an effect and the loop has compared something.
  QVERIFY(changes >= 10);
  QVERIFY(last > 250);
  const kelmaritor::WorkCounts beforeRelease = Counts();
  send(QEvent::MouseButtonRelease, start + QPoint(40, 0), Qt::NoButton);
  Settle();
  // Letting go of the thumb adds nothing: the last movement has already brought the value and the
  // scene to where they stay.
  QCOMPARE(Since(beforeRelease).rebuilds, 0L);
  QCOMPARE(Since(before).draws, static_cast<long>(changes));
  RestoreStart();
}

void WindowTest::informationPage() {
  MainWindow* f = TheWindow;
  RestoreStart();
  Click(f->infoButton);
  Settle();
  QVERIFY(f->infoPage->isVisible());
  QVERIFY(f->infoButton->isHidden());
  QCOMPARE(f->continueButton->text(), QStringLiteral("Weiter"));
  // The page covers the picture, both view bars and "0", which stay usable.
  for (QWidget* covered : std::initializer_list<QWidget*>{f->picture, f->viewXBar, f->viewYBar, f->viewResetButton}) {
    // The page and the covered controls have the same parent, the window, so their geometries can
    // be compared directly.
    QVERIFY(f->infoPage->geometry().contains(covered->geometry()));
    QVERIFY(covered->isVisible() && covered->isEnabled());
  }
  // Asks which child lies on top at a point in the middle of the picture: the page must not just
  // be visible but lie above the paint box.
  QCOMPARE(f->childAt(300, 300), static_cast<QWidget*>(f->infoPicture));

  // The picture at its own size from its upper left corner, clipped to 617 x 617.
  const QPixmap picture = f->infoPicture->pixmap();
  QCOMPARE(picture.size(), QSize(618, 620));
  QCOMPARE(f->infoPicture->size(), QSize(617, 617));
  // The label sits inside the page, so its place is first converted into the window's coordinates.
  // The picture is 618 x 620 and the label 617 x 617, so one column and three rows are cut off.
  const QImage page = OnScreen(QRect(f->infoPage->mapTo(f, f->infoPicture->pos()), QSize(617, 617)));
  QCOMPARE(page, picture.toImage().copy(0, 0, 617, 617).convertToFormat(QImage::Format_RGB32));

  // The parameter panels still work; the covered picture shows nothing new.
  kelmaritor::WorkCounts before = Counts();
  f->voltageBar->setValue(123);
  f->fluxBar->setValue(-77);
  Settle();
  // The bars keep rebuilding the scene behind the page, one rebuild for each bar.
  QCOMPARE(Since(before).rebuilds, 2L);
  QCOMPARE(f->voltageBox->text(), QStringLiteral("123"));
  QCOMPARE(OnScreen(QRect(f->infoPage->mapTo(f, f->infoPicture->pos()), QSize(617, 617))), page);

  // "Weiter": the uncovered picture is painted for the current parameters.
  const long paints = f->picture->systemPaints();
  before = Counts();
  Click(f->continueButton);
  QVERIFY(f->infoPage->isHidden());
  QVERIFY(f->continueButton->isHidden());
  QVERIFY(!f->infoButton->isHidden());
  // The paint event for the uncovered area comes through the event loop, hence the waiting. The
  // area may be painted in more than one event, so no exact number is asked for.
  QTRY_VERIFY(f->picture->systemPaints() > paints);
  Settle();
  // The two rebuilds took place when the bars were moved, so going back needs a new frame and
  // nothing more.
  QCOMPARE(Since(before).rebuilds, 0L);
  QVERIFY(Since(before).draws >= 1);
  VerifyShownFrame();
  RestoreStart();
}

void WindowTest::decimalSeparatorFollowsTheLocale() {
  MainWindow* f = TheWindow;
  RestoreStart();
  // Kept so that the environment can be put back at the end. ExpectedSeparator() reads the same
  // variable, which is why the expected texts here are written out for both cases instead of using
  // Local().
  const QByteArray original = qgetenv("LC_ALL");
  const bool comma = ExpectedSeparator() == QLatin1String(",");

  // The user switches the setting; nothing changes until the system says so.
  qputenv("LC_ALL", comma ? "C" : "de_DE.UTF-8");
  // Position 250 is 0.00125 T. The variable has already changed, yet the text still has the old
  // separator, because the program has not been told.
  f->fluxBar->setValue(250);
  QCOMPARE(f->fluxBox->text(), comma ? QStringLiteral("0,00125") : QStringLiteral("0.00125"));

  QEvent changed(QEvent::LocaleChange);
  // Delivered directly, so the new separator holds as soon as the call returns.
  QCoreApplication::sendEvent(qApp, &changed);
  QCOMPARE(QString::fromStdString(TheWindow->experiment().DecimalSeparator()),
           comma ? QStringLiteral(".") : QStringLiteral(","));
  // Texts already shown stay as they are; new ones take the new separator.
  QCOMPARE(f->fluxBox->text(), comma ? QStringLiteral("0,00125") : QStringLiteral("0.00125"));
  QCOMPARE(f->angleBox->text(), QStringLiteral("0"));
  f->fluxBar->setValue(-5);
  // Position -5 is -2.5E-5 T: the mantissa takes the new separator too, not just texts without an
  // exponent.
  QCOMPARE(f->fluxBox->text(), comma ? QStringLiteral("-2.5E-5") : QStringLiteral("-2,5E-5"));
  f->angleBar->setValue(123);
  QCOMPARE(f->angleBox->text(), comma ? QStringLiteral("12.3") : QStringLiteral("12,3"));

  // The variable is put back first and the event sent after it, as the program reads the setting
  // when the event arrives. RestoreStart() then writes the boxes with the original separator.
  qputenv("LC_ALL", original);
  QCoreApplication::sendEvent(qApp, &changed);
  QCOMPARE(QString::fromStdString(TheWindow->experiment().DecimalSeparator()), ExpectedSeparator());
  RestoreStart();
}

void WindowTest::escapedExceptionIsShownAndTheProgramGoesOn() {
  // Has to exist before the events run, since nobody else would close the boxes.
  MessageCloser closer;
  Thrower thrower;
  // The queue takes over the event and deletes it after delivery, so it has to come from the heap.
  // Nothing is thrown yet; that happens when the waiting below runs the event loop.
  QCoreApplication::postEvent(&thrower, new QEvent(Thrower::Type));
  // A queued call into a handler that fails.
  QMetaObject::invokeMethod(
      TheWindow, [] { throw std::logic_error("Handler fehlgeschlagen."); }, Qt::QueuedConnection);
  QTRY_COMPARE(closer.texts.size(), 2);
  // The second box may open while the first is still there, so the order in which the texts are
  // collected is not fixed. Sorted, "Der" comes before "Handler".
  closer.texts.sort();
  // The exception's own text has no full stop, so the box has added one. The text below already
  // ends with one and does not get a second.
  QCOMPARE(closer.texts.at(0), QStringLiteral("Der Strahl ist gerissen."));
  QCOMPARE(closer.texts.at(1), QStringLiteral("Handler fehlgeschlagen."));
  QCOMPARE(closer.titles.at(0), QStringLiteral("Kelmaritor"));

  // The program goes on: the window still acts.
  RestoreStart();
  const kelmaritor::WorkCounts before = Counts();
  Click(TheWindow->fluxResetButton);
  Settle();
  // The usual two frames of this button with B away from 0, one from the bar and one from the
  // button, as in the handler case.
  QCOMPARE(Since(before).draws, 2L);
  QVERIFY(TheWindow->isVisible());
}

void WindowTest::endeEndsTheProgram() {
  MainWindow* f = TheWindow;
  QVERIFY(f->isVisible());
  // Queued before exec() starts, so the click comes when the event loop is running. Before that
  // there would be no loop for it to end.
  QTimer::singleShot(0, f, [f] { Click(f->endButton); });
  // Guard: a program that does not end fails here instead of hanging.
  QTimer guard;
  guard.setSingleShot(true);
  // The code 99 makes the comparison with 0 fail. The timer is a local variable and ends with the
  // test, so it cannot reach into the next one.
  connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!f->isVisible());
}

void WindowTest::closeBoxEndsTheProgram() {
  MainWindow* f = TheWindow;
  // The test before has closed the window but not deleted it, so the same one can be shown again.
  f->show();
  QVERIFY(QTest::qWaitForWindowExposed(f));
  Settle();
  // The window's own close command, as the window manager sends it.
  QTimer::singleShot(0, f, [f] { f->windowHandle()->close(); });
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  // The close command passes by the end button and its handler, so the loop has to end through the
  // closing of the window itself, again with code 0.
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!f->isVisible());
}

// Written out instead of using a Qt Test macro, because the tests need the program's own
// application class: it is the one that shows escaped exceptions and follows the locale. It has to
// exist before initTestCase() creates the first widget. The result of qExec() is the exit code,
// which is 0 when nothing has failed.
int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
