// The setup as a link in the main window: copied for the students' devices,
// pasted or opened from the command line, whole or not at all. The link's
// one writer and parser are the core's, the same the page and the export
// tool use.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QUrl>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/measurement_window.h"
#include "app/panel.h"

namespace {

const QColor LinkPanelColour(82, 82, 82);  // as the button panel's

// The panel's size under the button panel (a row) and beside the side panel (a column).
constexpr int LinkButtonWidth = 121, LinkButtonHeight = 33, LinkGap = 8;
constexpr int LinkRowWidth = 3 * LinkButtonWidth + 4 * LinkGap;
constexpr int LinkRowHeight = LinkButtonHeight + 2 * LinkGap;
constexpr int LinkColumnWidth = LinkButtonWidth + 2 * LinkGap;
constexpr int LinkColumnHeight = 3 * LinkButtonHeight + 4 * LinkGap;

// Where the page's address is kept with the program's settings.
constexpr const char* PageAddressKey = "links/pageAddress";
QSettings ProgramSettings() { return QSettings(QStringLiteral("Kelmaritor"), QStringLiteral("Kelmaritor")); }

// A file that holds a link is read up to this many bytes: a link is short.
constexpr qint64 MostLinkFileBytes = 4096;

// The text of a link given as a path or a file:// address of a file holding
// one; anything else is the link itself.
QString LinkText(const QString& given) {
  const QString trimmed = given.trimmed();
  const QUrl url(trimmed);
  const QString path = url.isLocalFile() ? url.toLocalFile() : trimmed;
  QFile file(path);
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return trimmed;
  return QString::fromUtf8(file.read(MostLinkFileBytes)).trimmed();
}

}  // namespace

void MainWindow::CreateLinkControls() {
  linkPanel = new kelmaritor::Panel(this, LinkPanelColour);
  linkPanel->setObjectName(QStringLiteral("LinkPanel"));
  const auto make = [this](const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, linkPanel);
    button->setObjectName(QString::fromLatin1(name));
    kelmaritor::SetFont(button, kelmaritor::FontKey::Dark);
    button->setAutoDefault(false);
    return button;
  };
  copyLinkButton = make("CopyLinkButton", tr("Link kopieren"));
  pasteLinkButton = make("PasteLinkButton", tr("Link einfügen"));
  settingsButton = make("SettingsButton", tr("Einstellungen"));
}

void MainWindow::ConnectLinkHandlers() {
  connect(copyLinkButton, &QPushButton::clicked, this, &MainWindow::onCopyLink);
  connect(pasteLinkButton, &QPushButton::clicked, this, &MainWindow::onPasteLink);
  connect(settingsButton, &QPushButton::clicked, this, &MainWindow::onSettingsClicked);
  const std::pair<QKeySequence, void (MainWindow::*)()> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_L), &MainWindow::onCopyLink},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), &MainWindow::onPasteLink},
  };
  for (const auto& [key, handler] : keys) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setObjectName(QStringLiteral("Shortcut ") + key.toString(QKeySequence::PortableText));
    connect(shortcut, &QShortcut::activated, this, handler);
  }
}

// Under the button panel where the window has the height for it (at its
// designed size and on a 1024 x 768 screen); beside the side panel where the
// picture has grown to take the height. Either way no other control moves.
void MainWindow::PlaceLinkPanel() {
  if (linkPanel == nullptr) return;  // a resize while the layout is being made
  const QRect buttons = buttonPanel->geometry(), side = sidePanel->geometry();
  const bool below = height() - buttons.bottom() - 1 >= LinkRowHeight + LinkGap ||
                     width() - side.right() - 1 < LinkColumnWidth + 2 * LinkGap;
  QPushButton* const order[] = {copyLinkButton, pasteLinkButton, settingsButton};
  if (below) {
    linkPanel->setGeometry(buttons.left(), buttons.bottom() + 1 + LinkGap, LinkRowWidth, LinkRowHeight);
    for (int i = 0; i < 3; ++i)
      order[i]->setGeometry(LinkGap + i * (LinkButtonWidth + LinkGap), LinkGap, LinkButtonWidth, LinkButtonHeight);
  } else {
    linkPanel->setGeometry(side.right() + 1 + LinkGap, side.top(), LinkColumnWidth, LinkColumnHeight);
    for (int i = 0; i < 3; ++i)
      order[i]->setGeometry(LinkGap, LinkGap + i * (LinkButtonHeight + LinkGap), LinkButtonWidth, LinkButtonHeight);
  }
}

kelmaritor::ApparatusSetup MainWindow::CurrentSetup() const {
  return {experiment_->CurrentSettings(), emLab_->Coils(), kelmaritor::ElectronSetupOf(*experiment_), LabOpen()};
}

QString MainWindow::ApplyLink(const QString& given) {
  const QByteArray text = LinkText(given).toUtf8();
  const kelmaritor::ParsedSetupLink parsed = kelmaritor::ParseSetupLink({text.constData(), std::size_t(text.size())});
  if (!parsed.setup) {
    const QString why = QString::fromStdString(parsed.error);
    if (linkMessage == nullptr) {
      linkMessage =
          new QMessageBox(QMessageBox::Warning, QStringLiteral("Kelmaritor"), QString(), QMessageBox::Ok, this);
      linkMessage->setObjectName(QStringLiteral("LinkMessage"));
      linkMessage->setWindowModality(Qt::NonModal);
    }
    linkMessage->setText(tr("Der Link wurde nicht übernommen; der Aufbau bleibt, wie er war.") + u' ' + u'(' + why +
                         u')');
    linkMessage->show();
    return why;
  }
  kelmaritor::ApplySettings(*experiment_, parsed.setup->settings);
  kelmaritor::ApplyElectron(*experiment_, parsed.setup->electron);
  emLab_->SetCoils(parsed.setup->coils);
  if (measurementWindow != nullptr) measurementWindow->ShowCoilPair();
  ShowExperiment();
  const bool labShown = LabOpen();
  if (parsed.setup->labOpen && !labShown) onMeasureClicked();
  if (!parsed.setup->labOpen && labShown) measurementWindow->close();
  if (linkMessage != nullptr) linkMessage->hide();
  return {};
}

QString MainWindow::PageAddress() {
  const QString kept = ProgramSettings().value(QString::fromLatin1(PageAddressKey)).toString().trimmed();
  if (!kept.isEmpty()) return kept;
  return qEnvironmentVariable("KELMARITOR_PAGE_ADDRESS").trimmed();
}

void MainWindow::SetPageAddress(const QString& address) {
  QSettings settings = ProgramSettings();
  if (address.trimmed().isEmpty()) {
    settings.remove(QString::fromLatin1(PageAddressKey));
  } else {
    settings.setValue(QString::fromLatin1(PageAddressKey), address.trimmed());
  }
}

QString MainWindow::LinkToCopy() const {
  const QString link = QString::fromLatin1(kelmaritor::WriteSetupLink(CurrentSetup()).CString());
  const QString address = PageAddress();
  // An address that carries a link of its own gives that up for this one.
  return address.isEmpty() ? link : address.section(u'#', 0, 0) + link;
}

void MainWindow::onCopyLink() { QApplication::clipboard()->setText(LinkToCopy()); }

void MainWindow::onPasteLink() { ApplyLink(QApplication::clipboard()->text()); }

// "Einstellungen": the page's address, one line; empty for the link alone.
void MainWindow::onSettingsClicked() {
  QInputDialog dialog(this);
  dialog.setObjectName(QStringLiteral("SettingsDialog"));
  dialog.setWindowTitle(tr("Einstellungen"));
  dialog.setLabelText(
      tr("Adresse der Seite für „Link kopieren“ (leer: nur der Link), z. B. https://schule.example/kelmaritor/"));
  dialog.setTextValue(PageAddress());
  dialog.setCancelButtonText(tr("Abbrechen"));
  if (dialog.exec() == QDialog::Accepted) SetPageAddress(dialog.textValue());
}
