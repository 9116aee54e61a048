// The setup as a link in the window: a good link draws what the export tool
// draws for it; a bad one changes nothing and says why; "Link kopieren" and
// "Link einfügen" round trip through the clipboard, with and without the
// page's address (from the settings or the environment); whether the lab is
// open travels with the link; the command line's forms; the new panel clear
// of every other control.
//
// One window per run, as in the program.

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/measurement_window.h"
#include "app/paint_box.h"
#include "lab/setup_link.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

// Every key at another value than at start, a pair of one's own.
const QString FullLink = QStringLiteral(
    "#v=1&U=300&B=-240&phi=255&vx=-30&vy=70&w=4&cube=0&axes=1&x=1&y=0&z=1&marks=1&arrowv=1&arrowB=0&arrowF=1&N=124&R="
    "147.25");
const QString StartLink = QStringLiteral(
    "#v=1&U=250&B=160&phi=0&vx=4&vy=-20&w=2&cube=1&axes=0&x=1&y=1&z=1&marks=0&arrowv=0&arrowB=0&arrowF=0&N=130&R=150");

QImage Wrap(const kelmaritor::Canvas& canvas) {
  return QImage(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(), canvas.height(), canvas.bytesPerLine(),
                QImage::Format_RGB32);
}

QImage PictureOnScreen() {
  const QRect area = TheWindow->picture->geometry();
  return TheWindow->screen()
      ->grabWindow(TheWindow->winId(), area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QString WrittenLink() { return QString::fromLatin1(kelmaritor::WriteSetupLink(TheWindow->CurrentSetup()).CString()); }

bool MessageShown() { return TheWindow->linkMessage != nullptr && TheWindow->linkMessage->isVisible(); }

}  // namespace

class LinkWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void aGoodLinkDrawsWhatTheExportToolDraws_data();
  void aGoodLinkDrawsWhatTheExportToolDraws();
  void aBadLinkChangesNothingAndSaysWhy_data();
  void aBadLinkChangesNothingAndSaysWhy();
  void copyAndPasteRoundTrip();
  void thePageAddress();
  void theLabTravelsWithTheLink();
  void aFileHoldingALink();
  void commandLine_data();
  void commandLine();
  void badOptionsEndTheProgramWithTwo();
  void theLinkPanelIsClearOfEveryControl();

 private:
  QTemporaryDir settingsFolder_;
};

void LinkWindowTest::initTestCase() {
  QVERIFY(settingsFolder_.isValid());
  // The program's settings in a folder of the test's own.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
  qunsetenv("KELMARITOR_PAGE_ADDRESS");
  QVERIFY(OpenMaximisedWindow());
}

void LinkWindowTest::init() {
  TheWindow->ApplyLink(StartLink);
  TheWindow->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(TheWindow));
  MainWindow::SetPageAddress(QString());
  qunsetenv("KELMARITOR_PAGE_ADDRESS");
  Settle();
}

void LinkWindowTest::aGoodLinkDrawsWhatTheExportToolDraws_data() {
  QTest::addColumn<QString>("link");
  QTest::newRow("every key") << FullLink;
  // A teacher's paused moment: the electron stands at its sample with its arrows.
  QTest::newRow("a paused electron") << FullLink + QStringLiteral("&electron=1&speed=4&e=40");
}

void LinkWindowTest::aGoodLinkDrawsWhatTheExportToolDraws() {
  QFETCH(QString, link);
  QCOMPARE(TheWindow->ApplyLink(link), QString());
  Settle();
  QVERIFY(!MessageShown());
  const int side = Frame().width();
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("expected.png"));
  QProcess tool;
  tool.start(QStringLiteral(KELMARITOR_EXPORT_TOOL),
             {QStringLiteral("frame"), QStringLiteral("--setup"), link, QStringLiteral("--size"), QString::number(side),
              QStringLiteral("--output"), file});
  QVERIFY(tool.waitForFinished(60000));
  QCOMPARE(tool.exitCode(), 0);
  const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(expected.size(), QSize(side, side));
  QCOMPARE(Wrap(Frame()), expected);
  QCOMPARE(PictureOnScreen(), expected);
  // The controls show the link's values, and the window writes the same link.
  QCOMPARE(TheWindow->voltageBar->value(), 300);
  QVERIFY(TheWindow->axesCheck->isChecked());
  QCOMPARE(TheWindow->electronCheck->isChecked(), link.contains(QStringLiteral("electron=1")));
  QCOMPARE(WrittenLink(), link);
}

void LinkWindowTest::aBadLinkChangesNothingAndSaysWhy_data() {
  QTest::addColumn<QString>("link");
  QTest::addColumn<QString>("named");
  QTest::newRow("off its range") << QStringLiteral("#v=1&U=300&B=9999") << QStringLiteral("B '9999'");
  QTest::newRow("unknown key") << QStringLiteral("#v=1&U=300&colour=red") << QStringLiteral("unknown key 'colour'");
  QTest::newRow("newer version") << QStringLiteral("#v=2&U=300") << QStringLiteral("newer Kelmaritor");
  QTest::newRow("no link") << QStringLiteral("Guten Morgen") << QStringLiteral("has no '='");
  QTest::newRow("empty") << QString() << QStringLiteral("the link is empty");
}

void LinkWindowTest::aBadLinkChangesNothingAndSaysWhy() {
  QFETCH(QString, link);
  QFETCH(QString, named);
  TheWindow->voltageBar->setValue(123);
  const QString before = WrittenLink();
  const long draws = Counts().draws;
  const QString why = TheWindow->ApplyLink(link);
  Settle();
  QVERIFY2(why.contains(named), qPrintable(why));
  QCOMPARE(WrittenLink(), before);
  QCOMPARE(Counts().draws, draws);
  QVERIFY(MessageShown());
  QVERIFY(TheWindow->linkMessage->text().contains(named));
  QVERIFY(TheWindow->linkMessage->text().startsWith(
      QCoreApplication::translate("MainWindow", "Der Link wurde nicht übernommen; der Aufbau bleibt, wie er war.")));
  // A good link afterwards takes the message away.
  TheWindow->ApplyLink(StartLink);
  QVERIFY(!MessageShown());
}

void LinkWindowTest::copyAndPasteRoundTrip() {
  QClipboard* clipboard = QApplication::clipboard();
  TheWindow->ApplyLink(FullLink);
  // Ctrl+L copies; the buttons do the same.
  QTest::keyClick(TheWindow, Qt::Key_L, Qt::ControlModifier);
  QCOMPARE(clipboard->text(), FullLink);
  TheWindow->ApplyLink(StartLink);
  clipboard->setText(QString());
  TheWindow->copyLinkButton->click();
  QCOMPARE(clipboard->text(), StartLink);

  // Ctrl+Shift+L pastes: a whole address too, with blanks around it.
  clipboard->setText(QStringLiteral("  https://schule.example/physik/") + FullLink + QStringLiteral("\n"));
  QTest::keyClick(TheWindow, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  QCOMPARE(WrittenLink(), FullLink);
  QCOMPARE(PictureOnScreen(), Wrap(Frame()));

  // A refused one: nothing changes, the message says why.
  clipboard->setText(QStringLiteral("#v=1&U=250&w=9"));
  TheWindow->pasteLinkButton->click();
  QCOMPARE(WrittenLink(), FullLink);
  QVERIFY(MessageShown());
  QVERIFY(TheWindow->linkMessage->text().contains(QStringLiteral("w '9'")));
}

void LinkWindowTest::thePageAddress() {
  QClipboard* clipboard = QApplication::clipboard();
  QCOMPARE(MainWindow::PageAddress(), QString());
  // From the environment...
  qputenv("KELMARITOR_PAGE_ADDRESS", "https://schule.example/kelmaritor/");
  QCOMPARE(MainWindow::PageAddress(), QStringLiteral("https://schule.example/kelmaritor/"));
  TheWindow->onCopyLink();
  QCOMPARE(clipboard->text(), QStringLiteral("https://schule.example/kelmaritor/") + StartLink);
  // ...and the setting over it, kept where the program keeps its settings;
  // an address with a link of its own gives that up.
  MainWindow::SetPageAddress(QStringLiteral(" http://10.0.0.5/physik/index.html#v=1&U=10 "));
  QCOMPARE(MainWindow::PageAddress(), QStringLiteral("http://10.0.0.5/physik/index.html#v=1&U=10"));
  TheWindow->onCopyLink();
  QCOMPARE(clipboard->text(), QStringLiteral("http://10.0.0.5/physik/index.html") + StartLink);
  QSettings kept(QStringLiteral("Kelmaritor"), QStringLiteral("Kelmaritor"));
  QVERIFY2(kept.fileName().startsWith(settingsFolder_.path()), qPrintable(kept.fileName()));
  QVERIFY(QFile::exists(kept.fileName()) || kept.contains(QStringLiteral("links/pageAddress")));
  // Such a copied address opens the same setup in the window.
  TheWindow->ApplyLink(FullLink);
  const QString copied = TheWindow->LinkToCopy();
  TheWindow->ApplyLink(StartLink);
  QCOMPARE(TheWindow->ApplyLink(copied), QString());
  QCOMPARE(WrittenLink(), FullLink);
  // "Einstellungen" shows the address and keeps what is typed there; emptied,
  // the environment's counts again; without either, the link alone.
  QString shown;
  QTimer::singleShot(0, [&shown] {
    auto* dialog = TheWindow->findChild<QInputDialog*>(QStringLiteral("SettingsDialog"));
    if (dialog == nullptr) return;
    shown = dialog->textValue();
    dialog->setTextValue(QStringLiteral("https://x.example/k/"));
    dialog->accept();
  });
  TheWindow->settingsButton->click();
  QCOMPARE(shown, QStringLiteral("http://10.0.0.5/physik/index.html#v=1&U=10"));
  QCOMPARE(MainWindow::PageAddress(), QStringLiteral("https://x.example/k/"));
  QTimer::singleShot(0, [] {
    auto* dialog = TheWindow->findChild<QInputDialog*>(QStringLiteral("SettingsDialog"));
    if (dialog == nullptr) return;
    dialog->setTextValue(QString());
    dialog->accept();
  });
  TheWindow->settingsButton->click();
  QCOMPARE(MainWindow::PageAddress(), QStringLiteral("https://schule.example/kelmaritor/"));
  qunsetenv("KELMARITOR_PAGE_ADDRESS");
  QCOMPARE(TheWindow->LinkToCopy(), FullLink);
}

void LinkWindowTest::theLabTravelsWithTheLink() {
  QVERIFY(!WrittenLink().contains(QStringLiteral("lab")));
  QCOMPARE(TheWindow->ApplyLink(StartLink + QStringLiteral("&lab=1")), QString());
  Settle();
  QVERIFY(TheWindow->measurementWindow != nullptr && TheWindow->measurementWindow->isVisible());
  QCOMPARE(WrittenLink(), StartLink + QStringLiteral("&lab=1"));
  // A pair of one's own shows in the lab's window as one's own values.
  QCOMPARE(TheWindow->ApplyLink(QStringLiteral("#v=1&N=200&R=99.5&lab=1")), QString());
  QCOMPARE(TheWindow->measurementWindow->coils(), (kelmaritor::CoilPair{200, 99.5L}));
  QCOMPARE(TheWindow->measurementWindow->turnsBox->text(), QStringLiteral("200"));
  QCOMPARE(TheWindow->ApplyLink(QStringLiteral("#v=1&N=124&R=147.5&lab=1")), QString());
  QCOMPARE(TheWindow->measurementWindow->coilChoice->currentIndex(), 1);
  // A link of a closed lab closes it.
  QCOMPARE(TheWindow->ApplyLink(StartLink), QString());
  Settle();
  QVERIFY(!TheWindow->measurementWindow->isVisible());
  QCOMPARE(WrittenLink(), StartLink);
}

void LinkWindowTest::aFileHoldingALink() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Kreisbahn 9b.txt"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(("https://schule.example/kelmaritor/" + FullLink + "\n").toUtf8());
  file.close();
  QCOMPARE(TheWindow->ApplyLink(path), QString());
  QCOMPARE(WrittenLink(), FullLink);
  TheWindow->ApplyLink(StartLink);
  QCOMPARE(TheWindow->ApplyLink(QUrl::fromLocalFile(path).toString()), QString());
  QCOMPARE(WrittenLink(), FullLink);
  // A file that holds no link is refused as any text.
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("Hausaufgabe");
  file.close();
  QVERIFY(!TheWindow->ApplyLink(path).isEmpty());
  QCOMPARE(WrittenLink(), FullLink);
}

void LinkWindowTest::commandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("link");
  QTest::addColumn<QString>("error");
  const QString k = QStringLiteral("kelmaritor");
  QTest::newRow("nothing") << QStringList{k} << QString() << QString();
  QTest::newRow("a link") << QStringList{k, StartLink} << StartLink << QString();
  QTest::newRow("--setup LINK") << QStringList{k, QStringLiteral("--setup"), FullLink} << FullLink << QString();
  QTest::newRow("--setup=LINK") << QStringList{k, QStringLiteral("--setup=") + FullLink} << FullLink << QString();
  QTest::newRow("unknown option") << QStringList{k, QStringLiteral("--fullscreen")} << QString()
                                  << QStringLiteral("unknown option '--fullscreen'");
  QTest::newRow("--setup alone") << QStringList{k, QStringLiteral("--setup")} << QString()
                                 << QStringLiteral("--setup needs a link");
  QTest::newRow("two links") << QStringList{k, StartLink, QStringLiteral("--setup"), FullLink} << QString()
                             << QStringLiteral("one link only");
}

void LinkWindowTest::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, link);
  QFETCH(QString, error);
  const kelmaritor::CommandLine command = kelmaritor::ReadCommandLine(arguments);
  QCOMPARE(command.link.value_or(QString()), link);
  if (error.isEmpty()) {
    QCOMPARE(command.error, QString());
  } else {
    QVERIFY2(command.error.contains(error), qPrintable(command.error));
    QVERIFY2(command.error.contains(QStringLiteral("usage: kelmaritor [LINK | --setup LINK]")),
             qPrintable(command.error));
  }
}

void LinkWindowTest::badOptionsEndTheProgramWithTwo() {
  QProcess program;
  program.start(QStringLiteral(KELMARITOR_PROGRAM), {QStringLiteral("--frobnicate")});
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 2);
  const QString said = QString::fromUtf8(program.readAllStandardError());
  QVERIFY2(said.contains(QStringLiteral("unknown option '--frobnicate'")), qPrintable(said));
  // One line of ours (Qt may say something of its own about the environment).
  QCOMPARE(said.count(QStringLiteral("kelmaritor: ")), 1);
}

// At the designed size, on a 1024 x 768 screen and on a projector's, the
// link panel lies inside the window and over no other control.
void LinkWindowTest::theLinkPanelIsClearOfEveryControl() {
  MainWindow* f = TheWindow;
  const QSize sizes[] = {RestoredBounds.size(), QSize(1024, 748), QSize(1366, 748), QSize(1920, 1060)};
  for (const QSize& size : sizes) {
    f->showNormal();
    f->resize(size);
    Settle();
    const QRect panel = f->linkPanel->geometry();
    QVERIFY2(f->rect().contains(panel), qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    for (QWidget* other : {static_cast<QWidget*>(f->sidePanel), static_cast<QWidget*>(f->buttonPanel),
                           static_cast<QWidget*>(f->picture), static_cast<QWidget*>(f->viewYBar)})
      QVERIFY(!panel.intersects(other->geometry()));
    for (QPushButton* button : {f->copyLinkButton, f->pasteLinkButton, f->settingsButton}) {
      QVERIFY(QRect(QPoint(0, 0), panel.size()).contains(button->geometry()));
      QVERIFY(button->isVisible());
    }
    // At the designed size every other control stands where it was designed.
    if (size == RestoredBounds.size()) {
      QCOMPARE(f->sidePanel->geometry(), QRect(632, 8, 378, 681));
      QCOMPARE(f->buttonPanel->geometry(), QRect(8, 632, 617, 57));
      QCOMPARE(panel.top(), 632 + 57 + 8);
    }
  }
  f->showMaximized();
  Settle();
}

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  LinkWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "link_window_test.moc"
