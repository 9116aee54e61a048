// The e/m lab in the window: "Messen" and Ctrl+M, the live readings, five
// values taken into the table, its mean and fitted slope, the CSV file and the
// clipboard, the coil pair, the diameter marks, and the picture saved and
// copied. Expected values are worked out here from the beam's samples and the
// textbook formulas.

#include <cmath>
#include <cstdio>

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QValueAxis>

#include "app/application.h"
#include "app/language.h"
#include "app/measurement_window.h"
#include "app/paint_box.h"
#include "lab/measurement.h"
#include "render/palette.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

constexpr double Pi = 3.14159265358979323846;

MeasurementWindow* Lab() { return TheWindow->measurementWindow; }

// "1,234" under a comma locale: printf's point replaced.
QString Decimal(double x, int decimals) {
  return QString::asprintf("%.*f", decimals, x).replace(u'.', ExpectedSeparator());
}

// The current beam's extent across the field, from its samples.
int DiameterUnits() {
  int least = Lists().Trajectory[1].x, most = least;
  for (int k = 1; k <= Lists().TrajectoryCount; ++k) {
    least = std::min(least, Lists().Trajectory[k].x);
    most = std::max(most, Lists().Trajectory[k].x);
  }
  return most - least;
}

double Current(double tesla, int turns, double radiusMetres) {
  return tesla * radiusMetres / (std::pow(0.8, 1.5) * 4e-7 * Pi * turns);
}

// Empties the table, answering yes where "Tabelle leeren" asks.
void EmptyTable(MeasurementWindow* m) {
  m->onClearTable();
  if (m->clearQuestion != nullptr && m->clearQuestion->isVisible())
    Click(m->clearQuestion->findChild<QPushButton*>(QStringLiteral("ClearTableYes")));
}

bool SameImage(const QImage& image, const kelmaritor::Canvas& frame) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  if (rgb.size() != QSize(frame.width(), frame.height())) return false;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const kelmaritor::Rgb p = frame.pixel(x, y);
      if (rgb.pixel(x, y) != qRgb(p.r, p.g, p.b)) return false;
    }
  return true;
}

}  // namespace

class MeasurementWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void measureButtonOnThePanelAfterEnde();
  void ctrlMOpensTheWindow();
  void liveReadings();
  void fiveValuesTableMeanSlopeCsvAndClipboard();
  void removingAndClearingRows();
  void coilPairChosenOrTyped();
  void openPathHasNoSpecificCharge();
  void diameterMarksCheckBox();
  void pictureSavedAndCopied();
  void everyControlHasAGermanName();
  void beamLineSaysCircleOrHelixAndItsFormula();
  void roundTicksOneReadingAndTheFileName();
  void compensationReadingsBesideTheCircle();
  void labInTheWindowOnEveryScreen();
  // Last: it leaves the English translation installed.
  void everyTextFitsInGermanAndEnglish();
};

void MeasurementWindowTest::initTestCase() { QVERIFY(OpenMaximisedWindow()); }

void MeasurementWindowTest::measureButtonOnThePanelAfterEnde() {
  MainWindow* f = TheWindow;
  QCOMPARE(f->measureButton->objectName(), QStringLiteral("MeasureButton"));
  QCOMPARE(f->measureButton->parentWidget(), static_cast<QWidget*>(f->buttonPanel));
  QCOMPARE(f->measureButton->geometry(), QRect(168, 12, 73, 33));
  QCOMPARE(f->measureButton->text(), QStringLiteral("Messen"));
  QCOMPARE(f->measureButton->font(), f->endButton->font());
  QCOMPARE(f->measurementWindow, nullptr);
  f->endButton->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f->windowHandle(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->measureButton));
  // Space on the focused button opens the lab, a part of the main window:
  // no window of its own that a click on the main window could send behind.
  QTest::keyClick(f->windowHandle(), Qt::Key_Space);
  QVERIFY(Lab() != nullptr);
  QVERIFY(Lab()->isVisible());
  QVERIFY(!Lab()->isWindow());
  QCOMPARE(Lab()->window(), static_cast<QWidget*>(f));
  QVERIFY(f->LabOpen());
  // The keyboard is on "Messwert übernehmen"; Space on "Messen" closes the lab.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Lab()->takeButton));
  f->measureButton->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f->windowHandle(), Qt::Key_Space);
  QVERIFY(!Lab()->isVisible());
  QVERIFY(!f->LabOpen());
}

void MeasurementWindowTest::ctrlMOpensTheWindow() {
  MainWindow* f = TheWindow;
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  MeasurementWindow* before = Lab();
  QTest::keyClick(f->windowHandle(), Qt::Key_M, Qt::ControlModifier);
  QVERIFY(Lab()->isVisible());
  QCOMPARE(Lab(), before);  // the same lab, with its table
  // Ctrl+M closes it again and opens it once more.
  QTest::keyClick(f->windowHandle(), Qt::Key_M, Qt::ControlModifier);
  QVERIFY(!Lab()->isVisible());
  QTest::keyClick(f->windowHandle(), Qt::Key_M, Qt::ControlModifier);
  QVERIFY(Lab()->isVisible());
  // Escape closes it while the keyboard is in it, and only then; the main
  // window goes on working.
  f->voltageBar->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
  QVERIFY(Lab()->isVisible());
  Lab()->table->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
  QVERIFY(!Lab()->isVisible());
  f->measureButton->click();
  QVERIFY(Lab()->isVisible());
}

void MeasurementWindowTest::liveReadings() {
  RestoreStart();
  MeasurementWindow* m = Lab();
  // Start: 250 V, 0.8 mT, the 130/150 pair.
  QCOMPARE(m->voltageValue->text(), QStringLiteral("250 V"));
  QCOMPARE(m->fluxValue->text(), Local("0,800 mT"));
  QCOMPARE(m->currentValue->text(), Decimal(Current(0.0008, 130, 0.15), 3) + QStringLiteral(" A"));
  QCOMPARE(m->diameterValue->text(), Local("13,35 cm"));
  QCOMPARE(DiameterUnits(), 267);
  QCOMPARE(m->closedValue->text(), QStringLiteral("ja"));
  const double em = 8 * 250 / (0.0008 * 0.0008 * 0.1335 * 0.1335);
  QCOMPARE(m->specificChargeValue->text(), Decimal(em / 1e11, 3) + QString::fromUtf8(" · 10¹¹ C/kg"));
  QVERIFY(m->takeButton->isEnabled());
  // A slider moved in the main window shows at once; the view does not measure again.
  TheWindow->voltageBar->setValue(300);
  QCOMPARE(m->voltageValue->text(), QStringLiteral("300 V"));
  QCOMPARE(m->diameterValue->text(), Decimal(DiameterUnits() / 20.0, 2) + QStringLiteral(" cm"));
  TheWindow->viewXBar->setValue(30);
  QCOMPARE(m->voltageValue->text(), QStringLiteral("300 V"));
  RestoreStart();
}

void MeasurementWindowTest::fiveValuesTableMeanSlopeCsvAndClipboard() {
  RestoreStart();
  MeasurementWindow* m = Lab();
  QCOMPARE(m->table->rowCount(), 0);
  QVERIFY(!m->saveButton->isEnabled());
  const struct {
    int voltage, flux;  // flux-density position: 5 microtesla steps
  } settings[] = {{150, 200}, {200, 230}, {250, 260}, {300, 280}, {350, 300}};
  double em[5], sum = 0, xy = 0, xx = 0;
  QStringList csvLines{QString::fromUtf8("U in V;φ in °;I in A;B in mT;d in cm;e/m in 10¹¹ C/kg")};
  QStringList tabLines{QString::fromUtf8("U in V\tφ in °\tI in A\tB in mT\td in cm\te/m in 10¹¹ C/kg")};
  if (ExpectedSeparator() == QLatin1String(".")) csvLines[0].replace(u';', u',');
  for (int i = 0; i < 5; ++i) {
    TheWindow->voltageBar->setValue(settings[i].voltage);
    TheWindow->fluxBar->setValue(settings[i].flux);
    Click(m->takeButton);
    QCOMPARE(m->table->rowCount(), i + 1);

    const double tesla = settings[i].flux * 5e-6, d = DiameterUnits() / 2000.0;
    em[i] = 8 * settings[i].voltage / (tesla * tesla * d * d);
    sum += em[i];
    const double x = (d / 2 * tesla) * (d / 2 * tesla);
    xy += x * 2 * settings[i].voltage;
    xx += x * x;
    const QStringList cells{QString::number(settings[i].voltage),  Decimal(0, 1),
                            Decimal(Current(tesla, 130, 0.15), 3), Decimal(tesla * 1000, 3),
                            Decimal(DiameterUnits() / 20.0, 2),    Decimal(em[i] / 1e11, 3)};
    for (int c = 0; c < 6; ++c) QCOMPARE(m->table->item(i, c)->text(), cells[c]);
    csvLines << cells.join(ExpectedSeparator() == QLatin1String(",") ? u';' : u',');
    tabLines << cells.join(u'\t');
  }

  // The mean with its standard error, and the slope of the line through the
  // origin with its own, each with the deviation in units of that error.
  const double mean = sum / 5, slope = xy / xx;
  double squares = 0;
  for (double e : em) squares += (e - mean) * (e - mean);
  const double meanError = std::sqrt(squares / 4) / std::sqrt(5.0);
  const auto s = m->series().Summarise();
  QVERIFY(s.has_value());
  QVERIFY(std::fabs(static_cast<double>(s->mean) - mean) < 1e-3);
  QVERIFY(std::fabs(static_cast<double>(*s->standardDeviation) - std::sqrt(squares / 4)) < 1e-3);
  QVERIFY(std::fabs(static_cast<double>(s->slope) - xy / xx) < 1e-3);
  const QString text = m->summary->text();
  const QString mainLine =
      QStringLiteral(
          "aus 5 Messwerten: e/m = (%1 ± %2) · 10¹¹ C/kg, Abweichung von %3 · 10¹¹ "
          "C/kg: %4 Standardfehler")
          .arg(Decimal(mean / 1e11, 3), Decimal(meanError / 1e11, 3), Decimal(1.76, 2),
               (mean > 1.76e11 ? QStringLiteral("+") : QString()) + Decimal((mean - 1.76e11) / meanError, 1));
  QVERIFY2(text.contains(mainLine), qPrintable(text + QStringLiteral("\n---\n") + mainLine));
  QVERIFY2(text.contains(QStringLiteral("Standardabweichung ") + Decimal(std::sqrt(squares / 4) / 1e11, 3)),
           qPrintable(text));
  QVERIFY2(text.contains(Decimal((mean - 1.76e11) / 1.76e11 * 100, 2) + QStringLiteral(" %")), qPrintable(text));
  QVERIFY2(
      text.contains(QStringLiteral("Ursprungsgeraden: e/m = (") + Decimal(slope / 1e11, 3) + QStringLiteral(" ± ")),
      qPrintable(text));
  // The plot: five points and the fitted line from the origin.
  QCOMPARE(m->plotPoints->count(), 5);
  QCOMPARE(m->plotLine->count(), 2);
  QCOMPARE(m->plotLine->at(0), QPointF(0, 0));
  const QPointF end = m->plotLine->at(1);
  QVERIFY(std::fabs(end.y() / (end.x() * 1e-9) - xy / xx) < 1e-6 * xy / xx);
  for (int i = 0; i < 5; ++i) QCOMPARE(m->plotPoints->at(i).y(), 2.0 * settings[i].voltage);

  // The CSV file, and a write that fails leaves nothing behind.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("werte.csv"));
  QCOMPARE(m->SaveCsv(path), QString());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // UTF-8 with its byte order mark, the rows, then the evaluation.
  const QByteArray bytes = file.readAll();
  QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
  const QString saved = QString::fromUtf8(bytes.mid(3));
  QVERIFY2(saved.startsWith(csvLines.join(u'\n') + QStringLiteral("\n\n")), qPrintable(saved));
  const QChar between = ExpectedSeparator() == QLatin1String(",") ? u';' : u',';
  QVERIFY2(saved.contains(QStringLiteral("\nMittelwert") + between + Decimal(mean / 1e11, 3) + between +
                          Decimal(meanError / 1e11, 3) + between),
           qPrintable(saved));
  QVERIFY(saved.contains(QStringLiteral("\nSteigung der Ursprungsgeraden") + between + Decimal(slope / 1e11, 3)));
  const QString nowhere = dir.filePath(QStringLiteral("fehlt/werte.csv"));
  const QString error = m->SaveCsv(nowhere);
  QVERIFY(error.contains(QStringLiteral("konnte nicht geschrieben werden")));
  QVERIFY(error.contains(QStringLiteral("werte.csv")));
  QVERIFY(!QFile::exists(nowhere));

  // The clipboard: tab-separated text.
  QApplication::clipboard()->clear();
  Click(m->copyButton);
  const QString copied = QApplication::clipboard()->text();
  QVERIFY(copied.startsWith(tabLines.join(u'\n') + QStringLiteral("\n\n")));
  QVERIFY2(copied.contains(QStringLiteral("\nMittelwert\t") + Decimal(mean / 1e11, 3) + u'\t' +
                           Decimal(meanError / 1e11, 3) + u'\t'),
           qPrintable(copied));
}

void MeasurementWindowTest::removingAndClearingRows() {
  MeasurementWindow* m = Lab();
  QCOMPARE(m->table->rowCount(), 5);
  const QString third = m->table->item(3, 0)->text();
  m->table->selectRow(2);
  Click(m->removeButton);
  QCOMPARE(m->table->rowCount(), 4);
  QCOMPARE(m->series().Rows().size(), 4u);
  QCOMPARE(m->table->item(2, 0)->text(), third);
  QVERIFY(m->summary->text().contains(QStringLiteral("aus 4 Messwerten")));
  QCOMPARE(m->plotPoints->count(), 4);
  // Delete on the table removes the chosen row too.
  m->table->setFocus();
  m->table->selectRow(0);
  QTest::keyClick(m->table, Qt::Key_Delete);
  QCOMPARE(m->table->rowCount(), 3);
  // Readings neither saved nor copied: "Tabelle leeren" asks first.
  Click(m->clearButton);
  QVERIFY(m->clearQuestion != nullptr && m->clearQuestion->isVisible());
  QCOMPARE(m->table->rowCount(), 3);
  Click(m->clearQuestion->findChild<QPushButton*>(QStringLiteral("ClearTableYes")));
  QCOMPARE(m->table->rowCount(), 0);
  QVERIFY(m->summary->text().startsWith(QStringLiteral("Noch keine Messwerte")));
  QCOMPARE(m->plotPoints->count(), 0);
  for (QPushButton* b : {m->removeButton, m->clearButton, m->saveButton, m->copyButton}) QVERIFY(!b->isEnabled());
}

void MeasurementWindowTest::coilPairChosenOrTyped() {
  RestoreStart();
  MeasurementWindow* m = Lab();
  QCOMPARE(m->coilChoice->count(), 3);
  QCOMPARE(m->coilChoice->currentIndex(), 0);
  QVERIFY(m->turnsBox->isReadOnly());
  m->coilChoice->setCurrentIndex(1);
  QCOMPARE(m->turnsBox->text(), QStringLiteral("124"));
  QCOMPARE(m->radiusBox->text(), Local("147,5"));
  QCOMPARE(m->currentValue->text(), Decimal(Current(0.0008, 124, 0.1475), 3) + QStringLiteral(" A"));

  // Values of one's own take effect on Enter or when the field is left, not
  // key by key: "320" does not pass through 3 and 32 turns.
  m->coilChoice->setCurrentIndex(2);
  QVERIFY(!m->turnsBox->isReadOnly());
  const QString current = m->currentValue->text();
  m->turnsBox->setFocus();
  m->turnsBox->selectAll();
  QTest::keyClicks(m->turnsBox, QStringLiteral("320"));
  QCOMPARE(m->coils(), (kelmaritor::CoilPair{124, 147.5L}));
  QCOMPARE(m->currentValue->text(), current);
  QTest::keyClick(m->turnsBox, Qt::Key_Return);
  QCOMPARE(m->coils(), (kelmaritor::CoilPair{320, 147.5L}));
  QCOMPARE(m->currentValue->text(), Decimal(Current(0.0008, 320, 0.1475), 3) + QStringLiteral(" A"));

  // A bad entry is named with what is accepted and marked, and the last good
  // pair stays in use.
  m->turnsBox->selectAll();
  QTest::keyClicks(m->turnsBox, QStringLiteral("32O"));
  QTest::keyClick(m->turnsBox, Qt::Key_Return);
  QVERIFY2(m->coilMessage->text().contains(QString::fromUtf8("Windungszahl „32O“ ungültig")),
           qPrintable(m->coilMessage->text()));
  QVERIFY(m->coilMessage->text().contains(QStringLiteral("1 bis 10000")));
  QVERIFY(m->turnsBox->property("invalid").toBool());
  QVERIFY(m->turnsBox->palette().color(QPalette::Base) != m->radiusBox->palette().color(QPalette::Base));
  QCOMPARE(m->coils(), (kelmaritor::CoilPair{320, 147.5L}));
  QVERIFY(m->coilMessage->text().endsWith(QStringLiteral("Es gilt weiter n = 320, R = ") + Local("147,5 mm.")));
  m->turnsBox->selectAll();
  QTest::keyClicks(m->turnsBox, QStringLiteral("320"));
  // Leaving a field counts as Enter.
  m->radiusBox->setFocus();
  QVERIFY(!m->turnsBox->property("invalid").toBool());
  m->radiusBox->selectAll();
  QTest::keyClicks(m->radiusBox, QStringLiteral("6,8e1"));
  QTest::keyClick(m->radiusBox, Qt::Key_Return);
  QVERIFY(m->coilMessage->text().contains(QStringLiteral("Radius")));
  QVERIFY(m->radiusBox->property("invalid").toBool());
  m->radiusBox->selectAll();
  QTest::keyClicks(m->radiusBox, Local("68,5"));
  QCOMPARE(m->coils(), (kelmaritor::CoilPair{320, 147.5L}));
  m->turnsBox->setFocus();
  QCOMPARE(m->coilMessage->text(), QString());
  QVERIFY(!m->radiusBox->property("invalid").toBool());
  QCOMPARE(m->coils(), (kelmaritor::CoilPair{320, 68.5L}));
  QCOMPARE(m->currentValue->text(), Decimal(Current(0.0008, 320, 0.0685), 3) + QStringLiteral(" A"));
  m->coilChoice->setCurrentIndex(0);
  QCOMPARE(m->coils(), (kelmaritor::CoilPair{130, 150}));
}

void MeasurementWindowTest::openPathHasNoSpecificCharge() {
  MeasurementWindow* m = Lab();
  TheWindow->fluxBar->setValue(100);  // 0.5 mT at 250 V: a circle wider than the bulb
  QCOMPARE(m->closedValue->text(), QStringLiteral("nein"));
  QVERIFY(m->specificChargeValue->text().startsWith(QString::fromUtf8("–")));
  // Its arc inside the bulb spans no diameter.
  QCOMPARE(m->diameterValue->text(), QString::fromUtf8("– (die Bahn schließt sich nicht)"));
  QVERIFY(!m->takeButton->isEnabled());
  TheWindow->fluxResetButton->click();
  QCOMPARE(m->specificChargeValue->text(), QString::fromUtf8("– (kein Magnetfeld)"));
  QCOMPARE(m->diameterValue->text(), QString::fromUtf8("– (kein Magnetfeld)"));
  QCOMPARE(m->currentValue->text(), Local("0,000 A"));
  RestoreStart();
}

void MeasurementWindowTest::diameterMarksCheckBox() {
  MainWindow* f = TheWindow;
  RestoreStart();
  // The display panel gives way to the lab on a small screen; the picture at 600.
  if (f->LabOpen()) f->measureButton->click();
  Settle();
  QCOMPARE(f->diameterMarksCheck->objectName(), QStringLiteral("MarksCheckBox"));
  QCOMPARE(f->diameterMarksCheck->parentWidget(), static_cast<QWidget*>(f->displayPanel));
  QCOMPARE(f->diameterMarksCheck->text(), QStringLiteral("Messmarken"));
  QVERIFY(f->diameterMarksCheck->sizeHint().width() <= f->diameterMarksCheck->width());
  QVERIFY(!f->diameterMarksCheck->isChecked());
  const QImage before = QImage(reinterpret_cast<const uchar*>(Frame().bits()), 600, 600, QImage::Format_RGB32).copy();
  const auto work = Counts();
  Click(f->diameterMarksCheck);
  QVERIFY(f->experiment().CurrentSettings().diameterMarks);
  QCOMPARE(Since(work).rebuilds, 0L);
  QCOMPARE(Since(work).draws, 1L);
  QVERIFY(!SameImage(before, Frame()));
  // After the coordinate system (its axes hidden) and before the cube in the
  // tab order; Space switches the marks off.
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  f->axesCheck->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f->windowHandle(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->diameterMarksCheck));
  QTest::keyClick(f->windowHandle(), Qt::Key_Space);
  QVERIFY(!f->experiment().CurrentSettings().diameterMarks);
  QVERIFY(SameImage(before, Frame()));
  QTest::keyClick(f->windowHandle(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cubeCheck));
  f->measureButton->click();
}

void MeasurementWindowTest::pictureSavedAndCopied() {
  MainWindow* f = TheWindow;
  RestoreStart();
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  f->viewXBar->setFocus(Qt::TabFocusReason);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bild.png"));
  QCOMPARE(f->SavePicture(path), QString());
  QVERIFY(SameImage(QImage(path), Frame()));
  const QString nowhere = dir.filePath(QStringLiteral("fehlt/bild.png"));
  QVERIFY(f->SavePicture(nowhere).contains(QStringLiteral("bild.png")));
  QVERIFY(!QFile::exists(nowhere));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bild.png")});

  QApplication::clipboard()->clear();
  QTest::keyClick(f->windowHandle(), Qt::Key_C, Qt::ControlModifier);
  QVERIFY(SameImage(QApplication::clipboard()->image(), Frame()));
}

void MeasurementWindowTest::everyControlHasAGermanName() {
  QStringList named;
  for (QWidget* w : Lab()->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    named << w->objectName();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY2(iface != nullptr && !iface->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
  }
  QVERIFY(named.size() >= 20);
  QCOMPARE(QAccessible::queryAccessibleInterface(Lab()->takeButton)->text(QAccessible::Name),
           QString::fromUtf8("Messwert übernehmen"));
}

void MeasurementWindowTest::beamLineSaysCircleOrHelixAndItsFormula() {
  RestoreStart();
  MeasurementWindow* m = Lab();
  QCOMPARE(m->beamValue->text(), QString::fromUtf8("Kreis (φ = 0): e/m = 8U/(B²d²)"));
  // A helix that turns more than once: e/m from the speed across the field.
  TheWindow->fluxBar->setValue(1000);
  TheWindow->angleBar->setValue(450);
  QCOMPARE(m->beamValue->text(),
           QString::fromUtf8("Schraubenlinie (φ = ") + Local("45,0") + QString::fromUtf8("°): e/m = 8U·cos²φ/(B²d²)"));
  QCOMPARE(m->closedValue->text(), QStringLiteral("ja"));
  const double d = DiameterUnits() / 2000.0, c = std::cos(Pi / 4);
  const double em = 8 * 250 * c * c / (0.005 * 0.005 * d * d);
  QCOMPARE(m->specificChargeValue->text(), Decimal(em / 1e11, 3) + QString::fromUtf8(" · 10¹¹ C/kg"));
  // The beam: it leaves the bulb after 0.88 of a turn.
  TheWindow->voltageBar->setValue(185);
  TheWindow->fluxBar->setValue(510);
  TheWindow->angleBar->setValue(-385);
  QCOMPARE(m->closedValue->text(), QStringLiteral("nein"));
  QCOMPARE(m->specificChargeValue->text(), QString::fromUtf8("– (die Bahn schließt sich nicht)"));
  QVERIFY(!m->takeButton->isEnabled());
  RestoreStart();
}

namespace {

// What does not fit: every label, button, group title, choice, table head
// and plot title measured with its font against the room it has.
QStringList CutTexts(MeasurementWindow* m) {
  QStringList cut;
  const auto check = [&](const QString& what, const QFont& font, const QString& text, int room) {
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > room) cut << QStringLiteral("%1 \"%2\": %3 > %4").arg(what, text).arg(width).arg(room);
  };
  for (QLabel* label : m->findChildren<QLabel*>())
    if (label->isVisible() && !label->wordWrap())
      check(QStringLiteral("label"), label->font(), label->text(), label->contentsRect().width());
  for (QPushButton* button : m->findChildren<QPushButton*>()) {
    QStyleOptionButton option;
    option.initFrom(button);
    const int padding = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    check(QStringLiteral("button"), button->font(), button->text(), button->width() - padding);
  }
  for (QGroupBox* group : m->findChildren<QGroupBox*>())
    check(QStringLiteral("group"), group->font(), group->title(), group->width() - 16);
  for (int i = 0; i < m->coilChoice->count(); ++i)
    check(QStringLiteral("choice"), m->coilChoice->font(), m->coilChoice->itemText(i), m->coilChoice->width() - 32);
  QHeaderView* head = m->table->horizontalHeader();
  for (int c = 0; c < m->table->columnCount(); ++c)
    check(QStringLiteral("column head"), head->font(), m->table->horizontalHeaderItem(c)->text(),
          head->sectionSize(c) - 8);
  QChart* chart = m->plot->chart();
  check(QStringLiteral("plot title"), chart->titleFont(), chart->title(), m->plot->width() - 16);
  for (QAbstractAxis* axis : chart->axes()) {
    const bool across = axis->orientation() == Qt::Horizontal;
    check(QStringLiteral("axis title"), axis->titleFont(), axis->titleText(),
          static_cast<int>(across ? chart->plotArea().width() : chart->plotArea().height()));
  }
  return cut;
}

}  // namespace

// The plot's ticks at round steps from 0 (once 211.8, 423.6, 847.2) in the
// lab's number format; one reading's mean in the singular; the file name
// the save dialog proposes in the window's language.
void MeasurementWindowTest::roundTicksOneReadingAndTheFileName() {
  RestoreStart();
  TheWindow->measureButton->click();
  MeasurementWindow* m = Lab();
  EmptyTable(m);
  TheWindow->voltageBar->setValue(100);  // (r·B)² of 1.1 · 10⁻⁹ T²m²: ticks with a decimal
  m->ShowReadings();
  m->onTakeReading();
  QVERIFY2(m->summary->text().startsWith(QStringLiteral("Mittelwert aus einem Messwert: e/m = ")),
           qPrintable(m->summary->text()));
  QChart* chart = m->plot->chart();
  QVERIFY(chart->localizeNumbers());
  QCOMPARE(chart->locale().decimalPoint(), ExpectedSeparator());
  int decimals = 0;
  for (QAbstractAxis* a : chart->axes()) {
    auto* axis = qobject_cast<QValueAxis*>(a);
    QVERIFY(axis != nullptr);
    QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
    QCOMPARE(axis->min(), 0.0);
    QCOMPARE(axis->tickAnchor(), 0.0);
    const double step = axis->tickInterval(), steps = axis->max() / step;
    QVERIFY2(std::fabs(steps - std::round(steps)) < 1e-9 && steps <= 6, qPrintable(QString::number(axis->max())));
    const QString mantissa = QString::number(step, 'e', 6).left(1);
    QVERIFY2(mantissa == u"1" || mantissa == u"2" || mantissa == u"5", qPrintable(QString::number(step)));
    const int places = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    QCOMPARE(axis->labelFormat(), QStringLiteral("%.%1f").arg(places));
    decimals = std::max(decimals, places);
  }
  QCOMPARE(decimals, 1);
  QCOMPARE(MeasurementWindow::CsvFileName(), QStringLiteral("messwerte-e-m.csv"));

  QTranslator english;
  QVERIFY(english.load(QStringLiteral(":/i18n/kelmaritor_en.qm")));
  QCoreApplication::installTranslator(&english);
  QCOMPARE(MeasurementWindow::CsvFileName(), QStringLiteral("em-readings.csv"));
  {
    kelmaritor::EmLab lab;
    MeasurementWindow window(TheWindow->experiment(), lab, nullptr);
    window.ShowReadings();
    window.onTakeReading();
    QVERIFY2(window.summary->text().startsWith(QStringLiteral("Mean of one reading: e/m = ")),
             qPrintable(window.summary->text()));
  }
  QCoreApplication::removeTranslator(&english);
  EmptyTable(m);
  RestoreStart();
}

void MeasurementWindowTest::everyTextFitsInGermanAndEnglish() {
  for (const auto language : {kelmaritor::Language::German, kelmaritor::Language::English}) {
    if (language == kelmaritor::Language::English)
      QVERIFY(kelmaritor::InstallTranslation(*QCoreApplication::instance(), language));
    // A window of its own, at its start size, on a circle and on a helix with
    // a table that has a row of each.
    kelmaritor::EmLab lab;
    MeasurementWindow window(TheWindow->experiment(), lab, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int angle : {0, -385, 450}) {
      TheWindow->fluxBar->setValue(angle == 450 ? 1000 : 160);
      TheWindow->angleBar->setValue(angle);
      window.ShowReadings();
      window.onTakeReading();
      QApplication::processEvents();
      const QStringList cut = CutTexts(&window);
      QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }
    if (language == kelmaritor::Language::English)
      QCOMPARE(window.table->horizontalHeaderItem(5)->text(), QString::fromUtf8("e/m in 10¹¹ C/kg"));
    // The plates' rows, bent and straight, and a reading by compensation.
    TheWindow->angleBar->setValue(0);
    TheWindow->fluxBar->setValue(200);
    for (int plateVoltage : {80, 94}) {
      TheWindow->experiment().SetPlateVoltage(plateVoltage);
      window.ShowReadings();
      window.onTakeReading();
      QApplication::processEvents();
      const QStringList cut = CutTexts(&window);
      QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }
    QCOMPARE(window.table->columnCount(), kelmaritor::CompensationColumns);
    if (language == kelmaritor::Language::English)
      QCOMPARE(window.table->item(window.table->rowCount() - 1, 7)->text(), QStringLiteral("compensation"));
    TheWindow->experiment().SetPlateVoltage(0);
  }
  RestoreStart();
}

// A reading taken while the beam passes the plates straight is one by
// compensation: the table gains U_P and the method, the plot a series of its
// own, the evaluation a part for each method. Removed again, everything is
// as before it, the saved file byte for byte.
void MeasurementWindowTest::compensationReadingsBesideTheCircle() {
  RestoreStart();
  MeasurementWindow* m = Lab();
  EmptyTable(m);
  kelmaritor::Experiment& apparatus = TheWindow->experiment();
  apparatus.SetPlateVoltage(0);
  m->ShowReadings();
  for (QLabel* row : {m->plateVoltageValue, m->fieldStrengthValue, m->balanceVoltageValue, m->straightValue,
                      m->compensationChargeValue})
    QVERIFY(row->isHidden());
  Click(m->takeButton);  // the start circle
  QTemporaryDir dir;
  const auto saved = [&](const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!m->SaveCsv(path).isEmpty()) return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray circleOnly = saved("circle.csv");
  QVERIFY(!circleOnly.isEmpty());
  QVERIFY(!m->plot->chart()->legend()->isVisible());

  // 250 V, 1 mT: the forces balance at 93.8 V; at 80 V the beam is bent.
  TheWindow->fluxBar->setValue(200);
  apparatus.SetPlateVoltage(80);
  m->ShowReadings();
  QVERIFY(!m->plateVoltageValue->isHidden());
  QCOMPARE(m->plateVoltageValue->text(), QStringLiteral("80 V"));
  QCOMPARE(m->fieldStrengthValue->text(), QStringLiteral("8000 V/m"));
  QCOMPARE(m->balanceVoltageValue->text(), Local("93,8 V"));
  QCOMPARE(m->straightValue->text(), QStringLiteral("nein"));
  QCOMPARE(m->compensationChargeValue->text(), QString::fromUtf8("– (der Strahl ist abgelenkt)"));
  QCOMPARE(m->specificChargeValue->text(), QString::fromUtf8("– (Ablenkplatten im Kolben)"));
  QVERIFY(!m->takeButton->isEnabled());
  apparatus.SetPlateVoltage(94);
  m->ShowReadings();
  QCOMPARE(m->straightValue->text(), QStringLiteral("ja"));
  QCOMPARE(m->compensationChargeValue->text(), Local("1,767") + QString::fromUtf8(" · 10¹¹ C/kg"));
  QVERIFY(m->takeButton->isEnabled());
  Click(m->takeButton);

  QCOMPARE(m->table->columnCount(), kelmaritor::CompensationColumns);
  QCOMPARE(m->table->horizontalHeaderItem(5)->text(), QStringLiteral("U_P in V"));
  QCOMPARE(m->table->horizontalHeaderItem(7)->text(), QStringLiteral("Methode"));
  const QStringList balanced{
      QStringLiteral("250"), Decimal(0, 1),  Decimal(Current(0.001, 130, 0.15), 3), Decimal(1, 3), QString(),
      QStringLiteral("94"),  Local("1,767"), QStringLiteral("Kompensation")};
  for (int c = 0; c < balanced.size(); ++c) QCOMPARE(m->table->item(1, c)->text(), balanced[c]);
  QCOMPARE(m->table->item(0, 5)->text(), QString());
  QCOMPARE(m->table->item(0, 7)->text(), QStringLiteral("Kreisbahn"));
  QCOMPARE(m->plotPoints->count(), 1);
  QCOMPARE(m->plotCompensationPoints->count(), 1);
  QCOMPARE(m->plotCompensationPoints->at(0).y(), 500.0);  // 2U
  QCOMPARE(m->plotLine->count(), 2);
  QCOMPARE(m->plotCompensationLine->count(), 2);
  QVERIFY(m->plot->chart()->legend()->isVisible());
  const QString text = m->summary->text();
  QVERIFY2(text.startsWith(QStringLiteral("Kreisbahn:\nMittelwert aus einem Messwert")), qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("\nKompensation:\nMittelwert aus einem Messwert: e/m = ") + Local("1,767")),
           qPrintable(text));
  const QString both = QString::fromUtf8(saved("both.csv"));
  const QChar between = ExpectedSeparator() == QLatin1String(",") ? u';' : u',';
  QVERIFY2(
      both.contains(
          QStringList{QString(), QStringLiteral("94"), Local("1,767"), QStringLiteral("Kompensation\n")}.join(between)),
      qPrintable(both));
  QVERIFY2(both.contains(QStringLiteral("\nMittelwert (Kompensation)") + between), qPrintable(both));

  // The compensation row removed: the table, plot and file of before.
  m->table->selectRow(1);
  Click(m->removeButton);
  QCOMPARE(m->table->columnCount(), kelmaritor::MeasurementColumns);
  QCOMPARE(m->table->horizontalHeaderItem(5)->text(), QString::fromUtf8("e/m in 10¹¹ C/kg"));
  QCOMPARE(m->plotCompensationPoints->count(), 0);
  QCOMPARE(m->plotCompensationLine->count(), 0);
  QVERIFY(!m->plot->chart()->legend()->isVisible());
  QCOMPARE(saved("again.csv"), circleOnly);
  apparatus.SetPlateVoltage(0);
  m->ShowReadings();
  QVERIFY(m->plateVoltageValue->isHidden());
  EmptyTable(m);
  RestoreStart();
}

namespace {

// A widget's rectangle in the coordinates of `ancestor`.
QRect In(const QWidget* ancestor, const QWidget* w) { return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size()); }

// Where every control of the window stands and whether it is shown.
QStringList Places(const MainWindow& f) {
  QStringList places;
  for (const QWidget* w : f.findChildren<QWidget*>())
    // Dialogs (the question before emptying the table) are windows of their own.
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) && w->window() == &f &&
        (f.measurementWindow == nullptr || (!f.measurementWindow->isAncestorOf(w) && w != f.measurementWindow)))
      places << QStringLiteral("%1 %2,%3 %4x%5 %6")
                    .arg(w->objectName())
                    .arg(w->x())
                    .arg(w->y())
                    .arg(w->width())
                    .arg(w->height())
                    .arg(w->isVisible());
  return places;
}

}  // namespace

// The lab open in the maximised window on the screens of a school (the
// window's inside under openbox), in German and English: the picture at
// 480 pixels or more (600 from 1280 x 800 on), the U, B, angle and plate
// voltage sliders,
// the live readings, "Messwert übernehmen" and the last of ten readings with
// its e/m in view at once, none over another, every text whole; the plot and
// the evaluation in view too where the lab stands beside the side panel.
// Closed, every control stands where it stood.
void MeasurementWindowTest::labInTheWindowOnEveryScreen() {
  const struct {
    const char* screen;
    QSize inside;
    bool besideSidePanel;
  } screens[] = {
      {"1024 x 768", QSize(1024, 749), false},
      {"1280 x 800", QSize(1280, 781), false},
      {"1366 x 768", QSize(1366, 749), false},
      {"1920 x 1080", QSize(1920, 1061), true},
  };
  QTranslator english;
  QVERIFY(english.load(QStringLiteral(":/i18n/kelmaritor_en.qm")));
  for (const auto language : {kelmaritor::Language::German, kelmaritor::Language::English}) {
    if (language == kelmaritor::Language::English) QCoreApplication::installTranslator(&english);
    MainWindow f(language);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    for (const auto& s : screens) {
      const QString what = QString::fromLatin1(s.screen) +
                           (language == kelmaritor::Language::English ? QStringLiteral(", English") : QString());
      f.resize(s.inside);
      Settle();
      const QStringList closed = Places(f);
      if (!f.LabOpen()) f.measureButton->click();
      Settle();
      MeasurementWindow* m = f.measurementWindow;
      QVERIFY2(m->isVisible(), qPrintable(what));
      // Ten readings, the last one a helix.
      EmptyTable(m);
      for (int k = 0; k < 10; ++k) {
        f.voltageBar->setValue(150 + 20 * k);
        if (k == 9) {
          f.fluxBar->setValue(1000);
          f.angleBar->setValue(450);
        }
        m->onTakeReading();
      }
      Settle();
      QCOMPARE(m->table->rowCount(), 10);

      const QRect window = f.rect();
      const int side = f.picture->width();
      QVERIFY2(side >= 480, qPrintable(what));
      if (s.inside.width() >= 1280) QVERIFY2(side >= 600, qPrintable(what));
      const QRect picture = In(&f, f.picture).united(In(&f, f.viewXBar)).united(In(&f, f.viewYBar));
      const QRect parts[] = {picture,
                             In(&f, f.parameterPanel),
                             In(&f, m),
                             In(&f, f.buttonPanel),
                             In(&f, f.linkPanel),
                             In(&f, f.platePanel)};
      for (std::size_t i = 0; i < std::size(parts); ++i) {
        QVERIFY2(window.contains(parts[i]), qPrintable(what + QStringLiteral(": part %1 leaves the window").arg(i)));
        for (std::size_t j = i + 1; j < std::size(parts); ++j)
          QVERIFY2(!parts[i].intersects(parts[j]), qPrintable(what + QStringLiteral(": %1 over %2").arg(i).arg(j)));
      }
      for (QWidget* control : {static_cast<QWidget*>(f.voltageBar), static_cast<QWidget*>(f.fluxBar),
                               static_cast<QWidget*>(f.angleBar), static_cast<QWidget*>(f.plateVoltageBar)})
        QVERIFY2(control->isVisible() && f.rect().contains(In(&f, control)), qPrintable(what));
      QCOMPARE(m->parentWidget() == &f, true);
      QCOMPARE(f.sidePanel->findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible(), s.besideSidePanel);

      // In the lab's view without scrolling: the readings, the take button,
      // the table's head and its last row with the whole e/m column.
      auto* view = m->findChild<QScrollArea*>();
      QVERIFY(view != nullptr);
      QCOMPARE(view->verticalScrollBar()->value(), 0);
      QCOMPARE(view->horizontalScrollBar()->maximum(), 0);  // nothing off to the right
      const QRect shown = In(m, view->viewport());
      QWidget* const inView[] = {m->voltageValue,        m->fluxValue,  m->diameterValue,
                                 m->specificChargeValue, m->takeButton, m->table};
      for (QWidget* w : inView)
        QVERIFY2(shown.contains(In(m, w)), qPrintable(what + QStringLiteral(": %1 at %2,%3 %4x%5, the view %6x%7")
                                                                 .arg(w->objectName())
                                                                 .arg(In(m, w).x())
                                                                 .arg(In(m, w).y())
                                                                 .arg(w->width())
                                                                 .arg(w->height())
                                                                 .arg(shown.width())
                                                                 .arg(shown.height())));
      if (s.besideSidePanel)
        for (QWidget* w : {static_cast<QWidget*>(m->summary), static_cast<QWidget*>(m->plot)})
          QVERIFY2(shown.contains(In(m, w)), qPrintable(what + QStringLiteral(": ") + w->objectName()));
      const QRect lastRow = m->table->visualItemRect(m->table->item(9, kelmaritor::MeasurementColumns - 1));
      QVERIFY2(m->table->viewport()->rect().contains(lastRow), qPrintable(what + QStringLiteral(": last row")));
      QVERIFY2(m->table->rowHeight(0) * 3 <= m->table->viewport()->height(), qPrintable(what));

      const QStringList cut = CutTexts(m);
      QVERIFY2(cut.isEmpty(), qPrintable(what + QStringLiteral(": ") + cut.join(QStringLiteral("\n"))));

      // Closed: every control back in its place.
      f.measureButton->click();
      Settle();
      QCOMPARE(Places(f), closed);
    }
    if (language == kelmaritor::Language::English) QCoreApplication::removeTranslator(&english);
  }
}

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  MeasurementWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "measurement_window_test.moc"
