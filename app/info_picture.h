#pragma once

#include <QByteArray>
#include <QImage>

#include "app/resources.h"

namespace kelmaritor {

// Size of the information picture; the window shows its upper left 617 x 617 pixels.
inline constexpr int InfoPictureWidth = 618;
inline constexpr int InfoPictureHeight = 620;

// Decodes a JPEG with libjpeg into a Format_RGB32 image. A damaged, truncated
// or unsupported picture gives a null image; libjpeg prints nothing.
QImage DecodeJpeg(const QByteArray& bytes);

// The embedded information picture, decoded (null if it cannot be).
QImage DecodeInfoPicture(const char* path = InfoPicturePath);

}  // namespace kelmaritor
