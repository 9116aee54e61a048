#include "app/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/full_screen_view.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "app/reading_store.h"
#include "app/scroll_bar.h"
#include "sim/format.h"

using kelmaritor::Axis;
using kelmaritor::ValueBox;

namespace {

// A position the model holds, put on its control. The control reports the
// change as any other; its handler finds the model there already.
void ShowPosition(QScrollBar* bar, int position) {
  if (bar->value() != position) bar->setValue(position);
}

// Checking from code fires no click.
void ShowChecked(QCheckBox* box, bool checked) {
  if (box->isChecked() != checked) box->setChecked(checked);
}

void ShowText(QLineEdit* box, const std::string& text) {
  // A number being typed stays until it is taken or the box is left.
  if (box->isModified() && box->hasFocus()) return;
  const QString shown = QString::fromStdString(text);
  if (box->text() != shown) box->setText(shown);
}

}  // namespace

MainWindow::MainWindow(kelmaritor::Language language) : language_(language) {
  CreateLayout();
  // The model starts where the controls of the layout stand.
  kelmaritor::Settings start;
  start.voltage = voltageBar->value();
  start.fluxDensity = fluxBar->value();
  start.gunAngle = angleBar->value();
  start.viewX = viewXBar->value();
  start.viewY = viewYBar->value();
  for (std::size_t i = 0; i < beamWidthButtons.size(); ++i)
    if (beamWidthButtons[i]->isChecked()) start.beamWidth = static_cast<int>(i) + 1;
  start.cube = cubeCheck->isChecked();
  start.axes = axesCheck->isChecked();
  start.axisShown = {xAxisCheck->isChecked(), yAxisCheck->isChecked(), zAxisCheck->isChecked()};
  experiment_ = std::make_unique<kelmaritor::Experiment>(start, kelmaritor::LocaleDecimalSeparator());

  // The picture shows the model's own pixels: wrapped once, never copied.
  picture->setFrame(FrameImage());
  // The window's own painting is composed off screen and shown in one piece:
  // Qt's backing store already does that for every window.
  setAttribute(Qt::WA_PaintOnScreen, false);
  ConnectHandlers();
  ShowExperiment();
}

// The handlers that follow the application's focus go first: the model they
// show is gone before the widgets are.
MainWindow::~MainWindow() { disconnect(qApp, nullptr, this, nullptr); }

void MainWindow::ShowExperiment() {
  const kelmaritor::Experiment& lab = *experiment_;
  const kelmaritor::Settings& s = lab.CurrentSettings();
  ShowPosition(viewXBar, s.viewX);
  ShowPosition(viewYBar, s.viewY);
  ShowPosition(voltageBar, s.voltage);
  ShowPosition(fluxBar, s.fluxDensity);
  ShowPosition(angleBar, s.gunAngle);
  ShowText(voltageBox, lab.Text(ValueBox::Voltage));
  ShowText(fluxBox, lab.Text(ValueBox::FluxDensity));
  ShowText(angleBox, lab.Text(ValueBox::GunAngle));
  ShowText(viewXBox, lab.Text(ValueBox::ViewX));
  ShowText(viewYBox, lab.Text(ValueBox::ViewY));

  ShowChecked(axesCheck, s.axes);
  // The axes are offered one by one while the coordinate system is on; their
  // own states survive while they are hidden.
  QCheckBox* const axisChecks[] = {xAxisCheck, yAxisCheck, zAxisCheck};
  for (QCheckBox* check : axisChecks) check->setVisible(s.axes);
  ShowChecked(xAxisCheck, s.AxisShown(Axis::X));
  ShowChecked(yAxisCheck, s.AxisShown(Axis::Y));
  ShowChecked(zAxisCheck, s.AxisShown(Axis::Z));
  ShowChecked(cubeCheck, s.cube);
  QRadioButton* chosen = beamWidthButtons[static_cast<std::size_t>(s.beamWidth - 1)];
  if (!chosen->isChecked()) chosen->setChecked(true);  // its handler finds nothing to change

  ShowProjectorControls();
  ShowPlateControls();

  if (lab.Counts().draws != drawsShown_) {
    // Only the boxes that changed since the picture last showed the frame;
    // all of it when the picture has not followed the frames.
    kelmaritor::ChangedBoxes changed = lab.ChangedParts();
    if (drawsShown_ < 0) changed = {1, {lab.Frame().Whole(), {}}};
    drawsShown_ = lab.Counts().draws;
    ShownPicture()->setFrame(FrameImage());
    for (int b = 0; b < changed.count; ++b) {
      const kelmaritor::PixelRect& box = changed.boxes[static_cast<std::size_t>(b)];
      ShownPicture()->ShowFrame(QRect(box.left, box.top, box.Width(), box.Height()));
    }
    experiment_->FrameShown();
  }
  ShowLab();
}

void MainWindow::onFirstActivation() {
  experiment_->Activate();
  ShowExperiment();
}

// The paint of the picture on screen composes its frame, at the size that
// picture wants.
void MainWindow::onPicturePaint() {
  const int side = ShownPictureSide();
  if (side != experiment_->PictureSide())
    experiment_->SetPictureSize(side);
  else
    experiment_->Paint();
  ShowExperiment();  // the paint itself shows the new frame
}

void MainWindow::onPictureDrag(int dx, int dy) {
  experiment_->TurnView(dx, dy);
  ShowExperiment();
}

void MainWindow::onViewXChanged(int position) {
  experiment_->SetViewX(position);
  ShowExperiment();
}

void MainWindow::onViewYChanged(int position) {
  experiment_->SetViewY(position);
  ShowExperiment();
}

void MainWindow::onViewResetClicked() {
  experiment_->ResetView();
  ShowExperiment();
}

void MainWindow::onVoltageChanged(int position) {
  experiment_->SetVoltage(position);
  ShowExperiment();
}

void MainWindow::onFluxChanged(int position) {
  experiment_->SetFluxDensity(position);
  ShowExperiment();
}

void MainWindow::onAngleChanged(int position) {
  experiment_->SetGunAngle(position);
  ShowExperiment();
}

void MainWindow::onFluxResetClicked() {
  experiment_->ResetFluxDensity();
  ShowExperiment();
}

void MainWindow::onAngleResetClicked() {
  experiment_->ResetGunAngle();
  ShowExperiment();
}

void MainWindow::onAxesClicked(bool checked) {
  experiment_->ShowAxes(checked);
  ShowExperiment();
}

void MainWindow::onAxisClicked(Axis axis, bool checked) {
  experiment_->ShowAxis(axis, checked);
  ShowExperiment();
}

void MainWindow::onCubeClicked(bool checked) {
  experiment_->ShowCube(checked);
  ShowExperiment();
}

void MainWindow::onBeamWidthChosen(int pixels) {
  experiment_->SetBeamWidth(pixels);
  ShowExperiment();
}

// "Info": the information page covers the picture and the view controls.
// "Weiter" takes the place of "Info" and, when "Info" had it, the keyboard
// focus: hiding the focused "Info" would hand the focus on to "ENDE", where the
// next press of the space bar would end the program. "Weiter" is shown first,
// so that the focus never passes through "ENDE".
void MainWindow::onInfoClicked() {
  const bool focused = infoButton->hasFocus();
  infoPage->show();
  continueButton->show();
  if (focused) continueButton->setFocus(Qt::OtherFocusReason);
  infoButton->hide();
}

// "Weiter": uncovering the picture makes its paint event draw the current
// scene. "Info" comes back in its place and takes the focus the same way.
void MainWindow::onContinueClicked() {
  const bool focused = continueButton->hasFocus();
  infoPage->hide();
  infoButton->show();
  if (focused) infoButton->setFocus(Qt::OtherFocusReason);
  continueButton->hide();
}

// "ENDE".
void MainWindow::onEndClicked() { close(); }

// ---------------------------------------------------------------------------
// Events of the window

bool MainWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Qt reports an activation each time the window gets the focus back from
  // another program; the scene is built at the first one only.
  if (event->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    onFirstActivation();
  }
  return handled;
}

void MainWindow::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::LocaleChange:
      // Texts already shown keep their separator; later ones take the new one.
      if (experiment_) experiment_->SetDecimalSeparator(kelmaritor::LocaleDecimalSeparator());
      break;
    case QEvent::WindowStateChange: {
      // The window starts maximised. Its restored bounds are meant as outer
      // bounds, but the frame is known only once the window is on screen:
      // fit the client area to them the first time the window is restored.
      const auto* change = static_cast<QWindowStateChangeEvent*>(event);
      if (!restoredOnce_ && (change->oldState() & Qt::WindowMaximized) && windowState() == Qt::WindowNoState) {
        restoredOnce_ = true;
        QTimer::singleShot(0, this, [this] {
          if (windowState() != Qt::WindowNoState || windowHandle() == nullptr) return;
          // On a screen smaller than designed, made smaller and kept on it.
          const QMargins frame = windowHandle()->frameMargins();
          const QRect bounds = RestoredBoundsWithin(screen() != nullptr ? screen()->availableGeometry() : QRect());
          const QSize client(bounds.width() - frame.left() - frame.right(),
                             bounds.height() - frame.top() - frame.bottom());
          // Set even where the size seems right already: the platform may
          // still be applying the size the window had before it was maximised.
          resize(client);
          move(bounds.topLeft());
        });
      }
      break;
    }
    default:
      break;
  }
  QWidget::changeEvent(event);
}

// Closing the main window, by "ENDE" or by the window's own close command,
// ends the program without a question.
void MainWindow::closeEvent(QCloseEvent* event) {
  onTableChanged();  // kept after every change already; nothing is left to write
  event->accept();
  QCoreApplication::quit();
}
