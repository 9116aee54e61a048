#include "app/paint_box.h"

#include <QPainter>
#include <QScopedValueRollback>

namespace kelmaritor {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
  // Every pixel comes from the frame: nothing to clear beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void PaintBox::ShowFrame() {
  if (inSystemPaint_) return;
  const QScopedValueRollback<bool> showOnly(showOnly_, true);
  repaint();
}

void PaintBox::paintEvent(QPaintEvent*) {
  if (!showOnly_) {
    ++systemPaints_;
    const QScopedValueRollback<bool> inSystemPaint(inSystemPaint_, true);
    if (onPaint_) onPaint_();
  }
  if (frame_.isNull()) return;
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, frame_);
  ++framesShown_;
}

}  // namespace kelmaritor
