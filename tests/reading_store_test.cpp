// The lab's table kept on disk: readings taken, the program ended with
// "ENDE", started again: the same table. A damaged or foreign file is set
// aside with one message and the program starts with an empty table. And
// "Tabelle leeren" asks only while readings are neither saved nor copied.

#include <memory>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "app/application.h"
#include "app/measurement_window.h"
#include "app/reading_store.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

// A window as the program starts it, keeping its table in `folder`.
std::unique_ptr<MainWindow> StartWindow(const QString& folder) {
  auto window = std::make_unique<MainWindow>();
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  window->KeepReadings(folder);
  Settle();
  return window;
}

MeasurementWindow* OpenLab(MainWindow* f) {
  Click(f->measureButton);
  Settle();
  return f->measurementWindow;
}

// Readings at these positions of U, B and the gun angle.
void TakeReadings(MainWindow* f, std::initializer_list<std::array<int, 3>> positions) {
  for (const auto& [voltage, flux, angle] : positions) {
    f->voltageBar->setValue(voltage);
    f->fluxBar->setValue(flux);
    f->angleBar->setValue(angle);
    Settle();
    Click(f->measurementWindow->takeButton);
  }
  Settle();
}

QStringList Cells(const QTableWidget* table) {
  QStringList cells;
  for (int r = 0; r < table->rowCount(); ++r)
    for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
  return cells;
}

std::string Csv(MainWindow* f) { return f->emLab().Series().Csv(",", kelmaritor::GermanEvaluationWords(",")); }

QStringList Aside(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("readings-*.damaged.txt")}, QDir::Files);
}

}  // namespace

class ReadingStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void readingsSurviveEndeAndStartAgain();
  void damagedOrForeignFilesAreSetAside_data();
  void damagedOrForeignFilesAreSetAside();
  void aFolderThatCannotBeWrittenIsSaid();
  void theFolderIsTheTestsOwnWhereItIsSet();
  void clearingAsksOnlyWhileUnsaved();
};

void ReadingStoreTest::readingsSurviveEndeAndStartAgain() {
  QTemporaryDir folder;
  QStringList cells;
  std::string csv;
  {
    auto f = StartWindow(folder.path());
    QVERIFY(f != nullptr);
    QVERIFY(OpenLab(f.get()) != nullptr);
    QVERIFY(!QFile::exists(folder.filePath("readings.txt")));  // nothing taken, nothing written
    TakeReadings(f.get(), {{250, 160, 0}, {300, 280, 0}, {250, 1000, 450}, {180, 240, 0}});
    QCOMPARE(f->measurementWindow->table->rowCount(), 4);
    // Written after each reading, not at the end.
    QVERIFY(QFile::exists(folder.filePath("readings.txt")));
    f->measurementWindow->table->selectRow(1);
    Click(f->measurementWindow->removeButton);
    Settle();
    cells = Cells(f->measurementWindow->table);
    csv = Csv(f.get());
    // "ENDE" ends the program at once, as ever.
    MainWindow* w = f.get();
    QTimer::singleShot(0, w, [w] { Click(w->endButton); });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!w->isVisible());
  }
  // Started again: the same table, and still not saved.
  auto g = StartWindow(folder.path());
  QVERIFY(g != nullptr);
  QVERIFY(g->readingMessage == nullptr);
  MeasurementWindow* m = OpenLab(g.get());
  QCOMPARE(Cells(m->table), cells);
  QCOMPARE(Csv(g.get()), csv);
  QVERIFY(g->emLab().Unsaved());
  QCOMPARE(m->table->rowCount(), 3);
  // Copied, then ended by the window's close command: it comes back saved.
  Click(m->copyButton);
  g->close();
  auto h = StartWindow(folder.path());
  QVERIFY(!h->emLab().Unsaved());
  QCOMPARE(Csv(h.get()), csv);
  QVERIFY(Aside(folder.path()).isEmpty());
}

void ReadingStoreTest::damagedOrForeignFilesAreSetAside_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("reason");
  QTest::newRow("foreign") << QByteArray("U in V;phi\n250;0\n") << "keine Messwerttabelle";
  QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "keine Messwerttabelle";
  QTest::newRow("later version") << QByteArray("kelmaritor-readings 7\nsaved\nU;B\n") << "Version 7";
  QTest::newRow("cut off") << QByteArray("kelmaritor-readings 1\nsaved\nU;B;phi;d;turns;R\n250;160;0;2")
                           << "bricht in Zeile 4 ab";
  QTest::newRow("tampered") << QByteArray(
                                   "kelmaritor-readings 1\nsaved\nU;B;phi;d;turns;R\n900;160;0;236;130;150.000\n")
                            << "Zeile 4: „U“";
  QTest::newRow("empty") << QByteArray() << "bricht in Zeile 1 ab";
}

void ReadingStoreTest::damagedOrForeignFilesAreSetAside() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, reason);
  QTemporaryDir folder;
  QFile file(folder.filePath("readings.txt"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();

  auto f = StartWindow(folder.path());
  QVERIFY(f != nullptr);
  // One message, naming why and where the file went.
  QVERIFY(f->readingMessage != nullptr && f->readingMessage->isVisible());
  const QStringList aside = Aside(folder.path());
  QCOMPARE(aside.size(), 1);
  QVERIFY2(f->readingMessage->text().contains(reason), qPrintable(f->readingMessage->text()));
  QVERIFY2(f->readingMessage->text().contains(aside.at(0)), qPrintable(f->readingMessage->text()));
  // Set aside byte for byte, never dropped.
  QFile kept(folder.filePath(aside.at(0)));
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QCOMPARE(kept.readAll(), bytes);
  QVERIFY(!QFile::exists(folder.filePath("readings.txt")));
  // The program goes on with an empty table, and keeps the next one.
  QVERIFY(f->emLab().Series().Rows().empty());
  MeasurementWindow* m = OpenLab(f.get());
  QCOMPARE(m->table->rowCount(), 0);
  TakeReadings(f.get(), {{250, 160, 0}});
  QVERIFY(QFile::exists(folder.filePath("readings.txt")));
  QCOMPARE(Aside(folder.path()).size(), 1);
}

void ReadingStoreTest::aFolderThatCannotBeWrittenIsSaid() {
  QTemporaryDir folder;
  // A file where the folder should be.
  const QString blocked = folder.filePath("blocked");
  QFile file(blocked);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  auto f = StartWindow(blocked);
  QVERIFY(f->readingMessage == nullptr);
  OpenLab(f.get());
  TakeReadings(f.get(), {{250, 160, 0}});
  QVERIFY(f->readingMessage != nullptr && f->readingMessage->isVisible());
  QVERIFY2(f->readingMessage->text().contains(QDir::toNativeSeparators(blocked)),
           qPrintable(f->readingMessage->text()));
  // The reading is in the table all the same.
  QCOMPARE(f->measurementWindow->table->rowCount(), 1);
}

void ReadingStoreTest::theFolderIsTheTestsOwnWhereItIsSet() {
  qputenv("KELMARITOR_DATA_DIR", "/tmp/some-folder");
  QCOMPARE(kelmaritor::ReadingStore::DefaultFolder(), QStringLiteral("/tmp/some-folder"));
  qunsetenv("KELMARITOR_DATA_DIR");
  QVERIFY(kelmaritor::ReadingStore::DefaultFolder().endsWith(QStringLiteral("Kelmaritor")));
}

void ReadingStoreTest::clearingAsksOnlyWhileUnsaved() {
  QTemporaryDir folder;
  auto f = StartWindow(folder.path());
  MeasurementWindow* m = OpenLab(f.get());
  const auto clearAndAnswer = [&](const char* answer) {
    Click(m->clearButton);
    Settle();
    if (answer == nullptr) return m->clearQuestion == nullptr || !m->clearQuestion->isVisible();
    if (m->clearQuestion == nullptr || !m->clearQuestion->isVisible()) return false;
    Click(m->clearQuestion->findChild<QPushButton*>(QLatin1String(answer)));
    Settle();
    return !m->clearQuestion->isVisible();
  };
  // Unsaved: asked; kept when the answer is no.
  TakeReadings(f.get(), {{250, 160, 0}, {300, 280, 0}});
  QVERIFY(clearAndAnswer("ClearTableNo"));
  QCOMPARE(m->table->rowCount(), 2);
  // Copied: emptied at once.
  Click(m->copyButton);
  QVERIFY(clearAndAnswer(nullptr));
  QCOMPARE(m->table->rowCount(), 0);
  // Saved as CSV, then changed: asked again; saved again: not.
  TakeReadings(f.get(), {{250, 160, 0}, {300, 280, 0}});
  QCOMPARE(m->SaveCsv(folder.filePath("table.csv")), QString());
  f->measurementWindow->table->selectRow(0);
  Click(m->removeButton);
  QVERIFY(f->emLab().Unsaved());
  QCOMPARE(m->SaveCsv(folder.filePath("table.csv")), QString());
  QVERIFY(clearAndAnswer(nullptr));
  QCOMPARE(m->table->rowCount(), 0);
  // Unsaved, and the answer is yes: emptied, and kept so.
  TakeReadings(f.get(), {{250, 160, 0}});
  QVERIFY(clearAndAnswer("ClearTableYes"));
  QCOMPARE(m->table->rowCount(), 0);
  auto g = StartWindow(folder.path());
  QVERIFY(g->emLab().Series().Rows().empty());
}

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  ReadingStoreTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "reading_store_test.moc"
