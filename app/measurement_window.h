#pragma once

#include <array>

#include <QString>
#include <QWidget>

#include "lab/em_lab.h"
#include "lab/experiment.h"
#include "lab/measurement.h"

class QChartView;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QMessageBox;
class QPushButton;
class QScrollArea;
class QScatterSeries;
class QTableWidget;
class QValueAxis;
class QVBoxLayout;

// The e/m lab ("Messung der spezifischen Ladung e/m"): the readings
// of the apparatus as it stands, the coil pair, the table of taken values
// with its evaluation and plot, and the table as CSV or on the clipboard. The
// lab itself (coil pair, live readings, table) is the model's EmLab, which
// the main window holds beside its experiment; this window maps its events
// onto the lab and shows what the lab gives. It never changes the experiment.
// The main window holds it as a column of its own layout; without a parent
// it is a window of its own.
class MeasurementWindow : public QWidget {
  Q_OBJECT

 public:
  MeasurementWindow(const kelmaritor::Experiment& apparatus, kelmaritor::EmLab& lab, QWidget* parent);
  ~MeasurementWindow() override;

  // Shows the readings of the apparatus as it stands; measures again only
  // when the beam or the coil pair has changed since the last reading.
  void ShowReadings();
  // Shows the lab's coil pair, set from outside (a setup link): a school
  // pair as chosen, any other as values of one's own.
  void ShowCoilPair();

  const kelmaritor::BeamMeasurement& reading() const { return lab_.Live().measurement; }
  const kelmaritor::CoilPair& coils() const { return lab_.Coils(); }
  const kelmaritor::MeasurementSeries& series() const { return lab_.Series(); }

  // Narrow, in the main window's column under its parameter panel: the coil
  // pair moves under the table, so that the readings, "Messwert übernehmen"
  // and the table's last rows stand together at the top, and the line of the
  // beam's form wraps. Else everything stands in its order.
  void SetNarrow(bool narrow);

  // The table as CSV into `path`; an empty text on success, else what went wrong.
  QString SaveCsv(const QString& path);
  // The file name the save dialog proposes, in the window's language.
  static QString CsvFileName();

  // The coil pair.
  QComboBox* coilChoice = nullptr;  // the two school pairs and "Eigene Werte"
  QLineEdit* turnsBox = nullptr;    // turns of each coil
  QLineEdit* radiusBox = nullptr;   // radius in millimetres
  QLabel* coilMessage = nullptr;    // what is wrong with typed coil data

  // The readings.
  QLabel* voltageValue = nullptr;
  QLabel* fluxValue = nullptr;
  QLabel* currentValue = nullptr;
  QLabel* diameterValue = nullptr;
  QLabel* closedValue = nullptr;
  QLabel* beamValue = nullptr;  // circle or helix, and the formula of e/m
  QLabel* specificChargeValue = nullptr;
  // The numbers of the lesson: speed, radius across the field, period, pitch.
  QLabel* speedValue = nullptr;
  QLabel* radiusValue = nullptr;
  QLabel* periodValue = nullptr;
  QLabel* pitchValue = nullptr;
  // The deflection plates' rows, shown while the plates are in the bulb.
  QLabel* plateVoltageValue = nullptr;
  QLabel* fieldStrengthValue = nullptr;
  QLabel* balanceVoltageValue = nullptr;
  QLabel* straightValue = nullptr;
  QLabel* compensationChargeValue = nullptr;

  // The table and its evaluation.
  QPushButton* takeButton = nullptr;  // "Messwert übernehmen"
  QTableWidget* table = nullptr;
  QPushButton* removeButton = nullptr;
  QPushButton* clearButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* copyButton = nullptr;
  QLabel* summary = nullptr;
  // "Tabelle leeren" with readings neither saved nor copied since the table
  // last changed asks first; the table is emptied when the answer is yes.
  QMessageBox* clearQuestion = nullptr;  // ClearTableQuestion
  QChartView* plot = nullptr;
  QScatterSeries* plotPoints = nullptr;
  QLineSeries* plotLine = nullptr;
  // The readings by compensation and their line, empty while there are none.
  QScatterSeries* plotCompensationPoints = nullptr;
  QLineSeries* plotCompensationLine = nullptr;

  void onCoilChosen(int index);
  // Typed coil data counts when the field is left or Enter is pressed.
  void onCoilTyped();
  void onTakeReading();
  void onRemoveRow();
  void onClearTable();
  void onSaveCsvClicked();
  void onCopyTable();

 signals:
  // The table or whether it was saved changed: a row taken or removed, the
  // table emptied, saved as CSV or copied.
  void tableChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ClearTable();
  void CreateLayout();
  void ShowCoils();
  void ShowSeries();
  QString SummaryOf(const kelmaritor::MeasurementSummary& s) const;
  QString Separator() const;
  QString Fixed(kelmaritor::Real x, int decimals) const;
  QString SpecificChargeText(kelmaritor::Real x) const;
  QString NoteText(const kelmaritor::LiveLine& line) const;
  kelmaritor::EvaluationWords Words() const;
  void ShowPlotAxes(const kelmaritor::PlotFrame& frame);
  void MarkInvalid(QLineEdit* box, bool invalid);

  // Narrow, the table takes the height left in the view under the readings,
  // and at least that of three rows.
  void FitTable();
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* contentLayout_ = nullptr;
  QGroupBox* coilGroup_ = nullptr;
  int beamValueWidth_ = 0;  // room for the longest beam line, on one line
  bool narrow_ = false;
  bool fitPending_ = false;  // a fitting of the table is on its way
  const kelmaritor::Experiment& apparatus_;
  kelmaritor::EmLab& lab_;
  long measurementsShown_ = -1;  // the lab's count of measurements when the readings were last shown
  QValueAxis* acrossAxis_ = nullptr;
  QValueAxis* upAxis_ = nullptr;
  QFormLayout* readingForm_ = nullptr;
};
