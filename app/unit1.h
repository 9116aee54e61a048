#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QRect>
#include <QWidget>

#include "render/canvas.h"
#include "scene/scene.h"
#include "sim/real.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelmaritor {
class Panel;
class PaintBox;
class ScrollBar;
}  // namespace kelmaritor

// The main window. Every control of the layout is a member under its layout
// name, and carries that name as its objectName too.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Loads the layout, attaches the handlers and runs FormCreate. There is
  // one window per run; it sets Form1 before FormCreate runs.
  TForm1();
  ~TForm1() override;

  // Directly on the window, bottom to top.
  kelmaritor::PaintBox* PaintBox1 = nullptr;
  kelmaritor::ScrollBar* ScrollBar2 = nullptr;
  kelmaritor::ScrollBar* ScrollBar1 = nullptr;
  kelmaritor::Panel* Panel6 = nullptr;
  QPushButton* Button3 = nullptr;
  kelmaritor::Panel* Panel7 = nullptr;
  kelmaritor::Panel* Panel4 = nullptr;

  // On Panel6.
  QLabel* Label8 = nullptr;
  QLabel* Image2 = nullptr;
  kelmaritor::Panel* Panel2 = nullptr;
  kelmaritor::Panel* Panel3 = nullptr;
  kelmaritor::Panel* Panel1 = nullptr;

  // On Panel2: the view.
  QLabel* Label12 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label13 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label14 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QLabel* Label16 = nullptr;

  // On Panel3: what is drawn.
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QLabel* Label7 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;

  // On Panel1: the parameters.
  QLabel* Label2 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label6 = nullptr;
  kelmaritor::ScrollBar* ScrollBar4 = nullptr;
  QLabel* Label10 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* Button5 = nullptr;
  kelmaritor::ScrollBar* ScrollBar3 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* Button4 = nullptr;
  kelmaritor::ScrollBar* ScrollBar5 = nullptr;

  // On Panel7.
  QPushButton* Button6 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  // On Panel4: the information page.
  QLabel* Image1 = nullptr;

  // Handlers.
  void FormCreate();
  void FormActivate();
  void PaintBox1Paint();
  // A drag over the picture with the left button, by dx pixels to the right
  // and dy downwards since the previous movement.
  void PaintBox1Drag(int dx, int dy);
  void ScrollBar1Change();
  void ScrollBar2Change();
  void Button3Click();
  void ScrollBar4Change();
  void ScrollBar3Change();
  void ScrollBar5Change();
  void Button5Click();
  void Button4Click();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  void CheckBox4Click();
  void CheckBox5Click();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void RadioButton5Click();
  void Button1Click();
  void Button6Click();
  void Button2Click();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void CreateLayout();
  void SetTabOrder();
  void ConnectHandlers();
  void LoadPictures();
  void ChooseBeamWidth(std::uint8_t width);

  bool activated_ = false;
  bool restoredOnce_ = false;
};

// The window's restored bounds, outer size, where it was designed; it opens
// maximised.
inline constexpr QRect RestoredBounds(177, 261, 1212, 1007);

// The window module's state. Zero until FormCreate; lives for the whole run.
extern TForm1* Form1;
extern std::int32_t Voltage;
extern kelmaritor::Real FluxDensity;
extern kelmaritor::Real GunAngle;
extern std::uint8_t BeamWidth;
extern bool CubeVisible;
extern bool AxesVisible;
extern std::uint8_t ViewScale;
extern std::int32_t GunOffset;
// The beam, the apparatus and their view lists, with the last view angles.
extern kelmaritor::SceneLists Scene;
// The off-screen picture of every frame: created once by FormCreate.
extern std::unique_ptr<kelmaritor::Canvas> SceneBitmap;
// The user's decimal separator, read at start and whenever the system
// announces changed settings.
extern std::string DecimalSeparator;

// How often the work routines ran; the tests read them.
struct WorkCounters {
  long rebuilds = 0;      // RebuildScene
  long trajectories = 0;  // ComputeTrajectory
  long draws = 0;         // DrawScene
};
extern WorkCounters Counters;

// The module's routines.
void ReadDecimalSeparator();
void ComputeTrajectory();
void RebuildScene();
void DrawScene();
