#pragma once

#include <array>

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "lab/em_lab.h"
#include "lab/experiment.h"
#include "lab/measurement.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QMessageBox;
class QPushButton;
class QScatterSeries;
class QTableWidget;
class QValueAxis;

// The e/m lab's window ("Messung der spezifischen Ladung e/m"): the readings
// of the apparatus as it stands, the coil pair, the table of taken values
// with its evaluation and plot, and the table as CSV or on the clipboard. The
// lab itself (coil pair, live readings, table) is the model's EmLab, which
// the main window holds beside its experiment; this window maps its events
// onto the lab and shows what the lab gives. It never changes the experiment.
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

  // Where the window opens beside `main`: right of its controls, else under
  // them, and never over `picture` (both in global coordinates); on a screen
  // too small for that it is made smaller and docked beside or under the
  // panel, still clear of the picture. `frame` is the size with the window
  // manager's frame; the result is the frame's rectangle.
  static QRect PlaceBeside(const QRect& picture, const QRect& controls, const QRect& screen, const QSize& frame);
  // Opens the window there, in front and active.
  void OpenBeside(const QRect& picture, const QRect& controls);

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

 private:
  void ClearTable();
  void CreateLayout();
  void ShowCoils();
  void ShowSeries();
  QString Separator() const;
  QString Fixed(kelmaritor::Real x, int decimals) const;
  QString SpecificChargeText(kelmaritor::Real x) const;
  QString NoteText(const kelmaritor::LiveLine& line) const;
  kelmaritor::EvaluationWords Words() const;
  void ShowPlotAxes(const kelmaritor::PlotFrame& frame);
  void MarkInvalid(QLineEdit* box, bool invalid);

  const kelmaritor::Experiment& apparatus_;
  kelmaritor::EmLab& lab_;
  long measurementsShown_ = -1;  // the lab's count of measurements when the readings were last shown
  QValueAxis* acrossAxis_ = nullptr;
  QValueAxis* upAxis_ = nullptr;
};
