#pragma once

// What the window tests share: the separator their run expects, letting
// posted events run, and counting the work a step causes.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QtTest>

#include "app/full_screen_view.h"
#include "app/main_window.h"
#include "app/panel.h"
#include "app/scroll_bar.h"

// The one window of a test run; it lives until the process ends.
inline MainWindow* TheWindow = nullptr;

namespace window_support {

// What the window's model holds.
inline const kelmaritor::WorkCounts& Counts() { return TheWindow->experiment().Counts(); }
inline const kelmaritor::SceneLists& Lists() { return TheWindow->experiment().Lists(); }
inline const kelmaritor::Canvas& Frame() { return TheWindow->experiment().Frame(); }

// The CTest entries start the window tests under a German or the C locale.
inline QString ExpectedSeparator() {
  return qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("de_DE")) ? QStringLiteral(",") : QStringLiteral(".");
}

// "0,0008" under a comma locale, "0.0008" under a dot locale.
inline QString Local(const char* withComma) {
  return QString::fromLatin1(withComma).replace(u',', ExpectedSeparator());
}

// Lets queued paints and other posted events run, so that work they would
// cause is counted too.
inline void Settle() {
  QCoreApplication::processEvents();
  QTest::qWait(20);
  QCoreApplication::processEvents();
}

// Creates the one window of the run, as the program starts it: maximised and
// active, so that its first activation has built the scene. False when it
// never became active.
[[nodiscard]] inline bool OpenMaximisedWindow() {
  TheWindow = new MainWindow;
  TheWindow->showMaximized();
  TheWindow->activateWindow();
  if (!QTest::qWaitForWindowActive(TheWindow)) return false;
  Settle();
  return true;
}

// Puts every control back to its position at start, through the handlers.
inline void RestoreStart() {
  MainWindow* f = TheWindow;
  if (f->infoPage->isVisible()) f->continueButton->click();
  f->viewXBar->setValue(kelmaritor::ViewXControl.start);
  f->viewYBar->setValue(kelmaritor::ViewYControl.start);
  f->voltageBar->setValue(kelmaritor::VoltageControl.start);
  f->fluxBar->setValue(kelmaritor::FluxDensityControl.start);
  f->angleBar->setValue(kelmaritor::GunAngleControl.start);
  f->plateVoltageBar->setValue(kelmaritor::PlateVoltageControl.start);
  if (f->platesCheck->isChecked()) f->platesCheck->click();
  if (f->axesCheck->isChecked()) f->axesCheck->click();
  for (QCheckBox* axis : {f->xAxisCheck, f->yAxisCheck, f->zAxisCheck})
    if (!axis->isChecked()) axis->click();
  if (!f->cubeCheck->isChecked()) f->cubeCheck->click();
  if (!f->beamWidthButtons[1]->isChecked()) f->beamWidthButtons[1]->click();
  if (f->fullScreenView->isVisible()) f->onLeaveFullScreen();
  // The arrows at the electron are offered only while it is shown.
  for (QCheckBox* arrow : f->forceArrowChecks)
    if (arrow->isChecked()) {
      if (!f->electronCheck->isChecked()) f->electronCheck->click();
      arrow->click();
    }
  if (f->electronCheck->isChecked()) f->electronCheck->click();
  Settle();
}

// Rebuilds, beam computations and frames since `before`.
struct Work {
  long rebuilds;
  long trajectories;
  long draws;
};

inline Work Since(const kelmaritor::WorkCounts& before) {
  return {Counts().rebuilds - before.rebuilds, Counts().trajectories - before.trajectories,
          Counts().draws - before.draws};
}

// Where a mouse click hits a button: the indicator of check boxes and radio
// buttons, the middle of anything else.
inline QPoint HitPoint(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  if (qobject_cast<QRadioButton*>(button) != nullptr)
    return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
  if (qobject_cast<QCheckBox*>(button) != nullptr)
    return button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button).center();
  return button->rect().center();
}

inline void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, HitPoint(button)); }

// Where an arrow, the track or the thumb of a scroll bar lies.
inline QRect SubControl(QScrollBar* bar, QStyle::SubControl control) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
}

}  // namespace window_support
