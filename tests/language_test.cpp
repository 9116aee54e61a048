// The window in the language of the locale: English for an English locale,
// German, exactly as it always was, for every other one. Each CTest entry
// starts this test under another locale; the program's own start-up code
// chooses and installs the translation.

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

#include "app/fonts.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/scroll_bar.h"
#include "lab/setup_link.h"

using kelmaritor::Language;

namespace {

// The finished translations of the .ts file: German source -> English text.
QHash<QString, QString> FinishedTranslations() {
  QFile file(QStringLiteral(KELMARITOR_TS_FILE));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QHash<QString, QString> translations;
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == QLatin1String("source")) {
      source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
      const QString text = xml.readElementText();
      if (!unfinished && !text.isEmpty()) translations.insert(source, text);
    }
  }
  return translations;
}

// Every text the window shows or tells a screen reader: captions of labels,
// buttons and check boxes, the window's caption, accessible names and
// descriptions. Numbers in the value boxes are not texts.
QStringList TextsOf(const QWidget* window) {
  QStringList texts{window->windowTitle()};
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isWindow() && !w->windowTitle().isEmpty()) texts << w->windowTitle();
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) texts << group->title();
    if (const auto* choice = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < choice->count(); ++i) texts << choice->itemText(i);
    // Labels named ...ValueLabel show measured values, not texts.
    if (const auto* label = qobject_cast<const QLabel*>(w);
        label != nullptr && !label->text().isEmpty() && !label->objectName().endsWith(QLatin1String("ValueLabel")))
      texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts << button->text();
    if (!w->accessibleName().isEmpty()) texts << w->accessibleName();
    if (!w->accessibleDescription().isEmpty()) texts << w->accessibleDescription();
  }
  texts.removeAll(QString());
  return texts;
}

// Whether `text` is one of `texts`, or one of them with its %1, %2, ...
// filled in.
bool IsOneOf(const QString& text, const QStringList& texts) {
  for (const QString& t : texts) {
    if (t == text) return true;
    if (!t.contains(u'%')) continue;
    QString pattern = QRegularExpression::escape(t);
    pattern.replace(QRegularExpression(QStringLiteral("\\\\%\\d")), QStringLiteral(".*"));  // escaped "%1"
    if (QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$")).match(text).hasMatch()) return true;
  }
  return false;
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void theLocaleChoosesTheLanguage();
  void everyTextHasAFinishedTranslation();
  void theWindowSpeaksTheLocalesLanguage();
  void englishTextsFitTheirControls();
  void qtsOwnDialogsSpeakTheLanguage();
  void everyCharacterHasAGlyph();
  void everyLinkReasonHasItsGerman();

 private:
  Language language_ = Language::German;
  MainWindow* window_ = nullptr;
};

void LanguageTest::initTestCase() {
  language_ = kelmaritor::LanguageFromEnvironment();
  QVERIFY(kelmaritor::InstallTranslation(*QCoreApplication::instance(), language_));
  window_ = new MainWindow(language_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_));
  // The measurement window is made when it is first opened; its texts count too.
  auto* measure = window_->findChild<QAbstractButton*>(QStringLiteral("MeasureButton"));
  QVERIFY(measure != nullptr);
  measure->click();
  QVERIFY(window_->findChild<QWidget*>(QStringLiteral("MeasurementWindow")) != nullptr);
}

void LanguageTest::theLocaleChoosesTheLanguage() {
  const struct {
    const char *language, *all, *messages, *lang;
    Language expected;
  } cases[] = {
      {"", "", "", "en_US.UTF-8", Language::English},
      {"", "", "", "en", Language::English},
      {"", "", "", "en_GB", Language::English},
      {"", "", "", "de_DE.UTF-8", Language::German},
      {"", "", "", "C", Language::German},
      {"", "", "", "", Language::German},
      {"", "", "", "eng", Language::German},           // not an English locale name
      {"", "C", "", "en_US.UTF-8", Language::German},  // LC_ALL comes first
      {"", "", "en_US.UTF-8", "de_DE.UTF-8", Language::English},
      {"en:de", "de_DE.UTF-8", "", "", Language::English},  // LANGUAGE first, its first entry
      {"de:en", "", "", "en_US.UTF-8", Language::German},
      {"fr_FR", "", "", "en_US.UTF-8", Language::German},
  };
  for (const auto& c : cases) {
    const auto lookup = [&c](const char* name) -> std::string {
      const std::string n = name;
      return n == "LANGUAGE" ? c.language : n == "LC_ALL" ? c.all : n == "LC_MESSAGES" ? c.messages : c.lang;
    };
    QCOMPARE(kelmaritor::LanguageOf(lookup), c.expected);
  }
}

// A text the window shows in German without a finished English entry would
// stay German in the English edition.
void LanguageTest::everyTextHasAFinishedTranslation() {
  const QHash<QString, QString> english = FinishedTranslations();
  QVERIFY2(!english.isEmpty(), KELMARITOR_TS_FILE);
  if (language_ != Language::German) QSKIP("the German texts are read in the German runs");
  QStringList missing;
  const QStringList sources = english.keys();
  for (const QString& text : TextsOf(window_))
    if (!IsOneOf(text, sources)) missing << text;
  QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no English for: ") + missing.join(QStringLiteral(" | "))));
}

void LanguageTest::theWindowSpeaksTheLocalesLanguage() {
  const QHash<QString, QString> english = FinishedTranslations();
  const QStringList translations = english.values();
  const QStringList sources = english.keys();
  const QStringList texts = TextsOf(window_);
  const auto* info = window_->findChild<QAbstractButton*>(QStringLiteral("Button1"));
  const auto* cube = window_->findChild<QAbstractButton*>(QStringLiteral("CheckBox5"));
  if (language_ == Language::English) {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Kelmaritor – moving electrons in a magnetic field"));
    QCOMPARE(cube->text(), QStringLiteral("Cube visible"));
    for (const QString& text : texts) {
      QVERIFY2(IsOneOf(text, translations), qPrintable(QStringLiteral("not English: ") + text));
      // A German source with its own English text must not show.
      QVERIFY2(!english.contains(text) || english.value(text) == text,
               qPrintable(QStringLiteral("German in the English window: ") + text));
    }
    QCOMPARE(window_->viewXBox->text(), QStringLiteral("4"));
    QCOMPARE(window_->fluxBox->text(), QStringLiteral("0.0008"));  // an English locale writes a point
  } else {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Das Kelmaritor - bewegte Elektronen im Magnetfeld        "));
    QCOMPARE(info->text(), QStringLiteral("Info"));
    QCOMPARE(cube->text(), QStringLiteral("Würfel sichtbar"));
    for (const QString& text : texts) QVERIFY2(IsOneOf(text, sources), qPrintable(text));
  }
}

// The English captions keep the German layout: each fits its control, and
// no label runs into the next control to its right.
void LanguageTest::englishTextsFitTheirControls() {
  for (const auto* button : window_->findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty()) continue;
    const int needed = button->sizeHint().width();
    const bool fits = qobject_cast<const QCheckBox*>(button) != nullptr || button->inherits("QRadioButton")
                          ? needed <= button->width() + 4  // the focus frame's margin may hang over
                          : button->fontMetrics().horizontalAdvance(button->text()) + 4 <= button->width();
    QVERIFY2(fits, qPrintable(button->objectName() + QStringLiteral(": ") + button->text()));
  }
  // A hidden label (a row shown only with the deflection plates) takes no room.
  for (const auto* label : window_->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->isHidden()) continue;
    const QWidget* parent = label->parentWidget();
    QVERIFY2(label->geometry().right() < parent->width(), qPrintable(label->objectName()));
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == label || other->isHidden() || qobject_cast<const QLabel*>(other) != nullptr) continue;
      const QRect a = label->geometry(), b = other->geometry();
      const bool sameRow = a.top() < b.bottom() && b.top() < a.bottom();
      if (sameRow && b.left() > a.left())
        QVERIFY2(a.right() < b.left(), qPrintable(label->objectName() + QStringLiteral(" ") + label->text() +
                                                  QStringLiteral(" runs into ") + other->objectName()));
    }
  }
}

// Qt's own buttons and file dialogs speak the window's language too.
void LanguageTest::qtsOwnDialogsSpeakTheLanguage() {
  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  QFileDialog dialog(window_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const bool english = language_ == Language::English;
  QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(),
           english ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
  QCOMPARE(buttons.button(QDialogButtonBox::Save)->text().remove(u'&'),
           english ? QStringLiteral("Save") : QStringLiteral("Speichern"));
  QCOMPARE(dialog.labelText(QFileDialog::FileName).remove(u'&').remove(u':'),
           english ? QStringLiteral("File name") : QStringLiteral("Dateiname"));
}

// Every character of every text, source and English, and of the numbers and
// units the window writes, has a glyph in the window's font or in a fallback
// font that fontconfig finds: "10⁻⁹" needs one that has U+207B.
void LanguageTest::everyCharacterHasAGlyph() {
  const QHash<QString, QString> english = FinishedTranslations();
  QString all = QStringList(english.keys()).join(QString()) + QStringList(english.values()).join(QString());
  all += QStringLiteral("0123456789,.-+±·–√°φπ²³⁶⁻⁹¹ µ10¹¹ C/kg m/s ns cm mT V A");
  QFont font(QString::fromLatin1(kelmaritor::FontFamily));
  font.setPixelSize(13);
  const QFontMetrics metrics(font);
  QString missing;
  for (const char32_t c : all.toUcs4())
    if (c > u' ' && !metrics.inFontUcs4(c) && !missing.contains(QString::fromUcs4(&c, 1)))
      missing +=
          QString::fromUcs4(&c, 1) + QStringLiteral(" (U+%1) ").arg(static_cast<unsigned>(c), 4, 16, QLatin1Char('0'));
  QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no glyph for ") + missing));
}

// The page says why it refuses a link in German too: every reason of the
// model and every word among its pieces is the English of a German text.
void LanguageTest::everyLinkReasonHasItsGerman() {
  const QStringList english = FinishedTranslations().values();
  for (const std::string_view words : kelmaritor::SetupLinkWords()) {
    const QString text = QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
    QVERIFY2(english.contains(text), qPrintable(QStringLiteral("no German for: ") + text));
  }
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
