#pragma once

#include <QColor>
#include <QFrame>

namespace kelmaritor {

// A panel of the layout: a plain area in its own colour with a raised bevel
// of one pixel in the system's 3-D colours, and no caption. The colour is
// painted, not put into the palette, so that the controls on the panel keep
// the system colours of their own faces.
class Panel : public QFrame {
  Q_OBJECT

 public:
  Panel(QWidget* parent, const QColor& colour);

  QColor colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

}  // namespace kelmaritor
