/*
 * Carries the lab's table of readings from one run to the next through a text file in one folder.
 * Restore reads that file into the lab, and a file it can't use is renamed and the reason returned
 * as a message. Keep writes the table back, but only when the lab's change count differs from the
 * one remembered in kept_. Both return an empty text when there is nothing to report.
 */
#include "app/reading_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/save_file.h"

namespace kelmaritor {

namespace {

// A kept table is a few hundred bytes a row; one larger than this is none of ours.
constexpr qint64 MaxKeptBytes = 1 << 20;

}  // namespace

// Each text is a clause, not a whole sentence: Restore sets it in brackets inside its own message,
// hence the small initial letter.
QString ReadingTableRefusal(const ReadingTableError& error) {
  using Kind = ReadingTableError::Kind;
  switch (error.kind) {
    case Kind::Foreign:
      return QCoreApplication::translate("ReadingStore", "sie ist keine Messwerttabelle dieses Programms");
    case Kind::Version:
      return QCoreApplication::translate("ReadingStore", "sie hat die Version %1, dieses Programm liest Version %2")
          .arg(error.version)
          .arg(ReadingTableVersion);
    case Kind::Truncated:
      return QCoreApplication::translate("ReadingStore", "sie bricht in Zeile %1 ab").arg(error.line);
    case Kind::FieldCount:
      return QCoreApplication::translate("ReadingStore", "Zeile %1 hat nicht %2 Felder")
          .arg(error.line)
          .arg(error.fields);
    case Kind::Field:
      // The line number goes in before the field, since a field from the file may itself contain
      // something like "%2", which a later arg would replace.
      return QCoreApplication::translate("ReadingStore", "Zeile %1: „%2“ ist kein Wert, den das Labor messen kann")
          .arg(error.line)
          .arg(QString::fromUtf8(error.field.data(), static_cast<qsizetype>(error.field.size())));
    case Kind::TooLong:
      return QCoreApplication::translate("ReadingStore", "sie hat mehr als %1 Zeilen").arg(MaxReadingRows);
  }
  return {};
}

QString ReadingStore::DefaultFolder() {
  const QString own = qEnvironmentVariable("KELMARITOR_DATA_DIR");
  // A variable that is set but empty counts as not set.
  return own.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : own;
}

ReadingStore::ReadingStore(const QString& folder) : folder_(folder) {}

QString ReadingStore::Path() const { return QDir(folder_).filePath(QLatin1String(FileName)); }

QString ReadingStore::Restore(EmLab& lab) {
  // Taken before any early return, so that a Keep without a change in between writes nothing,
  // whether or not a file was found.
  kept_ = lab.TableChanges();
  QFile file(Path());
  if (!file.exists()) return {};
  QString why;
  ReadingTable table;
  ReadingTableError error;
  if (!file.open(QIODevice::ReadOnly)) {
    why = file.errorString();
  } else {
    // One byte beyond the limit is enough to tell: 1048576 bytes are still parsed, 1048577 are
    // refused, and a huge file is never loaded whole.
    const QByteArray bytes = file.read(MaxKeptBytes + 1);
    // Closed before the rename below, which Windows can refuse for an open file.
    file.close();
    if (bytes.size() > MaxKeptBytes) {
      why = ReadingTableRefusal({ReadingTableError::Kind::TooLong, 0, {}, 0});
    } else if (ReadReadingTable(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), table,
                                error)) {
      lab.Restore(std::move(table));
      // Counted again after the restore, so that the table just read is not taken for a change.
      kept_ = lab.TableChanges();
      return {};
    } else {
      why = ReadingTableRefusal(error);
    }
  }
  // Set aside, never dropped: the name says when.
  const QString aside =
      QDir(folder_).filePath(QStringLiteral("readings-%1.damaged.txt")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
  // QFile::rename doesn't overwrite an existing file; the milliseconds in the name keep two
  // set-aside files apart.
  if (!QFile::rename(Path(), aside)) {
    return QCoreApplication::translate(
               "ReadingStore",
               "Die gespeicherte Messwerttabelle „%1“ wurde nicht übernommen (%2) und konnte nicht beiseitegelegt "
               "werden. Die Tabelle beginnt leer.")
        .arg(QDir::toNativeSeparators(Path()), why);
  }
  return QCoreApplication::translate(
             "ReadingStore",
             "Die gespeicherte Messwerttabelle wurde nicht übernommen (%1). Sie liegt jetzt unter „%2“; die Tabelle "
             "beginnt leer.")
      .arg(why, QDir::toNativeSeparators(aside));
}

QString ReadingStore::Keep(const EmLab& lab) {
  if (lab.TableChanges() == kept_) return {};
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder_))
    return QCoreApplication::translate("ReadingStore",
                                       "Der Ordner „%1“ für die Messwerttabelle konnte nicht angelegt werden.")
        .arg(QDir::toNativeSeparators(folder_));
  const std::string text = lab.KeptTable();
  const QString error = SaveFile(Path(), [&text](QIODevice& file) {
    // A short write counts as a failure.
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
  });
  // After a failed save the old count stays, so the next Keep tries again even if the table hasn't
  // changed since.
  if (error.isEmpty()) kept_ = lab.TableChanges();
  return error;
}

}  // namespace kelmaritor
