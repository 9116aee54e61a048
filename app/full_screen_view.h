#pragma once

#include <functional>

#include <QWidget>

class QLabel;

namespace kelmaritor {

class PaintBox;

// The picture alone, full screen, for the projector: the frame at the
// largest whole scale that fits the screen, centred on the window's
// background colour, with the value boxes' texts in a small line at the
// bottom. A window of its own; its owner composes the frames and shows them
// on `picture` as on the window's own picture.
//
// The view turns by dragging the picture and by the arrow keys (Right and
// Down +1 degree, Left and Up -1, as the window's scroll bars); Esc, F11, a
// double-click on the picture or closing the window return to the window.
class FullScreenView : public QWidget {
  Q_OBJECT

 public:
  explicit FullScreenView(QWidget* owner);

  PaintBox* picture = nullptr;  // fullScreenPicture
  QLabel* valueLine = nullptr;  // fullScreenValueLine

  // The side of the largest whole scale's picture that fits above the value
  // line, in device pixels, from 1 to the largest scale there is.
  int PictureSide() const;

  // A turn of the view by dx degrees left/right and dy about the x axis.
  void setTurnHandler(std::function<void(int dx, int dy)> onTurn) { onTurn_ = std::move(onTurn); }
  // The request to return to the window.
  void setLeaveHandler(std::function<void()> onLeave) { onLeave_ = std::move(onLeave); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PlaceContents();

  std::function<void(int, int)> onTurn_;
  std::function<void()> onLeave_;
};

}  // namespace kelmaritor
