/*
 * Serves the pictures compiled into the program, building a new object on each call once the
 * resources are registered.
 */
#include "app/resources.h"

#include <QFile>
#include <QString>

// Q_INIT_RESOURCE declares the registration function, which lives outside
// every namespace.
static void RegisterEmbeddedPictures() { Q_INIT_RESOURCE(resources); }

namespace kelmaritor {

void InitResources() {
  // The comma expression lets a void call initialise the static, so registration runs just once.
  static const bool registered = (RegisterEmbeddedPictures(), true);
  (void)registered;
}

QIcon ApplicationIcon() {
  InitResources();
  return QIcon(QString::fromLatin1(IconPath));
}

QImage CreditPicture() {
  InitResources();
  return QImage(QString::fromLatin1(CreditPicturePath));
}

QByteArray InfoPictureBytes(const char* path) {
  InitResources();
  QFile file(QString::fromLatin1(path));
  // A path that cannot be opened gives an empty array.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace kelmaritor
