#pragma once

#include <QScrollBar>

namespace kelmaritor {

// A scroll bar with the window's stepping rules: line step 1, page step 5,
// a tab stop that also takes the focus when clicked, and keys that step the
// same way on both orientations: Right and Down +1, Left and Up -1,
// Page Down +5, Page Up -5, Home to the minimum, End to the maximum.
//
// Every change of the position, from code, from the mouse (every position
// while the thumb is dragged) or from the keyboard, is reported once through
// valueChanged, and an unchanged position reports nothing.
class ScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  ScrollBar(Qt::Orientation orientation, QWidget* parent, int min, int max, int position);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kelmaritor
