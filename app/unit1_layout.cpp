// The window's layout: every control with its place, size, colours, font,
// initial value and tab order, and the handlers attached to them.
#include <iterator>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "app/accessibility.h"
#include "app/fonts.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "app/unit1.h"
#include "scene/view.h"
#include "sim/parameters.h"

#if KELMARITOR_HAVE_RESOURCES
#include "app/info_picture.h"
#include "app/resources.h"
#endif

using kelmaritor::FontKey;
using kelmaritor::Panel;
using kelmaritor::ScrollBar;
using kelmaritor::SetFont;

namespace {

// The caption ends in eight blanks.
constexpr const char* Caption = "Das Kelmaritor - bewegte Elektronen im Magentfeld        ";

const QColor WindowColour(38, 74, 74);
const QColor PanelColour(82, 82, 82);         // Panel6 and Panel7
const QColor ControlPanelColour(65, 65, 65);  // Panel2, Panel3, Panel1

// The picture of the information page is clipped to its control.
constexpr int InfoImageSize = 617;

template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Labels size themselves to their caption, are left-aligned, do not wrap and
// show their parent's colour behind the text.
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const char* caption,
                  const FontKey* font = nullptr) {
  auto* label = new QLabel(Utf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(false);
  label->setContentsMargins(0, 0, 0, 0);
  if (font != nullptr) SetFont(label, *font);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const char* caption,
                  FontKey font) {
  return MakeLabel(parent, name, left, top, caption, &font);
}

// Read-only value boxes, flat: a single-line border instead of a sunken one.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height,
                    FontKey font) {
  auto* edit = Place(new QLineEdit(parent), name, left, top, width, height);
  SetFont(edit, font);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::StrongFocus);
  edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; background: %1; }")
                          .arg(QApplication::palette().color(QPalette::Base).name()));
  return edit;
}

ScrollBar* MakeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int left,
                         int top, int width, int height, kelmaritor::ControlRange range) {
  return Place(new ScrollBar(orientation, parent, range.min, range.max, range.start), name, left,
               top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width,
                        int height, const char* caption, FontKey font) {
  auto* button = Place(new QPushButton(Utf8(caption), parent), name, left, top, width, height);
  SetFont(button, font);
  button->setAutoDefault(false);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, int left, int top, int width,
                        int height, const char* caption, bool checked, bool visible) {
  auto* box = Place(new QCheckBox(Utf8(caption), parent), name, left, top, width, height);
  box->setChecked(checked);
  box->setVisible(visible);
  return box;
}

// Of a group of radio buttons only the checked one is a tab stop; the others
// still take the focus when clicked or reached with the arrow keys.
void FollowCheckedState(QRadioButton* button, bool checked) {
  button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, int left, int top,
                              const char* caption, bool checked) {
  auto* button = Place(new QRadioButton(Utf8(caption), parent), name, left, top, 33, 17);
  button->setChecked(checked);
  FollowCheckedState(button, checked);
  QObject::connect(button, &QRadioButton::toggled, button,
                   [button](bool on) { FollowCheckedState(button, on); });
  return button;
}

// Pictures are shown at their own size from the top left corner, clipped to
// the control.
QLabel* MakeImage(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* image = Place(new QLabel(parent), name, left, top, width, height);
  image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image->setScaledContents(false);
  image->setContentsMargins(0, 0, 0, 0);
  return image;
}

}  // namespace

void TForm1::CreateLayout() {
  kelmaritor::InstallAccessibleInterfaces();
  setWindowTitle(Utf8(Caption));
  SetFont(this, FontKey::Form);
  // The background is painted by paintEvent; the palette stays the system's,
  // so that the controls keep their own colours.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Designed position and size; the window then opens maximised.
  // Without a window manager the client area is the whole window; with one,
  // the frame is fitted when the window is first restored.
  move(RestoredBounds.topLeft());
  resize(RestoredBounds.size());

  // Directly on the window, bottom to top: creation order is stacking order.
  PaintBox1 = Place(new kelmaritor::PaintBox(this), "PaintBox1", 8, 8, 600, 600);
  ScrollBar2 = MakeScrollBar(this, "ScrollBar2", Qt::Horizontal, 8, 612, 598, 12,
                             kelmaritor::ViewYControl);
  ScrollBar1 = MakeScrollBar(this, "ScrollBar1", Qt::Vertical, 612, 8, 12, 598,
                             kelmaritor::ViewXControl);
  Panel6 = Place(new Panel(this, PanelColour), "Panel6", 632, 8, 378, 681);
  SetFont(Panel6, FontKey::White);
  Button3 = MakeButton(this, "Button3", 608, 610, 18, 18, "0", FontKey::WhiteBig);
  Panel7 = Place(new Panel(this, PanelColour), "Panel7", 8, 632, 617, 57);
  Panel4 = Place(new Panel(this, QApplication::palette().color(QPalette::Button)), "Panel4", 8, 8,
                 618, 620);
  Panel4->setVisible(false);

  // On Panel6.
  Label8 = MakeLabel(Panel6, "Label8", 224, 662, "", FontKey::WhitePlain);
  Image2 = MakeImage(Panel6, "Image2", 200, 664, 16, 14);
  Panel2 = Place(new Panel(Panel6, ControlPanelColour), "Panel2", 8, 8, 362, 153);
  Panel3 = Place(new Panel(Panel6, ControlPanelColour), "Panel3", 8, 176, 362, 209);
  SetFont(Panel3, FontKey::White);
  Panel1 = Place(new Panel(Panel6, ControlPanelColour), "Panel1", 8, 400, 362, 249);
  SetFont(Panel1, FontKey::Panel1);

  // On Panel2: the view.
  Label12 = MakeLabel(Panel2, "Label12", 88, 8, "Drehung des Würfels");
  Label9 = MakeLabel(Panel2, "Label9", 68, 32, "(mithilfe der Schieberegler)");
  Label13 = MakeLabel(Panel2, "Label13", 56, 76, "um die x-Achse");
  Edit7 = MakeEdit(Panel2, "Edit7", 168, 72, 41, 22, FontKey::Black);
  Label15 = MakeLabel(Panel2, "Label15", 216, 76, "Grad");
  Label14 = MakeLabel(Panel2, "Label14", 56, 108, "links <-> rechts");
  Edit8 = MakeEdit(Panel2, "Edit8", 168, 104, 41, 22, FontKey::Black);
  Label16 = MakeLabel(Panel2, "Label16", 216, 108, "Grad");

  // On Panel3: what is drawn. The five radio buttons form one group.
  CheckBox1 = MakeCheckBox(Panel3, "CheckBox1", 40, 16, 161, 17, "Koordinatensystem", false, true);
  CheckBox2 = MakeCheckBox(Panel3, "CheckBox2", 208, 16, 97, 17, "x-Achse", true, false);
  CheckBox3 = MakeCheckBox(Panel3, "CheckBox3", 208, 40, 97, 17, "y-Achse", true, false);
  CheckBox4 = MakeCheckBox(Panel3, "CheckBox4", 208, 64, 97, 17, "z-Achse", true, false);
  CheckBox5 = MakeCheckBox(Panel3, "CheckBox5", 40, 112, 145, 17, "Würfel sichtbar", true, true);
  Label7 = MakeLabel(Panel3, "Label7", 40, 156, "Dicke des Elektronenstrahls");
  RadioButton1 = MakeRadioButton(Panel3, "RadioButton1", 48, 176, "1", false);
  RadioButton2 = MakeRadioButton(Panel3, "RadioButton2", 88, 176, "2", true);
  RadioButton3 = MakeRadioButton(Panel3, "RadioButton3", 128, 176, "3", false);
  RadioButton4 = MakeRadioButton(Panel3, "RadioButton4", 168, 176, "4", false);
  RadioButton5 = MakeRadioButton(Panel3, "RadioButton5", 208, 176, "5", false);

  // On Panel1: the parameters.
  Label2 = MakeLabel(Panel1, "Label2", 80, 18, "U", FontKey::WhiteBig);
  Label11 = MakeLabel(Panel1, "Label11", 91, 26, "a", FontKey::White);
  Label1 = MakeLabel(Panel1, "Label1", 104, 18, "=", FontKey::WhiteBig);
  Edit1 = MakeEdit(Panel1, "Edit1", 128, 18, 65, 22, FontKey::Value);
  Label6 = MakeLabel(Panel1, "Label6", 198, 22, "Volt", FontKey::White);
  ScrollBar4 = MakeScrollBar(Panel1, "ScrollBar4", Qt::Horizontal, 8, 48, 345, 12,
                             kelmaritor::VoltageControl);
  Label10 = MakeLabel(Panel1, "Label10", 80, 94, "B  = ", FontKey::WhiteBig);
  Edit2 = MakeEdit(Panel1, "Edit2", 128, 94, 65, 22, FontKey::Value);
  Label5 = MakeLabel(Panel1, "Label5", 198, 98, "Tesla", FontKey::White);
  Button5 = MakeButton(Panel1, "Button5", 304, 102, 49, 17, "Null", FontKey::Value);
  ScrollBar3 = MakeScrollBar(Panel1, "ScrollBar3", Qt::Horizontal, 8, 124, 345, 12,
                             kelmaritor::FluxDensityControl);
  Label3 = MakeLabel(Panel1, "Label3", 48, 172, "Winkel =", FontKey::WhiteBig);
  Edit3 = MakeEdit(Panel1, "Edit3", 128, 170, 65, 22, FontKey::Value);
  Label4 = MakeLabel(Panel1, "Label4", 198, 174, "Grad", FontKey::White);
  Button4 = MakeButton(Panel1, "Button4", 304, 178, 49, 17, "Null", FontKey::Value);
  ScrollBar5 = MakeScrollBar(Panel1, "ScrollBar5", Qt::Horizontal, 8, 200, 345, 12,
                             kelmaritor::GunAngleControl);

  // On Panel7. "Weiter" lies exactly under "Info"; they take turns.
  Button6 = MakeButton(Panel7, "Button6", 8, 12, 73, 33, "Weiter", FontKey::Dark);
  Button6->setVisible(false);
  Button1 = MakeButton(Panel7, "Button1", 8, 12, 73, 33, "Info", FontKey::Dark);
  Button2 = MakeButton(Panel7, "Button2", 88, 12, 73, 33, "ENDE", FontKey::Dark);

  // On Panel4: the information page.
  Image1 = MakeImage(Panel4, "Image1", 1, 1, InfoImageSize, InfoImageSize);

  LoadPictures();
  SetTabOrder();
  kelmaritor::ApplyAccessibleTexts(this);
  // At start the keyboard focus is on the first tab stop.
  ScrollBar1->setFocus(Qt::OtherFocusReason);
}

void TForm1::LoadPictures() {
#if KELMARITOR_HAVE_RESOURCES
  setWindowIcon(kelmaritor::ApplicationIcon());
  Image1->setPixmap(QPixmap::fromImage(kelmaritor::DecodeInfoPicture()));
  Image2->setPixmap(QPixmap::fromImage(kelmaritor::CreditPicture()));
  Label8->setText(Utf8(kelmaritor::CreditText));
  Label8->adjustSize();
#endif
}

void TForm1::SetTabOrder() {
  // Window level: ScrollBar1, ScrollBar2, Button3, Panel6 (Panel2, Panel3,
  // Panel1 in turn), Panel7, Panel4 (nothing to focus on it).
  QWidget* const order[] = {
      ScrollBar1, ScrollBar2, Button3,
      // Panel2
      Edit7, Edit8,
      // Panel3
      CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, RadioButton1, RadioButton2,
      RadioButton3, RadioButton4, RadioButton5,
      // Panel1
      ScrollBar4, ScrollBar3, ScrollBar5, Edit1, Edit2, Edit3, Button4, Button5,
      // Panel7
      Button6, Button1, Button2};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The handlers are attached after every value of the layout is set, so no
// handler runs while the layout loads.
void TForm1::ConnectHandlers() {
  PaintBox1->setPaintHandler([this] { PaintBox1Paint(); });
  PaintBox1->setDragHandler([this](int dx, int dy) { PaintBox1Drag(dx, dy); });

  // A scroll bar's change event: fires inside setValue only for a real change,
  // and for every position while the thumb is dragged.
  connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
  connect(ScrollBar2, &QScrollBar::valueChanged, this, &TForm1::ScrollBar2Change);
  connect(ScrollBar4, &QScrollBar::valueChanged, this, &TForm1::ScrollBar4Change);
  connect(ScrollBar3, &QScrollBar::valueChanged, this, &TForm1::ScrollBar3Change);
  connect(ScrollBar5, &QScrollBar::valueChanged, this, &TForm1::ScrollBar5Change);

  // A check box's click: the state has toggled when the handler reads it.
  connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::clicked, this, &TForm1::CheckBox2Click);
  connect(CheckBox3, &QCheckBox::clicked, this, &TForm1::CheckBox3Click);
  connect(CheckBox4, &QCheckBox::clicked, this, &TForm1::CheckBox4Click);
  connect(CheckBox5, &QCheckBox::clicked, this, &TForm1::CheckBox5Click);

  // A radio button fires when it becomes the checked one of its group;
  // choosing the button that is already checked fires nothing.
  const std::pair<QRadioButton*, void (TForm1::*)()> radios[] = {
      {RadioButton1, &TForm1::RadioButton1Click}, {RadioButton2, &TForm1::RadioButton2Click},
      {RadioButton3, &TForm1::RadioButton3Click}, {RadioButton4, &TForm1::RadioButton4Click},
      {RadioButton5, &TForm1::RadioButton5Click}};
  for (const auto& [button, handler] : radios) {
    connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
      if (checked) (this->*handler)();
    });
  }

  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), WindowColour);
}
