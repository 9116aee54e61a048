#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

namespace kelmaritor {

class PaintBox;

// The picture alone, full screen, for the projector: the frame as the
// largest square that fits the screen above a line with the value boxes'
// texts, large enough to read from the back of a classroom, centred on the
// window's background colour, composed at the screen's pixel ratio. A window
// of its own; its owner composes the frames and shows them on `picture` as on
// the window's own picture.
//
// The view turns by dragging the picture and by the arrow keys (Right and
// Down +1 degree, Left and Up -1, as the window's scroll bars); Esc, F11, a
// double-click on the picture or closing the window return to the window.
// Moving the mouse or tapping shows a slim strip over the foot of the picture
// with the sliders of U, B and the angle and the electron's "Start"/"Pause";
// it hides again after a few seconds without use. The space bar starts and
// pauses the electron.
class FullScreenView : public QWidget {
  Q_OBJECT

 public:
  explicit FullScreenView(QWidget* owner);

  PaintBox* picture = nullptr;  // fullScreenPicture
  QLabel* valueLine = nullptr;  // fullScreenValueLine
  // The strip and its controls; its owner connects and fills them.
  QWidget* controlStrip = nullptr;   // fullScreenControls
  QScrollBar* voltageBar = nullptr;  // fullScreenVoltageBar
  QScrollBar* fluxBar = nullptr;     // fullScreenFluxBar
  QScrollBar* angleBar = nullptr;    // fullScreenAngleBar
  // The plate voltage's slider, in the strip only while the plates are in
  // the bulb.
  QLabel* plateVoltageLabel = nullptr;
  QScrollBar* plateVoltageBar = nullptr;  // fullScreenPlateVoltageBar
  QPushButton* playButton = nullptr;      // fullScreenPlayButton
  QTimer* controlStripTimer = nullptr;    // hides the strip
  // Shows the strip and starts its time again.
  void ShowControlStrip();
  void ShowPlateVoltageBar(bool shown);

  // The values under the picture, in the largest font that lets them fit
  // the width, down to the least that reads from the back of the room.
  void ShowValues(const QString& line);

  // The side in device pixels of the picture that fits above the value line,
  // as large as the screen allows up to the largest picture there is.
  int PictureSide() const;

  // A turn of the view by dx degrees left/right and dy about the x axis.
  void setTurnHandler(std::function<void(int dx, int dy)> onTurn) { onTurn_ = std::move(onTurn); }
  // The request to return to the window.
  void setLeaveHandler(std::function<void()> onLeave) { onLeave_ = std::move(onLeave); }
  // The space bar: start or pause the electron.
  void setPlayHandler(std::function<void()> onPlay) { onPlay_ = std::move(onPlay); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceContents();
  // The picture's side in logical pixels.
  int PictureLogicalSide() const;
  // The value line's font height and its own height, from the room the
  // picture would have with a line of the smallest font.
  int ValueFontHeight() const;
  int ValueLineHeight() const;
  void FitValueFont();
  void HideControlStripUnlessUsed();

  std::function<void(int, int)> onTurn_;
  std::function<void()> onLeave_;
  std::function<void()> onPlay_;
};

}  // namespace kelmaritor
