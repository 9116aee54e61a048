// Numbers typed into the value boxes of U, B and the angle, in the window:
// Enter moves the slider to the nearest position and the box shows the
// slider's text; a bad text is marked and named, and changes nothing; a box
// left without Enter shows the slider's text again. A table of good and bad
// entries, in German and in English, under the comma and the point.

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "app/application.h"
#include "app/language.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

constexpr int Unchanged = 99999;

struct Entry {
  const char* box;     // Edit1, Edit2 or Edit3
  const char* text;    // typed, "," the locale's separator
  int position;        // the slider's after Enter, or Unchanged
  const char* shown;   // the box's text after Enter ("," the separator): the slider's, or what was typed
  const char* german;  // what the message says, or nullptr for none
  const char* english;
};

const Entry Entries[] = {
    {"Edit1", "300", 300, "300", nullptr, nullptr},
    {"Edit1", "123,5 V", 124, "124", nullptr, nullptr},
    {"Edit1", "2,5E2", 250, "250", nullptr, nullptr},
    {"Edit1", "401", Unchanged, "401", "„401“ liegt außerhalb des Bereichs. Erlaubt: U von 10 bis 400 V.",
     "“401” is out of range. Allowed: U from 10 to 400 V."},
    {"Edit1", "viel", Unchanged, "viel", "„viel“ ist keine Zahl. Erlaubt: U von 10 bis 400 V.",
     "“viel” is no number. Allowed: U from 10 to 400 V."},
    {"Edit2", "1,2 mT", 240, "0,0012", nullptr, nullptr},
    {"Edit2", "-0,0008", -160, "-0,0008", nullptr, nullptr},
    {"Edit2", "5E-6", 1, "5E-6", nullptr, nullptr},
    {"Edit2", "0,0000074 T", 1, "5E-6", nullptr, nullptr},
    {"Edit2", "1,2", Unchanged, "1,2",
     "„1,2“ liegt außerhalb des Bereichs. Erlaubt: B von -0,005 bis 0,005 T oder von -5 bis 5 mT, etwa „1,2 mT“.",
     "“1,2” is out of range. Allowed: B from -0,005 to 0,005 T or from -5 to 5 mT, e.g. “1,2 mT”."},
    {"Edit2", "1,2 µT", Unchanged, "1,2 µT",
     "„1,2 µT“ ist keine Zahl. Erlaubt: B von -0,005 bis 0,005 T oder von -5 bis 5 mT, etwa „1,2 mT“.",
     "“1,2 µT” is no number. Allowed: B from -0,005 to 0,005 T or from -5 to 5 mT, e.g. “1,2 mT”."},
    {"Edit3", "12,34", 123, "12,3", nullptr, nullptr},
    {"Edit3", "-45°", -450, "-45", nullptr, nullptr},
    {"Edit3", "90,1", Unchanged, "90,1", "„90,1“ liegt außerhalb des Bereichs. Erlaubt: Winkel von -90 bis 90 Grad.",
     "“90,1” is out of range. Allowed: angle from -90 to 90 degrees."},
    {"Edit3", "zwölfeinhalb Grad und mehr", Unchanged, "zwölfeinhalb Grad und mehr",
     "„zwölfeinhalb Gr…“ ist keine Zahl. Erlaubt: Winkel von -90 bis 90 Grad.",
     "“zwölfeinhalb Gr…” is no number. Allowed: angle from -90 to 90 degrees."},
};

// A UTF-8 text with the run's separator for a "," between digits.
QString Typed(const char* withComma) {
  return QString::fromUtf8(withComma).replace(QRegularExpression(QStringLiteral("(?<=\\d),(?=\\d)")),
                                              ExpectedSeparator());
}

QLineEdit* Box(const char* name) { return TheWindow->findChild<QLineEdit*>(QLatin1String(name)); }
QScrollBar* BarOf(const QLineEdit* box) {
  MainWindow* f = TheWindow;
  return box == f->voltageBox ? f->voltageBar : box == f->fluxBox ? f->fluxBar : f->angleBar;
}

void Type(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::TabFocusReason);
  box->selectAll();
  // Key by key; "µ", "°", "ö" and the like come as text of a key Qt does not name.
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(box, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  QTest::keyClick(box, Qt::Key_Return);
  Settle();
}

}  // namespace

class TypedValueWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(OpenMaximisedWindow()); }
  void goodAndBadEntries_data();
  void goodAndBadEntries();
  void aBoxLeftWithoutEnterShowsTheSlidersText();
  void untypedTheBoxesShowWhatTheyAlwaysShowed();
};

void TypedValueWindowTest::goodAndBadEntries_data() {
  QTest::addColumn<bool>("english");
  for (bool english : {false, true}) QTest::newRow(english ? "English" : "German") << english;
}

void TypedValueWindowTest::goodAndBadEntries() {
  QFETCH(bool, english);
  if (english) QVERIFY(kelmaritor::InstallTranslation(*QCoreApplication::instance(), kelmaritor::Language::English));
  MainWindow* f = TheWindow;
  for (const Entry& e : Entries) {
    RestoreStart();
    QLineEdit* box = Box(e.box);
    QScrollBar* bar = BarOf(box);
    const int before = bar->value();
    const kelmaritor::WorkCounts counts = Counts();
    Type(box, Typed(e.text));
    const QString what = QStringLiteral("%1 %2").arg(QLatin1String(e.box), Typed(e.text));
    QCOMPARE_EQ(bar->value(), e.position == Unchanged ? before : e.position);
    QVERIFY2(box->text() == Typed(e.shown), qPrintable(what + " shows " + box->text()));
    if (e.german == nullptr) {
      QVERIFY2(!f->typedMessage->isVisible(), qPrintable(what));
      QVERIFY(!box->property("invalid").toBool());
    } else {
      // Nothing moved, nothing computed; marked and named.
      QCOMPARE(Since(counts).trajectories, 0L);
      QVERIFY2(f->typedMessage->isVisible(), qPrintable(what));
      QVERIFY(box->property("invalid").toBool());
      QCOMPARE(f->typedMessage->text(), Typed(english ? e.english : e.german));
      // The message fits its two lines.
      QVERIFY2(f->typedMessage->heightForWidth(f->typedMessage->width()) <= f->typedMessage->height(),
               qPrintable(f->typedMessage->text()));
      // Mended: taken, the mark and the message gone.
      Type(box, box == f->fluxBox ? QStringLiteral("1 mT") : QStringLiteral("45"));
      QVERIFY(!box->property("invalid").toBool());
      QVERIFY(!f->typedMessage->isVisible());
    }
  }
  RestoreStart();
}

void TypedValueWindowTest::aBoxLeftWithoutEnterShowsTheSlidersText() {
  MainWindow* f = TheWindow;
  RestoreStart();
  f->fluxBox->setFocus(Qt::TabFocusReason);
  f->fluxBox->selectAll();
  QTest::keyClicks(f->fluxBox, QStringLiteral("3 mT"));
  // While typing, a change elsewhere leaves the typed text alone.
  f->voltageBar->setValue(300);
  Settle();
  QCOMPARE(f->fluxBox->text(), QStringLiteral("3 mT"));
  QTest::keyClick(f->fluxBox, Qt::Key_Tab);  // on to the slider: nothing taken
  Settle();
  QCOMPARE(f->fluxBar->value(), 160);
  QCOMPARE(f->fluxBox->text(), Local("0,0008"));
  // A bad entry left: unmarked, the message gone.
  Type(f->angleBox, QStringLiteral("x"));
  QVERIFY(f->typedMessage->isVisible());
  f->angleBar->setFocus(Qt::TabFocusReason);
  Settle();
  QVERIFY(!f->typedMessage->isVisible());
  QVERIFY(!f->angleBox->property("invalid").toBool());
  QCOMPARE(f->angleBox->text(), QStringLiteral("0"));
  RestoreStart();
}

void TypedValueWindowTest::untypedTheBoxesShowWhatTheyAlwaysShowed() {
  MainWindow* f = TheWindow;
  RestoreStart();
  const QString style = f->fluxBox->styleSheet();
  // Tab passes through the boxes, Enter on an untouched box takes its own text.
  for (QLineEdit* box : {f->voltageBox, f->fluxBox, f->angleBox}) {
    const QString text = box->text();
    const kelmaritor::WorkCounts counts = Counts();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Return);
    Settle();
    QCOMPARE(box->text(), text);
    QCOMPARE(Since(counts).trajectories, 0L);
    QCOMPARE(box->styleSheet(), style);
  }
  QVERIFY(!f->typedMessage->isVisible());
  // The sliders still write their texts into the boxes, as ever.
  const std::pair<int, const char*> texts[] = {{-19, "-9,5E-5"}, {250, "0,00125"}, {-1000, "-0,005"}};
  for (const auto& [position, text] : texts) {
    f->fluxBar->setValue(position);
    Settle();
    QCOMPARE(f->fluxBox->text(), Local(text));
  }
  RestoreStart();
}

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  TypedValueWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "typed_value_window_test.moc"
