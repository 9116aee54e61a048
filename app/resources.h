#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>

namespace kelmaritor {

// The line beside the credit picture (font F-white-plain, at most 145 px wide).
inline constexpr const char* CreditText = QT_TRANSLATE_NOOP("MainWindow", "Kelmaritor 2026");

// The pictures embedded in the program.
inline constexpr const char* IconPath = ":/kelmaritor/icon.png";
inline constexpr const char* CreditPicturePath = ":/kelmaritor/credit.png";
inline constexpr const char* InfoPicturePath = ":/kelmaritor/info.jpg";
inline constexpr const char* EnglishInfoPicturePath = ":/kelmaritor/info-en.jpg";

inline constexpr int CreditPictureWidth = 16;
inline constexpr int CreditPictureHeight = 14;

// Registers the embedded pictures. The resource data sits in a static
// library, whose self-registration the linker may drop; every function below
// calls this first, so only code that opens the paths above directly needs it.
void InitResources();

// The application icon (32 x 32, 256-colour palette).
QIcon ApplicationIcon();

// The credit picture (16 x 14, white glyph on the panel's grey).
QImage CreditPicture();

// An information picture as it is stored: the bytes of a baseline JPEG.
QByteArray InfoPictureBytes(const char* path = InfoPicturePath);

}  // namespace kelmaritor
