// The lab's table kept on disk between runs: read back when the window starts
// keeping it, written after every change, so "ENDE" and the window's close
// command lose nothing and stay as immediate as ever.
#include <QMessageBox>

#include "app/main_window.h"
#include "app/measurement_window.h"
#include "app/reading_store.h"

void MainWindow::KeepReadings(const QString& folder) {
  readingStore_ = std::make_unique<kelmaritor::ReadingStore>(folder);
  const QString message = readingStore_->Restore(*emLab_);
  if (!message.isEmpty()) ShowReadingMessage(message);
}

void MainWindow::onTableChanged() {
  if (readingStore_ == nullptr) return;
  const QString error = readingStore_->Keep(*emLab_);
  // Said once until the table is kept again; the next change tries anew.
  if (!error.isEmpty() && (readingMessage == nullptr || !readingMessage->isVisible()))
    ShowReadingMessage(error + u' ' +
                       tr("Die Messwerte bleiben bis zum Ende des Programms erhalten; "
                          "„Als CSV speichern …“ sichert sie."));
}

void MainWindow::ShowReadingMessage(const QString& text) {
  if (readingMessage == nullptr) {
    readingMessage =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Kelmaritor"), QString(), QMessageBox::Ok, this);
    readingMessage->setObjectName(QStringLiteral("ReadingMessage"));
    readingMessage->setWindowModality(Qt::NonModal);
  }
  readingMessage->setText(text);
  readingMessage->show();
}
