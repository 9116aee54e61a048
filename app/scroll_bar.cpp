#include "app/scroll_bar.h"

#include <QKeyEvent>

namespace kelmaritor {

namespace {
constexpr int LineStep = 1;
constexpr int PageStep = 5;
}  // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent, int min, int max, int position)
    : QScrollBar(orientation, parent) {
  setRange(min, max);
  setSingleStep(LineStep);
  setPageStep(PageStep);
  setValue(position);
  setTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
  // QScrollBar inverts its key controls, which turns Left and Right around on
  // a horizontal bar; the keys are mapped here once for both orientations.
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      action = SliderSingleStepAdd;
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      action = SliderSingleStepSub;
      break;
    case Qt::Key_PageDown:
      action = SliderPageStepAdd;
      break;
    case Qt::Key_PageUp:
      action = SliderPageStepSub;
      break;
    case Qt::Key_Home:
      action = SliderToMinimum;
      break;
    case Qt::Key_End:
      action = SliderToMaximum;
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  triggerAction(action);
  event->accept();
}

}  // namespace kelmaritor
