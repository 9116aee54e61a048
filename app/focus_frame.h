#pragma once

#include <QColor>

class QApplication;

namespace kelmaritor {

// The frame that shows which control has the keyboard's focus: three pixels
// round the control, yellow outside and black next to it, plain on a
// projector on the panels' dark grey and on light ground alike. The same for
// every control that takes the focus (scroll bars, check boxes, radio and
// push buttons, combo boxes, the lab's fields and table), drawn round the
// control, or on its edge where round it would cover the picture.
inline const QColor FocusFrameColour(255, 210, 0);
inline const QColor FocusFrameInnerColour(0, 0, 0);
inline constexpr int FocusFrameWidth = 3;  // of which the inner pixel is black

// Gives `application` the frame, which follows the focus from control to
// control in every window of the program.
void ShowKeyboardFocus(QApplication& application);

}  // namespace kelmaritor
