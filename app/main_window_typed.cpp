// Numbers typed into the value boxes of U, B and the gun angle. Enter takes
// the text: the slider goes to the nearest position and the box shows the
// slider's text as ever. A text that is no number or out of range is marked,
// named in one line on the parameter panel, and changes nothing; leaving the
// box puts the slider's text back. Untouched, the boxes show what they always
// showed.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "app/entry_colour.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "lab/typed_value.h"
#include "sim/format.h"

namespace {

// Under the angle's slider, across the panel: room for two lines.
const QRect TypedMessageBounds(8, 214, 346, 34);
// A typed text is named in the message with at most this many characters.
constexpr int MaxNamedCharacters = 16;

QString BoxStyle(const QColor& ground) {
  return QStringLiteral("QLineEdit { border: 1px solid black; background: %1; }").arg(ground.name());
}

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void MainWindow::CreateTypedValueControls() {
  for (QLineEdit* box : {voltageBox, fluxBox, angleBox}) {
    box->setReadOnly(false);
    box->setFocusPolicy(Qt::StrongFocus);
  }
  typedMessage = new QLabel(parameterPanel);
  typedMessage->setObjectName(QStringLiteral("TypedValueMessage"));
  typedMessage->setGeometry(TypedMessageBounds);
  typedMessage->setWordWrap(true);
  typedMessage->setTextFormat(Qt::PlainText);
  typedMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  kelmaritor::SetFont(typedMessage, kelmaritor::FontKey::WhitePlain);
  typedMessage->hide();
}

void MainWindow::ConnectTypedValueHandlers() {
  for (QLineEdit* box : {voltageBox, fluxBox, angleBox})
    connect(box, &QLineEdit::returnPressed, this, [this, box] { onValueTyped(box); });
  // A box left without Enter shows the slider's text again, unmarked.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
    auto* box = qobject_cast<QLineEdit*>(old);
    if (box == nullptr || (box != voltageBox && box != fluxBox && box != angleBox)) return;
    box->setModified(false);
    if (box->property("invalid").toBool()) {
      MarkTyped(box, false);
      typedMessage->hide();
    }
    ShowExperiment();
  });
}

void MainWindow::MarkTyped(QLineEdit* box, bool invalid) {
  box->setProperty("invalid", invalid);
  box->setStyleSheet(
      BoxStyle(invalid ? kelmaritor::InvalidEntryColour : QApplication::palette().color(QPalette::Base)));
}

void MainWindow::onValueTyped(QLineEdit* box) {
  using kelmaritor::ValueBox;
  const ValueBox which = box == voltageBox ? ValueBox::Voltage
                         : box == fluxBox  ? ValueBox::FluxDensity
                                           : ValueBox::GunAngle;
  QScrollBar* bar = box == voltageBox ? voltageBar : box == fluxBox ? fluxBar : angleBar;
  const std::string separator = experiment_->DecimalSeparator();
  const kelmaritor::TypedPosition typed = kelmaritor::ParseTypedValue(which, box->text().toStdString(), separator);
  if (typed.status != kelmaritor::TypedStatus::Taken) {
    QString named = box->text().trimmed();
    if (named.size() > MaxNamedCharacters) named = named.left(MaxNamedCharacters - 1) + u'…';
    const QString what = typed.status == kelmaritor::TypedStatus::NoNumber
                             ? tr("„%1“ ist keine Zahl").arg(named)
                             : tr("„%1“ liegt außerhalb des Bereichs").arg(named);
    const kelmaritor::TypedRange range = kelmaritor::TypedValueRange(which, separator);
    QString allowed;
    switch (which) {
      case ValueBox::Voltage:
        allowed = tr("U von %1 bis %2 V").arg(FromStd(range.least), FromStd(range.most));
        break;
      case ValueBox::FluxDensity:
        allowed = tr("B von %1 bis %2 T oder von %3 bis %4 mT, etwa „%5“")
                      .arg(FromStd(range.least), FromStd(range.most), FromStd(range.leastMilli),
                           FromStd(range.mostMilli), FromStd(kelmaritor::FormatFixed(1.2L, 1, separator) + " mT"));
        break;
      default:
        allowed = tr("Winkel von %1 bis %2 Grad").arg(FromStd(range.least), FromStd(range.most));
        break;
    }
    MarkTyped(box, true);
    typedMessage->setText(tr("%1. Erlaubt: %2.").arg(what, allowed));
    typedMessage->show();
    box->selectAll();
    return;
  }
  MarkTyped(box, false);
  typedMessage->hide();
  box->setModified(false);
  bar->setValue(typed.position);  // its handler moves the model and shows it
  ShowExperiment();               // the slider's text again, also where the position stays
}
