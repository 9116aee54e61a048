#include "app/full_screen_view.h"

#include <algorithm>
#include <cmath>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "app/fonts.h"
#include "app/paint_box.h"
#include "render/draw_scene.h"

namespace kelmaritor {

namespace {

const QColor BackgroundColour(38, 74, 74);  // the main window's
constexpr int ValueLineHeight = 24;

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
}

int FullScreenView::PictureSide() const {
  const qreal ratio = devicePixelRatioF();
  const auto device = [ratio](int logical) { return static_cast<int>(std::floor(logical * ratio)); };
  const int room = std::min(device(width()), device(height() - ValueLineHeight));
  return SceneSize * std::clamp(room / SceneSize, 1, MaxPictureScale);
}

void FullScreenView::PlaceContents() {
  // The picture N x 600 device pixels large, in logical pixels, centred in
  // the room above the value line.
  const qreal side = PictureSide() / devicePixelRatioF();
  const int logical = static_cast<int>(std::ceil(side));
  const int roomHeight = std::max(height() - ValueLineHeight, 0);
  picture->setGeometry((width() - logical) / 2, (roomHeight - logical) / 2, logical, logical);
  valueLine->setGeometry(0, height() - ValueLineHeight, width(), ValueLineHeight);
}

void FullScreenView::resizeEvent(QResizeEvent*) { PlaceContents(); }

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
