#pragma once

#include <QString>

#include "lab/em_lab.h"

namespace kelmaritor {

// The e/m lab's table kept on disk between runs, so that no reading is lost
// when the program ends: "readings.txt" in the application-data folder,
// written through a temporary file that is renamed (QSaveFile) after every
// change of the table, and read back at the next start.
class ReadingStore {
 public:
  // KELMARITOR_DATA_DIR where it is set (the tests' own folder), else the
  // platform's application-data folder.
  static QString DefaultFolder();
  static constexpr const char* FileName = "readings.txt";

  explicit ReadingStore(const QString& folder);

  QString Path() const;

  // Puts the kept table into `lab`; nothing when no table is kept. A damaged
  // or foreign file is set aside under another name beside it, and the lab
  // starts with an empty table; the text returned then says so, once. Empty
  // when there is nothing to say.
  QString Restore(EmLab& lab);
  // Writes the table when it changed since it was last written or restored;
  // an empty text on success or when nothing changed, else what went wrong.
  QString Keep(const EmLab& lab);

 private:
  QString folder_;
  long kept_ = -1;  // the lab's count of table changes when last written or read
};

// Why a kept table was refused, in the reader's language.
QString ReadingTableRefusal(const ReadingTableError& error);

}  // namespace kelmaritor
