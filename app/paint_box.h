#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

namespace kelmaritor {

// The area that shows the scene. It has no background of its own: a paint
// event asks its owner for a new frame (onPaint), and the owner's frame is
// then shown from the picture that `frame` wraps.
class PaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit PaintBox(QWidget* parent);

  // The composed picture, shown at (0, 0). It wraps the frame's pixels and
  // is set once; showing it copies them without any conversion.
  void setFrame(const QImage& frame) { frame_ = frame; }

  // Called by a system paint to compose the frame that the paint then shows.
  void setPaintHandler(std::function<void()> onPaint) { onPaint_ = std::move(onPaint); }

  // Puts the frame just composed on the screen at once, in one piece. The
  // paint that this causes only shows the frame and composes nothing. Inside
  // a system paint it does nothing: that paint shows the frame when the
  // handler returns.
  void ShowFrame();

  // How many frames reached the paint box, and how many paint events asked
  // for a new frame.
  long framesShown() const { return framesShown_; }
  long systemPaints() const { return systemPaints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage frame_;
  std::function<void()> onPaint_;
  bool showOnly_ = false;
  bool inSystemPaint_ = false;
  long framesShown_ = 0;
  long systemPaints_ = 0;
};

}  // namespace kelmaritor
