// The window's parts for the projector: the picture at the screen's pixel
// ratio, the moving electron and the picture alone, full screen.
#include <algorithm>
#include <cmath>
#include <iterator>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include "app/fonts.h"
#include "app/full_screen_view.h"
#include "app/main_window.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "sim/format.h"

using kelmaritor::ElectronSpeed;
using kelmaritor::FontKey;

namespace {

constexpr ElectronSpeed Speeds[] = {ElectronSpeed::Times1, ElectronSpeed::Times4, ElectronSpeed::Times16};
constexpr const char* SpeedCaptions[] = {QT_TRANSLATE_NOOP("MainWindow", "1×"), QT_TRANSLATE_NOOP("MainWindow", "4×"),
                                         QT_TRANSLATE_NOOP("MainWindow", "16×")};
constexpr const char* PlayCaption = QT_TRANSLATE_NOOP("MainWindow", "Start");
constexpr const char* PauseCaption = QT_TRANSLATE_NOOP("MainWindow", "Pause");

// The arrows at the electron on this panel, in the order of ForceArrow (E's
// check box is in the plates' group).
struct ArrowCheck {
  const char* object;
  const char* caption;
  int left;
};
constexpr ArrowCheck ArrowChecks[] = {{"arrowVCheck", QT_TRANSLATE_NOOP("MainWindow", "v"), 248},
                                      {"arrowBCheck", QT_TRANSLATE_NOOP("MainWindow", "B"), 292},
                                      {"arrowFCheck", QT_TRANSLATE_NOOP("MainWindow", "F"), 336}};

}  // namespace

// On Panel7, right of the program's buttons.
void MainWindow::CreateProjectorControls() {
  electronCheck = new QCheckBox(tr("Elektron zeigen"), buttonPanel);
  electronCheck->setObjectName(QStringLiteral("electronCheck"));
  electronCheck->setGeometry(248, 8, 137, 17);
  kelmaritor::SetFont(electronCheck, FontKey::White);
  for (std::size_t i = 0; i < std::size(ArrowChecks); ++i) {
    QCheckBox* check = new QCheckBox(tr(ArrowChecks[i].caption), buttonPanel);
    check->setObjectName(QString::fromLatin1(ArrowChecks[i].object));
    check->setGeometry(ArrowChecks[i].left, 32, 41, 17);
    kelmaritor::SetFont(check, FontKey::White);
    forceArrowChecks[i] = check;
  }

  electronPlayButton = new QPushButton(tr(PauseCaption), buttonPanel);
  electronPlayButton->setObjectName(QStringLiteral("electronPlayButton"));
  electronPlayButton->setGeometry(392, 12, 73, 33);
  electronPlayButton->setAutoDefault(false);
  kelmaritor::SetFont(electronPlayButton, FontKey::Dark);

  // A screen reader on Linux names a combo box by its label.
  electronSpeedLabel = new QLabel(tr("Tempo"), buttonPanel);
  electronSpeedLabel->setObjectName(QStringLiteral("electronSpeedLabel"));
  kelmaritor::SetFont(electronSpeedLabel, FontKey::White);
  electronSpeedLabel->move(476, 20);
  electronSpeedLabel->adjustSize();
  electronSpeedBox = new QComboBox(buttonPanel);
  electronSpeedBox->setObjectName(QStringLiteral("electronSpeedBox"));
  electronSpeedBox->setGeometry(528, 16, 57, 25);
  electronSpeedLabel->setBuddy(electronSpeedBox);
  kelmaritor::SetFont(electronSpeedBox, FontKey::Value);
  for (const char* caption : SpeedCaptions) electronSpeedBox->addItem(tr(caption));

  electronTimer = new QTimer(this);
  electronTimer->setObjectName(QStringLiteral("electronTimer"));
  electronTimer->setInterval(kelmaritor::ElectronTickMilliseconds);

  fullScreenView = new kelmaritor::FullScreenView(this);
}

void MainWindow::ConnectProjectorHandlers() {
  connect(electronCheck, &QCheckBox::clicked, this, &MainWindow::onElectronClicked);
  connect(electronPlayButton, &QPushButton::clicked, this, &MainWindow::onElectronPlayClicked);
  connect(electronSpeedBox, &QComboBox::currentIndexChanged, this, &MainWindow::onElectronSpeedChosen);
  connect(electronTimer, &QTimer::timeout, this, &MainWindow::onElectronTick);
  for (std::size_t i = 0; i < forceArrowChecks.size(); ++i) {
    const auto arrow = static_cast<kelmaritor::ForceArrow>(i);
    connect(forceArrowChecks[i], &QCheckBox::clicked, this,
            [this, arrow](bool checked) { onForceArrowClicked(arrow, checked); });
  }

  auto* fullScreenKey = new QShortcut(QKeySequence(Qt::Key_F11), this);
  fullScreenKey->setObjectName(QStringLiteral("fullScreenKey"));
  connect(fullScreenKey, &QShortcut::activated, this, &MainWindow::onEnterFullScreen);
  picture->setDoubleClickHandler([this] { onEnterFullScreen(); });
  fullScreenView->picture->setPaintHandler([this] { onPicturePaint(); });
  fullScreenView->picture->setDragHandler([this](int dx, int dy) { onPictureDrag(dx, dy); });
  fullScreenView->setTurnHandler([this](int dx, int dy) { onPictureDrag(dx, dy); });
  fullScreenView->setLeaveHandler([this] { onLeaveFullScreen(); });
  // The strip over the full-screen picture moves the same model as the
  // window's sliders.
  fullScreenView->setPlayHandler([this] {
    if (experiment_->Electron().shown) onElectronPlayClicked();
  });
  connect(fullScreenView->voltageBar, &QScrollBar::valueChanged, this, &MainWindow::onVoltageChanged);
  connect(fullScreenView->fluxBar, &QScrollBar::valueChanged, this, &MainWindow::onFluxChanged);
  connect(fullScreenView->angleBar, &QScrollBar::valueChanged, this, &MainWindow::onAngleChanged);
  connect(fullScreenView->plateVoltageBar, &QScrollBar::valueChanged, this, &MainWindow::onPlateVoltageChanged);
  connect(fullScreenView->playButton, &QPushButton::clicked, this, &MainWindow::onElectronPlayClicked);
}

void MainWindow::ShowProjectorControls() {
  const kelmaritor::ElectronState& e = experiment_->Electron();
  if (electronCheck->isChecked() != e.shown) electronCheck->setChecked(e.shown);
  electronPlayButton->setEnabled(e.shown);
  electronSpeedBox->setEnabled(e.shown);
  for (std::size_t i = 0; i < forceArrowChecks.size(); ++i) {
    const bool shown = experiment_->CurrentSettings().ForceArrowShown(static_cast<kelmaritor::ForceArrow>(i));
    if (forceArrowChecks[i]->isChecked() != shown) forceArrowChecks[i]->setChecked(shown);
    forceArrowChecks[i]->setEnabled(e.shown);
  }
  const QString caption = tr(e.playing ? PauseCaption : PlayCaption);
  if (electronPlayButton->text() != caption) electronPlayButton->setText(caption);
  const int index = static_cast<int>(std::find(std::begin(Speeds), std::end(Speeds), e.speed) - std::begin(Speeds));
  if (electronSpeedBox->currentIndex() != index) electronSpeedBox->setCurrentIndex(index);
  const bool moving = e.shown && e.playing;
  if (moving && !electronTimer->isActive()) electronTimer->start();
  if (!moving && electronTimer->isActive()) electronTimer->stop();

  if (fullScreenView->isVisible()) {
    const kelmaritor::Settings& s = experiment_->CurrentSettings();
    const std::pair<QScrollBar*, int> bars[] = {{fullScreenView->voltageBar, s.voltage},
                                                {fullScreenView->fluxBar, s.fluxDensity},
                                                {fullScreenView->angleBar, s.gunAngle},
                                                {fullScreenView->plateVoltageBar, s.plateVoltage}};
    for (const auto& [bar, position] : bars)
      if (bar->value() != position) bar->setValue(position);
    fullScreenView->ShowPlateVoltageBar(experiment_->PlatesInBulb());
    fullScreenView->playButton->setEnabled(e.shown);
    if (fullScreenView->playButton->text() != caption) fullScreenView->playButton->setText(caption);
    using kelmaritor::ValueBox;
    const kelmaritor::Experiment& lab = *experiment_;
    const QString line =
        tr("U = %1 Volt     B = %2 Tesla     Winkel = %3 Grad     "
           "um die x-Achse %4 Grad     links <-> rechts %5 Grad")
            .arg(QString::fromStdString(lab.Text(ValueBox::Voltage)),
                 QString::fromStdString(lab.Text(ValueBox::FluxDensity)),
                 QString::fromStdString(lab.Text(ValueBox::GunAngle)),
                 QString::fromStdString(lab.Text(ValueBox::ViewX)), QString::fromStdString(lab.Text(ValueBox::ViewY)));
    // The plate voltage only while the plates are in the bulb: without them the line stays as it was.
    const QString plates =
        lab.PlatesInBulb()
            ? tr("     U_P = %1 Volt").arg(QString::fromStdString(kelmaritor::FormatInteger(s.plateVoltage)))
            : QString();
    fullScreenView->ShowValues(line + plates);
  }
}

kelmaritor::PaintBox* MainWindow::ShownPicture() const {
  return fullScreenView->isVisible() ? fullScreenView->picture : picture;
}

// The picture on screen composed at its size times the screen's pixel ratio,
// one picture pixel per device pixel.
int MainWindow::ShownPictureSide() const {
  if (fullScreenView->isVisible()) return fullScreenView->PictureSide();
  return kelmaritor::PaintBox::DeviceSide(picture->width(), picture->devicePixelRatioF());
}

// The image wraps the model's pixels; it is made again when they move or
// change their size.
const QImage& MainWindow::FrameImage() {
  const kelmaritor::Canvas& frame = experiment_->Frame();
  const auto* bits = reinterpret_cast<const uchar*>(frame.bits());
  if (frameImage_.isNull() || frameImage_.constBits() != bits || frameImage_.width() != frame.width() ||
      frameImage_.height() != frame.height())
    frameImage_ = QImage(bits, frame.width(), frame.height(), frame.bytesPerLine(), QImage::Format_RGB32);
  return frameImage_;
}

// "Elektron zeigen": the electron appears at the muzzle and runs.
void MainWindow::onElectronClicked(bool checked) {
  experiment_->ShowElectron(checked);
  ShowExperiment();
}

void MainWindow::onElectronPlayClicked() {
  experiment_->PlayElectron(!experiment_->Electron().playing);
  ShowExperiment();
}

void MainWindow::onElectronSpeedChosen(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(Speeds))) return;
  experiment_->SetElectronSpeed(Speeds[index]);
  ShowExperiment();
}

void MainWindow::onElectronTick() {
  experiment_->AdvanceElectron();
  ShowExperiment();
}

// The arrows v, B and F: they move, stand and turn with the electron.
void MainWindow::onForceArrowClicked(kelmaritor::ForceArrow arrow, bool checked) {
  experiment_->ShowForceArrow(arrow, checked);
  ShowExperiment();
}

// The picture alone on the window's screen. The window itself stays as it
// is beneath; the model's picture follows the view shown.
void MainWindow::onEnterFullScreen() {
  if (fullScreenView->isVisible()) return;
  if (QScreen* shown = screen()) fullScreenView->setGeometry(shown->geometry());
  fullScreenView->showFullScreen();
  fullScreenView->raise();
  fullScreenView->activateWindow();
  fullScreenView->setFocus(Qt::OtherFocusReason);
  drawsShown_ = -1;  // show the current frame there at once
  ShowExperiment();
}

void MainWindow::onLeaveFullScreen() {
  if (!fullScreenView->isVisible()) return;
  fullScreenView->hide();
  experiment_->SetPictureSize(ShownPictureSide());
  activateWindow();
  drawsShown_ = -1;  // the window's picture has not shown the frames composed meanwhile
  ShowExperiment();
}
