// Turning the view by dragging the picture: the mouse drives the two view
// scroll bars, one degree per pixel, and the bars' change events do the rest.
// The mouse goes through the window as the user's would, so the drag keeps
// the mouse when it leaves the picture and a page over the picture takes it.
//
// One window per run, as in the program; every case starts at the start.

#include <vector>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/application.h"
#include "app/main_window.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "scene/view.h"
#include "sim/parameters.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

// A point of the picture in the coordinates of the window.
QPoint OnPicture(int x, int y) { return TheWindow->picture->mapTo(TheWindow, QPoint(x, y)); }

void Press(Qt::MouseButton button, QPoint at) { QTest::mousePress(TheWindow->windowHandle(), button, {}, at); }
void MoveTo(QPoint at) { QTest::mouseMove(TheWindow->windowHandle(), at); }
void Release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(TheWindow->windowHandle(), button, {}, at); }

// The view stands at (p1, p2), the boxes show it, and the last frame was drawn for it.
void VerifyView(int p1, int p2) {
  MainWindow* f = TheWindow;
  QCOMPARE(f->viewXBar->value(), p1);
  QCOMPARE(f->viewYBar->value(), p2);
  QCOMPARE(f->viewXBox->text(), QString::number(p1));
  QCOMPARE(f->viewYBox->text(), QString::number(p2));
  QCOMPARE(Lists().ViewAngleX, kelmaritor::ViewAngleXFromPosition(p1));
  QCOMPARE(Lists().ViewAngleY, kelmaritor::ViewAngleYFromPosition(p2));
}

struct DragCase {
  const char* name;
  Qt::MouseButton button;
  std::vector<QPoint> moves;  // where the mouse goes, from the press
  int p1;                     // where the view then stands
  int p2;
  long draws;
};

// The view starts at (4, -20). Right turns the near side of the apparatus to
// the right (ScrollBar2 up), down turns it downwards (ScrollBar1 up).
const DragCase DragCases[] = {
    {"right 10", Qt::LeftButton, {{10, 0}}, 4, -10, 1},
    {"left 10", Qt::LeftButton, {{-10, 0}}, 4, -30, 1},
    {"down 10", Qt::LeftButton, {{0, 10}}, 14, -20, 1},
    {"up 10", Qt::LeftButton, {{0, -10}}, -6, -20, 1},
    // Both bars change: each change draws once.
    {"right 7 and up 3 at once", Qt::LeftButton, {{7, -3}}, 1, -13, 2},
    {"several movements", Qt::LeftButton, {{1, 0}, {2, 0}, {2, 5}, {0, 5}}, 9, -20, 4},
    {"back to the press point", Qt::LeftButton, {{30, 20}, {0, 0}}, 4, -20, 4},
    {"no movement", Qt::LeftButton, {{0, 0}}, 4, -20, 0},
    // Out of the picture, over the scroll bar beside it or over the panels:
    // the drag goes on.
    {"over ScrollBar1", Qt::LeftButton, {{160, 0}}, 4, 140, 1},
    {"over the panels", Qt::LeftButton, {{100, 0}, {190, 40}}, 44, 170, 3},
    // Other buttons do nothing.
    {"right button", Qt::RightButton, {{40, 30}, {80, 0}}, 4, -20, 0},
    {"middle button", Qt::MiddleButton, {{-40, 30}}, 4, -20, 0},
};

}  // namespace

class DragTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void drag_data();
  void drag();
  void clampsAtTheEndsAndTurnsBackAtOnce();
  void releaseEndsTheDrag();
  void pageOverThePictureTakesTheMouse();
};

void DragTest::initTestCase() {
  QVERIFY(OpenMaximisedWindow());
  QCOMPARE(Counts().rebuilds, 1L);
  // Room for the drags below.
  QVERIFY(TheWindow->width() >= 760);
  QVERIFY(TheWindow->height() >= 560);
}

void DragTest::drag_data() {
  QTest::addColumn<int>("index");
  for (int i = 0; i < static_cast<int>(std::size(DragCases)); ++i) QTest::newRow(DragCases[i].name) << i;
}

void DragTest::drag() {
  QFETCH(int, index);
  const DragCase& c = DragCases[index];
  MainWindow* f = TheWindow;
  RestoreStart();
  f->endButton->setFocus(Qt::TabFocusReason);
  const QPoint press = OnPicture(450, 300);
  const kelmaritor::WorkCounts before = Counts();
  Press(c.button, press);
  QCOMPARE(f->picture->cursor().shape(), Qt::ArrowCursor);
  for (const QPoint& move : c.moves) MoveTo(press + move);
  const QPoint end = press + c.moves.back();
  Release(c.button, end);
  Settle();
  const Work work = Since(before);
  QCOMPARE(work.draws, c.draws);
  // Turning the view recomputes nothing.
  QCOMPARE(work.trajectories, 0L);
  QCOMPARE(work.rebuilds, 0L);
  QCOMPARE(f->viewXBar->value(), c.p1);
  QCOMPARE(f->viewYBar->value(), c.p2);
  if (c.draws > 0) VerifyView(c.p1, c.p2);
  // The picture takes no focus.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->endButton));
  RestoreStart();
}

void DragTest::clampsAtTheEndsAndTurnsBackAtOnce() {
  RestoreStart();
  const kelmaritor::WorkCounts before = Counts();

  // Right, past the end of ScrollBar2 (-20 + 250): it stops at 180.
  QPoint at = OnPicture(100, 500);
  Press(Qt::LeftButton, at);
  MoveTo(at += QPoint(250, 0));
  VerifyView(4, 180);
  // Further on at the end: nothing changes, nothing is drawn.
  const long draws = Counts().draws;
  MoveTo(at += QPoint(30, 0));
  QCOMPARE(Counts().draws, draws);
  // Back by 10: the turn goes back at once.
  MoveTo(at += QPoint(-10, 0));
  VerifyView(4, 170);

  // Up, past the top of ScrollBar1 (4 - 420): it stops at -180.
  MoveTo(at += QPoint(0, -420));
  VerifyView(-180, 170);
  MoveTo(at += QPoint(-5, 3));
  VerifyView(-177, 165);
  Release(Qt::LeftButton, at);

  // And the other ends.
  at = OnPicture(550, 40);
  Press(Qt::LeftButton, at);
  MoveTo(at += QPoint(-520, 500));
  VerifyView(180, -180);
  Release(Qt::LeftButton, at);
  Settle();
  QCOMPARE(Since(before).trajectories, 0L);
  QCOMPARE(Since(before).rebuilds, 0L);
  // One draw for each change: 180, 170, -180, (-177, 165), (180, -180).
  QCOMPARE(Since(before).draws, 7L);
  RestoreStart();
}

void DragTest::releaseEndsTheDrag() {
  MainWindow* f = TheWindow;
  RestoreStart();
  const QPoint press = OnPicture(300, 300);
  Press(Qt::LeftButton, press);
  MoveTo(press + QPoint(10, 0));
  Release(Qt::LeftButton, press + QPoint(10, 0));
  VerifyView(4, -10);
  const kelmaritor::WorkCounts before = Counts();
  // The mouse moves on with no button held, and the right button drags.
  MoveTo(press + QPoint(50, 40));
  Press(Qt::RightButton, press + QPoint(50, 40));
  MoveTo(press + QPoint(90, 80));
  Release(Qt::RightButton, press + QPoint(90, 80));
  Settle();
  QCOMPARE(Since(before).draws, 0L);
  QCOMPARE(f->viewYBar->value(), -10);
  QCOMPARE(f->viewXBar->value(), 4);

  // A right button pressed and let go during a left drag leaves the drag going.
  Press(Qt::LeftButton, press);
  Press(Qt::RightButton, press);
  Release(Qt::RightButton, press);
  MoveTo(press + QPoint(5, 0));
  Release(Qt::LeftButton, press + QPoint(5, 0));
  VerifyView(4, -5);
  RestoreStart();
}

void DragTest::pageOverThePictureTakesTheMouse() {
  MainWindow* f = TheWindow;
  RestoreStart();
  f->infoButton->click();  // "Info"
  Settle();
  const kelmaritor::WorkCounts before = Counts();
  const QPoint press = OnPicture(300, 300);
  Press(Qt::LeftButton, press);
  MoveTo(press + QPoint(40, 40));
  Release(Qt::LeftButton, press + QPoint(40, 40));
  Settle();
  QCOMPARE(Since(before).draws, 0L);
  QCOMPARE(f->viewXBar->value(), 4);
  QCOMPARE(f->viewYBar->value(), -20);
  RestoreStart();
}

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  DragTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "drag_test.moc"
