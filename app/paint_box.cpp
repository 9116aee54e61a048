#include "app/paint_box.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

namespace kelmaritor {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
  // Every pixel comes from the frame: nothing to clear beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void PaintBox::ShowFrame(const QRect& changed) {
  if (inSystemPaint_) return;
  const QScopedValueRollback<bool> showOnly(showOnly_, true);
  if (changed.isEmpty()) return;
  const qreal ratio = devicePixelRatioF();
  if (!frame_.isNull() && frame_.width() == DeviceSide(width(), ratio) &&
      frame_.height() == DeviceSide(height(), ratio) && changed != frame_.rect()) {
    // One picture pixel per device pixel: the box's pixels that the changed
    // device pixels touch.
    const int left = static_cast<int>(std::floor(changed.left() / ratio));
    const int top = static_cast<int>(std::floor(changed.top() / ratio));
    const int right = static_cast<int>(std::ceil((changed.right() + 1) / ratio));
    const int bottom = static_cast<int>(std::ceil((changed.bottom() + 1) / ratio));
    repaint(QRect(left, top, right - left, bottom - top));
  } else {
    repaint();
  }
}

namespace {

// A product that is whole but for the error of the floating-point ratio.
constexpr qreal WholeTolerance = 1e-6;

}  // namespace

int PaintBox::DeviceSide(int logical, qreal ratio) {
  return static_cast<int>(std::floor(logical * ratio + WholeTolerance));
}

int PaintBox::FittingSide(int room, qreal ratio, int maxDevice) {
  int side = std::min(room, static_cast<int>(std::floor(maxDevice / ratio + WholeTolerance)));
  while (side > 0 && DeviceSide(side, ratio) > maxDevice) --side;
  for (int candidate = side; candidate > 0 && candidate > side - 32; --candidate) {
    const qreal device = candidate * ratio;
    if (std::abs(device - std::round(device)) <= WholeTolerance) return candidate;
  }
  return std::max(side, 0);
}

void PaintBox::paintEvent(QPaintEvent* event) {
  if (!showOnly_) {
    ++systemPaints_;
    const QScopedValueRollback<bool> inSystemPaint(inSystemPaint_, true);
    if (onPaint_) onPaint_();
  }
  if (frame_.isNull()) return;
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const qreal ratio = devicePixelRatioF();
  // Only the pixels of the part to be painted are copied.
  const QRect part = event->rect();
  if (ratio == 1 && frame_.size() == size()) {
    painter.drawImage(part.topLeft(), frame_, part);
  } else if (frame_.width() == DeviceSide(width(), ratio) && frame_.height() == DeviceSide(height(), ratio)) {
    // Drawn in device pixels: one picture pixel on each, nothing resampled.
    // A ratio whose product with the box is not whole leaves a sliver of
    // less than a device pixel, painted in the window's colour.
    if (frame_.width() < width() * ratio - WholeTolerance) painter.fillRect(part, palette().color(QPalette::Window));
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const int left = static_cast<int>(std::floor(part.left() * ratio));
    const int top = static_cast<int>(std::floor(part.top() * ratio));
    const QRect device = QRect(left, top, static_cast<int>(std::ceil((part.right() + 1) * ratio)) - left,
                               static_cast<int>(std::ceil((part.bottom() + 1) * ratio)) - top)
                             .intersected(frame_.rect());
    painter.drawImage(device.topLeft(), frame_, device);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(rect()), frame_, QRectF(frame_.rect()));
  }
  ++framesShown_;
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !onDoubleClick_) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  event->accept();
  onDoubleClick_();
}

// The left button starts a drag wherever it is pressed over the box; the
// mouse then stays with the box until the button comes up, so the drag goes on
// outside it. Other buttons do nothing.
void PaintBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  lastDragPosition_ = event->position().toPoint();
  event->accept();
}

// Each report is the movement since the previous one, in whole pixels. The
// positions are rounded before they are subtracted, so the reports of a drag
// add up to the whole movement of the mouse.
void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  if (!(event->buttons() & Qt::LeftButton)) {
    // The button came up where its release did not reach the box.
    dragging_ = false;
    return;
  }
  const QPoint position = event->position().toPoint();
  const QPoint movement = position - lastDragPosition_;
  lastDragPosition_ = position;
  event->accept();
  if (!movement.isNull() && onDrag_) onDrag_(movement.x(), movement.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  event->accept();
}

}  // namespace kelmaritor
