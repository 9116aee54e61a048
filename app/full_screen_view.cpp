#include "app/full_screen_view.h"

#include <algorithm>
#include <cmath>

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app/fonts.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "render/draw_scene.h"
#include "sim/parameters.h"

namespace kelmaritor {

namespace {

const QColor BackgroundColour(38, 74, 74);  // the main window's
const QColor StripColour(65, 65, 65);       // the control panels'

// The value line: at least the window's 13 pixels, else a 45th of the
// picture's side (above 2 %, to be read from the back of a classroom); the
// line half as high again as its font.
constexpr int SmallestValueFont = 13;
constexpr int PictureSidesPerValueFont = 45;
// Where the line is too long for the screen's width, its font gets smaller,
// but not under a 50th of the picture's side.
constexpr int PictureSidesPerLeastValueFont = 50;

// The strip over the foot of the picture, and how long it stays unused.
constexpr int StripHeight = 40;
constexpr int StripMilliseconds = 4000;

}  // namespace

FullScreenView::FullScreenView(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("fullScreenView"));
  setWindowTitle(tr("Kelmaritor – Vollbild"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  picture = new PaintBox(this);
  picture->setObjectName(QStringLiteral("fullScreenPicture"));
  valueLine = new QLabel(this);
  valueLine->setObjectName(QStringLiteral("fullScreenValueLine"));
  valueLine->setTextFormat(Qt::PlainText);
  valueLine->setAlignment(Qt::AlignCenter);
  SetFont(valueLine, FontKey::WhitePlain);
  picture->setDoubleClickHandler([this] {
    if (onLeave_) onLeave_();
  });

  controlStrip = new Panel(this, StripColour);
  controlStrip->setObjectName(QStringLiteral("fullScreenControls"));
  SetFont(controlStrip, FontKey::White);
  auto* row = new QHBoxLayout(controlStrip);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(8);
  const auto bar = [this, row](const char* name, const QString& caption, ControlRange range,
                               QLabel** labelOut = nullptr) {
    auto* label = new QLabel(caption, controlStrip);
    if (labelOut != nullptr) *labelOut = label;
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    auto* control = new QScrollBar(Qt::Horizontal, controlStrip);
    control->setObjectName(QString::fromLatin1(name));
    control->setRange(range.min, range.max);
    control->setValue(range.start);
    control->setPageStep(5);
    // Mouse and touch only: the arrow keys keep turning the view.
    control->setFocusPolicy(Qt::NoFocus);
    row->addWidget(control, 1);
    label->setBuddy(control);
    return control;
  };
  voltageBar = bar("fullScreenVoltageBar", tr("U"), VoltageControl);
  fluxBar = bar("fullScreenFluxBar", tr("B"), FluxDensityControl);
  angleBar = bar("fullScreenAngleBar", tr("Winkel"), GunAngleControl);
  plateVoltageBar = bar("fullScreenPlateVoltageBar", tr("U_P"), PlateVoltageControl, &plateVoltageLabel);
  ShowPlateVoltageBar(false);
  playButton = new QPushButton(controlStrip);
  playButton->setObjectName(QStringLiteral("fullScreenPlayButton"));
  playButton->setFocusPolicy(Qt::NoFocus);
  playButton->setAutoDefault(false);
  SetFont(playButton, FontKey::Dark);
  row->addWidget(playButton);
  controlStrip->hide();
  controlStripTimer = new QTimer(this);
  controlStripTimer->setObjectName(QStringLiteral("fullScreenControlsTimer"));
  controlStripTimer->setSingleShot(true);
  controlStripTimer->setInterval(StripMilliseconds);
  connect(controlStripTimer, &QTimer::timeout, this, &FullScreenView::HideControlStripUnlessUsed);
  // Moving over the picture, not only dragging it, shows the strip.
  setMouseTracking(true);
  picture->setMouseTracking(true);
  picture->installEventFilter(this);
  controlStrip->installEventFilter(this);
}

int FullScreenView::ValueFontHeight() const {
  const int room = std::min(width(), height() - SmallestValueFont * 3 / 2);
  return std::max(SmallestValueFont, (room + PictureSidesPerValueFont - 1) / PictureSidesPerValueFont);
}

int FullScreenView::ValueLineHeight() const { return ValueFontHeight() * 3 / 2; }

void FullScreenView::ShowControlStrip() {
  controlStrip->show();
  controlStrip->raise();
  controlStripTimer->start();
}

void FullScreenView::ShowPlateVoltageBar(bool shown) {
  if (plateVoltageBar->isVisibleTo(controlStrip) == shown) return;
  plateVoltageLabel->setVisible(shown);
  plateVoltageBar->setVisible(shown);
}

// The strip stays while the pointer rests on it.
void FullScreenView::HideControlStripUnlessUsed() {
  if (controlStrip->underMouse() || controlStrip->isAncestorOf(QWidget::mouseGrabber())) {
    controlStripTimer->start();
    return;
  }
  controlStrip->hide();
}

bool FullScreenView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
      ShowControlStrip();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FullScreenView::hideEvent(QHideEvent* event) {
  controlStrip->hide();
  controlStripTimer->stop();
  QWidget::hideEvent(event);
}

int FullScreenView::PictureLogicalSide() const {
  const qreal ratio = devicePixelRatioF();
  const int room = std::min(width(), height() - ValueLineHeight());
  // At least the smallest picture, even on a screen smaller than that.
  const int smallest = static_cast<int>(std::ceil(PictureSize::MinSide / ratio));
  return PaintBox::FittingSide(std::max(room, smallest), ratio, PictureSize::MaxSide);
}

int FullScreenView::PictureSide() const {
  return std::max(PaintBox::DeviceSide(PictureLogicalSide(), devicePixelRatioF()), PictureSize::MinSide);
}

void FullScreenView::PlaceContents() {
  // Centred in the room above the value line.
  const int logical = PictureLogicalSide();
  const int line = ValueLineHeight();
  const int roomHeight = std::max(height() - line, 0);
  const QRect shown((width() - logical) / 2, (roomHeight - logical) / 2, logical, logical);
  picture->setGeometry(shown);
  valueLine->setGeometry(0, height() - line, width(), line);
  FitValueFont();
  controlStrip->setGeometry(shown.left(), shown.bottom() + 1 - StripHeight, shown.width(), StripHeight);
}

void FullScreenView::resizeEvent(QResizeEvent*) { PlaceContents(); }

void FullScreenView::ShowValues(const QString& line) {
  if (valueLine->text() == line) return;
  valueLine->setText(line);
  FitValueFont();
}

void FullScreenView::FitValueFont() {
  const int least = (picture->height() + PictureSidesPerLeastValueFont - 1) / PictureSidesPerLeastValueFont;
  QFont font = valueLine->font();
  int pixels = ValueFontHeight();
  for (;; --pixels) {
    font.setPixelSize(pixels);
    if (pixels <= least || QFontMetrics(font).horizontalAdvance(valueLine->text()) <= valueLine->width()) break;
  }
  if (valueLine->font() != font) valueLine->setFont(font);
}

void FullScreenView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), BackgroundColour);
}

void FullScreenView::keyPressEvent(QKeyEvent* event) {
  struct Turn {
    int key, dx, dy;
  };
  constexpr Turn turns[] = {{Qt::Key_Right, 1, 0}, {Qt::Key_Left, -1, 0}, {Qt::Key_Down, 0, 1}, {Qt::Key_Up, 0, -1}};
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
      if (onLeave_) onLeave_();
      return;
    }
    if (event->key() == Qt::Key_Space) {
      if (onPlay_) onPlay_();
      return;
    }
    for (const Turn& t : turns) {
      if (event->key() != t.key) continue;
      if (onTurn_) onTurn_(t.dx, t.dy);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

// Closing the view by the window manager returns to the window, too.
void FullScreenView::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (onLeave_) onLeave_();
}

}  // namespace kelmaritor
