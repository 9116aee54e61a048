// The window's layout: every control with its place, size, colours, font,
// initial value and tab order, and the handlers attached to them.
#include <algorithm>
#include <iterator>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "app/accessibility.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/measurement_window.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "scene/view.h"
#include "sim/parameters.h"

#if KELMARITOR_HAVE_RESOURCES
#include "app/info_picture.h"
#include "app/resources.h"
#endif

using kelmaritor::Axis;
using kelmaritor::FontKey;
using kelmaritor::Panel;
using kelmaritor::ScrollBar;
using kelmaritor::SetFont;

namespace {

// The caption ends in eight blanks.
constexpr const char* Caption =
    QT_TRANSLATE_NOOP("MainWindow", "Das Kelmaritor - bewegte Elektronen im Magnetfeld        ");

const QColor WindowColour(38, 74, 74);
const QColor PanelColour(82, 82, 82);         // Panel6 and Panel7
const QColor ControlPanelColour(65, 65, 65);  // Panel2, Panel3, Panel1

// The picture of the information page is clipped to its control.
constexpr int InfoImageSize = 617;

// The picture's place and its designed side. Beside it the window keeps the
// room that its designed width gives the scroll bar, the side panel and the
// free strip right of it (1212 - 600 pixels); below it the scroll bar, the
// button row and the margin (8 + 4 + 12 + 8 + 57 + 8 pixels). So the window
// at its designed size shows the picture at 600, and a larger window, on a
// projector's screen maximised, grows the picture as far as both allow. It
// never gets smaller than designed.
constexpr int PictureMargin = 8;
constexpr int DesignedPictureSide = 600;
constexpr int RoomBesidePicture = 612;
constexpr int RoomBelowPicture = 97;

// With the lab open. The picture is never smaller than 480 pixels; the lab
// goes right of the side panel only where it gets its width there and the
// picture keeps 600. Else the parameter panel alone stands at the top of the
// column right of the picture and the lab fills the column under it: the
// view and display panels give way, the sliders that a reading needs stay.
constexpr int LeastPictureWithLab = 480;
constexpr int PictureBesideLab = 600;
constexpr int LabBesideWidth = 560;  // right of the side panel
constexpr int LabLeastWidth = 488;   // in the column under the parameter panel
constexpr int LabGap = 8;
constexpr int SidePanelWidth = 378, SidePanelHeight = 681;
constexpr QPoint ParameterPanelPlace(8, 400);  // on the whole side panel
constexpr int LinkRowRoom = 57;                // the link panel's row under the button panel, with its gap
// The button panel's one row needs this width; narrower, the projector's
// controls (from x 248 on) go into a second row under the program's buttons.
constexpr int ButtonRowWidth = 593;
constexpr int ProjectorControlsLeft = 248;
constexpr int ButtonRowHeight = 57, SecondButtonRowShift = 49;

template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

// A text of the window in the user's language; the German text is the source.
QString Tr(const char* text) { return QCoreApplication::translate("MainWindow", text); }

// Labels size themselves to their caption, are left-aligned, do not wrap and
// show their parent's colour behind the text.
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const char* caption,
                  const FontKey* font = nullptr) {
  auto* label = new QLabel(Tr(caption), parent);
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

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const char* caption, FontKey font) {
  return MakeLabel(parent, name, left, top, caption, &font);
}

// Value boxes, flat: a single-line border instead of a sunken one. Read-only,
// so the keyboard passes them by and a screen reader still reads them; those
// of U, B and the angle take typed values (main_window_typed.cpp).
QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height, FontKey font) {
  auto* edit = Place(new QLineEdit(parent), name, left, top, width, height);
  SetFont(edit, font);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; background: %1; }")
                          .arg(QApplication::palette().color(QPalette::Base).name()));
  return edit;
}

ScrollBar* MakeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int left, int top, int width,
                         int height, kelmaritor::ControlRange range) {
  return Place(new ScrollBar(orientation, parent, range.min, range.max, range.start), name, left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const char* caption, FontKey font) {
  auto* button = Place(new QPushButton(Tr(caption), parent), name, left, top, width, height);
  SetFont(button, font);
  button->setAutoDefault(false);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const char* caption, bool checked, bool visible) {
  auto* box = Place(new QCheckBox(Tr(caption), parent), name, left, top, width, height);
  box->setChecked(checked);
  box->setVisible(visible);
  return box;
}

// Of a group of radio buttons only the checked one is a tab stop; the others
// still take the focus when clicked or reached with the arrow keys.
void FollowCheckedState(QRadioButton* button, bool checked) {
  button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, int left, int top, const char* caption, bool checked) {
  auto* button = Place(new QRadioButton(Tr(caption), parent), name, left, top, 33, 17);
  button->setChecked(checked);
  FollowCheckedState(button, checked);
  QObject::connect(button, &QRadioButton::toggled, button, [button](bool on) { FollowCheckedState(button, on); });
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

void MainWindow::CreateLayout() {
  kelmaritor::InstallAccessibleInterfaces();
  setWindowTitle(Tr(Caption));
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
  picture = Place(new kelmaritor::PaintBox(this), "PaintBox1", PictureMargin, PictureMargin, DesignedPictureSide,
                  DesignedPictureSide);
  viewYBar = MakeScrollBar(this, "ScrollBar2", Qt::Horizontal, 8, 612, 598, 12, kelmaritor::ViewYControl);
  viewXBar = MakeScrollBar(this, "ScrollBar1", Qt::Vertical, 612, 8, 12, 598, kelmaritor::ViewXControl);
  sidePanel = Place(new Panel(this, PanelColour), "Panel6", 632, 8, 378, 681);
  SetFont(sidePanel, FontKey::White);
  viewResetButton = MakeButton(this, "Button3", 608, 610, 18, 18, QT_TR_NOOP("0"), FontKey::WhiteBig);
  buttonPanel = Place(new Panel(this, PanelColour), "Panel7", 8, 632, 617, 57);
  infoPage = Place(new Panel(this, QApplication::palette().color(QPalette::Button)), "Panel4", 8, 8, 618, 620);
  infoPage->setVisible(false);

  // On Panel6.
  creditLabel = MakeLabel(sidePanel, "Label8", 224, 662, "", FontKey::WhitePlain);
  creditPicture = MakeImage(sidePanel, "Image2", 200, 664, 16, 14);
  viewPanel = Place(new Panel(sidePanel, ControlPanelColour), "Panel2", 8, 8, 362, 153);
  displayPanel = Place(new Panel(sidePanel, ControlPanelColour), "Panel3", 8, 176, 362, 209);
  SetFont(displayPanel, FontKey::White);
  parameterPanel = Place(new Panel(sidePanel, ControlPanelColour), "Panel1", 8, 400, 362, 249);
  SetFont(parameterPanel, FontKey::Panel1);

  // On Panel2: the view.
  viewTitleLabel = MakeLabel(viewPanel, "Label12", 88, 8, QT_TR_NOOP("Drehung des Würfels"));
  viewHintLabel = MakeLabel(viewPanel, "Label9", 68, 32, QT_TR_NOOP("(mithilfe der Schieberegler)"));
  viewXLabel = MakeLabel(viewPanel, "Label13", 56, 76, QT_TR_NOOP("um die x-Achse"));
  viewXBox = MakeEdit(viewPanel, "Edit7", 168, 72, 41, 22, FontKey::Black);
  viewXUnitLabel = MakeLabel(viewPanel, "Label15", 216, 76, QT_TR_NOOP("Grad"));
  viewYLabel = MakeLabel(viewPanel, "Label14", 56, 108, QT_TR_NOOP("links <-> rechts"));
  viewYBox = MakeEdit(viewPanel, "Edit8", 168, 104, 41, 22, FontKey::Black);
  viewYUnitLabel = MakeLabel(viewPanel, "Label16", 216, 108, QT_TR_NOOP("Grad"));

  // On Panel3: what is drawn. The five radio buttons form one group.
  axesCheck = MakeCheckBox(displayPanel, "CheckBox1", 40, 16, 161, 17, QT_TR_NOOP("Koordinatensystem"), false, true);
  xAxisCheck = MakeCheckBox(displayPanel, "CheckBox2", 208, 16, 97, 17, QT_TR_NOOP("x-Achse"), true, false);
  yAxisCheck = MakeCheckBox(displayPanel, "CheckBox3", 208, 40, 97, 17, QT_TR_NOOP("y-Achse"), true, false);
  zAxisCheck = MakeCheckBox(displayPanel, "CheckBox4", 208, 64, 97, 17, QT_TR_NOOP("z-Achse"), true, false);
  cubeCheck = MakeCheckBox(displayPanel, "CheckBox5", 40, 112, 145, 17, QT_TR_NOOP("Würfel sichtbar"), true, true);
  beamWidthLabel = MakeLabel(displayPanel, "Label7", 40, 156, QT_TR_NOOP("Dicke des Elektronenstrahls"));
  beamWidthButtons[0] = MakeRadioButton(displayPanel, "RadioButton1", 48, 176, QT_TR_NOOP("1"), false);
  beamWidthButtons[1] = MakeRadioButton(displayPanel, "RadioButton2", 88, 176, QT_TR_NOOP("2"), true);
  beamWidthButtons[2] = MakeRadioButton(displayPanel, "RadioButton3", 128, 176, QT_TR_NOOP("3"), false);
  beamWidthButtons[3] = MakeRadioButton(displayPanel, "RadioButton4", 168, 176, QT_TR_NOOP("4"), false);
  beamWidthButtons[4] = MakeRadioButton(displayPanel, "RadioButton5", 208, 176, QT_TR_NOOP("5"), false);

  // On Panel1: the parameters.
  voltageSymbolLabel = MakeLabel(parameterPanel, "Label2", 80, 18, QT_TR_NOOP("U"), FontKey::WhiteBig);
  voltageIndexLabel = MakeLabel(parameterPanel, "Label11", 91, 26, QT_TR_NOOP("a"), FontKey::White);
  voltageEqualsLabel = MakeLabel(parameterPanel, "Label1", 104, 18, QT_TR_NOOP("="), FontKey::WhiteBig);
  voltageBox = MakeEdit(parameterPanel, "Edit1", 128, 18, 65, 22, FontKey::Value);
  voltageUnitLabel = MakeLabel(parameterPanel, "Label6", 198, 22, QT_TR_NOOP("Volt"), FontKey::White);
  voltageBar = MakeScrollBar(parameterPanel, "ScrollBar4", Qt::Horizontal, 8, 48, 345, 12, kelmaritor::VoltageControl);
  fluxSymbolLabel = MakeLabel(parameterPanel, "Label10", 80, 94, QT_TR_NOOP("B  = "), FontKey::WhiteBig);
  fluxBox = MakeEdit(parameterPanel, "Edit2", 128, 94, 65, 22, FontKey::Value);
  fluxUnitLabel = MakeLabel(parameterPanel, "Label5", 198, 98, QT_TR_NOOP("Tesla"), FontKey::White);
  fluxResetButton = MakeButton(parameterPanel, "Button5", 304, 102, 49, 17, QT_TR_NOOP("Null"), FontKey::Value);
  fluxBar =
      MakeScrollBar(parameterPanel, "ScrollBar3", Qt::Horizontal, 8, 124, 345, 12, kelmaritor::FluxDensityControl);
  angleSymbolLabel = MakeLabel(parameterPanel, "Label3", 48, 172, QT_TR_NOOP("Winkel ="), FontKey::WhiteBig);
  angleBox = MakeEdit(parameterPanel, "Edit3", 128, 170, 65, 22, FontKey::Value);
  angleUnitLabel = MakeLabel(parameterPanel, "Label4", 198, 174, QT_TR_NOOP("Grad"), FontKey::White);
  angleResetButton = MakeButton(parameterPanel, "Button4", 304, 178, 49, 17, QT_TR_NOOP("Null"), FontKey::Value);
  angleBar = MakeScrollBar(parameterPanel, "ScrollBar5", Qt::Horizontal, 8, 200, 345, 12, kelmaritor::GunAngleControl);

  // On Panel7. "Weiter" lies exactly under "Info"; they take turns.
  continueButton = MakeButton(buttonPanel, "Button6", 8, 12, 73, 33, QT_TR_NOOP("Weiter"), FontKey::Dark);
  continueButton->setVisible(false);
  infoButton = MakeButton(buttonPanel, "Button1", 8, 12, 73, 33, QT_TR_NOOP("Info"), FontKey::Dark);
  endButton = MakeButton(buttonPanel, "Button2", 88, 12, 73, 33, QT_TR_NOOP("ENDE"), FontKey::Dark);

  // On Panel4: the information page.
  infoPicture = MakeImage(infoPage, "Image1", 1, 1, InfoImageSize, InfoImageSize);

  CreateLabControls();
  CreateTypedValueControls();
  CreateProjectorControls();
  CreatePlateControls();
  CreateLinkControls();
  LoadPictures();
  SetTabOrder();
  kelmaritor::ApplyAccessibleTexts(this);
  // At start the keyboard focus is on the first tab stop.
  viewXBar->setFocus(Qt::OtherFocusReason);
}

void MainWindow::LoadPictures() {
#if KELMARITOR_HAVE_RESOURCES
  setWindowIcon(kelmaritor::ApplicationIcon());
  infoPicture->setPixmap(QPixmap::fromImage(kelmaritor::DecodeInfoPicture(
      language_ == kelmaritor::Language::English ? kelmaritor::EnglishInfoPicturePath : kelmaritor::InfoPicturePath)));
  creditPicture->setPixmap(QPixmap::fromImage(kelmaritor::CreditPicture()));
  creditLabel->setText(Tr(kelmaritor::CreditText));
  creditLabel->adjustSize();
#endif
}

void MainWindow::SetTabOrder() {
  // Window level: ScrollBar1, ScrollBar2, Button3, Panel6 (Panel3 and Panel1,
  // each typed value box before its slider; Panel2 holds only the view's
  // value boxes, which are no stops), the plates' group under it, Panel7,
  // the link panel, Panel4 (nothing to focus on it).
  QWidget* const order[] = {
      viewXBar, viewYBar, viewResetButton,
      // Panel3
      axesCheck, xAxisCheck, yAxisCheck, zAxisCheck, diameterMarksCheck, cubeCheck, beamWidthButtons[0],
      beamWidthButtons[1], beamWidthButtons[2], beamWidthButtons[3], beamWidthButtons[4],
      // Panel1
      voltageBox, voltageBar, fluxBox, fluxBar, angleBox, angleBar, angleResetButton, fluxResetButton,
      // the plates' group
      platesCheck, plateVoltageBar, plateResetButton,
      forceArrowChecks[static_cast<std::size_t>(kelmaritor::ForceArrow::ElectricField)],
      // Panel7
      continueButton, infoButton, endButton, measureButton, electronCheck, forceArrowChecks[0], forceArrowChecks[1],
      forceArrowChecks[2], electronPlayButton, electronSpeedBox,
      // the link panel
      copyLinkButton, pasteLinkButton, settingsButton};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The handlers are attached after every value of the layout is set, so no
// handler runs while the layout loads.
void MainWindow::ConnectHandlers() {
  picture->setPaintHandler([this] { onPicturePaint(); });
  picture->setDragHandler([this](int dx, int dy) { onPictureDrag(dx, dy); });

  // A scroll bar's change event: fires inside setValue only for a real change,
  // and for every position while the thumb is dragged.
  connect(viewXBar, &QScrollBar::valueChanged, this, &MainWindow::onViewXChanged);
  connect(viewYBar, &QScrollBar::valueChanged, this, &MainWindow::onViewYChanged);
  connect(voltageBar, &QScrollBar::valueChanged, this, &MainWindow::onVoltageChanged);
  connect(fluxBar, &QScrollBar::valueChanged, this, &MainWindow::onFluxChanged);
  connect(angleBar, &QScrollBar::valueChanged, this, &MainWindow::onAngleChanged);

  // A check box's click: the state has toggled when the handler reads it.
  connect(axesCheck, &QCheckBox::clicked, this, &MainWindow::onAxesClicked);
  const std::pair<QCheckBox*, Axis> axisChecks[] = {
      {xAxisCheck, Axis::X}, {yAxisCheck, Axis::Y}, {zAxisCheck, Axis::Z}};
  for (const auto& [check, axis] : axisChecks)
    connect(check, &QCheckBox::clicked, this, [this, axis](bool checked) { onAxisClicked(axis, checked); });
  connect(cubeCheck, &QCheckBox::clicked, this, &MainWindow::onCubeClicked);

  // A radio button fires when it becomes the checked one of its group;
  // choosing the button that is already checked fires nothing.
  for (std::size_t i = 0; i < beamWidthButtons.size(); ++i) {
    const int pixels = static_cast<int>(i) + 1;
    connect(beamWidthButtons[i], &QRadioButton::toggled, this, [this, pixels](bool checked) {
      if (checked) onBeamWidthChosen(pixels);
    });
  }

  connect(viewResetButton, &QPushButton::clicked, this, &MainWindow::onViewResetClicked);
  connect(fluxResetButton, &QPushButton::clicked, this, &MainWindow::onFluxResetClicked);
  connect(angleResetButton, &QPushButton::clicked, this, &MainWindow::onAngleResetClicked);
  connect(infoButton, &QPushButton::clicked, this, &MainWindow::onInfoClicked);
  connect(continueButton, &QPushButton::clicked, this, &MainWindow::onContinueClicked);
  connect(endButton, &QPushButton::clicked, this, &MainWindow::onEndClicked);
  ConnectLabHandlers();
  ConnectTypedValueHandlers();
  ConnectProjectorHandlers();
  ConnectPlateHandlers();
  ConnectLinkHandlers();
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), WindowColour);
}

void MainWindow::resizeEvent(QResizeEvent*) { PlaceAroundPicture(); }

void MainWindow::PlaceAroundPicture() {
  if (LabOpen()) {
    PlaceWithLab();
    return;
  }
  ArrangeSidePanel(true);
  ArrangeButtonPanel(true);
  const int room = std::max(std::min(width() - RoomBesidePicture, height() - RoomBelowPicture), DesignedPictureSide);
  const int p = kelmaritor::PaintBox::FittingSide(room, picture->devicePixelRatioF(), kelmaritor::PictureSize::MaxSide);
  const int right = PictureMargin + p;  // just right of the picture, and just below it
  picture->setGeometry(PictureMargin, PictureMargin, p, p);
  viewYBar->setGeometry(PictureMargin, right + 4, p - 2, 12);
  viewXBar->setGeometry(right + 4, PictureMargin, 12, p - 2);
  viewResetButton->setGeometry(right, right + 2, 18, 18);
  sidePanel->move(right + 24, PictureMargin);
  buttonPanel->setGeometry(PictureMargin, right + 24, p + 17, 57);
  infoPage->setGeometry(PictureMargin, PictureMargin, p + 18, p + 20);
  PlacePlatePanel();
  PlaceLinkPanel();
}

void MainWindow::PlaceWithLab() {
  const qreal ratio = picture->devicePixelRatioF();
  const auto fitting = [ratio](int room) {
    return kelmaritor::PaintBox::FittingSide(std::max(room, LeastPictureWithLab), ratio,
                                             kelmaritor::PictureSize::MaxSide);
  };
  const int columnLeft = PictureMargin + 24;  // picture's margin, its scroll bar and gap, less the picture
  // Right of the whole side panel, the link panel under the button panel.
  const int besideRoom = std::min(height() - RoomBelowPicture - LinkRowRoom,
                                  width() - columnLeft - SidePanelWidth - LabGap - LabBesideWidth - PictureMargin);
  const bool beside = besideRoom >= PictureBesideLab && height() >= SidePanelHeight + 2 * PictureMargin;
  int p = 0;
  bool oneRow = true;
  if (beside) {
    p = fitting(besideRoom);
  } else {
    const int across = width() - columnLeft - LabLeastWidth - PictureMargin;
    p = fitting(std::min(height() - RoomBelowPicture, across));
    oneRow = p + 17 >= ButtonRowWidth;
    if (!oneRow) p = fitting(std::min(height() - RoomBelowPicture - SecondButtonRowShift, across));
  }
  ArrangeSidePanel(beside);
  ArrangeButtonPanel(oneRow);
  const int right = PictureMargin + p;
  picture->setGeometry(PictureMargin, PictureMargin, p, p);
  viewYBar->setGeometry(PictureMargin, right + 4, p - 2, 12);
  viewXBar->setGeometry(right + 4, PictureMargin, 12, p - 2);
  viewResetButton->setGeometry(right, right + 2, 18, 18);
  sidePanel->move(right + 24, PictureMargin);
  buttonPanel->setGeometry(PictureMargin, right + 24, p + 17,
                           oneRow ? ButtonRowHeight : ButtonRowHeight + SecondButtonRowShift);
  infoPage->setGeometry(PictureMargin, PictureMargin, p + 18, p + 20);
  // The plates' group stays under the side panel where the lab stands beside
  // it; in the column it finds its own place.
  PlaceLinkPanel();
  PlacePlatePanel();
  const int freeFrom = beside ? 0 : PlacePlatePanelWithLabInColumn();

  // The lab takes what is left: right of the side panel (and of the link
  // panel where that stands beside it), or under them in the column.
  const QRect side = sidePanel->geometry(), link = linkPanel->geometry();
  const bool linkBeside = link.left() > side.right();
  QRect lab;
  if (beside) {
    const int left = (linkBeside ? link.right() : side.right()) + 1 + LabGap;
    lab = QRect(left, PictureMargin, width() - PictureMargin - left, height() - 2 * PictureMargin);
  } else {
    const int top = std::max({side.bottom() + 1, linkBeside ? link.bottom() + 1 : 0, freeFrom}) + LabGap;
    lab = QRect(side.left(), top, width() - PictureMargin - side.left(), height() - PictureMargin - top);
  }
  measurementWindow->SetNarrow(!beside);
  measurementWindow->setGeometry(lab);
}

void MainWindow::ArrangeSidePanel(bool whole) {
  if (whole == sidePanelWhole_) return;
  sidePanelWhole_ = whole;
  viewPanel->setVisible(whole);
  displayPanel->setVisible(whole);
  creditLabel->setVisible(whole);
  creditPicture->setVisible(whole);
  parameterPanel->move(whole ? ParameterPanelPlace : QPoint(8, 8));
  const QRect parameters = parameterPanel->geometry();
  sidePanel->resize(SidePanelWidth, whole ? SidePanelHeight : parameters.bottom() + 1 + 8);
}

void MainWindow::ArrangeButtonPanel(bool oneRow) {
  if (oneRow == buttonsInOneRow_) return;
  buttonsInOneRow_ = oneRow;
  const int dx = ProjectorControlsLeft - 8, dy = SecondButtonRowShift;
  for (QWidget* control : buttonPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QPoint at = control->pos();
    if (!oneRow && at.x() >= ProjectorControlsLeft) control->move(at.x() - dx, at.y() + dy);
    if (oneRow && at.y() >= dy) control->move(at.x() + dx, at.y() - dy);
  }
}

QRect RestoredBoundsWithin(const QRect& available) {
  if (available.isEmpty() || available.contains(RestoredBounds)) return RestoredBounds;
  const QSize size = RestoredBounds.size().boundedTo(available.size());
  const int left = std::clamp(RestoredBounds.left(), available.left(), available.right() + 1 - size.width());
  const int top = std::clamp(RestoredBounds.top(), available.top(), available.bottom() + 1 - size.height());
  return QRect(QPoint(left, top), size);
}
