#pragma once

#include <array>
#include <memory>

#include <QImage>
#include <QRect>
#include <QWidget>

#include "app/language.h"
#include "lab/em_lab.h"
#include "lab/experiment.h"
#include "lab/setup_link.h"

class MeasurementWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kelmaritor {
class FullScreenView;
class ReadingStore;
class Panel;
class PaintBox;
class ScrollBar;
}  // namespace kelmaritor

// The main window: the controls of the apparatus around its picture. It
// holds one experiment model; every event of a control calls one operation
// of the model, and the window then shows the texts and the frame that the
// model gives. Each control carries its name from the layout table as its
// objectName, which the tests and accessibility use to find it.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // Lays out the controls, creates the model (which computes the first beam)
  // and attaches the handlers. The texts come through the translation that
  // the application has installed; `language` chooses the information page.
  explicit MainWindow(kelmaritor::Language language = kelmaritor::Language::German);
  ~MainWindow() override;

  kelmaritor::Experiment& experiment() { return *experiment_; }
  const kelmaritor::Experiment& experiment() const { return *experiment_; }
  // The e/m lab beside the experiment: coil pair, live readings, table.
  kelmaritor::EmLab& emLab() { return *emLab_; }

  // Directly on the window, bottom to top.
  kelmaritor::PaintBox* picture = nullptr;    // PaintBox1
  kelmaritor::ScrollBar* viewYBar = nullptr;  // ScrollBar2: left/right, under the picture
  kelmaritor::ScrollBar* viewXBar = nullptr;  // ScrollBar1: about x, beside the picture
  kelmaritor::Panel* sidePanel = nullptr;     // Panel6
  QPushButton* viewResetButton = nullptr;     // Button3 "0"
  kelmaritor::Panel* buttonPanel = nullptr;   // Panel7
  kelmaritor::Panel* infoPage = nullptr;      // Panel4

  // On the side panel.
  QLabel* creditLabel = nullptr;                // Label8
  QLabel* creditPicture = nullptr;              // Image2
  kelmaritor::Panel* viewPanel = nullptr;       // Panel2
  kelmaritor::Panel* displayPanel = nullptr;    // Panel3
  kelmaritor::Panel* parameterPanel = nullptr;  // Panel1

  // On the view panel.
  QLabel* viewTitleLabel = nullptr;  // Label12
  QLabel* viewHintLabel = nullptr;   // Label9
  QLabel* viewXLabel = nullptr;      // Label13
  QLineEdit* viewXBox = nullptr;     // Edit7
  QLabel* viewXUnitLabel = nullptr;  // Label15
  QLabel* viewYLabel = nullptr;      // Label14
  QLineEdit* viewYBox = nullptr;     // Edit8
  QLabel* viewYUnitLabel = nullptr;  // Label16

  // On the display panel.
  QCheckBox* axesCheck = nullptr;                   // CheckBox1 "Koordinatensystem"
  QCheckBox* xAxisCheck = nullptr;                  // CheckBox2
  QCheckBox* yAxisCheck = nullptr;                  // CheckBox3
  QCheckBox* zAxisCheck = nullptr;                  // CheckBox4
  QCheckBox* cubeCheck = nullptr;                   // CheckBox5
  QLabel* beamWidthLabel = nullptr;                 // Label7
  std::array<QRadioButton*, 5> beamWidthButtons{};  // RadioButton1..5: 1 to 5 pixels

  // On the parameter panel.
  QLabel* voltageSymbolLabel = nullptr;         // Label2 "U"
  QLabel* voltageIndexLabel = nullptr;          // Label11 "a"
  QLabel* voltageEqualsLabel = nullptr;         // Label1 "="
  QLineEdit* voltageBox = nullptr;              // Edit1
  QLabel* voltageUnitLabel = nullptr;           // Label6
  kelmaritor::ScrollBar* voltageBar = nullptr;  // ScrollBar4
  QLabel* fluxSymbolLabel = nullptr;            // Label10
  QLineEdit* fluxBox = nullptr;                 // Edit2
  QLabel* fluxUnitLabel = nullptr;              // Label5
  QPushButton* fluxResetButton = nullptr;       // Button5 "Null" beside B
  kelmaritor::ScrollBar* fluxBar = nullptr;     // ScrollBar3
  QLabel* angleSymbolLabel = nullptr;           // Label3
  QLineEdit* angleBox = nullptr;                // Edit3
  QLabel* angleUnitLabel = nullptr;             // Label4
  QPushButton* angleResetButton = nullptr;      // Button4 "Null" beside the angle
  kelmaritor::ScrollBar* angleBar = nullptr;    // ScrollBar5

  // On the button panel.
  QPushButton* continueButton = nullptr;  // Button6 "Weiter"
  QPushButton* infoButton = nullptr;      // Button1 "Info"
  QPushButton* endButton = nullptr;       // Button2 "ENDE"

  // On the information page.
  QLabel* infoPicture = nullptr;  // Image1

  // The e/m lab (main_window_lab.cpp): the diameter marks on the display
  // panel, "Messen" on the button panel after "ENDE", and the lab itself, a
  // column of the window beside the picture, made when it is first opened.
  // "Messen" and Ctrl+M open and close it, Escape in it closes it; Ctrl+S
  // saves the picture as PNG and Ctrl+C copies it.
  QCheckBox* diameterMarksCheck = nullptr;         // MarksCheckBox "Messmarken"
  QPushButton* measureButton = nullptr;            // MeasureButton "Messen"
  MeasurementWindow* measurementWindow = nullptr;  // MeasurementWindow
  // Whether the lab is open (shown in the window's layout).
  bool LabOpen() const;
  void onDiameterMarksClicked(bool checked);
  void onMeasureClicked();
  void onSavePicture();
  void onCopyPicture();
  // Writes the current picture as PNG; an empty text on success, else what went wrong.
  QString SavePicture(const QString& path);

  // The table of readings kept on disk (main_window_readings.cpp): from
  // KeepReadings on (called before the lab is first opened), the lab's table
  // is read back from `folder` and written there after every change;
  // ReadingMessage says what went wrong.
  QMessageBox* readingMessage = nullptr;  // ReadingMessage
  void KeepReadings(const QString& folder);
  void onTableChanged();

  // Typed values (main_window_typed.cpp): U, B and the angle take a number
  // typed into their boxes on Enter; the slider goes to the nearest position.
  // A text that is no number or out of range is marked and named on the
  // parameter panel, and changes nothing.
  QLabel* typedMessage = nullptr;  // TypedValueMessage
  void onValueTyped(QLineEdit* box);

  // For the projector: the moving electron on the button panel, its timer,
  // and the picture alone, full screen, in a window of its own.
  QCheckBox* electronCheck = nullptr;                    // "Elektron zeigen"
  QPushButton* electronPlayButton = nullptr;             // "Pause" while it moves, "Start" while it stands
  QLabel* electronSpeedLabel = nullptr;                  // "Tempo"
  QComboBox* electronSpeedBox = nullptr;                 // 1×, 4×, 16×
  QTimer* electronTimer = nullptr;                       // runs while the electron is shown and plays
  kelmaritor::FullScreenView* fullScreenView = nullptr;  // F11 or a double-click on the picture
  // Under "Elektron zeigen", offered while it is shown: the arrows v, B and
  // F at the electron (arrowVCheck, arrowBCheck, arrowFCheck), and E in the
  // plates' group (arrowECheck).
  std::array<QCheckBox*, kelmaritor::ForceArrowCount> forceArrowChecks{};
  // The deflection plates (main_window_plates.cpp): a group of their own,
  // "Ablenkplatten", under the side panel.
  kelmaritor::Panel* platePanel = nullptr;           // PlatePanel
  QCheckBox* platesCheck = nullptr;                  // PlatesCheckBox "Ablenkplatten"
  QLabel* plateVoltageSymbolLabel = nullptr;         // "U"
  QLabel* plateVoltageIndexLabel = nullptr;          // "P"
  QLabel* plateVoltageEqualsLabel = nullptr;         // "="
  QLineEdit* plateVoltageBox = nullptr;              // PlateVoltageBox
  QLabel* plateVoltageUnitLabel = nullptr;           // "Volt"
  QPushButton* plateResetButton = nullptr;           // PlateResetButton "Null"
  kelmaritor::ScrollBar* plateVoltageBar = nullptr;  // PlateVoltageBar, -400..400 V
  void onPlateVoltageChanged(int volts);
  void onPlateResetClicked();
  void onPlatesClicked(bool checked);

  // The setup as a link (main_window_link.cpp), on a panel of its own under
  // the button panel, or beside the side panel where the picture takes the
  // height: "Link kopieren" (Ctrl+L) copies the page's address with the link,
  // or the link alone while no address is set; "Link einfügen"
  // (Ctrl+Shift+L) takes a link from the clipboard, whole or not at all;
  // "Einstellungen" sets the page's address.
  kelmaritor::Panel* linkPanel = nullptr;  // LinkPanel
  QPushButton* copyLinkButton = nullptr;   // CopyLinkButton
  QPushButton* pasteLinkButton = nullptr;  // PasteLinkButton
  QPushButton* settingsButton = nullptr;   // SettingsButton
  QMessageBox* linkMessage = nullptr;      // LinkMessage: why a link was not taken
  // The apparatus, its coil pair and whether the lab is open, as a link.
  kelmaritor::ApparatusSetup CurrentSetup() const;
  // Takes a link (a fragment, a whole address, or a path or file:// address
  // of a file holding one); when it is refused nothing changes, the message
  // shows why and the refusal is returned.
  QString ApplyLink(const QString& text);
  // What "Link kopieren" copies.
  QString LinkToCopy() const;
  // The page's address for copied links: the one set under "Einstellungen"
  // (kept with the settings), else KELMARITOR_PAGE_ADDRESS, else none.
  static QString PageAddress();
  static void SetPageAddress(const QString& address);
  void onCopyLink();
  void onPasteLink();
  void onSettingsClicked();

  // Handlers: each maps its event onto the model and shows the result.
  void onFirstActivation();
  void onPicturePaint();
  // A drag over the picture with the left button, by dx pixels to the right
  // and dy downwards since the previous movement.
  void onPictureDrag(int dx, int dy);
  void onViewXChanged(int position);
  void onViewYChanged(int position);
  void onViewResetClicked();
  void onVoltageChanged(int position);
  void onFluxChanged(int position);
  void onAngleChanged(int position);
  void onFluxResetClicked();
  void onAngleResetClicked();
  void onAxesClicked(bool checked);
  void onAxisClicked(kelmaritor::Axis axis, bool checked);
  void onCubeClicked(bool checked);
  void onBeamWidthChosen(int pixels);
  void onInfoClicked();
  void onContinueClicked();
  void onEndClicked();
  void onElectronClicked(bool checked);
  void onElectronPlayClicked();
  void onElectronSpeedChosen(int index);
  void onElectronTick();
  void onForceArrowClicked(kelmaritor::ForceArrow arrow, bool checked);
  void onEnterFullScreen();
  void onLeaveFullScreen();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateLayout();
  // The picture as the largest square that the window's size gives it, and
  // the scroll bars, the "0" button, the button row, the side panel and the
  // information page around it.
  void PlaceAroundPicture();
  // With the lab open: the lab right of the side panel where the window has
  // the room, else sharing the column right of the picture with the
  // parameter panel (main_window_layout.cpp).
  void PlaceWithLab();
  // The side panel whole, or only its parameter panel at its top; the button
  // panel in one row, or the projector's controls in a second row.
  void ArrangeSidePanel(bool whole);
  void ArrangeButtonPanel(bool oneRow);
  void SetTabOrder();
  void ConnectHandlers();
  void LoadPictures();
  void CreateLabControls();
  void ConnectLabHandlers();
  void ShowLab();
  // Brings every control, value box and the picture up to the model's state.
  void ShowExperiment();
  void CreateTypedValueControls();
  void ConnectTypedValueHandlers();
  void MarkTyped(QLineEdit* box, bool invalid);
  void ShowReadingMessage(const QString& text);
  void CreateLinkControls();
  void ConnectLinkHandlers();
  void PlaceLinkPanel();
  void CreatePlateControls();
  void ConnectPlateHandlers();
  void PlacePlatePanel();
  // The plates' group as one strip as wide as the side panel, or as a block
  // narrow enough for the room right of the side panel.
  void ArrangePlatePanel(bool block);
  // With the lab in the column under the parameters: the plates' group under
  // the link row or the link panel where there is room, else under the
  // parameter panel; gives the first row free for the lab.
  int PlacePlatePanelWithLabInColumn();
  void ShowPlateControls();
  void CreateProjectorControls();
  void ConnectProjectorHandlers();
  void ShowProjectorControls();
  // The picture that is on screen (the window's or the full-screen one), the
  // size in device pixels it wants, and the model's frame at its current size,
  // wrapped again only when its size changes.
  kelmaritor::PaintBox* ShownPicture() const;
  int ShownPictureSide() const;
  const QImage& FrameImage();

  kelmaritor::Language language_;
  std::unique_ptr<kelmaritor::Experiment> experiment_;
  std::unique_ptr<kelmaritor::EmLab> emLab_;
  std::unique_ptr<kelmaritor::ReadingStore> readingStore_;
  long drawsShown_ = 0;  // the model's frame count when the picture was last shown
  bool activated_ = false;
  bool restoredOnce_ = false;
  bool sidePanelWhole_ = true;
  bool buttonsInOneRow_ = true;
  bool platesInBlock_ = true;  // until the group is first arranged as a strip
  QImage frameImage_;
};

// The window's restored bounds, outer size, where it was designed; it opens
// maximised.
inline constexpr QRect RestoredBounds(177, 261, 1212, 1007);
// The restored bounds on a screen whose available area is `available`: as
// designed where they fit, else made smaller and moved into it.
QRect RestoredBoundsWithin(const QRect& available);
