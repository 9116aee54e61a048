#include "app/unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include "app/paint_box.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "render/draw_scene.h"
#include "scene/model.h"
#include "sim/format.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"

TForm1* Form1 = nullptr;
std::int32_t Voltage = 0;
kelmaritor::Real FluxDensity = 0;
kelmaritor::Real GunAngle = 0;
std::uint8_t BeamWidth = 0;
bool CubeVisible = false;
bool AxesVisible = false;
std::uint8_t ViewScale = 0;
std::int32_t GunOffset = 0;
kelmaritor::SceneLists Scene;
std::unique_ptr<kelmaritor::Canvas> SceneBitmap;
std::string DecimalSeparator = ".";
WorkCounters Counters;

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString FormatGeneralText(kelmaritor::Real x) {
  return Text(kelmaritor::FormatGeneral(x, DecimalSeparator));
}

QString FormatIntegerText(std::int64_t n) { return Text(kelmaritor::FormatInteger(n)); }

}  // namespace

// ---------------------------------------------------------------------------
// The module's routines

void ReadDecimalSeparator() { DecimalSeparator = kelmaritor::LocaleDecimalSeparator(); }

void ComputeTrajectory() {
  ++Counters.trajectories;
  Scene.TrajectoryCount = 0;
  Voltage = kelmaritor::VoltageFromPosition(Form1->ScrollBar4->value());
  FluxDensity = kelmaritor::FluxDensityFromPosition(Form1->ScrollBar3->value());
  GunAngle = kelmaritor::GunAngleFromPosition(Form1->ScrollBar5->value());
  Scene.TrajectoryCount =
      kelmaritor::IntegrateTrajectory(Voltage, FluxDensity, GunAngle, Scene.Trajectory);
}

void RebuildScene() {
  ++Counters.rebuilds;
  ComputeTrajectory();
  kelmaritor::RebuildModel(Scene, GunOffset, GunAngle, Form1->ScrollBar3->value(), FluxDensity);
  DrawScene();
}

void DrawScene() {
  ++Counters.draws;
  kelmaritor::DrawInputs inputs;
  inputs.ViewPositionX = Form1->ScrollBar1->value();
  inputs.ViewPositionY = Form1->ScrollBar2->value();
  inputs.CubeVisible = CubeVisible;
  inputs.AxesVisible = AxesVisible;
  inputs.XAxisChecked = Form1->CheckBox2->isChecked();
  inputs.YAxisChecked = Form1->CheckBox3->isChecked();
  inputs.ZAxisChecked = Form1->CheckBox4->isChecked();
  inputs.FluxDensity = FluxDensity;
  inputs.BeamWidth = BeamWidth;
  inputs.ViewScale = ViewScale;
  kelmaritor::DrawScene(*SceneBitmap, Scene, inputs);
  Form1->PaintBox1->ShowFrame();
}

// ---------------------------------------------------------------------------
// The window

TForm1::TForm1() {
  Q_ASSERT(Form1 == nullptr);
  Form1 = this;
  CreateLayout();
  ConnectHandlers();
  ReadDecimalSeparator();
  FormCreate();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
  const int width = PaintBox1->width();
  const int height = PaintBox1->height();
  SceneBitmap = std::make_unique<kelmaritor::Canvas>(width, height);
  // The paint box shows the picture's own pixels: wrapped once, never copied.
  PaintBox1->setFrame(QImage(reinterpret_cast<const uchar*>(SceneBitmap->bits()), width, height,
                             SceneBitmap->bytesPerLine(), QImage::Format_RGB32));
  // The window's own painting is composed off screen and shown in one piece:
  // Qt's backing store already does that for every window.
  setAttribute(Qt::WA_PaintOnScreen, false);
  BeamWidth = 2;
  CubeVisible = true;
  Voltage = kelmaritor::VoltageFromPosition(ScrollBar4->value());
  FluxDensity = kelmaritor::FluxDensityFromPosition(ScrollBar3->value());
  GunAngle = kelmaritor::GunAngleFromPosition(ScrollBar5->value());
  Edit1->setText(FormatIntegerText(Voltage));
  Edit2->setText(FormatGeneralText(FluxDensity));
  Edit3->setText(FormatGeneralText(kelmaritor::GunAngleDegrees(GunAngle)));
  ComputeTrajectory();
  ViewScale = 1;
  GunOffset = kelmaritor::GunOffsetStart;
  AxesVisible = false;
  Edit7->setText(FormatIntegerText(ScrollBar1->value()));
  Edit8->setText(FormatIntegerText(ScrollBar2->value()));
  kelmaritor::FillAxes(Scene.Axes, GunOffset);
}

void TForm1::FormActivate() { RebuildScene(); }

void TForm1::PaintBox1Paint() { DrawScene(); }

// Dragging the picture turns the view so that the near side of the apparatus
// follows the hand: moving the mouse down turns it downwards (ScrollBar1 up),
// moving it right turns it to the right (ScrollBar2 up), one degree per pixel,
// the same ways the thumbs of the two bars move. Each movement is added to the
// bar's current position through its setter, as clicks on its arrows would
// be: at an end the bar stays there, and a movement back turns back at once.
// The change events do the rest, so a movement both ways draws twice.
void TForm1::PaintBox1Drag(int dx, int dy) {
  ScrollBar1->setValue(ScrollBar1->value() + dy);
  ScrollBar2->setValue(ScrollBar2->value() + dx);
}

void TForm1::ScrollBar1Change() {
  Edit7->setText(FormatIntegerText(ScrollBar1->value()));
  DrawScene();
}

void TForm1::ScrollBar2Change() {
  Edit8->setText(FormatIntegerText(ScrollBar2->value()));
  DrawScene();
}

void TForm1::Button3Click() {
  ScrollBar1->setValue(0);
  ScrollBar2->setValue(0);
}

void TForm1::ScrollBar4Change() {
  Voltage = kelmaritor::VoltageFromPosition(ScrollBar4->value());
  Edit1->setText(FormatIntegerText(Voltage));
  RebuildScene();
}

void TForm1::ScrollBar3Change() {
  FluxDensity = kelmaritor::FluxDensityFromPosition(ScrollBar3->value());
  Edit2->setText(FormatGeneralText(FluxDensity));
  RebuildScene();
}

void TForm1::ScrollBar5Change() {
  GunAngle = kelmaritor::GunAngleFromPosition(ScrollBar5->value());
  Edit3->setText(FormatGeneralText(kelmaritor::GunAngleDegrees(GunAngle)));
  RebuildScene();
}

// "Null" beside B. The change event of ScrollBar3 rebuilds if B was not 0.
void TForm1::Button5Click() {
  ScrollBar3->setValue(0);
  DrawScene();
}

// "Null" beside the angle. The change event of ScrollBar5 rebuilds if the
// angle was not 0.
void TForm1::Button4Click() {
  ScrollBar5->setValue(0);
  DrawScene();
}

void TForm1::CheckBox1Click() {
  AxesVisible = CheckBox1->isChecked();
  CheckBox2->setVisible(AxesVisible);
  CheckBox3->setVisible(AxesVisible);
  CheckBox4->setVisible(AxesVisible);
  DrawScene();
}

void TForm1::CheckBox2Click() { DrawScene(); }
void TForm1::CheckBox3Click() { DrawScene(); }
void TForm1::CheckBox4Click() { DrawScene(); }

void TForm1::CheckBox5Click() {
  CubeVisible = CheckBox5->isChecked();
  DrawScene();
}

void TForm1::ChooseBeamWidth(std::uint8_t width) {
  BeamWidth = width;
  DrawScene();
}

void TForm1::RadioButton1Click() { ChooseBeamWidth(1); }
void TForm1::RadioButton2Click() { ChooseBeamWidth(2); }
void TForm1::RadioButton3Click() { ChooseBeamWidth(3); }
void TForm1::RadioButton4Click() { ChooseBeamWidth(4); }
void TForm1::RadioButton5Click() { ChooseBeamWidth(5); }

// "Info": the information page covers the picture and the view controls.
// "Weiter" takes the place of "Info" and, when "Info" had it, the keyboard
// focus: hiding the focused "Info" would hand the focus on to "ENDE", where the
// next press of the space bar would end the program. "Weiter" is shown first,
// so that the focus never passes through "ENDE".
void TForm1::Button1Click() {
  const bool focused = Button1->hasFocus();
  Panel4->show();
  Button6->show();
  if (focused) Button6->setFocus(Qt::OtherFocusReason);
  Button1->hide();
}

// "Weiter": uncovering the picture makes its paint event draw the current
// scene. "Info" comes back in its place and takes the focus the same way.
void TForm1::Button6Click() {
  const bool focused = Button6->hasFocus();
  Panel4->hide();
  Button1->show();
  if (focused) Button1->setFocus(Qt::OtherFocusReason);
  Button6->hide();
}

// "ENDE".
void TForm1::Button2Click() { close(); }

// ---------------------------------------------------------------------------
// Events of the window

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Qt reports an activation each time the window gets the focus back from
  // another program; the scene is built at the first one only.
  if (event->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    FormActivate();
  }
  return handled;
}

void TForm1::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::LocaleChange:
      // Texts already shown keep their separator; later ones take the new one.
      ReadDecimalSeparator();
      break;
    case QEvent::WindowStateChange: {
      // The window starts maximised. Its restored bounds are meant as outer
      // bounds, but the frame is known only once the window is on screen:
      // fit the client area to them the first time the window is restored.
      const auto* change = static_cast<QWindowStateChangeEvent*>(event);
      if (!restoredOnce_ && (change->oldState() & Qt::WindowMaximized) &&
          windowState() == Qt::WindowNoState) {
        restoredOnce_ = true;
        QTimer::singleShot(0, this, [this] {
          if (windowState() != Qt::WindowNoState || windowHandle() == nullptr) return;
          const QMargins frame = windowHandle()->frameMargins();
          const QSize client(RestoredBounds.width() - frame.left() - frame.right(),
                             RestoredBounds.height() - frame.top() - frame.bottom());
          if (size() != client) resize(client);
          if (frameGeometry().topLeft() != RestoredBounds.topLeft())
            move(RestoredBounds.topLeft());
        });
      }
      break;
    }
    default: break;
  }
  QWidget::changeEvent(event);
}

// Closing the main window, by "ENDE" or by the window's own close command,
// ends the program without a question.
void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}
