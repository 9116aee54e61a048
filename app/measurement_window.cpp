#include "app/measurement_window.h"

#include <algorithm>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "app/accessibility.h"
#include "app/save_file.h"
#include "sim/format.h"

using kelmaritor::Real;

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Text(const std::string& text) { return QString::fromStdString(text); }

// The plot's across axis is in 10^-9 T^2 m^2.
constexpr double AcrossScale = 1e9;

// The coil choice: the school pairs, then a pair of one's own.
constexpr int OwnCoils = static_cast<int>(std::size(kelmaritor::SchoolCoils));

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

MeasurementWindow::MeasurementWindow(const kelmaritor::Experiment& lab, QWidget* parent)
    : QWidget(parent, Qt::Window), lab_(lab) {
  setObjectName(QStringLiteral("MeasurementWindow"));
  setWindowTitle(tr("Messung der spezifischen Ladung e/m"));
  CreateLayout();
  kelmaritor::ApplyAccessibleTexts(this);
  ShowCoils();
  ShowSeries();
}

MeasurementWindow::~MeasurementWindow() = default;

void MeasurementWindow::CreateLayout() {
  auto* layout = new QVBoxLayout(this);

  // The coil pair.
  auto* coilGroup = Named(new QGroupBox(tr("Helmholtz-Spulenpaar"), this), "CoilGroup");
  auto* coilForm = new QFormLayout(coilGroup);
  coilChoice = Named(new QComboBox(coilGroup), "CoilChoice");
  for (const kelmaritor::CoilPair& pair : kelmaritor::SchoolCoils)
    coilChoice->addItem(tr("%1 Windungen, R = %2 mm")
                            .arg(pair.turns)
                            .arg(Text(kelmaritor::FormatGeneral(pair.radiusMillimetres, lab_.DecimalSeparator()))));
  coilChoice->addItem(tr("Eigene Werte"));
  coilForm->addRow(tr("Spulenpaar:"), coilChoice);
  turnsBox = Named(new QLineEdit(coilGroup), "CoilTurnsBox");
  coilForm->addRow(tr("Windungszahl n je Spule:"), turnsBox);
  radiusBox = Named(new QLineEdit(coilGroup), "CoilRadiusBox");
  coilForm->addRow(tr("Radius R in mm:"), radiusBox);
  coilMessage = Named(new QLabel(coilGroup), "CoilMessageLabel");
  coilMessage->setWordWrap(true);
  coilMessage->setTextFormat(Qt::PlainText);
  coilForm->addRow(coilMessage);
  layout->addWidget(coilGroup);

  // The readings of the apparatus as it stands.
  auto* readingGroup = Named(new QGroupBox(tr("Aktuelle Werte"), this), "ReadingGroup");
  auto* readingForm = new QFormLayout(readingGroup);
  const struct {
    QLabel** label;
    const char* name;
    const char* caption;
  } readings[] = {
      {&voltageValue, "VoltageValueLabel", QT_TR_NOOP("Beschleunigungsspannung U:")},
      {&fluxValue, "FluxValueLabel", QT_TR_NOOP("Magnetische Flussdichte B:")},
      {&currentValue, "CurrentValueLabel", QT_TR_NOOP("Spulenstrom I:")},
      {&diameterValue, "DiameterValueLabel", QT_TR_NOOP("Durchmesser d der Bahn:")},
      {&closedValue, "ClosedValueLabel", QT_TR_NOOP("Kreisbahn geschlossen:")},
      {&specificChargeValue, "SpecificChargeValueLabel", QT_TR_NOOP("Spezifische Ladung e/m:")},
  };
  for (const auto& r : readings) {
    *r.label = Named(new QLabel(readingGroup), r.name);
    (*r.label)->setTextFormat(Qt::PlainText);
    (*r.label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readingForm->addRow(tr(r.caption), *r.label);
  }
  takeButton = Named(new QPushButton(tr("Messwert übernehmen"), readingGroup), "TakeReadingButton");
  readingForm->addRow(takeButton);
  layout->addWidget(readingGroup);

  // The table with its buttons and evaluation.
  table = Named(new QTableWidget(0, kelmaritor::MeasurementColumns, this), "ReadingsTable");
  QStringList headers;
  for (const char* header : kelmaritor::MeasurementHeaders) headers << Utf8(header);
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->verticalHeader()->setVisible(true);
  layout->addWidget(table, 1);

  auto* tableButtons = new QHBoxLayout;
  removeButton = Named(new QPushButton(tr("Zeile entfernen"), this), "RemoveRowButton");
  clearButton = Named(new QPushButton(tr("Tabelle leeren"), this), "ClearTableButton");
  saveButton = Named(new QPushButton(tr("Als CSV speichern …"), this), "SaveCsvButton");
  copyButton = Named(new QPushButton(tr("Tabelle kopieren"), this), "CopyTableButton");
  for (QPushButton* button : {takeButton, removeButton, clearButton, saveButton, copyButton})
    button->setAutoDefault(false);
  for (QPushButton* button : {removeButton, clearButton, saveButton, copyButton}) tableButtons->addWidget(button);
  layout->addLayout(tableButtons);

  summary = Named(new QLabel(this), "SummaryLabel");
  summary->setTextFormat(Qt::PlainText);
  summary->setWordWrap(true);
  summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(summary);

  // 2U over (rB)^2: the slope of the line through the origin is e/m.
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setTitle(tr("2U über (r·B)²: die Steigung der Ursprungsgeraden ist e/m"));
  plotPoints = new QScatterSeries;
  plotPoints->setName(tr("Messwerte"));
  plotPoints->setMarkerSize(9);
  plotLine = new QLineSeries;
  plotLine->setName(tr("Ursprungsgerade"));
  chart->addSeries(plotLine);
  chart->addSeries(plotPoints);
  acrossAxis_ = new QValueAxis;
  acrossAxis_->setTitleText(tr("(r·B)² in 10⁻⁹ T²m²"));
  upAxis_ = new QValueAxis;
  upAxis_->setTitleText(tr("2U in V"));
  chart->addAxis(acrossAxis_, Qt::AlignBottom);
  chart->addAxis(upAxis_, Qt::AlignLeft);
  for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(plotLine), static_cast<QAbstractSeries*>(plotPoints)}) {
    series->attachAxis(acrossAxis_);
    series->attachAxis(upAxis_);
  }
  plot = Named(new QChartView(chart, this), "ReadingsPlot");
  plot->setMinimumSize(420, 280);
  layout->addWidget(plot, 1);

  connect(coilChoice, &QComboBox::currentIndexChanged, this, &MeasurementWindow::onCoilChosen);
  connect(turnsBox, &QLineEdit::textEdited, this, &MeasurementWindow::onCoilTyped);
  connect(radiusBox, &QLineEdit::textEdited, this, &MeasurementWindow::onCoilTyped);
  connect(takeButton, &QPushButton::clicked, this, &MeasurementWindow::onTakeReading);
  connect(removeButton, &QPushButton::clicked, this, &MeasurementWindow::onRemoveRow);
  connect(clearButton, &QPushButton::clicked, this, &MeasurementWindow::onClearTable);
  connect(saveButton, &QPushButton::clicked, this, &MeasurementWindow::onSaveCsvClicked);
  connect(copyButton, &QPushButton::clicked, this, &MeasurementWindow::onCopyTable);
  // Escape closes the window, as in a dialog; Delete removes the chosen row.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  auto* remove = new QShortcut(QKeySequence::Delete, table);
  remove->setContext(Qt::WidgetShortcut);
  connect(remove, &QShortcut::activated, this, &MeasurementWindow::onRemoveRow);
}

// ---------------------------------------------------------------------------
// Numbers

QString MeasurementWindow::Separator() const { return Text(lab_.DecimalSeparator()); }

QString MeasurementWindow::Fixed(Real x, int decimals) const {
  return Text(kelmaritor::FormatFixed(x, decimals, lab_.DecimalSeparator()));
}

QString MeasurementWindow::SpecificChargeText(Real x) const { return Fixed(x / 1e11L, 3) + Utf8(" · 10¹¹ C/kg"); }

// ---------------------------------------------------------------------------
// The coil pair

void MeasurementWindow::ShowCoils() {
  const bool own = coilChoice->currentIndex() == OwnCoils;
  turnsBox->setReadOnly(!own);
  radiusBox->setReadOnly(!own);
  if (!own) {
    coils_ = kelmaritor::SchoolCoils[coilChoice->currentIndex()];
    turnsBox->setText(QString::number(coils_.turns));
    radiusBox->setText(Text(kelmaritor::FormatGeneral(coils_.radiusMillimetres, lab_.DecimalSeparator())));
    coilMessage->clear();
  }
  ShowReadings();
}

void MeasurementWindow::onCoilChosen(int) { ShowCoils(); }

// Typed coil data counts once both numbers are good; until then the message
// says what is wrong and the last good pair stays in use.
void MeasurementWindow::onCoilTyped() {
  if (coilChoice->currentIndex() != OwnCoils) return;
  const auto turns = kelmaritor::ParseCoilTurns(turnsBox->text().toStdString());
  const auto radius = kelmaritor::ParseCoilRadius(radiusBox->text().toStdString(), lab_.DecimalSeparator());
  QStringList wrong;
  if (!turns)
    wrong << tr("Windungszahl „%1“ ungültig: erlaubt ist eine ganze Zahl von %2 bis %3.")
                 .arg(turnsBox->text())
                 .arg(kelmaritor::MinCoilTurns)
                 .arg(kelmaritor::MaxCoilTurns);
  if (!radius)
    wrong << tr("Radius „%1“ ungültig: erlaubt sind %2 bis %3 mm mit höchstens %4 Nachkommastellen, "
                "etwa %5.")
                 .arg(radiusBox->text())
                 .arg(kelmaritor::MinCoilRadiusMillimetres)
                 .arg(kelmaritor::MaxCoilRadiusMillimetres)
                 .arg(kelmaritor::CoilRadiusDecimals)
                 .arg(Fixed(147.5L, 1));
  if (!wrong.isEmpty()) {
    wrong << tr("Es gilt weiter n = %1, R = %2 mm.")
                 .arg(coils_.turns)
                 .arg(Text(kelmaritor::FormatGeneral(coils_.radiusMillimetres, lab_.DecimalSeparator())));
    coilMessage->setText(wrong.join(QLatin1Char(' ')));
    return;
  }
  coilMessage->clear();
  coils_ = {*turns, *radius};
  ShowReadings();
}

// ---------------------------------------------------------------------------
// The readings

void MeasurementWindow::ShowReadings() {
  const long trajectories = lab_.Counts().trajectories;
  if (trajectories == trajectoriesRead_ && coils_ == coilsRead_) return;
  trajectoriesRead_ = trajectories;
  coilsRead_ = coils_;
  reading_ = kelmaritor::MeasureBeam(lab_, coils_);

  voltageValue->setText(QStringLiteral("%1 V").arg(reading_.voltage));
  fluxValue->setText(Fixed(reading_.fluxDensity * 1000, 3) + QStringLiteral(" mT"));
  currentValue->setText(Fixed(reading_.coilCurrent, 3) + QStringLiteral(" A"));
  diameterValue->setText(Text(kelmaritor::FormatCentimetres(reading_.diameterUnits, lab_.DecimalSeparator())) +
                         QStringLiteral(" cm"));
  closedValue->setText(reading_.closed ? tr("ja") : tr("nein"));
  if (reading_.specificCharge)
    specificChargeValue->setText(SpecificChargeText(*reading_.specificCharge));
  else if (reading_.fluxDensity == 0)
    specificChargeValue->setText(tr("– (kein Magnetfeld)"));
  else
    specificChargeValue->setText(tr("– (die Bahn schließt sich nicht)"));
  takeButton->setEnabled(reading_.specificCharge.has_value());
}

// ---------------------------------------------------------------------------
// The table

void MeasurementWindow::onTakeReading() {
  ShowReadings();
  if (!series_.Add(reading_)) return;
  ShowSeries();
  table->scrollToBottom();
}

void MeasurementWindow::onRemoveRow() {
  const int row = table->currentRow();
  if (row < 0) return;
  series_.Remove(static_cast<std::size_t>(row));
  ShowSeries();
  if (table->rowCount() > 0) table->selectRow(std::min(row, table->rowCount() - 1));
}

void MeasurementWindow::onClearTable() {
  series_.Clear();
  ShowSeries();
}

void MeasurementWindow::ShowSeries() {
  const auto& rows = series_.Rows();
  table->setRowCount(static_cast<int>(rows.size()));
  double acrossMost = 0, upMost = 0;
  QList<QPointF> points;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto cells = kelmaritor::MeasurementSeries::Cells(rows[r], lab_.DecimalSeparator());
    for (int c = 0; c < kelmaritor::MeasurementColumns; ++c) {
      auto* item = new QTableWidgetItem(Text(cells[static_cast<std::size_t>(c)]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(static_cast<int>(r), c, item);
    }
    const QPointF p(static_cast<double>(kelmaritor::MeasurementSeries::PlotAcross(rows[r])) * AcrossScale,
                    static_cast<double>(kelmaritor::MeasurementSeries::PlotUp(rows[r])));
    points << p;
    acrossMost = std::max(acrossMost, p.x());
    upMost = std::max(upMost, p.y());
  }
  plotPoints->replace(points);

  const auto s = series_.Summarise();
  const bool any = s.has_value();
  removeButton->setEnabled(any);
  clearButton->setEnabled(any);
  saveButton->setEnabled(any);
  copyButton->setEnabled(any);
  if (!any) {
    summary->setText(tr("Noch keine Messwerte. „Messwert übernehmen“ trägt die aktuellen Werte ein."));
    plotLine->clear();
    acrossAxis_->setRange(0, 5);
    upAxis_->setRange(0, 800);
    return;
  }
  QString text = tr("Mittelwert aus %1 Messwerten: e/m = %2").arg(s->rows).arg(SpecificChargeText(s->mean));
  if (s->standardDeviation) text += tr(", Standardabweichung %1").arg(SpecificChargeText(*s->standardDeviation));
  text += tr(".\nAbweichung von %1: %2 %.\nSteigung der Ursprungsgeraden: e/m = %3.")
              .arg(Fixed(kelmaritor::ReferenceSpecificCharge / 1e11L, 2) + Utf8(" · 10¹¹ C/kg"),
                   Fixed(s->relativeDeviation * 100, 2), SpecificChargeText(s->slope));
  summary->setText(text);

  const double across = acrossMost * 1.15;
  plotLine->replace({QPointF(0, 0), QPointF(across, static_cast<double>(s->slope) * across / AcrossScale)});
  acrossAxis_->setRange(0, across);
  upAxis_->setRange(0, std::max(upMost, static_cast<double>(s->slope) * across / AcrossScale) * 1.05);
}

QString MeasurementWindow::SaveCsv(const QString& path) {
  const QByteArray csv = QByteArray::fromStdString(series_.Csv(lab_.DecimalSeparator()));
  return kelmaritor::SaveFile(path, [&csv](QIODevice& file) { return file.write(csv) == csv.size(); });
}

void MeasurementWindow::onSaveCsvClicked() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Messwerte als CSV speichern"),
                                                    QStringLiteral("messwerte-e-m.csv"), tr("CSV-Dateien (*.csv)"));
  if (path.isEmpty()) return;
  const QString error = SaveCsv(path);
  if (!error.isEmpty()) QMessageBox::warning(this, tr("Speichern fehlgeschlagen"), error);
}

void MeasurementWindow::onCopyTable() {
  QApplication::clipboard()->setText(QString::fromStdString(series_.TabSeparated(lab_.DecimalSeparator())));
}
