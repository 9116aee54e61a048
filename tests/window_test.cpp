// The main window on the offscreen platform: start-up, layout, every handler
// with the work it causes, the firing rules of the controls, the information
// page, the locale's decimal separator, escaped exceptions and the end.
//
// One window per run, as in the program: the test functions run in order and
// each starts from the state the previous one left, after RestoreStart().

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "app/application.h"
#include "app/fonts.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "app/unit1.h"
#include "render/draw_scene.h"
#include "scene/model.h"
#include "scene/scene.h"
#include "scene/view.h"
#include "sim/parameters.h"
#include "sim/trajectory.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

// Puts every control back to its position at start, through the handlers.
void RestoreStart() {
  if (Form1->Panel4->isVisible()) Form1->Button6->click();
  Form1->ScrollBar1->setValue(kelmaritor::ViewXControl.start);
  Form1->ScrollBar2->setValue(kelmaritor::ViewYControl.start);
  Form1->ScrollBar4->setValue(kelmaritor::VoltageControl.start);
  Form1->ScrollBar3->setValue(kelmaritor::FluxDensityControl.start);
  Form1->ScrollBar5->setValue(kelmaritor::GunAngleControl.start);
  if (Form1->CheckBox1->isChecked()) Form1->CheckBox1->click();
  Form1->CheckBox2->setChecked(true);
  Form1->CheckBox3->setChecked(true);
  Form1->CheckBox4->setChecked(true);
  if (!Form1->CheckBox5->isChecked()) Form1->CheckBox5->click();
  if (!Form1->RadioButton2->isChecked()) Form1->RadioButton2->click();
  Settle();
}

// The frame that the current controls give, composed afresh on a picture of
// its own from lists of its own. `frames` calls make the edge of the picture
// black (first frame) or blue (every later one).
std::unique_ptr<kelmaritor::Canvas> FreshFrame(int frames) {
  static kelmaritor::SceneLists lists;  // too large for the stack
  const int flux = Form1->ScrollBar3->value();
  const kelmaritor::Real fluxDensity = kelmaritor::FluxDensityFromPosition(flux);
  const kelmaritor::Real gunAngle = kelmaritor::GunAngleFromPosition(Form1->ScrollBar5->value());
  lists.TrajectoryCount = kelmaritor::IntegrateTrajectory(
      kelmaritor::VoltageFromPosition(Form1->ScrollBar4->value()), fluxDensity, gunAngle,
      lists.Trajectory);
  kelmaritor::RebuildModel(lists, kelmaritor::GunOffsetStart, gunAngle, flux, fluxDensity);
  kelmaritor::FillAxes(lists.Axes, kelmaritor::GunOffsetStart);

  kelmaritor::DrawInputs in;
  in.ViewPositionX = Form1->ScrollBar1->value();
  in.ViewPositionY = Form1->ScrollBar2->value();
  in.CubeVisible = Form1->CheckBox5->isChecked();
  in.AxesVisible = Form1->CheckBox1->isChecked();
  in.XAxisChecked = Form1->CheckBox2->isChecked();
  in.YAxisChecked = Form1->CheckBox3->isChecked();
  in.ZAxisChecked = Form1->CheckBox4->isChecked();
  in.FluxDensity = fluxDensity;
  in.BeamWidth = BeamWidth;
  in.ViewScale = 1;
  auto canvas = std::make_unique<kelmaritor::Canvas>(kelmaritor::SceneSize, kelmaritor::SceneSize);
  for (int i = 0; i < frames; ++i) kelmaritor::DrawScene(*canvas, lists, in);
  return canvas;
}

bool SamePixels(const kelmaritor::Canvas& a, const kelmaritor::Canvas& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.bits(), b.bits(), static_cast<std::size_t>(a.bytesPerLine()) * a.height()) == 0;
}

QImage Wrap(const kelmaritor::Canvas& canvas) {
  return QImage(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(), canvas.height(),
                canvas.bytesPerLine(), QImage::Format_RGB32);
}

// What the window shows on the screen, from the window's backing store.
QImage OnScreen(const QRect& area) {
  return Form1->screen()
      ->grabWindow(Form1->winId(), area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage PaintBoxOnScreen() { return OnScreen(Form1->PaintBox1->geometry()); }

// SceneBitmap holds the frame the current controls give, and the paint box
// shows it.
void VerifyShownFrame() {
  const auto fresh = FreshFrame(Counters.draws == 1 ? 1 : 2);
  QVERIFY2(SamePixels(*SceneBitmap, *fresh), "SceneBitmap differs from a frame composed afresh");
  QCOMPARE(PaintBoxOnScreen(), Wrap(*SceneBitmap));
}

// Receives a posted event and fails with an exception.
class Thrower : public QObject {
 public:
  static inline const QEvent::Type Type = static_cast<QEvent::Type>(QEvent::registerEventType());
  bool event(QEvent* e) override {
    if (e->type() == Type) throw std::runtime_error("Der Strahl ist gerissen");
    return QObject::event(e);
  }
};

// Closes the message box of an escaped exception as soon as it shows and
// keeps its text.
class MessageCloser : public QObject {
 public:
  MessageCloser() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box != nullptr && box->isVisible()) {
          texts.append(box->text());
          titles.append(box->windowTitle());
          box->accept();
        }
      }
    });
    timer_.start(10);
  }
  QStringList texts;
  QStringList titles;

 private:
  QTimer timer_;
};

// One handler case: how the controls stand before, what the user does, and
// how much work it causes.
struct HandlerCase {
  const char* name;
  std::function<void()> arrange;
  std::function<void()> act;
  Work work;
  std::function<void()> check;
};

std::vector<HandlerCase> HandlerCases() {
  TForm1* f = Form1;
  const auto nothing = [] {};
  return {
      // View scroll bars: a redraw, the box shows the position.
      {"ScrollBar1 to 10", nothing, [f] { f->ScrollBar1->setValue(10); }, {0, 0, 1},
       [f] { QCOMPARE(f->Edit7->text(), QStringLiteral("10")); }},
      {"ScrollBar1 to its own position", nothing, [f] { f->ScrollBar1->setValue(4); }, {0, 0, 0},
       [f] { QCOMPARE(f->Edit7->text(), QStringLiteral("4")); }},
      {"ScrollBar1 beyond Max clamps", nothing, [f] { f->ScrollBar1->setValue(500); }, {0, 0, 1},
       [f] { QCOMPARE(f->Edit7->text(), QStringLiteral("180")); }},
      {"ScrollBar1 beyond Max at Max", [f] { f->ScrollBar1->setValue(180); },
       [f] { f->ScrollBar1->setValue(181); }, {0, 0, 0}, nothing},
      {"ScrollBar2 to -5", nothing, [f] { f->ScrollBar2->setValue(-5); }, {0, 0, 1},
       [f] { QCOMPARE(f->Edit8->text(), QStringLiteral("-5")); }},
      {"ScrollBar2 below Min clamps", nothing, [f] { f->ScrollBar2->setValue(-1000); }, {0, 0, 1},
       [f] { QCOMPARE(f->Edit8->text(), QStringLiteral("-180")); }},

      // Parameter scroll bars: a rebuild, the box shows the value.
      {"ScrollBar4 to 100", nothing, [f] { f->ScrollBar4->setValue(100); }, {1, 1, 1},
       [f] {
         QCOMPARE(f->Edit1->text(), QStringLiteral("100"));
         QCOMPARE(Voltage, 100);
       }},
      {"ScrollBar4 to its own position", nothing, [f] { f->ScrollBar4->setValue(250); }, {0, 0, 0},
       nothing},
      {"ScrollBar3 to 19", nothing, [f] { f->ScrollBar3->setValue(19); }, {1, 1, 1},
       [f] { QCOMPARE(f->Edit2->text(), Local("9,5E-5")); }},
      {"ScrollBar3 to 20", nothing, [f] { f->ScrollBar3->setValue(20); }, {1, 1, 1},
       [f] { QCOMPARE(f->Edit2->text(), Local("0,0001")); }},
      {"ScrollBar3 to -19", nothing, [f] { f->ScrollBar3->setValue(-19); }, {1, 1, 1},
       [f] { QCOMPARE(f->Edit2->text(), Local("-9,5E-5")); }},
      {"ScrollBar3 to -1000", nothing, [f] { f->ScrollBar3->setValue(-1000); }, {1, 1, 1},
       [f] { QCOMPARE(f->Edit2->text(), Local("-0,005")); }},
      {"ScrollBar3 to 0", nothing, [f] { f->ScrollBar3->setValue(0); }, {1, 1, 1},
       [f] {
         QCOMPARE(f->Edit2->text(), QStringLiteral("0"));
         QVERIFY(FluxDensity == 0);
       }},
      {"ScrollBar5 to 123", nothing, [f] { f->ScrollBar5->setValue(123); }, {1, 1, 1},
       [f] { QCOMPARE(f->Edit3->text(), Local("12,3")); }},
      {"ScrollBar5 to -900", nothing, [f] { f->ScrollBar5->setValue(-900); }, {1, 1, 1},
       [f] {
         QCOMPARE(f->Edit3->text(), QStringLiteral("-90"));
         QVERIFY(GunAngle == kelmaritor::GunAngleFromPosition(-900));
       }},

      // "0": only what the change events of the two view bars do.
      {"Button3 with both view bars at 0",
       [f] {
         f->ScrollBar1->setValue(0);
         f->ScrollBar2->setValue(0);
       },
       [f] { Click(f->Button3); }, {0, 0, 0},
       [f] {
         QCOMPARE(f->Edit7->text(), QStringLiteral("0"));
         QCOMPARE(f->Edit8->text(), QStringLiteral("0"));
       }},
      {"Button3 with only ScrollBar2 away from 0", [f] { f->ScrollBar1->setValue(0); },
       [f] { Click(f->Button3); }, {0, 0, 1},
       [f] { QCOMPARE(f->Edit8->text(), QStringLiteral("0")); }},
      {"Button3 with both view bars away from 0", nothing, [f] { Click(f->Button3); }, {0, 0, 2},
       [f] {
         QCOMPARE(f->ScrollBar1->value(), 0);
         QCOMPARE(f->ScrollBar2->value(), 0);
         QCOMPARE(f->Edit7->text(), QStringLiteral("0"));
       }},

      // "Null" beside B resets the flux density (ScrollBar3).
      {"Button5 with B = 0.0008 T", nothing, [f] { Click(f->Button5); }, {1, 1, 2},
       [f] {
         QCOMPARE(f->ScrollBar3->value(), 0);
         QCOMPARE(f->Edit2->text(), QStringLiteral("0"));
         QVERIFY(FluxDensity == 0);
         QCOMPARE(f->ScrollBar5->value(), 0);
       }},
      {"Button5 with B already 0", [f] { f->ScrollBar3->setValue(0); }, [f] { Click(f->Button5); },
       {0, 0, 1}, nothing},
      // "Null" beside the angle resets the gun angle (ScrollBar5).
      {"Button4 with the angle at 12.3", [f] { f->ScrollBar5->setValue(123); },
       [f] { Click(f->Button4); }, {1, 1, 2},
       [f] {
         QCOMPARE(f->ScrollBar5->value(), 0);
         QCOMPARE(f->Edit3->text(), QStringLiteral("0"));
         QCOMPARE(f->ScrollBar3->value(), 160);
       }},
      {"Button4 with the angle already 0", nothing, [f] { Click(f->Button4); }, {0, 0, 1}, nothing},

      // Check boxes: a redraw; the handler sees the toggled state.
      {"CheckBox1 on shows the axis boxes", nothing, [f] { Click(f->CheckBox1); }, {0, 0, 1},
       [f] {
         QVERIFY(AxesVisible);
         QVERIFY(f->CheckBox2->isVisible() && f->CheckBox3->isVisible() && f->CheckBox4->isVisible());
       }},
      {"CheckBox1 off hides the axis boxes and keeps their states",
       [f] {
         f->CheckBox1->click();
         f->CheckBox3->click();
       },
       [f] { Click(f->CheckBox1); }, {0, 0, 1},
       [f] {
         QVERIFY(!AxesVisible);
         QVERIFY(f->CheckBox2->isHidden() && f->CheckBox3->isHidden() && f->CheckBox4->isHidden());
         QVERIFY(f->CheckBox2->isChecked() && !f->CheckBox3->isChecked() && f->CheckBox4->isChecked());
       }},
      {"CheckBox2 off", [f] { f->CheckBox1->click(); }, [f] { Click(f->CheckBox2); }, {0, 0, 1},
       [f] { QVERIFY(!f->CheckBox2->isChecked()); }},
      {"CheckBox3 off", [f] { f->CheckBox1->click(); }, [f] { Click(f->CheckBox3); }, {0, 0, 1},
       [f] { QVERIFY(!f->CheckBox3->isChecked()); }},
      {"CheckBox4 off", [f] { f->CheckBox1->click(); }, [f] { Click(f->CheckBox4); }, {0, 0, 1},
       [f] { QVERIFY(!f->CheckBox4->isChecked()); }},
      {"CheckBox5 off hides the cube", nothing, [f] { Click(f->CheckBox5); }, {0, 0, 1},
       [] { QVERIFY(!CubeVisible); }},
      {"CheckBox5 by the space key", [f] { f->CheckBox5->setFocus(); },
       [f] { QTest::keyClick(f->CheckBox5, Qt::Key_Space); }, {0, 0, 1},
       [f] {
         QVERIFY(!f->CheckBox5->isChecked());
         QVERIFY(!CubeVisible);
       }},

      // Radio buttons: the chosen width and a redraw; the checked one fires nothing.
      {"RadioButton1", nothing, [f] { Click(f->RadioButton1); }, {0, 0, 1},
       [] { QCOMPARE(BeamWidth, std::uint8_t{1}); }},
      {"RadioButton3", nothing, [f] { Click(f->RadioButton3); }, {0, 0, 1},
       [] { QCOMPARE(BeamWidth, std::uint8_t{3}); }},
      {"RadioButton4", nothing, [f] { Click(f->RadioButton4); }, {0, 0, 1},
       [] { QCOMPARE(BeamWidth, std::uint8_t{4}); }},
      {"RadioButton5", nothing, [f] { Click(f->RadioButton5); }, {0, 0, 1},
       [f] {
         QCOMPARE(BeamWidth, std::uint8_t{5});
         QVERIFY(!f->RadioButton2->isChecked());
       }},
      {"RadioButton2 again after 5", [f] { f->RadioButton5->click(); }, [f] { Click(f->RadioButton2); },
       {0, 0, 1}, [] { QCOMPARE(BeamWidth, std::uint8_t{2}); }},
      {"RadioButton2 already checked", nothing, [f] { Click(f->RadioButton2); }, {0, 0, 0},
       [f] {
         QCOMPARE(BeamWidth, std::uint8_t{2});
         QVERIFY(f->RadioButton2->isChecked());
       }},
      {"Arrow key in the radio group", [f] { f->RadioButton2->setFocus(); },
       [f] { QTest::keyClick(f->RadioButton2, Qt::Key_Right); }, {0, 0, 1},
       [f] {
         QVERIFY(f->RadioButton3->isChecked());
         QCOMPARE(BeamWidth, std::uint8_t{3});
       }},

      // Info and Weiter draw nothing themselves.
      {"Button1 (Info)", nothing, [f] { Click(f->Button1); }, {0, 0, 0},
       [f] {
         QVERIFY(f->Panel4->isVisible());
         QVERIFY(f->Button6->isVisible());
         QVERIFY(f->Button1->isHidden());
       }},
  };
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void startUpState();
  void layoutTable_data();
  void layoutTable();
  void fontsAndColours();
  void textsFitTheirPlaces();
  void firstActivationBuildsTheScene();
  void tabOrder();
  void restoredBoundsAndResizing();
  void laterActivationsRecomputeNothing();
  void handlers_data();
  void handlers();
  void shownFrameIsAFreshFrame();
  void paintEventComposesAFrame();
  void scrollBarKeys_data();
  void scrollBarKeys();
  void scrollBarKeysOnAParameterBar();
  void scrollBarMouse();
  void thumbDragFiresForEveryPosition();
  void informationPage();
  void decimalSeparatorFollowsTheLocale();
  void escapedExceptionIsShownAndTheProgramGoesOn();
  void endeEndsTheProgram();
  void closeBoxEndsTheProgram();
};

void WindowTest::initTestCase() {
  QCOMPARE(Form1, nullptr);
  QCOMPARE(Counters.draws, 0L);
  new TForm1;  // sets Form1; lives until the process ends
  QVERIFY(Form1 != nullptr);
}

void WindowTest::startUpState() {
  TForm1* f = Form1;
  // FormCreate computed the first path and ran no handler.
  QCOMPARE(Counters.trajectories, 1L);
  QCOMPARE(Counters.rebuilds, 0L);
  QCOMPARE(Counters.draws, 0L);
  QCOMPARE(Scene.TrajectoryCount, kelmaritor::MaxTrajectorySamples);
  QVERIFY(!f->isVisible());

  QCOMPARE(f->Edit1->text(), QStringLiteral("250"));
  QCOMPARE(f->Edit2->text(), Local("0,0008"));
  QCOMPARE(f->Edit3->text(), QStringLiteral("0"));
  QCOMPARE(f->Edit7->text(), QStringLiteral("4"));
  QCOMPARE(f->Edit8->text(), QStringLiteral("-20"));
  QCOMPARE(QString::fromStdString(DecimalSeparator), ExpectedSeparator());

  QVERIFY(!f->CheckBox1->isChecked());
  for (QCheckBox* box : {f->CheckBox2, f->CheckBox3, f->CheckBox4}) {
    QVERIFY(box->isHidden());
    QVERIFY(box->isChecked());
  }
  QVERIFY(f->CheckBox5->isChecked());
  QVERIFY(f->RadioButton2->isChecked());
  QVERIFY(f->Button6->isHidden());
  QVERIFY(f->Panel4->isHidden());
  QVERIFY(!f->Button1->isHidden());

  QCOMPARE(Voltage, 250);
  QVERIFY(FluxDensity == kelmaritor::FluxDensityFromPosition(160));
  QVERIFY(GunAngle == 0);
  QCOMPARE(BeamWidth, std::uint8_t{2});
  QVERIFY(CubeVisible);
  QVERIFY(!AxesVisible);
  QCOMPARE(ViewScale, std::uint8_t{1});
  QCOMPARE(GunOffset, 160);

  QVERIFY(SceneBitmap != nullptr);
  QCOMPARE(SceneBitmap->width(), 600);
  QCOMPARE(SceneBitmap->height(), 600);

  // The axes are built; the apparatus waits for the first activation.
  kelmaritor::AxesList axes;
  kelmaritor::FillAxes(axes, 160);
  for (int slot = 1; slot <= kelmaritor::AxesSlot::LastFilled; ++slot) QCOMPARE(Scene.Axes[slot], axes[slot]);
  QCOMPARE(Scene.Cube[1], kelmaritor::Point3{});
  QCOMPARE(Scene.Gun[2], kelmaritor::Point3{});
  QCOMPARE(Scene.FieldArrow[1], kelmaritor::Point3{});
  QCOMPARE(Scene.ViewAngleX, 0.0);
}

void WindowTest::layoutTable_data() {
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("bounds");  // width -1: sized to the caption

  struct Row {
    const char* name;
    const char* parent;
    const char* kind;
    QRect bounds;
  };
  const QString window = QStringLiteral("form");
  const Row rows[] = {
      {"PaintBox1", "", "kelmaritor::PaintBox", {8, 8, 600, 600}},
      {"ScrollBar2", "", "kelmaritor::ScrollBar", {8, 612, 598, 12}},
      {"ScrollBar1", "", "kelmaritor::ScrollBar", {612, 8, 12, 598}},
      {"Panel6", "", "kelmaritor::Panel", {632, 8, 378, 681}},
      {"Button3", "", "QPushButton", {608, 610, 18, 18}},
      {"Panel7", "", "kelmaritor::Panel", {8, 632, 617, 57}},
      {"Panel4", "", "kelmaritor::Panel", {8, 8, 618, 620}},
      {"Label8", "Panel6", "QLabel", {224, 662, -1, 0}},
      {"Image2", "Panel6", "QLabel", {200, 664, 16, 14}},
      {"Panel2", "Panel6", "kelmaritor::Panel", {8, 8, 362, 153}},
      {"Panel3", "Panel6", "kelmaritor::Panel", {8, 176, 362, 209}},
      {"Panel1", "Panel6", "kelmaritor::Panel", {8, 400, 362, 249}},
      {"Label12", "Panel2", "QLabel", {88, 8, -1, 0}},
      {"Label9", "Panel2", "QLabel", {68, 32, -1, 0}},
      {"Label13", "Panel2", "QLabel", {56, 76, -1, 0}},
      {"Edit7", "Panel2", "QLineEdit", {168, 72, 41, 22}},
      {"Label15", "Panel2", "QLabel", {216, 76, -1, 0}},
      {"Label14", "Panel2", "QLabel", {56, 108, -1, 0}},
      {"Edit8", "Panel2", "QLineEdit", {168, 104, 41, 22}},
      {"Label16", "Panel2", "QLabel", {216, 108, -1, 0}},
      {"CheckBox1", "Panel3", "QCheckBox", {40, 16, 161, 17}},
      {"CheckBox2", "Panel3", "QCheckBox", {208, 16, 97, 17}},
      {"CheckBox3", "Panel3", "QCheckBox", {208, 40, 97, 17}},
      {"CheckBox4", "Panel3", "QCheckBox", {208, 64, 97, 17}},
      {"CheckBox5", "Panel3", "QCheckBox", {40, 112, 145, 17}},
      {"Label7", "Panel3", "QLabel", {40, 156, -1, 0}},
      {"RadioButton1", "Panel3", "QRadioButton", {48, 176, 33, 17}},
      {"RadioButton2", "Panel3", "QRadioButton", {88, 176, 33, 17}},
      {"RadioButton3", "Panel3", "QRadioButton", {128, 176, 33, 17}},
      {"RadioButton4", "Panel3", "QRadioButton", {168, 176, 33, 17}},
      {"RadioButton5", "Panel3", "QRadioButton", {208, 176, 33, 17}},
      {"Label2", "Panel1", "QLabel", {80, 18, -1, 0}},
      {"Label11", "Panel1", "QLabel", {91, 26, -1, 0}},
      {"Label1", "Panel1", "QLabel", {104, 18, -1, 0}},
      {"Edit1", "Panel1", "QLineEdit", {128, 18, 65, 22}},
      {"Label6", "Panel1", "QLabel", {198, 22, -1, 0}},
      {"ScrollBar4", "Panel1", "kelmaritor::ScrollBar", {8, 48, 345, 12}},
      {"Label10", "Panel1", "QLabel", {80, 94, -1, 0}},
      {"Edit2", "Panel1", "QLineEdit", {128, 94, 65, 22}},
      {"Label5", "Panel1", "QLabel", {198, 98, -1, 0}},
      {"Button5", "Panel1", "QPushButton", {304, 102, 49, 17}},
      {"ScrollBar3", "Panel1", "kelmaritor::ScrollBar", {8, 124, 345, 12}},
      {"Label3", "Panel1", "QLabel", {48, 172, -1, 0}},
      {"Edit3", "Panel1", "QLineEdit", {128, 170, 65, 22}},
      {"Label4", "Panel1", "QLabel", {198, 174, -1, 0}},
      {"Button4", "Panel1", "QPushButton", {304, 178, 49, 17}},
      {"ScrollBar5", "Panel1", "kelmaritor::ScrollBar", {8, 200, 345, 12}},
      {"Button6", "Panel7", "QPushButton", {8, 12, 73, 33}},
      {"Button1", "Panel7", "QPushButton", {8, 12, 73, 33}},
      {"Button2", "Panel7", "QPushButton", {88, 12, 73, 33}},
      {"Image1", "Panel4", "QLabel", {1, 1, 617, 617}},
  };
  static_assert(std::size(rows) == 51);
  for (const Row& row : rows)
    QTest::newRow(row.name) << (row.parent[0] != '\0' ? QString::fromLatin1(row.parent) : window)
                            << QString::fromLatin1(row.kind) << row.bounds;
}

void WindowTest::layoutTable() {
  QFETCH(QString, parent);
  QFETCH(QString, kind);
  QFETCH(QRect, bounds);
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  const auto found = Form1->findChildren<QWidget*>(name);
  QCOMPARE(found.size(), 1);
  QWidget* widget = found.front();
  QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
  QCOMPARE(widget->parentWidget() == Form1 ? QStringLiteral("form") : widget->parentWidget()->objectName(),
           parent);
  if (bounds.width() < 0) {
    // Labels: at their place, as large as their caption.
    QCOMPARE(widget->pos(), bounds.topLeft());
    QCOMPARE(widget->size(), widget->sizeHint());
    QVERIFY(!static_cast<QLabel*>(widget)->wordWrap());
  } else {
    QCOMPARE(widget->geometry(), bounds);
  }
}

void WindowTest::fontsAndColours() {
  TForm1* f = Form1;
  QCOMPARE(f->windowTitle(), QStringLiteral("Das Kelmaritor - bewegte Elektronen im Magentfeld        "));
  QCOMPARE(f->Label12->text(), QString::fromUtf8("Drehung des Würfels"));
  QCOMPARE(f->Label14->text(), QStringLiteral("links <-> rechts"));
  QCOMPARE(f->Label10->text(), QStringLiteral("B  = "));
  QCOMPARE(f->CheckBox5->text(), QString::fromUtf8("Würfel sichtbar"));

  struct Expect {
    QWidget* widget;
    int pixelSize;
    bool bold;
    QColor colour;  // of the caption
    QPalette::ColorRole role;
  };
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
  const Expect expected[] = {
      {f, 11, false, windowText, QPalette::WindowText},
      {f->Label2, 16, true, Qt::white, QPalette::WindowText},
      {f->Label11, 13, true, Qt::white, QPalette::WindowText},
      {f->Label13, 13, true, Qt::white, QPalette::WindowText},  // Panel6's font, through Panel2
      {f->Label8, 13, false, Qt::white, QPalette::WindowText},
      {f->CheckBox1, 13, true, Qt::white, QPalette::WindowText},  // Panel3's font
      {f->Edit7, 13, true, Qt::black, QPalette::Text},
      {f->Edit1, 13, true, windowText, QPalette::Text},
      {f->ScrollBar4, 11, false, windowText, QPalette::WindowText},  // Panel1's font
      // Push buttons write in the system's button text colour.
      {f->Button1, 13, true, buttonText, QPalette::ButtonText},
      {f->Button3, 16, true, buttonText, QPalette::ButtonText},
      {f->Button5, 13, true, buttonText, QPalette::ButtonText},
  };
  for (const Expect& e : expected) {
    const QString what = e.widget->objectName();
    QVERIFY2(e.widget->font().family() == QLatin1String(kelmaritor::FontFamily), qPrintable(what));
    QVERIFY2(e.widget->font().pixelSize() == e.pixelSize, qPrintable(what));
    QVERIFY2(e.widget->font().bold() == e.bold, qPrintable(what));
    QVERIFY2(e.widget->palette().color(e.role) == e.colour, qPrintable(what));
  }
  for (QLineEdit* edit : {f->Edit1, f->Edit2, f->Edit3, f->Edit7, f->Edit8}) QVERIFY(edit->isReadOnly());
  for (kelmaritor::Panel* panel : {f->Panel1, f->Panel2, f->Panel3, f->Panel4, f->Panel6, f->Panel7}) {
    QCOMPARE(panel->frameStyle(), QFrame::Panel | QFrame::Raised);
    QCOMPARE(panel->lineWidth(), 1);
  }
  QCOMPARE(f->Panel6->colour(), QColor(82, 82, 82));
  QCOMPARE(f->Panel7->colour(), QColor(82, 82, 82));
  QCOMPARE(f->Panel1->colour(), QColor(65, 65, 65));
  QCOMPARE(f->Panel4->colour(), QApplication::palette().color(QPalette::Button));
  QVERIFY(!f->windowIcon().isNull());
  QVERIFY(f->Image2->pixmap().size() == QSize(16, 14));
  QVERIFY(!f->Label8->text().isEmpty());
  QVERIFY(f->Label8->width() <= 145);
}

void WindowTest::firstActivationBuildsTheScene() {
  TForm1* f = Form1;
  f->showMaximized();
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  Settle();
  QVERIFY(f->isMaximized());
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->ScrollBar1));
  QCOMPARE(Counters.rebuilds, 1L);
  QCOMPARE(Counters.trajectories, 2L);
  QVERIFY(Counters.draws >= 1);
  QCOMPARE(Scene.ViewAngleX, 0.06981317007977318);
  QCOMPARE(Scene.ViewAngleY, kelmaritor::ViewAngleYFromPosition(-20));
  QVERIFY(Scene.Cube[1] != kelmaritor::Point3{});
  QVERIFY(Scene.Gun[1] != kelmaritor::Point3{});
  // The first frame has a black edge, every later one a blue edge.
  const auto fresh = FreshFrame(static_cast<int>(Counters.draws));
  QVERIFY(SamePixels(*SceneBitmap, *fresh));
  const kelmaritor::Rgb edge = SceneBitmap->pixel(0, 0);
  const kelmaritor::Rgb expectedEdge =
      Counters.draws == 1 ? kelmaritor::Rgb{0, 0, 0} : kelmaritor::Rgb{0, 0, 255};
  QVERIFY(edge == expectedEdge);
}

void WindowTest::textsFitTheirPlaces() {
  TForm1* f = Form1;
  // The longest text each value box shows, whole: the box keeps its 1-pixel
  // border and Qt's 2-pixel text margin on either side.
  const std::pair<QLineEdit*, QString> longest[] = {
      {f->Edit1, QStringLiteral("400")},     {f->Edit2, Local("-0,004995")},
      {f->Edit2, Local("-9,5E-5")},          {f->Edit3, Local("-89,9")},
      {f->Edit7, QStringLiteral("-180")},    {f->Edit8, QStringLiteral("-180")},
  };
  for (const auto& [edit, text] : longest) {
    QVERIFY2(edit->fontMetrics().horizontalAdvance(text) <= edit->width() - 6,
             qPrintable(edit->objectName() + QLatin1Char(' ') + text));
  }
  // A caption left of a value box ends before the box.
  const std::pair<QLabel*, QLineEdit*> captions[] = {
      {f->Label13, f->Edit7}, {f->Label14, f->Edit8}, {f->Label1, f->Edit1},
      {f->Label10, f->Edit2}, {f->Label3, f->Edit3}};
  for (const auto& [label, edit] : captions)
    QVERIFY2(label->geometry().right() < edit->x(), qPrintable(label->objectName()));
  // The check boxes show their whole caption beside the box.
  for (QCheckBox* box : {f->CheckBox1, f->CheckBox5, f->CheckBox2})
    QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->objectName()));
}

void WindowTest::tabOrder() {
  TForm1* f = Form1;
  RestoreStart();
  // The chain over the whole window; hidden controls are skipped and of the
  // radio group only the checked button is a stop.
  const QWidget* expected[] = {f->ScrollBar2, f->Button3,    f->Edit7,      f->Edit8,      f->CheckBox1,
                               f->CheckBox5,  f->RadioButton2, f->ScrollBar4, f->ScrollBar3, f->ScrollBar5,
                               f->Edit1,      f->Edit2,      f->Edit3,      f->Button4,    f->Button5,
                               f->Button1,    f->Button2,    f->ScrollBar1};
  f->ScrollBar1->setFocus(Qt::TabFocusReason);
  for (const QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), next->objectName());
  }
  // With the axis boxes shown they join the chain after "Koordinatensystem".
  f->CheckBox1->click();
  f->CheckBox1->setFocus(Qt::TabFocusReason);
  for (const QWidget* next : {f->CheckBox2, f->CheckBox3, f->CheckBox4, f->CheckBox5}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), next->objectName());
  }
  // The tab stop of the radio group moves with its checked button.
  Click(f->RadioButton4);
  f->CheckBox5->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->RadioButton4));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->ScrollBar4));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->RadioButton4));
  QCOMPARE(f->PaintBox1->focusPolicy(), Qt::NoFocus);
  QCOMPARE(f->Label8->focusPolicy(), Qt::NoFocus);
  RestoreStart();
}

void WindowTest::restoredBoundsAndResizing() {
  TForm1* f = Form1;
  f->showNormal();
  QTRY_COMPARE(f->frameGeometry(), RestoredBounds);
  Settle();
  const QRect panel6 = f->Panel6->geometry();
  const QRect scrollBar4 = f->ScrollBar4->geometry();
  const QRect paintBox = f->PaintBox1->geometry();
  f->resize(700, 500);
  Settle();
  QCOMPARE(f->Panel6->geometry(), panel6);
  QCOMPARE(f->ScrollBar4->geometry(), scrollBar4);
  QCOMPARE(f->PaintBox1->geometry(), paintBox);
  f->setGeometry(RestoredBounds);
  Settle();
  QVERIFY(QTest::qWaitForWindowActive(f));

  // The window's colours on the screen.
  const QImage shot = OnScreen(QRect(QPoint(0, 0), f->size()));
  QCOMPARE(shot.pixelColor(1100, 900), QColor(38, 74, 74));
  QCOMPARE(shot.pixelColor(700, 175), QColor(82, 82, 82));   // Panel6
  QCOMPARE(shot.pixelColor(645, 150), QColor(65, 65, 65));   // Panel2
  QCOMPARE(shot.pixelColor(400, 680), QColor(82, 82, 82));   // Panel7
  // The raised bevel: light upper left, dark lower right.
  const QPalette palette = f->Panel6->palette();
  QCOMPARE(shot.pixel(632, 8), palette.color(QPalette::Light).rgb());
  QCOMPARE(shot.pixel(632 + 377, 8 + 680), palette.color(QPalette::Dark).rgb());
}

void WindowTest::laterActivationsRecomputeNothing() {
  TForm1* f = Form1;
  const WorkCounters before = Counters;
  QWidget other;
  other.setWindowTitle(QStringLiteral("another program"));
  other.resize(200, 200);
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  f->showMinimized();
  Settle();
  f->showNormal();
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  Settle();
  QCOMPARE(Since(before).rebuilds, 0L);
  QCOMPARE(Since(before).trajectories, 0L);
}

void WindowTest::handlers_data() {
  QTest::addColumn<int>("index");
  const auto cases = HandlerCases();
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) QTest::newRow(cases[static_cast<std::size_t>(i)].name) << i;
}

void WindowTest::handlers() {
  QFETCH(int, index);
  const HandlerCase c = HandlerCases()[static_cast<std::size_t>(index)];
  RestoreStart();
  c.arrange();
  Settle();
  const WorkCounters before = Counters;
  c.act();
  Settle();
  const Work work = Since(before);
  QCOMPARE(work.rebuilds, c.work.rebuilds);
  QCOMPARE(work.trajectories, c.work.trajectories);
  QCOMPARE(work.draws, c.work.draws);
  c.check();
  if (QTest::currentTestFailed()) return;
  // After every handler the scene agrees with the controls.
  if (!Form1->Panel4->isVisible()) VerifyShownFrame();
  RestoreStart();
}

void WindowTest::shownFrameIsAFreshFrame() {
  RestoreStart();
  TForm1* f = Form1;
  f->CheckBox1->click();  // the coordinate system
  f->ScrollBar1->setValue(-33);
  f->ScrollBar2->setValue(71);
  f->ScrollBar3->setValue(-400);
  f->ScrollBar5->setValue(300);
  f->RadioButton5->click();
  Settle();
  VerifyShownFrame();
  RestoreStart();
}

void WindowTest::paintEventComposesAFrame() {
  RestoreStart();
  TForm1* f = Form1;
  const long paints = f->PaintBox1->systemPaints();
  const WorkCounters before = Counters;
  f->PaintBox1->update();
  QTRY_COMPARE(f->PaintBox1->systemPaints(), paints + 1);
  Settle();
  QCOMPARE(Since(before).draws, 1L);
  QCOMPARE(Since(before).rebuilds, 0L);
  VerifyShownFrame();

  // A handler's frame reaches the screen at once, inside the handler, and
  // showing it composes nothing more.
  const long shown = f->PaintBox1->framesShown();
  const long paintsBefore = f->PaintBox1->systemPaints();
  f->ScrollBar2->setValue(40);
  QCOMPARE(f->PaintBox1->framesShown(), shown + 1);
  QCOMPARE(PaintBoxOnScreen(), Wrap(*SceneBitmap));
  Settle();
  QCOMPARE(f->PaintBox1->systemPaints(), paintsBefore);
  RestoreStart();
}

void WindowTest::scrollBarKeys_data() {
  QTest::addColumn<QString>("bar");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  struct Row {
    const char* name;
    Qt::Key key;
    int from;
    int to;
  };
  const Row rows[] = {
      {"Right", Qt::Key_Right, 10, 11}, {"Down", Qt::Key_Down, 10, 11},
      {"Left", Qt::Key_Left, 10, 9},    {"Up", Qt::Key_Up, 10, 9},
      {"PageDown", Qt::Key_PageDown, 10, 15}, {"PageUp", Qt::Key_PageUp, 10, 5},
      {"Home", Qt::Key_Home, 10, -180}, {"End", Qt::Key_End, 10, 180},
      {"Left at Min", Qt::Key_Left, -180, -180}, {"PageDown near Max", Qt::Key_PageDown, 178, 180},
  };
  for (const char* bar : {"ScrollBar1", "ScrollBar2"}) {
    for (const Row& row : rows) {
      QTest::addRow("%s %s", bar, row.name) << QString::fromLatin1(bar) << int{row.key} << row.from << row.to;
    }
  }
}

void WindowTest::scrollBarKeys() {
  QFETCH(QString, bar);
  QFETCH(int, key);
  QFETCH(int, from);
  QFETCH(int, to);
  TForm1* f = Form1;
  auto* scrollBar = f->findChild<kelmaritor::ScrollBar*>(bar);
  QLineEdit* box = scrollBar == f->ScrollBar1 ? f->Edit7 : f->Edit8;
  QVERIFY(QTest::qWaitForWindowActive(f));
  scrollBar->setValue(from);
  scrollBar->setFocus(Qt::TabFocusReason);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(scrollBar));
  Settle();
  const WorkCounters before = Counters;
  // Through the window, to the control that has the focus.
  QTest::keyClick(f->windowHandle(), static_cast<Qt::Key>(key));
  Settle();
  QCOMPARE(scrollBar->value(), to);
  QCOMPARE(box->text(), QString::number(to));
  QCOMPARE(Since(before).draws, from == to ? 0L : 1L);
  QCOMPARE(Since(before).rebuilds, 0L);
  RestoreStart();
}

void WindowTest::scrollBarKeysOnAParameterBar() {
  TForm1* f = Form1;
  RestoreStart();
  f->ScrollBar5->setFocus(Qt::TabFocusReason);
  const WorkCounters before = Counters;
  QTest::keyClick(f->windowHandle(), Qt::Key_Right);
  QCOMPARE(f->Edit3->text(), Local("0,1"));
  QTest::keyClick(f->windowHandle(), Qt::Key_PageDown);
  QCOMPARE(f->Edit3->text(), Local("0,6"));
  QTest::keyClick(f->windowHandle(), Qt::Key_Left);
  QCOMPARE(f->Edit3->text(), Local("0,5"));
  QTest::keyClick(f->windowHandle(), Qt::Key_Home);
  QCOMPARE(f->Edit3->text(), QStringLiteral("-90"));
  Settle();
  QCOMPARE(Since(before).rebuilds, 4L);
  QCOMPARE(Since(before).draws, 4L);
  RestoreStart();
}

void WindowTest::scrollBarMouse() {
  TForm1* f = Form1;
  RestoreStart();
  f->Button1->setFocus();
  kelmaritor::ScrollBar* bar = f->ScrollBar5;
  // An arrow: 0.1 degree.
  WorkCounters before = Counters;
  QTest::mouseClick(bar, Qt::LeftButton, {}, SubControl(bar, QStyle::SC_ScrollBarAddLine).center());
  Settle();
  QCOMPARE(bar->value(), 1);
  QCOMPARE(f->Edit3->text(), Local("0,1"));
  QCOMPARE(Since(before).rebuilds, 1L);
  // The scroll bar took the focus with the click.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar));
  // The track: 0.5 degree.
  before = Counters;
  QTest::mouseClick(bar, Qt::LeftButton, {}, SubControl(bar, QStyle::SC_ScrollBarSubPage).center());
  Settle();
  QCOMPARE(bar->value(), -4);
  QCOMPARE(f->Edit3->text(), Local("-0,4"));
  QCOMPARE(Since(before).rebuilds, 1L);
  RestoreStart();
}

void WindowTest::thumbDragFiresForEveryPosition() {
  TForm1* f = Form1;
  RestoreStart();
  kelmaritor::ScrollBar* bar = f->ScrollBar4;
  const QPoint start = SubControl(bar, QStyle::SC_ScrollBarSlider).center();
  const WorkCounters before = Counters;
  auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  QStringList seen;
  int changes = 0;
  int last = bar->value();
  for (int dx = 1; dx <= 40; ++dx) {
    send(QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    if (bar->value() != last) {
      ++changes;
      last = bar->value();
      // Recomputed and shown before the next movement is handled.
      QCOMPARE(Counters.rebuilds - before.rebuilds, static_cast<long>(changes));
      QCOMPARE(f->Edit1->text(), QString::number(last));
      QCOMPARE(Voltage, last);
    }
  }
  QVERIFY(changes >= 10);
  QVERIFY(last > 250);
  const WorkCounters beforeRelease = Counters;
  send(QEvent::MouseButtonRelease, start + QPoint(40, 0), Qt::NoButton);
  Settle();
  QCOMPARE(Since(beforeRelease).rebuilds, 0L);
  QCOMPARE(Since(before).draws, static_cast<long>(changes));
  RestoreStart();
}

void WindowTest::informationPage() {
  TForm1* f = Form1;
  RestoreStart();
  Click(f->Button1);
  Settle();
  QVERIFY(f->Panel4->isVisible());
  QVERIFY(f->Button1->isHidden());
  QCOMPARE(f->Button6->text(), QStringLiteral("Weiter"));
  // The page covers the picture, both view bars and "0", which stay usable.
  for (QWidget* covered : std::initializer_list<QWidget*>{f->PaintBox1, f->ScrollBar1, f->ScrollBar2, f->Button3}) {
    QVERIFY(f->Panel4->geometry().contains(covered->geometry()));
    QVERIFY(covered->isVisible() && covered->isEnabled());
  }
  QCOMPARE(f->childAt(300, 300), static_cast<QWidget*>(f->Image1));

  // The picture at its own size from its upper left corner, clipped to 617 x 617.
  const QPixmap picture = f->Image1->pixmap();
  QCOMPARE(picture.size(), QSize(618, 620));
  QCOMPARE(f->Image1->size(), QSize(617, 617));
  const QImage page = OnScreen(QRect(f->Panel4->mapTo(f, f->Image1->pos()), QSize(617, 617)));
  QCOMPARE(page, picture.toImage().copy(0, 0, 617, 617).convertToFormat(QImage::Format_RGB32));

  // The parameter panels still work; the covered picture shows nothing new.
  WorkCounters before = Counters;
  f->ScrollBar4->setValue(123);
  f->ScrollBar3->setValue(-77);
  Settle();
  QCOMPARE(Since(before).rebuilds, 2L);
  QCOMPARE(f->Edit1->text(), QStringLiteral("123"));
  QCOMPARE(OnScreen(QRect(f->Panel4->mapTo(f, f->Image1->pos()), QSize(617, 617))), page);

  // "Weiter": the uncovered picture is painted for the current parameters.
  const long paints = f->PaintBox1->systemPaints();
  before = Counters;
  Click(f->Button6);
  QVERIFY(f->Panel4->isHidden());
  QVERIFY(f->Button6->isHidden());
  QVERIFY(!f->Button1->isHidden());
  QTRY_VERIFY(f->PaintBox1->systemPaints() > paints);
  Settle();
  QCOMPARE(Since(before).rebuilds, 0L);
  QVERIFY(Since(before).draws >= 1);
  VerifyShownFrame();
  RestoreStart();
}

void WindowTest::decimalSeparatorFollowsTheLocale() {
  TForm1* f = Form1;
  RestoreStart();
  const QByteArray original = qgetenv("LC_ALL");
  const bool comma = ExpectedSeparator() == QLatin1String(",");

  // The user switches the setting; nothing changes until the system says so.
  qputenv("LC_ALL", comma ? "C" : "de_DE.UTF-8");
  f->ScrollBar3->setValue(250);
  QCOMPARE(f->Edit2->text(), comma ? QStringLiteral("0,00125") : QStringLiteral("0.00125"));

  QEvent changed(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &changed);
  QCOMPARE(QString::fromStdString(DecimalSeparator), comma ? QStringLiteral(".") : QStringLiteral(","));
  // Texts already shown stay as they are; new ones take the new separator.
  QCOMPARE(f->Edit2->text(), comma ? QStringLiteral("0,00125") : QStringLiteral("0.00125"));
  QCOMPARE(f->Edit3->text(), QStringLiteral("0"));
  f->ScrollBar3->setValue(-5);
  QCOMPARE(f->Edit2->text(), comma ? QStringLiteral("-2.5E-5") : QStringLiteral("-2,5E-5"));
  f->ScrollBar5->setValue(123);
  QCOMPARE(f->Edit3->text(), comma ? QStringLiteral("12.3") : QStringLiteral("12,3"));

  qputenv("LC_ALL", original);
  QCoreApplication::sendEvent(qApp, &changed);
  QCOMPARE(QString::fromStdString(DecimalSeparator), ExpectedSeparator());
  RestoreStart();
}

void WindowTest::escapedExceptionIsShownAndTheProgramGoesOn() {
  MessageCloser closer;
  Thrower thrower;
  QCoreApplication::postEvent(&thrower, new QEvent(Thrower::Type));
  // A queued call into a handler that fails.
  QMetaObject::invokeMethod(
      Form1, [] { throw std::logic_error("Handler fehlgeschlagen."); }, Qt::QueuedConnection);
  QTRY_COMPARE(closer.texts.size(), 2);
  closer.texts.sort();
  QCOMPARE(closer.texts.at(0), QStringLiteral("Der Strahl ist gerissen."));
  QCOMPARE(closer.texts.at(1), QStringLiteral("Handler fehlgeschlagen."));
  QCOMPARE(closer.titles.at(0), QStringLiteral("Kelmaritor"));

  // The program goes on: the window still acts.
  RestoreStart();
  const WorkCounters before = Counters;
  Click(Form1->Button5);
  Settle();
  QCOMPARE(Since(before).draws, 2L);
  QVERIFY(Form1->isVisible());
}

void WindowTest::endeEndsTheProgram() {
  TForm1* f = Form1;
  QVERIFY(f->isVisible());
  QTimer::singleShot(0, f, [f] { Click(f->Button2); });
  // Guard: a program that does not end fails here instead of hanging.
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!f->isVisible());
}

void WindowTest::closeBoxEndsTheProgram() {
  TForm1* f = Form1;
  f->show();
  QVERIFY(QTest::qWaitForWindowExposed(f));
  Settle();
  // The window's own close command, as the window manager sends it.
  QTimer::singleShot(0, f, [f] { f->windowHandle()->close(); });
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!f->isVisible());
}

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
