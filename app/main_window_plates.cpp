// The deflection plates in the main window: their own group "Ablenkplatten"
// with the plate voltage's slider, its value box, "Null", the switch that
// shows the plates at 0 V, and the check box of the field arrow E.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "sim/format.h"
#include "sim/parameters.h"

using kelmaritor::FontKey;

namespace {

// The group is one strip as wide as the side panel, right under it: there
// the window of the designed size has room beside the link buttons, and a
// window on a screen of 768 pixels' height still shows all of it.
constexpr int PlateGroupWidth = 378;
constexpr int PlateGroupHeight = 48;
constexpr int PlateGroupGap = 8;

const QColor PlateGroupColour(82, 82, 82);  // as the side panel and the button panel

}  // namespace

void MainWindow::CreatePlateControls() {
  platePanel = new kelmaritor::Panel(this, PlateGroupColour);
  platePanel->setObjectName(QStringLiteral("PlatePanel"));
  platePanel->resize(PlateGroupWidth, PlateGroupHeight);
  kelmaritor::SetFont(platePanel, FontKey::White);

  platesCheck = new QCheckBox(tr("Ablenkplatten"), platePanel);
  platesCheck->setObjectName(QStringLiteral("PlatesCheckBox"));
  platesCheck->setGeometry(8, 6, 125, 17);

  plateVoltageSymbolLabel = new QLabel(tr("U"), platePanel);
  plateVoltageSymbolLabel->setObjectName(QStringLiteral("PlateVoltageSymbolLabel"));
  kelmaritor::SetFont(plateVoltageSymbolLabel, FontKey::WhiteBig);
  plateVoltageSymbolLabel->move(138, 3);
  plateVoltageSymbolLabel->adjustSize();
  plateVoltageIndexLabel = new QLabel(tr("P"), platePanel);
  plateVoltageIndexLabel->setObjectName(QStringLiteral("PlateVoltageIndexLabel"));
  plateVoltageIndexLabel->move(149, 11);
  plateVoltageIndexLabel->adjustSize();
  plateVoltageEqualsLabel = new QLabel(tr("="), platePanel);
  plateVoltageEqualsLabel->setObjectName(QStringLiteral("PlateVoltageEqualsLabel"));
  kelmaritor::SetFont(plateVoltageEqualsLabel, FontKey::WhiteBig);
  plateVoltageEqualsLabel->move(162, 3);
  plateVoltageEqualsLabel->adjustSize();

  plateVoltageBox = new QLineEdit(platePanel);
  plateVoltageBox->setObjectName(QStringLiteral("PlateVoltageBox"));
  plateVoltageBox->setGeometry(178, 3, 49, 22);
  kelmaritor::SetFont(plateVoltageBox, FontKey::Value);
  plateVoltageBox->setReadOnly(true);
  plateVoltageBox->setFocusPolicy(Qt::NoFocus);
  plateVoltageBox->setStyleSheet(voltageBox->styleSheet());
  plateVoltageUnitLabel = new QLabel(tr("Volt"), platePanel);
  plateVoltageUnitLabel->setObjectName(QStringLiteral("PlateVoltageUnitLabel"));
  plateVoltageUnitLabel->move(232, 7);
  plateVoltageUnitLabel->adjustSize();

  // The field arrow's switch: an arrow at the electron, as v, B and F.
  QCheckBox* fieldCheck = new QCheckBox(tr("E"), platePanel);
  fieldCheck->setObjectName(QStringLiteral("arrowECheck"));
  fieldCheck->setGeometry(274, 6, 41, 17);
  forceArrowChecks[static_cast<std::size_t>(kelmaritor::ForceArrow::ElectricField)] = fieldCheck;

  plateResetButton = new QPushButton(tr("Null"), platePanel);
  plateResetButton->setObjectName(QStringLiteral("PlateResetButton"));
  plateResetButton->setGeometry(321, 6, 49, 17);
  kelmaritor::SetFont(plateResetButton, FontKey::Value);
  plateResetButton->setAutoDefault(false);

  plateVoltageBar =
      new kelmaritor::ScrollBar(Qt::Horizontal, platePanel, kelmaritor::PlateVoltageControl.min,
                                kelmaritor::PlateVoltageControl.max, kelmaritor::PlateVoltageControl.start);
  plateVoltageBar->setObjectName(QStringLiteral("PlateVoltageBar"));
  plateVoltageBar->setGeometry(8, 30, 362, 12);
  PlacePlatePanel();
}

void MainWindow::ConnectPlateHandlers() {
  connect(plateVoltageBar, &QScrollBar::valueChanged, this, &MainWindow::onPlateVoltageChanged);
  connect(plateResetButton, &QPushButton::clicked, this, &MainWindow::onPlateResetClicked);
  connect(platesCheck, &QCheckBox::clicked, this, &MainWindow::onPlatesClicked);
}

void MainWindow::PlacePlatePanel() {
  if (platePanel == nullptr) return;  // a resize while the layout is being made
  const QRect side = sidePanel->geometry();
  platePanel->move(side.left(), side.bottom() + 1 + PlateGroupGap);
}

void MainWindow::ShowPlateControls() {
  const kelmaritor::Settings& s = experiment_->CurrentSettings();
  if (plateVoltageBar->value() != s.plateVoltage) plateVoltageBar->setValue(s.plateVoltage);
  const QString text = QString::fromStdString(kelmaritor::FormatInteger(s.plateVoltage));
  if (plateVoltageBox->text() != text) plateVoltageBox->setText(text);
  if (platesCheck->isChecked() != s.plates) platesCheck->setChecked(s.plates);
}

void MainWindow::onPlateVoltageChanged(int volts) {
  experiment_->SetPlateVoltage(volts);
  ShowExperiment();
}

void MainWindow::onPlateResetClicked() {
  experiment_->ResetPlateVoltage();
  ShowExperiment();
}

void MainWindow::onPlatesClicked(bool checked) {
  experiment_->ShowPlates(checked);
  ShowExperiment();
}
