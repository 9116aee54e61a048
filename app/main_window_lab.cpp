// The e/m lab in the main window: the diameter marks' check box, the
// "Messen" button and the lab's column, and the picture saved or copied.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/measurement_window.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "app/save_file.h"

namespace {

// A copy of the current frame as 8-bit RGB, as the export tool writes it.
QImage PictureOf(const kelmaritor::Canvas& frame) {
  const QImage wrapped(reinterpret_cast<const uchar*>(frame.bits()), frame.width(), frame.height(),
                       frame.bytesPerLine(), QImage::Format_RGB32);
  return wrapped.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

void MainWindow::CreateLabControls() {
  emLab_ = std::make_unique<kelmaritor::EmLab>();
  diameterMarksCheck = new QCheckBox(tr("Messmarken"), displayPanel);
  diameterMarksCheck->setObjectName(QStringLiteral("MarksCheckBox"));
  diameterMarksCheck->setGeometry(40, 88, 161, 17);
  measureButton = new QPushButton(tr("Messen"), buttonPanel);
  measureButton->setObjectName(QStringLiteral("MeasureButton"));
  measureButton->setGeometry(168, 12, 73, 33);
  kelmaritor::SetFont(measureButton, kelmaritor::FontKey::Dark);
  measureButton->setAutoDefault(false);
}

void MainWindow::ConnectLabHandlers() {
  connect(diameterMarksCheck, &QCheckBox::clicked, this, &MainWindow::onDiameterMarksClicked);
  connect(measureButton, &QPushButton::clicked, this, &MainWindow::onMeasureClicked);
  const std::pair<QKeySequence, void (MainWindow::*)()> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_M), &MainWindow::onMeasureClicked},
      {QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::onSavePicture},
      {QKeySequence(Qt::CTRL | Qt::Key_C), &MainWindow::onCopyPicture},
  };
  for (const auto& [key, handler] : keys) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setObjectName(QStringLiteral("Shortcut ") + key.toString(QKeySequence::PortableText));
    connect(shortcut, &QShortcut::activated, this, handler);
  }
}

void MainWindow::ShowLab() {
  const bool marks = experiment_->CurrentSettings().diameterMarks;
  if (diameterMarksCheck->isChecked() != marks) diameterMarksCheck->setChecked(marks);
  if (LabOpen()) measurementWindow->ShowReadings();
}

bool MainWindow::LabOpen() const { return measurementWindow != nullptr && !measurementWindow->isHidden(); }

void MainWindow::onDiameterMarksClicked(bool checked) {
  experiment_->ShowDiameterMarks(checked);
  ShowExperiment();
}

// "Messen" and Ctrl+M: the lab opens as a column of the window, made at the
// first time, and closes again; its table stays. It is part of the window, so
// no click on the window can send it behind.
void MainWindow::onMeasureClicked() {
  if (LabOpen()) {
    measurementWindow->close();
    return;
  }
  if (measurementWindow == nullptr) {
    measurementWindow = new MeasurementWindow(*experiment_, *emLab_, this);
    measurementWindow->hide();
    // The lab writes in the program's own font on the system's face, as its
    // window did, not in the panels' colours.
    measurementWindow->setFont(QApplication::font());
    measurementWindow->setPalette(QApplication::palette());
    measurementWindow->setAutoFillBackground(true);
    measurementWindow->installEventFilter(this);
    connect(measurementWindow, &MeasurementWindow::tableChanged, this, &MainWindow::onTableChanged);
  }
  measurementWindow->ShowReadings();
  measurementWindow->show();
  measurementWindow->raise();
  // The keyboard goes to "Messwert übernehmen": the space bar takes a reading.
  measurementWindow->takeButton->setFocus(Qt::OtherFocusReason);
}

// The lab opened or closed, by any means: the picture and the panels make room
// for it, or take theirs back.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == measurementWindow && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
    PlaceAroundPicture();
  return QWidget::eventFilter(watched, event);
}

QString MainWindow::SavePicture(const QString& path) {
  const QImage image = PictureOf(experiment_->Frame());
  return kelmaritor::SaveFile(path, [&image](QIODevice& file) { return image.save(&file, "PNG"); });
}

void MainWindow::onSavePicture() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Bild speichern"), QStringLiteral("kelmaritor.png"),
                                                    tr("PNG-Bilder (*.png)"));
  if (path.isEmpty()) return;
  const QString error = SavePicture(path);
  if (!error.isEmpty()) QMessageBox::warning(this, tr("Speichern fehlgeschlagen"), error);
}

void MainWindow::onCopyPicture() { QApplication::clipboard()->setImage(PictureOf(experiment_->Frame())); }
