#include "app/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include "app/paint_box.h"

namespace kelmaritor {

namespace {

// The frame, a child of the focused control's parent just above the control
// in the stacking order (so that a page laid over the control covers its
// frame too), letting the mouse through. It lies round the control, or on
// the control's own edge where round it would cover a picture beside it:
// a picture is drawn anew wherever anything over it comes or goes.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

  void Follow(QWidget* control) {
    if (control_ == control) return;
    if (control_ != nullptr) control_->removeEventFilter(this);
    control_ = control;
    if (control_ == nullptr) {
      hide();
      return;
    }
    control_->installEventFilter(this);
    Place();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_) {
      switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
          Place();
          break;
        default:
          break;
      }
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int w = FocusFrameWidth;
    painter.fillRect(rect(), FocusFrameColour);
    painter.fillRect(rect().adjusted(w - 1, w - 1, 1 - w, 1 - w), FocusFrameInnerColour);
  }

 private:
  void Place() {
    QWidget* parent = control_ != nullptr ? control_->parentWidget() : nullptr;
    if (parent == nullptr || !control_->isVisible()) {
      hide();
      return;
    }
    if (parentWidget() != parent) setParent(parent);
    const int w = FocusFrameWidth;
    QRect ring = control_->geometry().adjusted(-w, -w, w, w);
    for (const QObject* child : parent->children()) {
      const auto* picture = qobject_cast<const PaintBox*>(child);
      if (picture != nullptr && picture->isVisible() && picture->geometry().intersects(ring)) {
        ring = control_->geometry();
        break;
      }
    }
    setGeometry(ring);
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(w, w, -w, -w))));
    stackUnder(control_);
    control_->stackUnder(this);
    show();
    update();
  }

  QPointer<QWidget> control_;
};

}  // namespace

void ShowKeyboardFocus(QApplication& application) {
  // One frame, handed on to each control that takes the focus; a window
  // itself (the picture full screen) gets none. The frame lives with the
  // control's parent, so a window that goes takes it along and the next
  // focus makes a new one.
  auto* ring = new QPointer<FocusRing>;
  QObject::connect(&application, &QApplication::focusChanged, &application, [ring](QWidget*, QWidget* now) {
    QWidget* control = now != nullptr && !now->isWindow() && now->parentWidget() != nullptr ? now : nullptr;
    if (ring->isNull()) {
      if (control == nullptr) return;
      *ring = new FocusRing(control->parentWidget());
    }
    (*ring)->Follow(control);
  });
  QObject::connect(&application, &QObject::destroyed, [ring] { delete ring; });
}

}  // namespace kelmaritor
