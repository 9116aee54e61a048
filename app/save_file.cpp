/*
 * Chains open, the caller's write and commit; the first failure skips the rest and becomes the
 * returned sentence.
 */
#include "app/save_file.h"

#include <QCoreApplication>

#include <QDir>
#include <QSaveFile>

namespace kelmaritor {

QString SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && write(file) && file.commit()) return {};
  // A failing callback need not set a device error, hence the general text.
  const QString cause = file.error() != QFileDevice::NoError ? file.errorString()
                                                             : QCoreApplication::translate("SaveFile", "Schreibfehler");
  file.cancelWriting();
  // Filling both markers in one call keeps a "%2" within the path literal.
  return QCoreApplication::translate("SaveFile", "Die Datei „%1“ konnte nicht geschrieben werden: %2.")
      .arg(QDir::toNativeSeparators(path), cause);
}

}  // namespace kelmaritor
