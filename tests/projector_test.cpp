// The window's parts for the projector: the picture alone, full screen
// (entered, turned and left, with the window as it was), and the moving
// electron with its controls and timer; the window's picture growing with
// the window. Under QT_SCALE_FACTOR=1.5 and 2 the pictures are composed at
// that ratio and shown pixel for pixel.
//
// One window per run, as in the program; each test function starts from the
// state at start, after RestoreStart().

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "app/application.h"
#include "app/full_screen_view.h"
#include "app/main_window.h"
#include "app/paint_box.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

QImage Wrap(const kelmaritor::Canvas& canvas) {
  return QImage(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(), canvas.height(), canvas.bytesPerLine(),
                QImage::Format_RGB32);
}

// What a widget's window shows of it on the screen, in device pixels.
QImage OnScreen(QWidget* widget) {
  QWidget* window = widget->window();
  const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
  QImage shown = window->screen()
                     ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32);
  shown.setDevicePixelRatio(1);
  return shown;
}

// Whether the widget shows the model's frame pixel for pixel, as far as it
// is on the screen (a small offscreen screen at ratio 2 cuts it).
bool ShowsTheFrame(QWidget* widget) {
  const QImage shown = OnScreen(widget);
  return shown.width() >= 100 && shown.height() >= 100 &&
         shown == Wrap(Frame()).copy(QRect(QPoint(0, 0), shown.size()));
}

// The frame that the current settings give at `side` pixels, composed afresh.
bool IsFreshFrame(const kelmaritor::Canvas& frame, int side) {
  const auto fresh = kelmaritor::Experiment::Running(TheWindow->experiment().CurrentSettings());
  fresh->SetPictureSize(side);
  const kelmaritor::Canvas& f = fresh->Frame();
  return frame.width() == f.width() &&
         std::memcmp(frame.bits(), f.bits(), static_cast<std::size_t>(f.bytesPerLine()) * f.height()) == 0;
}

}  // namespace

class ProjectorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void windowPictureAtTheScreensPixelRatio();
  void windowPictureGrowsWithTheWindow();
  void fullScreenSideIsTheLargestThatFits_data();
  void fullScreenSideIsTheLargestThatFits();
  void fullScreenEnterTurnLeave();
  void doubleClickAndF11AlsoSwitch();
  void fullScreenStripAndValueLine();
  void electronRunsOnItsTimer();
  void spaceOnItsButtonPausesAndPlays();
  void speedAndParameterChanges();
  void arrowsWithTheElectron();
  void ticksRepaintOnlyWhatMoved();
};

void ProjectorTest::initTestCase() { QVERIFY(OpenMaximisedWindow()); }

// The picture is composed at the screen's pixel ratio and shown without any
// further scaling: at ratio 1.5 the 600 x 600 box shows the 900 x 900 frame.
void ProjectorTest::windowPictureAtTheScreensPixelRatio() {
  MainWindow* f = TheWindow;
  RestoreStart();
  const qreal ratio = f->picture->devicePixelRatioF();
  const int side = kelmaritor::PaintBox::DeviceSide(600, ratio);
  QCOMPARE(side, qRound(600 * ratio));
  QCOMPARE(f->picture->size(), QSize(600, 600));
  QCOMPARE(f->experiment().PictureSide(), side);
  QCOMPARE(Frame().width(), side);
  QVERIFY(IsFreshFrame(Frame(), side));
  QVERIFY(ShowsTheFrame(f->picture));
}

// The window's picture is the largest square the window gives it, and the
// controls keep their places around it; back at the designed size everything
// is where it was.
void ProjectorTest::windowPictureGrowsWithTheWindow() {
  MainWindow* f = TheWindow;
  RestoreStart();
  f->showNormal();
  Settle();
  const QRect designed[] = {f->picture->geometry(),   f->viewYBar->geometry(),        f->viewXBar->geometry(),
                            f->sidePanel->geometry(), f->viewResetButton->geometry(), f->buttonPanel->geometry(),
                            f->infoPage->geometry()};
  const qreal ratio = f->picture->devicePixelRatioF();
  struct Case {
    QSize window;
    int side;  // at ratio 1
  };
  const Case cases[] = {{{1612, 1000}, 903}, {{1300, 1500}, 688}, {{1212, 1007}, 600}, {{900, 650}, 600}};
  for (const Case& c : cases) {
    f->resize(c.window);
    Settle();
    // At a fractional ratio the picture is the largest below whose device
    // side is whole.
    int p = c.side;
    while (std::abs(p * ratio - std::round(p * ratio)) > 1e-6 && p > 600) --p;
    const int x = 8 + p;
    QCOMPARE(f->picture->geometry(), QRect(8, 8, p, p));
    QCOMPARE(f->viewYBar->geometry(), QRect(8, x + 4, p - 2, 12));
    QCOMPARE(f->viewXBar->geometry(), QRect(x + 4, 8, 12, p - 2));
    QCOMPARE(f->viewResetButton->geometry(), QRect(x, x + 2, 18, 18));
    QCOMPARE(f->sidePanel->geometry(), QRect(x + 24, 8, 378, 681));
    QCOMPARE(f->buttonPanel->geometry(), QRect(8, x + 24, p + 17, 57));
    QCOMPARE(f->voltageBar->geometry(), QRect(8, 48, 345, 12));  // the panels' contents stay
    const int side = kelmaritor::PaintBox::DeviceSide(p, ratio);
    QCOMPARE(f->experiment().PictureSide(), side);
    QVERIFY(IsFreshFrame(Frame(), side));
    QVERIFY(ShowsTheFrame(f->picture));
  }
  f->resize(RestoredBounds.size());
  Settle();
  const QRect now[] = {f->picture->geometry(),   f->viewYBar->geometry(),        f->viewXBar->geometry(),
                       f->sidePanel->geometry(), f->viewResetButton->geometry(), f->buttonPanel->geometry(),
                       f->infoPage->geometry()};
  for (std::size_t i = 0; i < std::size(now); ++i) QCOMPARE(now[i], designed[i]);
  f->showMaximized();
  Settle();
  RestoreStart();
}

void ProjectorTest::fullScreenSideIsTheLargestThatFits_data() {
  QTest::addColumn<QSize>("size");  // logical pixels
  QTest::addColumn<int>("side");    // at ratio 1
  // Above a value line half as high again as its font, a 45th of the room.
  QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1044;
  QTest::newRow("1280 x 800") << QSize(1280, 800) << 773;
  QTest::newRow("portrait") << QSize(800, 1280) << 800;
  QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 2088;
  QTest::newRow("beyond the largest picture") << QSize(5000, 5000) << 2400;
  QTest::newRow("smaller than the smallest picture") << QSize(200, 100) << 240;
}

void ProjectorTest::fullScreenSideIsTheLargestThatFits() {
  QFETCH(QSize, size);
  QFETCH(int, side);
  kelmaritor::FullScreenView view(nullptr);
  view.resize(size);
  if (view.devicePixelRatioF() != 1) QSKIP("the table is for ratio 1");
  QCOMPARE(view.PictureSide(), side);
}

// F11 shows the picture alone; arrow keys turn it, the scroll bars and the
// value line follow; Esc returns to the window as it was.
void ProjectorTest::fullScreenEnterTurnLeave() {
  MainWindow* f = TheWindow;
  RestoreStart();
  f->fluxBar->setFocus(Qt::TabFocusReason);
  Settle();
  const Qt::WindowStates state = f->windowState();
  const QRect geometry = f->geometry();
  QWidget* const focus = QApplication::focusWidget();
  const int windowSide = f->experiment().PictureSide();

  QTest::keyClick(f->windowHandle(), Qt::Key_F11);
  Settle();
  kelmaritor::FullScreenView* view = f->fullScreenView;
  QVERIFY(view->isVisible());
  QVERIFY(view->isFullScreen());
  QVERIFY(QTest::qWaitForWindowActive(view));
  QCOMPARE(f->experiment().PictureSide(), view->PictureSide());
  QCOMPARE(kelmaritor::PaintBox::DeviceSide(view->picture->width(), view->devicePixelRatioF()), view->PictureSide());
  QCOMPARE(view->picture->width(), view->picture->height());
  // As large as fits above the value line.
  const int room = std::min(view->width(), view->height() - view->valueLine->height());
  QVERIFY(view->picture->width() <= room && view->picture->width() > room - 32);
  QVERIFY(IsFreshFrame(Frame(), view->PictureSide()));
  QVERIFY(ShowsTheFrame(view->picture));

  const kelmaritor::WorkCounts before = Counts();
  QTest::keyClick(view->windowHandle(), Qt::Key_Down);
  QTest::keyClick(view->windowHandle(), Qt::Key_Right);
  QTest::keyClick(view->windowHandle(), Qt::Key_Right);
  QTest::keyClick(view->windowHandle(), Qt::Key_Up);
  QTest::keyClick(view->windowHandle(), Qt::Key_Up);
  Settle();
  QCOMPARE(f->experiment().CurrentSettings().viewX, 3);
  QCOMPARE(f->experiment().CurrentSettings().viewY, -18);
  QCOMPARE(f->viewXBar->value(), 3);
  QCOMPARE(f->viewYBar->value(), -18);
  QCOMPARE(Counts().rebuilds, before.rebuilds);
  QVERIFY(view->valueLine->text().contains(QStringLiteral("um die x-Achse 3 Grad")));
  QVERIFY(view->valueLine->text().contains(QStringLiteral("links <-> rechts -18 Grad")));
  QVERIFY(view->valueLine->text().contains(QStringLiteral("U = 250 Volt")));
  QVERIFY(IsFreshFrame(Frame(), view->PictureSide()));

  QTest::keyClick(view->windowHandle(), Qt::Key_Escape);
  Settle();
  QVERIFY(!view->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(f));
  QCOMPARE(f->windowState(), state);
  QCOMPARE(f->geometry(), geometry);
  QCOMPARE(QApplication::focusWidget(), focus);
  QCOMPARE(f->experiment().PictureSide(), windowSide);
  QVERIFY(IsFreshFrame(Frame(), windowSide));
  QVERIFY(ShowsTheFrame(f->picture));
  RestoreStart();
}

void ProjectorTest::doubleClickAndF11AlsoSwitch() {
  MainWindow* f = TheWindow;
  RestoreStart();
  QTest::mouseDClick(f->picture, Qt::LeftButton, {}, QPoint(300, 300));
  Settle();
  QVERIFY(f->fullScreenView->isVisible());
  QCOMPARE(f->experiment().CurrentSettings().viewY, -20);  // a double-click is no drag
  QTest::keyClick(f->fullScreenView->windowHandle(), Qt::Key_F11);
  Settle();
  QVERIFY(!f->fullScreenView->isVisible());
  QTest::keyClick(f->windowHandle(), Qt::Key_F11);
  Settle();
  QVERIFY(f->fullScreenView->isVisible());
  QTest::mouseDClick(f->fullScreenView->picture, Qt::LeftButton, {}, QPoint(10, 10));
  Settle();
  QVERIFY(!f->fullScreenView->isVisible());
  RestoreStart();
}

// In full screen, for the class: the value line at 2 % of the picture's
// height or more, whole; moving the mouse shows the strip over the foot of
// the picture, whose sliders move the model as the window's do and follow
// it; it hides again unused. The space bar and the strip's button start and
// pause the electron.
void ProjectorTest::fullScreenStripAndValueLine() {
  MainWindow* f = TheWindow;
  RestoreStart();
  QTest::keyClick(f->windowHandle(), Qt::Key_F11);
  Settle();
  kelmaritor::FullScreenView* view = f->fullScreenView;
  QVERIFY(view->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(view));
  QVERIFY2(
      view->valueLine->font().pixelSize() * 50 >= view->picture->height(),
      qPrintable(QStringLiteral("%1 px on %2").arg(view->valueLine->font().pixelSize()).arg(view->picture->height())));
  QVERIFY(QFontMetrics(view->valueLine->font()).horizontalAdvance(view->valueLine->text()) <= view->valueLine->width());

  QVERIFY(!view->controlStrip->isVisible());
  QTest::mouseMove(view->windowHandle(), view->picture->mapTo(view, QPoint(100, 100)));
  Settle();
  QVERIFY(view->controlStrip->isVisible());
  const QRect strip = view->controlStrip->geometry(), picture = view->picture->geometry();
  QVERIFY(picture.contains(strip));
  QCOMPARE(strip.bottom(), picture.bottom());

  // The strip's sliders and the window's: one model.
  const QScrollBar* const window[] = {f->voltageBar, f->fluxBar, f->angleBar};
  QScrollBar* const stripBars[] = {view->voltageBar, view->fluxBar, view->angleBar};
  const int positions[] = {300, -200, 250};
  for (std::size_t i = 0; i < std::size(stripBars); ++i) {
    QCOMPARE(stripBars[i]->value(), window[i]->value());
    stripBars[i]->setValue(positions[i]);
    QCOMPARE(window[i]->value(), positions[i]);
  }
  QCOMPARE(f->experiment().CurrentSettings().voltage, 300);
  QCOMPARE(f->experiment().CurrentSettings().fluxDensity, -200);
  QCOMPARE(f->experiment().CurrentSettings().gunAngle, 250);
  QVERIFY(view->valueLine->text().contains(QStringLiteral("U = 300 Volt")));
  f->voltageBar->setValue(120);
  QCOMPARE(view->voltageBar->value(), 120);

  // The plate voltage joins the strip and the line only while the plates
  // are in the bulb.
  QVERIFY(!view->plateVoltageBar->isVisible());
  QVERIFY(!view->valueLine->text().contains(QStringLiteral("U_P")));
  f->platesCheck->click();
  QVERIFY(view->plateVoltageBar->isVisible());
  view->plateVoltageBar->setValue(75);
  QCOMPARE(f->plateVoltageBar->value(), 75);
  QCOMPARE(f->experiment().PlateVoltage(), 75);
  QVERIFY(view->valueLine->text().endsWith(QStringLiteral("U_P = 75 Volt")));
  f->platesCheck->click();
  QVERIFY(view->plateVoltageBar->isVisible());  // 75 V keep the plates in
  f->plateResetButton->click();
  QCOMPARE(view->plateVoltageBar->value(), 0);
  QVERIFY(!view->plateVoltageBar->isVisible());
  QVERIFY(!view->valueLine->text().contains(QStringLiteral("U_P")));

  // Play and pause: only while the electron is shown.
  QVERIFY(!view->playButton->isEnabled());
  QTest::keyClick(view->windowHandle(), Qt::Key_Space);
  QVERIFY(!f->experiment().Electron().playing || !f->experiment().Electron().shown);
  f->electronCheck->click();
  Settle();
  QVERIFY(f->experiment().Electron().playing);
  QVERIFY(view->playButton->isEnabled());
  QCOMPARE(view->playButton->text(), f->electronPlayButton->text());
  QTest::keyClick(view->windowHandle(), Qt::Key_Space);
  QVERIFY(!f->experiment().Electron().playing);
  view->playButton->click();
  QVERIFY(f->experiment().Electron().playing);
  f->electronCheck->click();

  // Unused, the strip goes again.
  QTest::mouseMove(view->windowHandle(), view->picture->mapTo(view, QPoint(100, 100)));
  view->controlStripTimer->setInterval(50);
  view->ShowControlStrip();
  QTRY_VERIFY(!view->controlStrip->isVisible());
  QTest::keyClick(view->windowHandle(), Qt::Key_Escape);
  Settle();
  QVERIFY(!view->isVisible());
  RestoreStart();
}

// "Elektron zeigen": the dot starts at the muzzle and runs on the timer; the
// picture on screen is the model's frame with the dot.
void ProjectorTest::electronRunsOnItsTimer() {
  MainWindow* f = TheWindow;
  RestoreStart();
  QVERIFY(!f->electronPlayButton->isEnabled());
  QVERIFY(!f->electronTimer->isActive());
  const kelmaritor::WorkCounts before = Counts();
  Click(f->electronCheck);
  QCOMPARE(Counts().draws - before.draws, 1L);
  QVERIFY(f->experiment().Electron().shown);
  QCOMPARE(f->experiment().Electron().sample, 1);
  QVERIFY(f->electronTimer->isActive());
  QCOMPARE(f->electronTimer->interval(), kelmaritor::ElectronTickMilliseconds);
  QVERIFY(f->electronPlayButton->isEnabled());
  QCOMPARE(f->electronPlayButton->text(), QStringLiteral("Pause"));
  QTRY_VERIFY(f->experiment().Electron().sample > 1 + 6 * 3);
  QCOMPARE((f->experiment().Electron().sample - 1) % 6, 0);
  QVERIFY(ShowsTheFrame(f->picture));
  QVERIFY(IsFreshFrame(Frame(), f->experiment().PictureSide()) == false);  // the dot is in it

  Click(f->electronCheck);
  QVERIFY(!f->electronTimer->isActive());
  QVERIFY(IsFreshFrame(Frame(), f->experiment().PictureSide()));
  RestoreStart();
}

// Space on the focused play button pauses and plays; a paused electron stands.
void ProjectorTest::spaceOnItsButtonPausesAndPlays() {
  MainWindow* f = TheWindow;
  RestoreStart();
  Click(f->electronCheck);
  f->electronPlayButton->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f->windowHandle(), Qt::Key_Space);
  QVERIFY(!f->experiment().Electron().playing);
  QVERIFY(!f->electronTimer->isActive());
  QCOMPARE(f->electronPlayButton->text(), QStringLiteral("Start"));
  const int standing = f->experiment().Electron().sample;
  QTest::qWait(5 * kelmaritor::ElectronTickMilliseconds);
  f->onElectronTick();  // a tick that was already queued
  QCOMPARE(f->experiment().Electron().sample, standing);
  QTest::keyClick(f->windowHandle(), Qt::Key_Space);
  QVERIFY(f->experiment().Electron().playing);
  QVERIFY(f->electronTimer->isActive());
  QTRY_VERIFY(f->experiment().Electron().sample != standing);
  RestoreStart();
}

// The speed box sets the model's speed; a parameter change puts the electron
// back at the muzzle, a view change does not.
void ProjectorTest::speedAndParameterChanges() {
  MainWindow* f = TheWindow;
  RestoreStart();
  Click(f->electronCheck);
  Click(f->electronPlayButton);  // paused: the samples below stay put
  f->electronSpeedBox->setCurrentIndex(2);
  QCOMPARE(f->experiment().Electron().speed, kelmaritor::ElectronSpeed::Times16);
  f->experiment().PlayElectron(true);
  f->onElectronTick();
  f->experiment().PlayElectron(false);
  QCOMPARE(f->experiment().Electron().sample, 1 + 96);
  f->viewXBar->setValue(20);
  QCOMPARE(f->experiment().Electron().sample, 97);
  f->voltageBar->setValue(300);
  QCOMPARE(f->experiment().Electron().sample, 1);
  QVERIFY(ShowsTheFrame(f->picture));
  RestoreStart();
  QVERIFY(!f->experiment().Electron().shown);
}

// The arrows' check boxes are offered while the electron is shown and keep
// their state while it is hidden; a checked arrow is in the frame that the
// window and the full-screen picture show, and stands and turns with the
// paused electron.
void ProjectorTest::arrowsWithTheElectron() {
  MainWindow* f = TheWindow;
  RestoreStart();
  using kelmaritor::ForceArrow;
  for (QCheckBox* check : f->forceArrowChecks) {
    QVERIFY(!check->isEnabled());
    QVERIFY(!check->isChecked());
  }
  Click(f->electronCheck);
  if (f->experiment().Electron().playing) Click(f->electronPlayButton);
  for (QCheckBox* check : f->forceArrowChecks) QVERIFY(check->isEnabled());
  const kelmaritor::WorkCounts before = Counts();
  Click(f->forceArrowChecks[2]);
  QCOMPARE(Counts().draws - before.draws, 1L);
  QVERIFY(f->experiment().CurrentSettings().ForceArrowShown(ForceArrow::Force));
  QVERIFY(!f->experiment().CurrentSettings().ForceArrowShown(ForceArrow::Velocity));
  Click(f->forceArrowChecks[0]);
  QVERIFY(f->experiment().CurrentSettings().ForceArrowShown(ForceArrow::Velocity));
  QVERIFY(ShowsTheFrame(f->picture));
  const std::vector<std::uint32_t> standing(Frame().bits(), Frame().bits() + Frame().width() * Frame().height());
  f->onElectronTick();
  QVERIFY(std::equal(standing.begin(), standing.end(), Frame().bits()));  // paused: the arrows stand
  f->viewYBar->setValue(10);
  QVERIFY(!std::equal(standing.begin(), standing.end(), Frame().bits()));  // and turn with the view
  QVERIFY(ShowsTheFrame(f->picture));

  QTest::keyClick(f->windowHandle(), Qt::Key_F11);
  Settle();
  QVERIFY(f->fullScreenView->isVisible());
  QVERIFY(ShowsTheFrame(f->fullScreenView->picture));
  QTest::keyClick(f->fullScreenView->windowHandle(), Qt::Key_Escape);
  Settle();

  Click(f->electronCheck);
  for (QCheckBox* check : f->forceArrowChecks) QVERIFY(!check->isEnabled());
  QVERIFY(f->forceArrowChecks[2]->isChecked());
  QVERIFY(IsFreshFrame(Frame(), f->experiment().PictureSide()));
  Click(f->electronCheck);
  QVERIFY(f->forceArrowChecks[2]->isEnabled() && f->forceArrowChecks[2]->isChecked());
  RestoreStart();
  QVERIFY(!f->forceArrowChecks[2]->isChecked());
}

// Ticks repaint only the electron's old and new box, in the window and in
// full screen: after every tick the screen shows the frame, and the frame is
// the one the electron's sample gives when composed afresh.
void ProjectorTest::ticksRepaintOnlyWhatMoved() {
  MainWindow* f = TheWindow;
  RestoreStart();
  Click(f->electronCheck);
  if (!f->experiment().Electron().playing) Click(f->electronPlayButton);
  f->electronTimer->stop();  // the ticks come from here, one at a time
  for (QCheckBox* check : f->forceArrowChecks) Click(check);
  for (const bool fullScreen : {false, true}) {
    if (fullScreen) {
      QTest::keyClick(f->windowHandle(), Qt::Key_F11);
      Settle();
      QVERIFY(f->fullScreenView->isVisible());
    }
    kelmaritor::PaintBox* shown = fullScreen ? f->fullScreenView->picture : f->picture;
    for (int tick = 0; tick < 12; ++tick) {
      const long paints = shown->systemPaints();
      f->onElectronTick();
      QCOMPARE(shown->systemPaints(), paints);  // shown, not composed by a paint
      QVERIFY2(ShowsTheFrame(shown), qPrintable(QStringLiteral("tick %1").arg(tick)));
    }
    const auto fresh = kelmaritor::Experiment::Running(f->experiment().CurrentSettings());
    fresh->SetPictureSize(f->experiment().PictureSide());
    fresh->ShowElectron(true);
    fresh->PlaceElectron(f->experiment().Electron().sample);
    QVERIFY(std::memcmp(Frame().bits(), fresh->Frame().bits(),
                        static_cast<std::size_t>(Frame().bytesPerLine()) * Frame().height()) == 0);
    if (fullScreen) {
      QTest::keyClick(f->fullScreenView->windowHandle(), Qt::Key_Escape);
      Settle();
    }
  }
  Click(f->electronCheck);
  RestoreStart();
}

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  ProjectorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "projector_test.moc"
