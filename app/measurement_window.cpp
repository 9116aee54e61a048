/*
 * Runs the lab window in which e/m is measured: it builds the widgets once and afterwards only
 * carries values between them and the lab object, which holds the coil pair and the readings.
 * Choosing or typing coils sets the pair in the lab and then refreshes the live values. Taking,
 * removing or clearing readings changes the lab first, then rebuilds table, plot and evaluation
 * from its series, and last emits tableChanged, so a listener finds the finished state. Saving and
 * copying leave the rows alone but mark them as saved and emit the same signal. The table's height
 * is refitted whenever the window or its contents change size.
 */
#include "app/measurement_window.h"

#include <algorithm>
#include <optional>
#include <utility>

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
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QScrollArea>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "app/accessibility.h"
#include "app/entry_colour.h"
#include "app/save_file.h"
#include "sim/format.h"

using kelmaritor::Real;

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Text(const std::string& text) { return QString::fromStdString(text); }

// The table and the plot at the window's start.
constexpr int TableStartHeight = 150;
// Also the plot's minimum size and the least size the window opens with.
constexpr QSize PlotStartSize(420, 280);

// The coil choice: the school pairs, then a pair of one's own.
constexpr int OwnCoils = static_cast<int>(std::size(kelmaritor::SchoolCoils));

// A row of a form shown or hidden, its caption with it; hidden rows take no
// room (the form hides their widgets as its layout runs, these at once).
void ShowRow(QFormLayout* form, QWidget* field, bool shown) {
  form->setRowVisible(field, shown);
  // A row added without a caption has no label, so the pointer may be null.
  if (QWidget* caption = form->labelForField(field)) caption->setVisible(shown);
  field->setVisible(shown);
}

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression. The name is read as Latin-1 and must stay plain ASCII.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

// The order matters: the accessible texts and both Show calls need the widgets that CreateLayout
// makes. ShowCoils then puts the combo box's first pair into the lab, replacing whatever pair the
// lab had; a pair that is to be kept has to be set afterwards and shown with ShowCoilPair.
MeasurementWindow::MeasurementWindow(const kelmaritor::Experiment& apparatus, kelmaritor::EmLab& lab, QWidget* parent)
    : QWidget(parent), apparatus_(apparatus), lab_(lab) {
  setObjectName(QStringLiteral("MeasurementWindow"));
  setWindowTitle(tr("Messung der spezifischen Ladung e/m"));
  CreateLayout();
  kelmaritor::ApplyAccessibleTexts(this);
  ShowCoils();
  ShowSeries();
}

MeasurementWindow::~MeasurementWindow() = default;

void MeasurementWindow::CreateLayout() {
  // Everything scrolls inside the lab, so that its column on a small screen
  // may be smaller than its contents.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll_ = scroll;
  scroll->setFrameShape(QFrame::NoFrame);
  // The contents follow the view's width, which is why FitTable can ask for their height at
  // exactly that width.
  scroll->setWidgetResizable(true);
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  auto* layout = new QVBoxLayout(content);
  contentLayout_ = layout;

  // The coil pair.
  auto* coilGroup = Named(new QGroupBox(tr("Helmholtz-Spulenpaar"), this), "CoilGroup");
  auto* coilForm = new QFormLayout(coilGroup);
  coilChoice = Named(new QComboBox(coilGroup), "CoilChoice");
  // The entries stand in the order of SchoolCoils, because ShowCoils uses the combo box's index
  // directly as the index into that array.
  for (const kelmaritor::CoilPair& pair : kelmaritor::SchoolCoils)
    coilChoice->addItem(
        tr("%1 Windungen, R = %2 mm")
            .arg(pair.turns)
            .arg(Text(kelmaritor::FormatGeneral(pair.radiusMillimetres, apparatus_.DecimalSeparator()))));
  // Has to stay the last entry: its index is then the number of school pairs, which is OwnCoils.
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
  coilGroup_ = coilGroup;

  // The readings of the apparatus as it stands.
  auto* readingGroup = Named(new QGroupBox(tr("Aktuelle Werte"), this), "ReadingGroup");
  auto* readingForm = readingForm_ = new QFormLayout(readingGroup);
  // One line for each live value: where its label's pointer is stored, the label's object name and
  // its caption. QT_TR_NOOP only marks the caption for the translators; the translation itself
  // happens in the loop below. A new value also needs its line in ShowReadings, or its label stays
  // empty.
  const struct {
    QLabel** label;
    const char* name;
    const char* caption;
  } readings[] = {
      {&voltageValue, "VoltageValueLabel", QT_TR_NOOP("Beschleunigungsspannung U:")},
      {&fluxValue, "FluxValueLabel", QT_TR_NOOP("Magnetische Flussdichte B:")},
      {&currentValue, "CurrentValueLabel", QT_TR_NOOP("Spulenstrom I:")},
      {&diameterValue, "DiameterValueLabel", QT_TR_NOOP("Durchmesser d der Bahn:")},
      {&closedValue, "ClosedValueLabel", QT_TR_NOOP("Bahn geschlossen:")},
      {&beamValue, "BeamValueLabel", QT_TR_NOOP("Bahnform:")},
      {&specificChargeValue, "SpecificChargeValueLabel", QT_TR_NOOP("Spezifische Ladung e/m:")},
      {&speedValue, "SpeedValueLabel", QT_TR_NOOP("Geschwindigkeit v = √(2eU/m):")},
      {&radiusValue, "RadiusValueLabel", QT_TR_NOOP("Radius r = m·v·cos φ/(e·B):")},
      {&periodValue, "PeriodValueLabel", QT_TR_NOOP("Umlaufzeit T = 2πm/(e·B):")},
      {&pitchValue, "PitchValueLabel", QT_TR_NOOP("Ganghöhe v·sin φ·T:")},
      {&plateVoltageValue, "PlateVoltageValueLabel", QT_TR_NOOP("Plattenspannung U_P:")},
      {&fieldStrengthValue, "FieldStrengthValueLabel", QT_TR_NOOP("Feldstärke E = U_P/d_P:")},
      {&balanceVoltageValue, "BalanceVoltageValueLabel", QT_TR_NOOP("Gleichgewicht bei U_P* = v·B·d_P:")},
      {&straightValue, "StraightValueLabel", QT_TR_NOOP("Strahl gerade durch die Platten:")},
      {&compensationChargeValue, "CompensationChargeValueLabel", QT_TR_NOOP("e/m = E²/(2U·B²) (Kompensation):")},
  };
  for (const auto& r : readings) {
    *r.label = Named(new QLabel(readingGroup), r.name);
    (*r.label)->setTextFormat(Qt::PlainText);
    (*r.label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readingForm->addRow(tr(r.caption), *r.label);
  }
  // Room at the start for the longest text each reading can show.
  const auto widest = [](QLabel* label, const QStringList& texts) {
    // Without this minimum the column would change its width whenever a value gives way to a
    // longer note.
    int most = 0;
    for (const QString& text : texts) most = std::max(most, label->fontMetrics().horizontalAdvance(text));
    label->setMinimumWidth(most);
  };
  // Sample lines, not readings. They go through NoteText like real ones, so the measured widths
  // fit the translated texts in the label's own font.
  kelmaritor::LiveLine helix;
  helix.value.Assign("-88,8°");
  helix.note = kelmaritor::LiveNote::Helix;
  kelmaritor::LiveLine circle;
  circle.note = kelmaritor::LiveNote::Circle;
  widest(beamValue, {NoteText(helix), NoteText(circle)});
  // Kept because SetNarrow drops this minimum to 0 and needs the number again when the window
  // turns wide.
  beamValueWidth_ = beamValue->minimumWidth();
  kelmaritor::LiveLine noField, notClosed;
  noField.note = kelmaritor::LiveNote::NoField;
  notClosed.note = kelmaritor::LiveNote::NotClosed;
  widest(specificChargeValue, {NoteText(noField), NoteText(notClosed), Utf8("-88,888 · 10¹¹ C/kg")});
  // The plates' rows take no room until the plates are in the bulb.
  for (QLabel* label :
       {plateVoltageValue, fieldStrengthValue, balanceVoltageValue, straightValue, compensationChargeValue})
    ShowRow(readingForm, label, false);
  takeButton = Named(new QPushButton(tr("Messwert übernehmen"), readingGroup), "TakeReadingButton");
  readingForm->addRow(takeButton);
  layout->addWidget(readingGroup);

  // The table with its buttons and evaluation.
  table = Named(new QTableWidget(0, kelmaritor::MeasurementColumns, this), "ReadingsTable");
  // The heads for the table's first column count. ShowSeries replaces them as soon as the series
  // asks for a different number of columns.
  QStringList headers;
  for (const char* header : kelmaritor::MeasurementHeaders) headers << Utf8(header);
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Whole rows, one at a time: onRemoveRow takes the current row as the one to remove.
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every column as wide as its head or its widest cell, the last one
  // taking what is left: no head is ever cut.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The style's own margin around a head is a few pixels; with the fallback
  // fonts of a bare desktop that is not enough for the narrow heads.
  table->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 0px 6px; }"));
  // ShowSeries switches this off while readings by compensation widen the table.
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->setVisible(true);
  table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  table->setMinimumHeight(TableStartHeight);
  layout->addWidget(table, 1);

  auto* tableButtons = new QHBoxLayout;
  removeButton = Named(new QPushButton(tr("Zeile entfernen"), this), "RemoveRowButton");
  clearButton = Named(new QPushButton(tr("Tabelle leeren"), this), "ClearTableButton");
  saveButton = Named(new QPushButton(tr("Als CSV speichern …"), this), "SaveCsvButton");
  copyButton = Named(new QPushButton(tr("Tabelle kopieren"), this), "CopyTableButton");
  // Enter belongs to the coil fields here; a button that is an automatic default could be pressed
  // by it inside a dialog.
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
  // Shown by ShowSeries only once there are readings by compensation, when two kinds of points
  // need telling apart.
  chart->legend()->hide();
  chart->setTitle(tr("Steigung der Ursprungsgeraden = e/m"));
  plotPoints = new QScatterSeries;
  plotPoints->setName(tr("Messwerte"));
  plotPoints->setMarkerSize(9);
  plotLine = new QLineSeries;
  plotLine->setName(tr("Ursprungsgerade"));
  // The readings by compensation: squares, in a colour of their own.
  plotCompensationPoints = new QScatterSeries;
  plotCompensationPoints->setName(tr("Kompensation"));
  plotCompensationPoints->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  plotCompensationPoints->setMarkerSize(9);
  plotCompensationLine = new QLineSeries;
  plotCompensationLine->setName(tr("Ursprungsgerade (Kompensation)"));
  chart->addSeries(plotLine);
  chart->addSeries(plotPoints);
  chart->addSeries(plotCompensationLine);
  chart->addSeries(plotCompensationPoints);
  acrossAxis_ = new QValueAxis;
  acrossAxis_->setTitleText(tr("(r·B)² in 10⁻⁹ T²m²"));
  upAxis_ = new QValueAxis;
  upAxis_->setTitleText(tr("2U in V"));
  chart->addAxis(acrossAxis_, Qt::AlignBottom);
  chart->addAxis(upAxis_, Qt::AlignLeft);
  // A series can be attached to an axis only when both belong to the chart, so this comes after
  // addSeries and addAxis. Without it the points would not follow the ranges set in ShowPlotAxes.
  // The casts give the list a single element type.
  for (QAbstractSeries* series :
       {static_cast<QAbstractSeries*>(plotLine), static_cast<QAbstractSeries*>(plotPoints),
        static_cast<QAbstractSeries*>(plotCompensationLine), static_cast<QAbstractSeries*>(plotCompensationPoints)}) {
    series->attachAxis(acrossAxis_);
    series->attachAxis(upAxis_);
  }
  plot = Named(new QChartView(chart, this), "ReadingsPlot");
  plot->setMinimumSize(PlotStartSize);
  layout->addWidget(plot, 1);
  // The contents are handed over with their layout already filled, as QScrollArea needs it.
  scroll->setWidget(content);
  // Whatever moves the table (a reading that wraps, a longer evaluation, a
  // new width) fits it again once the contents are laid out.
  content->installEventFilter(this);
  // The start size shows everything: the contents' own size, no scroll bars.
  resize(content->sizeHint().expandedTo(PlotStartSize));

  // Connected only now, after the combo box was filled: adding its first entry already changes the
  // current index, and onCoilChosen would have run before the number fields and reading labels
  // existed.
  connect(coilChoice, &QComboBox::currentIndexChanged, this, &MeasurementWindow::onCoilChosen);
  connect(turnsBox, &QLineEdit::editingFinished, this, &MeasurementWindow::onCoilTyped);
  connect(radiusBox, &QLineEdit::editingFinished, this, &MeasurementWindow::onCoilTyped);
  connect(takeButton, &QPushButton::clicked, this, &MeasurementWindow::onTakeReading);
  connect(removeButton, &QPushButton::clicked, this, &MeasurementWindow::onRemoveRow);
  connect(clearButton, &QPushButton::clicked, this, &MeasurementWindow::onClearTable);
  connect(saveButton, &QPushButton::clicked, this, &MeasurementWindow::onSaveCsvClicked);
  connect(copyButton, &QPushButton::clicked, this, &MeasurementWindow::onCopyTable);
  // Escape closes the lab while the keyboard is in it, as in a dialog; Delete
  // removes the chosen row.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  auto* remove = new QShortcut(QKeySequence::Delete, table);
  // Delete counts only while the table itself has the keyboard, so in the coil fields it still
  // deletes characters.
  remove->setContext(Qt::WidgetShortcut);
  connect(remove, &QShortcut::activated, this, &MeasurementWindow::onRemoveRow);
}

// ---------------------------------------------------------------------------
// Numbers

QString MeasurementWindow::Separator() const { return Text(apparatus_.DecimalSeparator()); }

QString MeasurementWindow::Fixed(Real x, int decimals) const {
  return Text(kelmaritor::FormatFixed(x, decimals, apparatus_.DecimalSeparator()));
}

QString MeasurementWindow::SpecificChargeText(Real x) const {
  return Text(kelmaritor::SpecificChargeText(x, apparatus_.DecimalSeparator()));
}

// ---------------------------------------------------------------------------
// The coil pair

void MeasurementWindow::ShowCoils() {
  // For a pair of one's own this only unlocks the fields: they keep the numbers of the pair shown
  // before as a starting point, and the lab keeps that pair until onCoilTyped accepts new ones.
  const bool own = coilChoice->currentIndex() == OwnCoils;
  turnsBox->setReadOnly(!own);
  radiusBox->setReadOnly(!own);
  if (!own) {
    lab_.SetCoils(kelmaritor::SchoolCoils[coilChoice->currentIndex()]);
    // Read back from the lab, so the fields show the pair in use. A message or mark left from an
    // earlier bad entry no longer applies and goes away below.
    turnsBox->setText(QString::number(lab_.Coils().turns));
    radiusBox->setText(Text(kelmaritor::FormatGeneral(lab_.Coils().radiusMillimetres, apparatus_.DecimalSeparator())));
    coilMessage->clear();
    MarkInvalid(turnsBox, false);
    MarkInvalid(radiusBox, false);
  }
  ShowReadings();
}

// The index passed by the signal is not needed; ShowCoils asks the combo box itself, since it is
// also called without a signal.
void MeasurementWindow::onCoilChosen(int) { ShowCoils(); }

// The way back from the lab to the widgets, for a pair that was set in the lab and not chosen
// here. A pair that find does not meet gives the end of the array, and its distance from the start
// is OwnCoils: with three school pairs, for example, index 3, the entry for one's own values.
void MeasurementWindow::ShowCoilPair() {
  // A copy, since ShowCoils may set the lab's coils before this pair is used again.
  const kelmaritor::CoilPair coils = lab_.Coils();
  const auto* school = std::find(std::begin(kelmaritor::SchoolCoils), std::end(kelmaritor::SchoolCoils), coils);
  const int choice = static_cast<int>(school - std::begin(kelmaritor::SchoolCoils));
  {
    // Quiet, because setCurrentIndex would run ShowCoils through its signal only if the index
    // really changes. The call below runs it exactly once in either case.
    const QSignalBlocker quiet(coilChoice);
    coilChoice->setCurrentIndex(choice);
  }
  ShowCoils();
  // ShowCoils does not fill the fields for a pair of one's own, so the lab, the fields and the
  // marks are set here, and the readings are refreshed after that.
  if (choice == OwnCoils) {
    lab_.SetCoils(coils);
    turnsBox->setText(QString::number(coils.turns));
    radiusBox->setText(Text(kelmaritor::FormatGeneral(coils.radiusMillimetres, apparatus_.DecimalSeparator())));
    coilMessage->clear();
    MarkInvalid(turnsBox, false);
    MarkInvalid(radiusBox, false);
    ShowReadings();
  }
}

// An entry that is not taken shows a reddish field until it is mended.
void MeasurementWindow::MarkInvalid(QLineEdit* box, bool invalid) {
  // The property carries the state apart from the colour, so it can be asked for without comparing
  // palettes.
  box->setProperty("invalid", invalid);
  // Only the field's ground is changed in a copy of its own palette; back to normal, the colour
  // comes from the application's palette and not from a remembered one.
  QPalette colours = box->palette();
  colours.setColor(QPalette::Base,
                   invalid ? kelmaritor::InvalidEntryColour : QApplication::palette(box).color(QPalette::Base));
  box->setPalette(colours);
}

// Typed coil data counts once both numbers are good, on Enter or when a field
// is left; until then the message says what is wrong, the bad field is
// marked and the last good pair stays in use.
void MeasurementWindow::onCoilTyped() {
  // With a school pair the fields are read only and show that pair; merely leaving one must not
  // set the coils.
  if (coilChoice->currentIndex() != OwnCoils) return;
  const auto turns = kelmaritor::ParseCoilTurns(turnsBox->text().toStdString());
  const auto radius = kelmaritor::ParseCoilRadius(radiusBox->text().toStdString(), apparatus_.DecimalSeparator());
  // Both fields are judged before anything is reported, so two bad entries are marked and named
  // together.
  MarkInvalid(turnsBox, !turns);
  MarkInvalid(radiusBox, !radius);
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
  // Both numbers or neither: with 130 turns and a radius of "abc" the good 130 is not taken
  // either, and the live values stay those of the pair named here.
  if (!wrong.isEmpty()) {
    wrong << tr("Es gilt weiter n = %1, R = %2 mm.")
                 .arg(lab_.Coils().turns)
                 .arg(Text(kelmaritor::FormatGeneral(lab_.Coils().radiusMillimetres, apparatus_.DecimalSeparator())));
    coilMessage->setText(wrong.join(QLatin1Char(' ')));
    return;
  }
  coilMessage->clear();
  // Both optionals hold a value here, because an empty one would have added a line to the list and
  // returned above.
  lab_.SetCoils({*turns, *radius});
  ShowReadings();
}

// ---------------------------------------------------------------------------
// The readings

QString MeasurementWindow::NoteText(const kelmaritor::LiveLine& line) const {
  using kelmaritor::LiveNote;
  // The text is taken with its length as UTF-8, so it needs no closing zero and may hold signs
  // such as the degree sign.
  const QString value = QString::fromUtf8(line.value.View().data(), static_cast<qsizetype>(line.value.View().size()));
  switch (line.note) {
    case LiveNote::None:
      return value;
    case LiveNote::Yes:
      return tr("ja");
    case LiveNote::No:
      return tr("nein");
    case LiveNote::Circle:
      return tr("Kreis (φ = 0): e/m = 8U/(B²d²)");
    case LiveNote::Helix:
      // The one note that carries a value with it: the angle, already formatted, is put into the
      // text.
      return tr("Schraubenlinie (φ = %1): e/m = 8U·cos²φ/(B²d²)").arg(value);
    case LiveNote::NoField:
      return tr("– (kein Magnetfeld)");
    case LiveNote::NotClosed:
      return tr("– (die Bahn schließt sich nicht)");
    case LiveNote::NotStraight:
      return tr("– (der Strahl ist abgelenkt)");
    case LiveNote::PlatesInBulb:
      return tr("– (Ablenkplatten im Kolben)");
  }
  // Reached only by a note outside the cases above. The switch has no default, so a compiler can
  // warn when a new note is not handled.
  return value;
}

void MeasurementWindow::ShowReadings() {
  const kelmaritor::LiveReadings& live = lab_.Read(apparatus_);
  // The labels are rewritten only when this number differs from the one at the last rewrite, so
  // frequent calls cost little. A change of coils or apparatus therefore shows only if it moves
  // the number.
  if (lab_.Measurements() == measurementsShown_) return;
  measurementsShown_ = lab_.Measurements();
  using kelmaritor::LiveRow;
  const std::pair<QLabel*, LiveRow> rows[] = {
      {voltageValue, LiveRow::Voltage},
      {fluxValue, LiveRow::FluxDensity},
      {currentValue, LiveRow::CoilCurrent},
      {diameterValue, LiveRow::Diameter},
      {closedValue, LiveRow::Closed},
      {beamValue, LiveRow::Beam},
      {specificChargeValue, LiveRow::SpecificCharge},
      {speedValue, LiveRow::Speed},
      {radiusValue, LiveRow::Radius},
      {periodValue, LiveRow::Period},
      {pitchValue, LiveRow::Pitch},
      {plateVoltageValue, LiveRow::PlateVoltage},
      {fieldStrengthValue, LiveRow::FieldStrength},
      {balanceVoltageValue, LiveRow::BalanceVoltage},
      {straightValue, LiveRow::Straight},
      {compensationChargeValue, LiveRow::CompensationCharge},
  };
  for (const auto& [label, row] : rows) label->setText(NoteText(live.Row(row)));
  // The plates' labels got their texts above even while hidden; only their rows come and go with
  // the plates.
  for (QLabel* label :
       {plateVoltageValue, fieldStrengthValue, balanceVoltageValue, straightValue, compensationChargeValue})
    ShowRow(readingForm_, label, live.measurement.platesInBulb);
  // Taken without a value means that the present state gives no reading to enter, for which the
  // button is off.
  takeButton->setEnabled(live.measurement.Taken().has_value());
}

// ---------------------------------------------------------------------------
// The table

void MeasurementWindow::onTakeReading() {
  // The live values are brought up to date first, so the window shows the state from which the row
  // is taken.
  ShowReadings();
  // When the lab takes nothing, the table is unchanged and no signal goes out.
  if (!lab_.Take(apparatus_)) return;
  ShowSeries();
  table->scrollToBottom();
  emit tableChanged();
}

void MeasurementWindow::onRemoveRow() {
  const int row = table->currentRow();
  // Without a current row the table answers -1, which must not reach the cast to an unsigned
  // index.
  if (row < 0) return;
  lab_.Remove(static_cast<std::size_t>(row));
  ShowSeries();
  // The row that moved up is chosen next, so Delete can be pressed repeatedly. Of five rows,
  // removing index 1 leaves index 1 chosen; removing the last, index 4, leaves four rows and
  // chooses min(4, 3) = 3.
  if (table->rowCount() > 0) table->selectRow(std::min(row, table->rowCount() - 1));
  emit tableChanged();
}

// Readings that were neither saved nor copied since the last change are
// asked for once; a saved or empty table is emptied at once.
void MeasurementWindow::onClearTable() {
  if (!lab_.Unsaved()) {
    ClearTable();
    return;
  }
  // Built at the first use and then kept, so its connections are made only once.
  if (clearQuestion == nullptr) {
    clearQuestion = new QMessageBox(QMessageBox::Question, tr("Tabelle leeren"),
                                    tr("Die Tabelle hat Messwerte, die weder gespeichert noch kopiert sind. "
                                       "Trotzdem leeren?"),
                                    QMessageBox::NoButton, this);
    clearQuestion->setObjectName(QStringLiteral("ClearTableQuestion"));
    clearQuestion->setWindowModality(Qt::WindowModal);
    QPushButton* clear = clearQuestion->addButton(tr("Tabelle leeren"), QMessageBox::DestructiveRole);
    clear->setObjectName(QStringLiteral("ClearTableYes"));
    QPushButton* keep = clearQuestion->addButton(tr("Behalten"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("ClearTableNo"));
    // Enter on the fresh question keeps the readings.
    clearQuestion->setDefaultButton(keep);
    // Clearing hangs on this button's click and not on the dialog's end, so closing the question
    // or pressing Escape leaves the table as it is.
    connect(clear, &QPushButton::clicked, this, &MeasurementWindow::ClearTable);
    // Answered, the lab's window takes the keys again.
    connect(clearQuestion, &QDialog::finished, this, [this] { activateWindow(); });
  }
  // open returns at once; the answer arrives later through the connections above, so nothing after
  // this call may count on it.
  clearQuestion->open();
}

void MeasurementWindow::ClearTable() {
  lab_.Clear();
  ShowSeries();
  emit tableChanged();
}

// Rebuilds everything that depends on the readings: cells, points, lines, legend, axes, buttons
// and evaluation. Nothing is patched row by row, so each change of the series needs just this one
// call afterwards.
void MeasurementWindow::ShowSeries() {
  using kelmaritor::MeasurementMethod;
  const kelmaritor::MeasurementSeries& series = lab_.Series();
  const auto& rows = series.Rows();
  const kelmaritor::EvaluationWords words = Words();
  const std::vector<std::string> heads = series.Headers(words);
  // The number of columns depends on the readings present. Heads are set again only when it
  // changes.
  if (table->columnCount() != static_cast<int>(heads.size())) {
    table->setColumnCount(static_cast<int>(heads.size()));
    QStringList labels;
    for (const std::string& head : heads) labels << Text(head);
    table->setHorizontalHeaderLabels(labels);
  }
  // The rows have to exist before setItem can fill them; surplus old rows go with their items.
  table->setRowCount(static_cast<int>(rows.size()));
  // Points of the circle method and of compensation, kept apart for their two series. Across
  // stands the scaled square in the unit of the axis title, upwards 2U: a flat circle at U = 300 V
  // stands at 600 V and, for e/m = 1.76 · 10¹¹ C/kg, at 600/(1.76 · 10¹¹) = 3.41 · 10⁻⁹ T²m²
  // across.
  QList<QPointF> points, balanced;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto cells = series.RowCells(r, apparatus_.DecimalSeparator(), words);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // The table takes ownership of the item and deletes the one it replaces.
      auto* item = new QTableWidgetItem(Text(cells[c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
    (rows[r].method == MeasurementMethod::Compensation ? balanced : points) << QPointF(
        static_cast<double>(kelmaritor::MeasurementSeries::PlotAcross(rows[r]) * kelmaritor::PlotAcrossScale),
        static_cast<double>(kelmaritor::MeasurementSeries::PlotUp(rows[r])));
  }
  plotPoints->replace(points);
  plotCompensationPoints->replace(balanced);
  // A single helix among the readings brings cos²φ into the title; for a circle that factor is 1,
  // so the title holds for both.
  upAxis_->setTitleText(series.AnyHelix() ? tr("2U·cos²φ in V") : tr("2U in V"));
  // With readings by compensation the points of both methods stand on one
  // line, each method's named in the legend.
  const bool byCompensation = series.Any(MeasurementMethod::Compensation);
  plotPoints->setName(byCompensation ? tr("Kreisbahn") : tr("Messwerte"));
  plot->chart()->legend()->setVisible(byCompensation);
  // Eight columns need not fit the window: each keeps its width and the table scrolls.
  table->horizontalHeader()->setStretchLastSection(!byCompensation);
  plot->chart()->legend()->setAlignment(Qt::AlignBottom);
  // The legend names the methods by their points; the lines would only repeat them.
  for (QAbstractSeries* line :
       {static_cast<QAbstractSeries*>(plotLine), static_cast<QAbstractSeries*>(plotCompensationLine)})
    for (QLegendMarker* marker : plot->chart()->legend()->markers(line)) marker->setVisible(false);
  acrossAxis_->setTitleText(!byCompensation     ? tr("(r·B)² in 10⁻⁹ T²m²")
                            : series.AnyHelix() ? tr("(r·B)² bzw. (2U·cos²φ·B/E)² in 10⁻⁹ T²m²")
                                                : tr("(r·B)² bzw. (2U·B/E)² in 10⁻⁹ T²m²"));

  const auto s = lab_.Evaluate();
  const bool any = s.has_value();
  removeButton->setEnabled(any);
  clearButton->setEnabled(any);
  saveButton->setEnabled(any);
  copyButton->setEnabled(any);
  // From here on s is dereferenced, so the empty table ends early. The points were already emptied
  // above; the lines, axes and table height are settled here.
  if (!any) {
    summary->setText(tr("Noch keine Messwerte. „Messwert übernehmen“ trägt die aktuellen Werte ein."));
    plotLine->clear();
    plotCompensationLine->clear();
    ShowPlotAxes(series.Plot());
    FitTable();
    return;
  }
  // Each method's own evaluation, under its name, while there are readings
  // by compensation; else that of all rows, as it always was.
  if (!byCompensation) {
    summary->setText(SummaryOf(*s));
  } else {
    QStringList parts;
    // Circle first, then compensation; a method without an evaluation is left out instead of
    // appearing with an empty heading.
    for (MeasurementMethod method : {MeasurementMethod::Circle, MeasurementMethod::Compensation})
      if (const auto of = series.Summarise(method))
        parts << Text(words.Method(method)) + QLatin1Char(':') + QLatin1Char('\n') + SummaryOf(*of);
    summary->setText(parts.join(QLatin1Char('\n')));
  }

  const kelmaritor::PlotFrame frame = series.Plot();
  // The line's far end. From the origin to here its steepness is lineUp/lineAcross, and both
  // methods' lines end at the same lineAcross.
  const QPointF far(static_cast<double>(frame.lineAcross), static_cast<double>(frame.lineUp));
  // A table of one method has one line, in that method's colour.
  const bool onlyCompensation = byCompensation && !series.Any(MeasurementMethod::Circle);
  // With circles in the table this line is drawn, alone or beside the other one. With compensation
  // alone it is emptied, and the second series draws the line instead, up to compensationLineUp if
  // the frame has it, else up to this same end.
  plotLine->replace(onlyCompensation ? QList<QPointF>() : QList<QPointF>{QPointF(0, 0), far});
  if (frame.compensationLineUp)
    plotCompensationLine->replace({QPointF(0, 0), QPointF(static_cast<double>(frame.lineAcross),
                                                          static_cast<double>(*frame.compensationLineUp))});
  else
    plotCompensationLine->replace(onlyCompensation ? QList<QPointF>{QPointF(0, 0), far} : QList<QPointF>());
  ShowPlotAxes(frame);
  FitTable();
}

// The mean and the slope, each with its standard error and its deviation
// from the reference in units of that error.
QString MeasurementWindow::SummaryOf(const kelmaritor::MeasurementSummary& s) const {
  const QString reference = Fixed(kelmaritor::ReferenceSpecificCharge / 1e11L, 2) + Utf8(" · 10¹¹ C/kg");
  // Value, error and deviation in one text. With 1.78 · 10¹¹, an error of 0.02 · 10¹¹ and a
  // deviation of 1 it gives "(1,780 ± 0,020) · 10¹¹ C/kg", followed by the deviation as "+1,0".
  // Without an error the plain value stands alone in front; without a deviation that part is
  // missing. The plus sign is added here, a minus comes with the number.
  const auto result = [&](Real value, std::optional<Real> error, std::optional<Real> deviation) {
    QString line = error ? QStringLiteral("(%1 ± %2)").arg(Fixed(value / 1e11L, 3), Fixed(*error / 1e11L, 3)) +
                               Utf8(" · 10¹¹ C/kg")
                         : SpecificChargeText(value);
    if (deviation)
      line += tr(", Abweichung von %1: %2 Standardfehler")
                  .arg(reference, (*deviation > 0 ? QStringLiteral("+") : QString()) + Fixed(*deviation, 1));
    return line;
  };
  // Both forms leave exactly one place open for the result. In the second, arg fills the lowest
  // number, %1, with the count, so the %2 that remains is filled by the next arg just as the lone
  // %1 of the first form is.
  const QString meanOf = s.rows == 1 ? tr("Mittelwert aus einem Messwert: e/m = %1")
                                     : tr("Mittelwert aus %1 Messwerten: e/m = %2").arg(s.rows);
  QString text = meanOf.arg(result(s.mean, s.meanError, s.meanDeviation));
  if (s.standardDeviation) text += tr(" (Standardabweichung %1)").arg(SpecificChargeText(*s.standardDeviation));
  text += QLatin1Char('\n') +
          tr("Steigung der Ursprungsgeraden: e/m = %1").arg(result(s.slope, s.slopeError, s.slopeDeviation));
  // The deviation is a fraction, so 0.0123 is shown as 1,23 %. The percent sign at the end has no
  // digit after it and is left alone by arg.
  text += QLatin1Char('\n') +
          tr("Abweichung des Mittelwerts von %1: %2 %.").arg(reference, Fixed(s.relativeDeviation * 100, 2));
  if (!s.meanError) text += QLatin1Char('\n') + tr("Standardfehler ab zwei Messwerten.");
  return text;
}

// Round axes from 0, a tick at every step, labelled in the lab's number format.
void MeasurementWindow::ShowPlotAxes(const kelmaritor::PlotFrame& frame) {
  // Only the decimal sign is meant to differ between the two locales; the group separator is
  // switched off below, so 1000 is never written as 1.000.
  QLocale numbers = apparatus_.DecimalSeparator() == "," ? QLocale(QLocale::German) : QLocale::c();
  numbers.setNumberOptions(QLocale::OmitGroupSeparator);
  plot->chart()->setLocalizeNumbers(true);
  plot->chart()->setLocale(numbers);
  for (const auto& [axis, scale] : {std::pair(acrossAxis_, frame.across), std::pair(upAxis_, frame.up)}) {
    axis->setRange(0, static_cast<double>(scale.top));
    // Dynamic ticks stand at the anchor plus multiples of the interval: from 0 with step 100 and
    // top 600 they fall on 0, 100 and so on up to 600. A fixed count of ticks would not keep to
    // the step.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(static_cast<double>(scale.step));
    // arg replaces only %1, the number of decimals: 2 gives the printf format "%.2f".
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(scale.decimals));
  }
}

QString MeasurementWindow::CsvFileName() { return tr("messwerte-e-m.csv"); }

// The words are handed over by position and are all strings, so two in the wrong order would still
// compile and merely appear in the wrong places.
kelmaritor::EvaluationWords MeasurementWindow::Words() const {
  const QString reference = Fixed(kelmaritor::ReferenceSpecificCharge / 1e11L, 2);
  return {tr("Standardfehler in 10¹¹ C/kg").toStdString(),
          tr("Abweichung von %1 · 10¹¹ C/kg in Standardfehlern").arg(reference).toStdString(),
          tr("Mittelwert").toStdString(),
          tr("Steigung der Ursprungsgeraden").toStdString(),
          tr("Methode").toStdString(),
          tr("Kreisbahn").toStdString(),
          tr("Kompensation").toStdString()};
}

// The file starts with UTF-8's byte order mark, by which spreadsheets know
// the encoding of φ, ° and 10¹¹.
QString MeasurementWindow::SaveCsv(const QString& path) {
  const QByteArray csv =
      QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(lab_.Series().Csv(apparatus_.DecimalSeparator(), Words()));
  // A write that stores fewer bytes than the whole text counts as failed.
  const QString error = kelmaritor::SaveFile(path, [&csv](QIODevice& file) { return file.write(csv) == csv.size(); });
  // Only a file written in full counts as saved. The rows are the same, yet the saved mark has
  // changed, so the signal goes out here too. An empty text returned means success.
  if (error.isEmpty()) {
    lab_.MarkSaved();
    emit tableChanged();
  }
  return error;
}

void MeasurementWindow::onSaveCsvClicked() {
  const QString path =
      QFileDialog::getSaveFileName(this, tr("Messwerte als CSV speichern"), CsvFileName(), tr("CSV-Dateien (*.csv)"));
  // A cancelled dialog gives an empty path and is no error.
  if (path.isEmpty()) return;
  const QString error = SaveCsv(path);
  // SaveCsv only returns its error text; showing it is left to this handler, so it can be called
  // without a dialog.
  if (!error.isEmpty()) QMessageBox::warning(this, tr("Speichern fehlgeschlagen"), error);
}

void MeasurementWindow::onCopyTable() {
  QApplication::clipboard()->setText(
      QString::fromStdString(lab_.Series().TabSeparated(apparatus_.DecimalSeparator(), Words())));
  // A copy counts like a saved file: onClearTable will not ask about these readings.
  lab_.MarkSaved();
  emit tableChanged();
}

// ---------------------------------------------------------------------------
// Narrow or wide

void MeasurementWindow::SetNarrow(bool narrow) {
  // Repeated calls with the same width class must not move the group again.
  if (narrow == narrow_) return;
  narrow_ = narrow;
  // Taken out first, so the table's index is counted without it. What remains is readings 0, table
  // 1, row of buttons 2, so 1 + 2 = 3 puts the coils behind the buttons and before the evaluation.
  // Going back, index 0 puts them on top.
  contentLayout_->removeWidget(coilGroup_);
  // Under the table's row of buttons, or first.
  contentLayout_->insertWidget(narrow ? contentLayout_->indexOf(table) + 2 : 0, coilGroup_);
  beamValue->setWordWrap(narrow);
  // A wrapping label with its old minimum would still hold the column at full width.
  beamValue->setMinimumWidth(narrow ? 0 : beamValueWidth_);
  FitTable();
}

void MeasurementWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitTable();
}

bool MeasurementWindow::eventFilter(QObject* watched, QEvent* event) {
  // Several such events in a row lead to one fit. It is queued because the layout is not finished
  // while its event is still on the way. FitTable can cause new events itself, but a further pass
  // that finds the same height changes nothing, and so the round ends.
  if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) && !fitPending_) {
    fitPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          fitPending_ = false;
          FitTable();
        },
        Qt::QueuedConnection);
  }
  // The event is only watched and goes on to the contents as usual.
  return QWidget::eventFilter(watched, event);
}

void MeasurementWindow::FitTable() {
  // The least height in a narrow window: the head, three rows and the frame. A head of 28, rows of
  // 30 and a frame of 1 pixel give 28 + 90 + 2 = 120.
  const int rows = table->horizontalHeader()->sizeHint().height() + 3 * table->verticalHeader()->defaultSectionSize() +
                   2 * table->frameWidth();
  // Pending layout work is done now, or the positions and heights read below would still be the
  // old ones.
  contentLayout_->activate();
  const QWidget* view = scroll_->viewport();
  int room = 0;
  // Narrow, the table ends at the lower edge of the view and the rest is scrolled to: a view of
  // 600 with the table at 350 and a bottom margin of 9 leaves 241.
  if (narrow_) {
    // The view shows the top of the contents: what lies above the table stays.
    room = view->height() - table->y() - contentLayout_->contentsMargins().bottom();
  } else {
    // Wrapped labels grow taller as the view gets narrower, so the height is asked for at this
    // width wherever the layout supports it.
    const int contents = contentLayout_->hasHeightForWidth() ? contentLayout_->totalHeightForWidth(view->width())
                                                             : contentLayout_->totalSizeHint().height();
    // The contents less the table are what everything else needs. A view of 900 and contents of
    // 1000 with a table of 300 leave 900 - 700 = 200; a view of 700 leaves 0, and the start height
    // applies below, with a scroll bar.
    room = view->height() - (contents - table->height());
  }
  // Fixed, or the table would grow with its rows and push the rest out of
  // view (a wrapping line lets the contents take their preferred heights).
  const int height = std::max(narrow_ ? rows : TableStartHeight, room);
  // The minimum is compared too, since a height merely given by the layout is not yet a fixed one.
  // Returning here also keeps the table's scroll position when nothing has changed.
  if (height == table->height() && height == table->minimumHeight()) return;
  table->setFixedHeight(height);
  // The newest readings stay in view.
  table->scrollToBottom();
}
