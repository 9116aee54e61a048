#pragma once

#include <functional>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace kelmaritor {

// The area that shows the scene. It has no background of its own: a paint
// event asks its owner for a new frame (onPaint), and the owner's frame is
// then shown from the picture that `frame` wraps.
//
// Dragging over it with the left mouse button reports each movement to its
// owner (onDrag), which turns the view. The box keeps the arrow cursor and
// takes no keyboard focus: the view scroll bars do the same from the keyboard.
class PaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit PaintBox(QWidget* parent);

  // The composed picture, shown over the whole box. It wraps the frame's
  // pixels; showing it copies them without any conversion. A picture of
  // DeviceSide(width()) pixels is shown one picture pixel per device pixel,
  // at any pixel ratio; any other smoothly scaled into the box.
  void setFrame(const QImage& frame) { frame_ = frame; }

  // The side in device pixels of a square box `logical` pixels wide on a
  // screen of this pixel ratio: logical x ratio, rounded down.
  static int DeviceSide(int logical, qreal ratio);
  // The side of the largest square box that fits `room` logical pixels and
  // whose picture, DeviceSide of it, is at most `maxDevice` pixels; of the
  // 32 sides below that, the largest whose device side is whole, so that the
  // picture covers the box exactly, where there is one.
  static int FittingSide(int room, qreal ratio, int maxDevice);

  // Called by a system paint to compose the frame that the paint then shows.
  void setPaintHandler(std::function<void()> onPaint) { onPaint_ = std::move(onPaint); }

  // Called for every movement of the mouse while the left button, pressed
  // over the box, is held: dx to the right and dy downwards, in pixels since
  // the previous report. The drag ends when the left button is released.
  void setDragHandler(std::function<void(int dx, int dy)> onDrag) { onDrag_ = std::move(onDrag); }

  // Called for a double-click of the left button.
  void setDoubleClickHandler(std::function<void()> onDoubleClick) { onDoubleClick_ = std::move(onDoubleClick); }

  // Puts the frame just composed on the screen at once, in one piece: the
  // part `changed` (in the frame's pixels) where only that changed since the
  // frame was last shown, else all of it. The paint that this causes only
  // shows the frame and composes nothing. Inside a system paint it does
  // nothing: that paint shows the frame when the handler returns.
  void ShowFrame(const QRect& changed);

  // How many frames reached the paint box, and how many paint events asked
  // for a new frame.
  long framesShown() const { return framesShown_; }
  long systemPaints() const { return systemPaints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QImage frame_;
  std::function<void()> onPaint_;
  std::function<void(int, int)> onDrag_;
  std::function<void()> onDoubleClick_;
  bool dragging_ = false;
  QPoint lastDragPosition_;  // where the previous movement of the drag ended
  bool showOnly_ = false;
  bool inSystemPaint_ = false;
  long framesShown_ = 0;
  long systemPaints_ = 0;
};

}  // namespace kelmaritor
