#pragma once

#include <array>

#include <QString>
#include <QWidget>

#include "lab/experiment.h"
#include "lab/measurement.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QTableWidget;
class QValueAxis;

// The e/m lab's window ("Messung der spezifischen Ladung e/m"): the readings
// of the apparatus as it stands, the coil pair, the table of taken values
// with its evaluation and plot, and the table as CSV or on the clipboard. It
// reads the experiment model of the main window and never changes it; the
// measuring itself is the model's (lab/measurement.h).
class MeasurementWindow : public QWidget {
  Q_OBJECT

 public:
  MeasurementWindow(const kelmaritor::Experiment& lab, QWidget* parent);
  ~MeasurementWindow() override;

  // Shows the readings of the apparatus as it stands; measures again only
  // when the beam or the coil pair has changed since the last reading.
  void ShowReadings();

  const kelmaritor::BeamMeasurement& reading() const { return reading_; }
  const kelmaritor::CoilPair& coils() const { return coils_; }
  const kelmaritor::MeasurementSeries& series() const { return series_; }

  // The table as CSV into `path`; an empty text on success, else what went wrong.
  QString SaveCsv(const QString& path);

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
  QLabel* specificChargeValue = nullptr;

  // The table and its evaluation.
  QPushButton* takeButton = nullptr;  // "Messwert übernehmen"
  QTableWidget* table = nullptr;
  QPushButton* removeButton = nullptr;
  QPushButton* clearButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* copyButton = nullptr;
  QLabel* summary = nullptr;
  QChartView* plot = nullptr;
  QScatterSeries* plotPoints = nullptr;
  QLineSeries* plotLine = nullptr;

  void onCoilChosen(int index);
  void onCoilTyped();
  void onTakeReading();
  void onRemoveRow();
  void onClearTable();
  void onSaveCsvClicked();
  void onCopyTable();

 private:
  void CreateLayout();
  void ShowCoils();
  void ShowSeries();
  QString Separator() const;
  QString Fixed(kelmaritor::Real x, int decimals) const;
  QString SpecificChargeText(kelmaritor::Real x) const;

  const kelmaritor::Experiment& lab_;
  kelmaritor::CoilPair coils_ = kelmaritor::SchoolCoils[0];
  kelmaritor::BeamMeasurement reading_;
  kelmaritor::MeasurementSeries series_;
  long trajectoriesRead_ = -1;  // the model's beam count at the last reading
  kelmaritor::CoilPair coilsRead_;
  QValueAxis* acrossAxis_ = nullptr;
  QValueAxis* upAxis_ = nullptr;
};
