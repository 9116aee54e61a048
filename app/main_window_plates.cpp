// The deflection plates in the main window: their own group "Ablenkplatten"
// with the plate voltage's slider, its value box, "Null", the switch that
// shows the plates at 0 V, and the check box of the field arrow E.
#include <algorithm>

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
constexpr int PlateGroupLeastGap = 4;  // below the link row in a window of 768 pixels
// With the lab in the column, where the link panel stands right of the side
// panel, the group fits under it as a block of three rows: the switches, the
// value, the slider.
constexpr int PlateBlockWidth = 280;
constexpr int PlateBlockHeight = 80;
constexpr int WindowMargin = 8;

const QColor PlateGroupColour(82, 82, 82);  // as the side panel and the button panel

}  // namespace

void MainWindow::CreatePlateControls() {
  platePanel = new kelmaritor::Panel(this, PlateGroupColour);
  platePanel->setObjectName(QStringLiteral("PlatePanel"));
  platePanel->resize(PlateGroupWidth, PlateGroupHeight);
  kelmaritor::SetFont(platePanel, FontKey::White);

  platesCheck = new QCheckBox(tr("Ablenkplatten"), platePanel);
  platesCheck->setObjectName(QStringLiteral("PlatesCheckBox"));
  platesCheck->resize(125, 17);

  plateVoltageSymbolLabel = new QLabel(tr("U"), platePanel);
  plateVoltageSymbolLabel->setObjectName(QStringLiteral("PlateVoltageSymbolLabel"));
  kelmaritor::SetFont(plateVoltageSymbolLabel, FontKey::WhiteBig);
  plateVoltageSymbolLabel->adjustSize();
  plateVoltageIndexLabel = new QLabel(tr("P"), platePanel);
  plateVoltageIndexLabel->setObjectName(QStringLiteral("PlateVoltageIndexLabel"));
  plateVoltageIndexLabel->adjustSize();
  plateVoltageEqualsLabel = new QLabel(tr("="), platePanel);
  plateVoltageEqualsLabel->setObjectName(QStringLiteral("PlateVoltageEqualsLabel"));
  kelmaritor::SetFont(plateVoltageEqualsLabel, FontKey::WhiteBig);
  plateVoltageEqualsLabel->adjustSize();

  plateVoltageBox = new QLineEdit(platePanel);
  plateVoltageBox->setObjectName(QStringLiteral("PlateVoltageBox"));
  plateVoltageBox->resize(49, 22);
  kelmaritor::SetFont(plateVoltageBox, FontKey::Value);
  plateVoltageBox->setReadOnly(true);
  plateVoltageBox->setFocusPolicy(Qt::NoFocus);
  plateVoltageBox->setStyleSheet(voltageBox->styleSheet());
  plateVoltageUnitLabel = new QLabel(tr("Volt"), platePanel);
  plateVoltageUnitLabel->setObjectName(QStringLiteral("PlateVoltageUnitLabel"));
  plateVoltageUnitLabel->adjustSize();

  // The field arrow's switch: an arrow at the electron, as v, B and F.
  QCheckBox* fieldCheck = new QCheckBox(tr("E"), platePanel);
  fieldCheck->setObjectName(QStringLiteral("arrowECheck"));
  fieldCheck->resize(41, 17);
  forceArrowChecks[static_cast<std::size_t>(kelmaritor::ForceArrow::ElectricField)] = fieldCheck;

  plateResetButton = new QPushButton(tr("Null"), platePanel);
  plateResetButton->setObjectName(QStringLiteral("PlateResetButton"));
  plateResetButton->resize(49, 17);
  kelmaritor::SetFont(plateResetButton, FontKey::Value);
  plateResetButton->setAutoDefault(false);

  plateVoltageBar =
      new kelmaritor::ScrollBar(Qt::Horizontal, platePanel, kelmaritor::PlateVoltageControl.min,
                                kelmaritor::PlateVoltageControl.max, kelmaritor::PlateVoltageControl.start);
  plateVoltageBar->setObjectName(QStringLiteral("PlateVoltageBar"));
  ArrangePlatePanel(false);
  PlacePlatePanel();
}

void MainWindow::ArrangePlatePanel(bool block) {
  if (block == platesInBlock_) return;
  platesInBlock_ = block;
  const struct {
    QWidget* control;
    QPoint strip, block;
  } places[] = {
      {platesCheck, {8, 6}, {8, 6}},
      {plateVoltageSymbolLabel, {138, 3}, {8, 33}},
      {plateVoltageIndexLabel, {149, 11}, {19, 41}},
      {plateVoltageEqualsLabel, {162, 3}, {32, 33}},
      {plateVoltageBox, {178, 3}, {48, 33}},
      {plateVoltageUnitLabel, {232, 7}, {102, 37}},
      {forceArrowChecks[static_cast<std::size_t>(kelmaritor::ForceArrow::ElectricField)], {274, 6}, {140, 6}},
      {plateResetButton, {321, 6}, {223, 6}},
      {plateVoltageBar, {8, 30}, {8, 62}},
  };
  for (const auto& p : places) p.control->move(block ? p.block : p.strip);
  plateVoltageBar->resize((block ? PlateBlockWidth : PlateGroupWidth) - 16, 12);
  platePanel->resize(block ? PlateBlockWidth : PlateGroupWidth, block ? PlateBlockHeight : PlateGroupHeight);
}

void MainWindow::ConnectPlateHandlers() {
  connect(plateVoltageBar, &QScrollBar::valueChanged, this, &MainWindow::onPlateVoltageChanged);
  connect(plateResetButton, &QPushButton::clicked, this, &MainWindow::onPlateResetClicked);
  connect(platesCheck, &QCheckBox::clicked, this, &MainWindow::onPlatesClicked);
}

void MainWindow::PlacePlatePanel() {
  if (platePanel == nullptr) return;  // a resize while the layout is being made
  ArrangePlatePanel(false);
  const QRect side = sidePanel->geometry();
  platePanel->move(side.left(), side.bottom() + 1 + PlateGroupGap);
}

int MainWindow::PlacePlatePanelWithLabInColumn() {
  const QRect side = sidePanel->geometry(), link = linkPanel->geometry();
  const bool linkBeside = link.left() > side.right();
  // Finding the balance needs the plate voltage's slider beside the readings,
  // so the group never steps aside with the view's panels: under the link
  // row in the picture's column, or as a block under the link panel right of
  // the parameters, where there is room, else between the parameters and
  // the lab.
  if (!linkBeside) {
    const int room = height() - link.bottom() - 1;
    if (room >= PlateGroupHeight + 2 * PlateGroupLeastGap) {
      ArrangePlatePanel(false);
      platePanel->move(link.left(), link.bottom() + 1 + std::min(PlateGroupGap, (room - PlateGroupHeight) / 2));
      return side.bottom() + 1;
    }
  } else if (width() - WindowMargin - link.left() >= PlateBlockWidth &&
             side.bottom() - link.bottom() >= PlateBlockHeight + PlateGroupGap) {
    ArrangePlatePanel(true);
    platePanel->move(link.left(), link.bottom() + 1 + PlateGroupGap);
    return side.bottom() + 1;
  }
  ArrangePlatePanel(false);
  platePanel->move(side.left(), std::max(side.bottom(), linkBeside ? link.bottom() : 0) + 1 + PlateGroupGap);
  return platePanel->geometry().bottom() + 1;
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
