#include "app/panel.h"

#include <qdrawutil.h>
#include <QPainter>

namespace kelmaritor {

Panel::Panel(QWidget* parent, const QColor& colour) : QFrame(parent), colour_(colour) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::paintEvent(QPaintEvent*) {
  // Styles draw a panel frame in their own way (Fusion as a flat outline);
  // the bevel is drawn here: light upper and left edge, dark lower and right.
  QPainter painter(this);
  painter.fillRect(rect(), colour_);
  qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/false, lineWidth());
}

}  // namespace kelmaritor
