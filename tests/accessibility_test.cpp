// The window as a screen reader and a keyboard user meet it: every control's
// accessible name and role, the values that the boxes and scroll bars report,
// and the Tab chain through every control that takes input.
//
// One window per run, as in the program; each test function starts from the
// state at start, after RestoreStart().

#include <cmath>
#include <vector>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/application.h"
#include "app/main_window.h"
#include "app/paint_box.h"
#include "app/panel.h"
#include "app/scroll_bar.h"
#include "scene/view.h"
#include "sim/parameters.h"
#include "tests/window_support.h"

namespace {

using namespace window_support;

// The interface belongs to Qt's accessibility cache and is not deleted here. The result can be
// null, so code that has not yet established that a widget has an interface tests the pointer
// first.
QAccessibleInterface* Accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// A widget without an interface yields a visible marker instead of a null dereference, so a
// comparison with an expected text fails with a message that tells the cause.
QString AccessibleText(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* iface = Accessible(widget);
  return iface != nullptr ? iface->text(text) : QStringLiteral("<no interface>");
}

// Searches the whole tree below the window by object name and gives null when nothing matches,
// which names() tests before it uses the widget.
QWidget* Named(const char* name) { return TheWindow->findChild<QWidget*>(QLatin1String(name)); }

// Where the focus goes, Tab after Tab from ScrollBar1, until it comes back.
QStringList TabCycle(Qt::Key key) {
  // Keyboards deliver a backward Tab as Key_Backtab with Shift held, so the modifier goes along
  // with the key.
  const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
  // The starting bar is not recorded here. Its name enters the list only when the focus comes back
  // to it, so a complete cycle ends with ScrollBar1 and does not begin with it.
  TheWindow->viewXBar->setFocus(Qt::TabFocusReason);
  QStringList seen;
  // The bound ends the walk when the focus is caught in a loop that does not contain the starting
  // bar. It has to stay above the longest expected chain, which is far shorter than 100.
  for (int i = 0; i < 100; ++i) {
    // The key goes to the window and not to a particular widget, so Qt itself passes it to
    // whatever has the focus, and each step starts where the last one ended.
    QTest::keyClick(TheWindow->windowHandle(), key, modifiers);
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return seen << QStringLiteral("<no focus>");
    seen << focus->objectName();
    // Tested after the name has been appended, so the starting bar closes the list. The comparison
    // is by pointer, so another widget of the same name would not end the walk.
    if (focus == TheWindow->viewXBar) return seen;
  }
  // Reached only after 100 keys without a return. The extra entry keeps such a list from equalling
  // an expected order and names the reason in the output.
  return seen << QStringLiteral("<no cycle>");
}

}  // namespace

// QtTest runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name. All of them share the one window, so the order
// matters: names(), everyControlHasAName() and roles() do not call RestoreStart() but only read,
// and roles() checks states that hold at start. A new function that changes the window belongs
// after them or has to restore it.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void names_data();
  void names();
  void everyControlHasAName();
  void roles();
  void valueBoxesReportTheirValue();
  void scrollBarsReportTheirValueInTheirUnit_data();
  void scrollBarsReportTheirValueInTheirUnit();
  void scrollBarValueSetByAssistiveTechnology();
  void tabReachesEveryControl_data();
  void tabReachesEveryControl();
  void informationPageByKeyboard();
};

// QtTest calls this once before the other slots. If the window does not open, the failure here
// keeps them all from running, so they can use TheWindow without testing it.
void AccessibilityTest::initTestCase() { QVERIFY(OpenMaximisedWindow()); }

// Each row pairs an object name with the accessible name expected for it. The flag `described`
// tells whether the widget must also have a description; false demands that there is none.
void AccessibilityTest::names_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("described");
  struct Row {
    const char* object;
    const char* name;
    bool described;
  };
  const Row rows[] = {
      {"PaintBox1", "Bild des Fadenstrahlrohrs", true},
      {"ScrollBar2", "Drehung nach links oder rechts in Grad", true},
      {"ScrollBar1", "Drehung um die x-Achse in Grad", true},
      {"Button3", "Ansicht zurücksetzen", true},
      {"Panel6", "Einstellungen", true},
      {"Panel7", "Programm", true},
      {"Panel4", "Informationsseite", true},
      {"Panel2", "Ansicht", true},
      {"Panel3", "Darstellung", true},
      {"Panel1", "Parameter", true},
      {"Edit7", "Drehung um die x-Achse (Anzeige) in Grad", true},
      {"Edit8", "Drehung nach links oder rechts (Anzeige) in Grad", true},
      {"CheckBox1", "Koordinatensystem anzeigen", true},
      {"CheckBox2", "x-Achse anzeigen", true},
      {"CheckBox3", "y-Achse anzeigen", true},
      {"CheckBox4", "z-Achse anzeigen", true},
      {"CheckBox5", "Würfel anzeigen", true},
      {"RadioButton1", "Dicke des Elektronenstrahls: 1 Pixel", false},
      {"RadioButton2", "Dicke des Elektronenstrahls: 2 Pixel", false},
      {"RadioButton3", "Dicke des Elektronenstrahls: 3 Pixel", false},
      {"RadioButton4", "Dicke des Elektronenstrahls: 4 Pixel", false},
      {"RadioButton5", "Dicke des Elektronenstrahls: 5 Pixel", false},
      {"Edit1", "Beschleunigungsspannung (Anzeige) in Volt", true},
      {"ScrollBar4", "Beschleunigungsspannung in Volt", true},
      {"Edit2", "Magnetische Flussdichte (Anzeige) in Tesla", true},
      {"Button5", "Flussdichte auf null setzen", true},
      {"ScrollBar3", "Magnetische Flussdichte in Tesla", true},
      {"Edit3", "Winkel der Elektronenkanone (Anzeige) in Grad", true},
      {"Button4", "Winkel auf null setzen", true},
      {"ScrollBar5", "Winkel der Elektronenkanone in Grad", true},
      {"Button6", "Informationsseite schließen", true},
      {"Button1", "Informationsseite öffnen", true},
      {"Button2", "Programm beenden", true},
      {"Image1", "Informationsseite: Kelmaritor", true},
      {"MarksCheckBox", "Messmarken anzeigen", true},
      {"MeasureButton", "Messung der spezifischen Ladung öffnen", true},
      {"electronCheck", "Elektron zeigen", true},
      {"arrowVCheck", "Pfeil der Geschwindigkeit v anzeigen", true},
      {"arrowBCheck", "Pfeil des Magnetfelds B anzeigen", true},
      {"arrowFCheck", "Pfeil der Kraft F anzeigen", true},
      {"PlatePanel", "Ablenkplatten", true},
      {"PlatesCheckBox", "Ablenkplatten anzeigen", true},
      {"PlateVoltageBox", "Spannung an den Ablenkplatten (Anzeige) in Volt", true},
      {"PlateVoltageBar", "Spannung an den Ablenkplatten in Volt", true},
      {"PlateResetButton", "Spannung an den Ablenkplatten auf null setzen", true},
      {"arrowECheck", "Pfeil des elektrischen Felds E anzeigen", true},
      {"electronPlayButton", "Elektron anhalten oder laufen lassen", true},
      {"electronSpeedBox", "Geschwindigkeit des Elektrons", true},
      {"CopyLinkButton", "Link kopieren", true},
      {"PasteLinkButton", "Link einfügen", true},
      {"SettingsButton", "Einstellungen", true},
      {"fullScreenView", "Bild im Vollbild", true},
      {"fullScreenPicture", "Bild des Fadenstrahlrohrs im Vollbild", false},
      {"fullScreenValueLine", "Werte der Anzeigen", false},
      // Labels are read by their captions.
      {"Label7", "Dicke des Elektronenstrahls", false},
      {"Label13", "um die x-Achse", false},
      {"Label6", "Volt", false},
  };
  // The object name serves as the row's tag, and names() reads it back to find the widget, so a
  // tag cannot be reworded freely. The expected names contain umlauts and are therefore decoded as
  // UTF-8.
  for (const Row& row : rows) QTest::newRow(row.object) << QString::fromUtf8(row.name) << row.described;
}

void AccessibilityTest::names() {
  QFETCH(QString, name);
  QFETCH(bool, described);
  QWidget* widget = Named(QTest::currentDataTag());
  QVERIFY(widget != nullptr);
  // Qt names a combo box on Linux by its text and its label: the name set is
  // its own property.
  if (qobject_cast<QComboBox*>(widget) != nullptr) {
    // Reads the property set on the widget, not the name that the interface reports, which for a
    // combo box can be made up from other texts.
    QCOMPARE(widget->accessibleName(), name);
    const auto labels = Accessible(widget)->relations(QAccessible::Label);
    // A failed QCOMPARE returns from the function, so front() below is never called on an empty
    // list.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Tempo"));
  } else {
    QCOMPARE(AccessibleText(widget, QAccessible::Name), name);
  }
  // Compared in both directions: a missing description fails a row marked true, and an unexpected
  // one fails a row marked false.
  QCOMPARE(!AccessibleText(widget, QAccessible::Description).isEmpty(), described);
}

void AccessibilityTest::everyControlHasAName() {
  // Every control of the layout, the hidden ones too.
  const auto controls = TheWindow->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^[A-Z]\\w*\\d$")));
  // The pattern takes names that begin with a capital and end in a digit, such as Label13 but not
  // PlatePanel. The fixed count keeps the loop below from passing on an empty or shortened list;
  // it has to change whenever a control with such a name is added or removed.
  QCOMPARE(controls.size(), 51);
  // These two are given by pointer, so they are checked whatever their object names are. The casts
  // give both elements one type, without which the braced list could not be deduced.
  for (QWidget* control :
       {static_cast<QWidget*>(TheWindow->diameterMarksCheck), static_cast<QWidget*>(TheWindow->measureButton)})
    QVERIFY2(!AccessibleText(control, QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
  // The loop runs within a single test without data tags, so the object name in the message is
  // what tells which control failed.
  for (QWidget* control : controls)
    QVERIFY2(!AccessibleText(control, QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
  // What the descriptions tell beyond the name: how to turn the picture, and
  // the text of the information page in brief.
  QVERIFY(AccessibleText(TheWindow->picture, QAccessible::Description).contains(QStringLiteral("Maustaste")));
  QVERIFY(AccessibleText(TheWindow->picture, QAccessible::Description).contains(QStringLiteral("Schieberegler")));
  // Only a few key words are looked for, so the description can be reworded as long as it still
  // mentions these subjects.
  const QString page = AccessibleText(TheWindow->infoPicture, QAccessible::Description);
  for (const char* word : {"Elektronenkanone", "Helmholtz", "Zeitschritten", "zwei Achsen", "Zentimeterskala"})
    QVERIFY2(page.contains(QString::fromUtf8(word)), word);
}

void AccessibilityTest::roles() {
  MainWindow* f = TheWindow;
  // One or more widgets stand for each role. The index 2 in beamWidthButtons counts from zero and
  // so means the third button.
  const std::pair<QWidget*, QAccessible::Role> expected[] = {
      {f->picture, QAccessible::Graphic},        {f->infoPicture, QAccessible::Graphic},
      {f->creditPicture, QAccessible::Graphic},  {f->parameterPanel, QAccessible::Grouping},
      {f->viewPanel, QAccessible::Grouping},     {f->displayPanel, QAccessible::Grouping},
      {f->infoPage, QAccessible::Grouping},      {f->sidePanel, QAccessible::Grouping},
      {f->buttonPanel, QAccessible::Grouping},   {f->viewXBar, QAccessible::ScrollBar},
      {f->fluxBar, QAccessible::ScrollBar},      {f->fluxBox, QAccessible::EditableText},
      {f->axesCheck, QAccessible::CheckBox},     {f->beamWidthButtons[2], QAccessible::RadioButton},
      {f->viewResetButton, QAccessible::Button}, {f->beamWidthLabel, QAccessible::StaticText},
  };
  for (const auto& [widget, role] : expected) {
    // The null test comes first in the condition below, so a widget without an interface is
    // reported by name instead of being dereferenced.
    QAccessibleInterface* iface = Accessible(widget);
    QVERIFY2(iface != nullptr && iface->role() == role, qPrintable(widget->objectName()));
  }
  // The view's boxes are read-only; U, B and the angle take typed values.
  QVERIFY(Accessible(f->viewXBox)->state().readOnly);
  QVERIFY(!Accessible(f->voltageBox)->state().readOnly);
  // From here on the checks rest on the state at start: the cube is on and the coordinate system
  // off. While it is off, the box for the x axis is hidden, which the interface reports as
  // invisible.
  QVERIFY(Accessible(f->cubeCheck)->state().checked);
  QVERIFY(!Accessible(f->axesCheck)->state().checked);
  QVERIFY(Accessible(f->xAxisCheck)->state().invisible);
}

void AccessibilityTest::valueBoxesReportTheirValue() {
  MainWindow* f = TheWindow;
  RestoreStart();
  // These are the starting positions in the units of the boxes. For the flux density, position 160
  // divided by 200000 steps per tesla gives 0.0008.
  const std::pair<QLineEdit*, QString> atStart[] = {{f->voltageBox, QStringLiteral("250")},
                                                    {f->fluxBox, Local("0,0008")},
                                                    {f->angleBox, QStringLiteral("0")},
                                                    {f->viewXBox, QStringLiteral("4")},
                                                    {f->viewYBox, QStringLiteral("-20")}};
  for (const auto& [box, value] : atStart)
    QVERIFY2(AccessibleText(box, QAccessible::Value) == value, qPrintable(box->objectName()));

  // The boxes follow their bars, and so does what they report.
  f->voltageBar->setValue(123);
  // -19 / 200000 is -0.000095. Its magnitude lies below 0.0001, where positional notation ends, so
  // the box has to show the exponent form -9,5E-5.
  f->fluxBar->setValue(-19);
  // The bar counts tenths of a degree, so -455 stands for -45.5 degrees and also tests the decimal
  // separator.
  f->angleBar->setValue(-455);
  f->viewXBar->setValue(-180);
  f->viewYBar->setValue(77);
  const std::pair<QLineEdit*, QString> changed[] = {{f->voltageBox, QStringLiteral("123")},
                                                    {f->fluxBox, Local("-9,5E-5")},
                                                    {f->angleBox, Local("-45,5")},
                                                    {f->viewXBox, QStringLiteral("-180")},
                                                    {f->viewYBox, QStringLiteral("77")}};
  for (const auto& [box, value] : changed) {
    // The visible text is compared first, so a failure here means that the box did not follow its
    // bar, while a failure in the next check concerns only what is reported to a screen reader.
    QCOMPARE(box->text(), value);
    QVERIFY2(AccessibleText(box, QAccessible::Value) == value, qPrintable(box->objectName()));
  }
  // A failed check returns before this line is reached, which is why the function also restores
  // the start at its beginning.
  RestoreStart();
}

// `position` is the bar's own whole number; `text`, `value` and the three columns after it are in
// the unit shown to the user. The rows cover whole units, fractions, the exponent form and the
// lower ends of two ranges.
void AccessibilityTest::scrollBarsReportTheirValueInTheirUnit_data() {
  QTest::addColumn<QString>("bar");
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("value");
  QTest::addColumn<double>("minimum");
  QTest::addColumn<double>("maximum");
  QTest::addColumn<double>("step");
  QTest::newRow("ScrollBar4 250 V") << "ScrollBar4"
                                    << "Edit1" << 250 << "250" << 250.0 << 10.0 << 400.0 << 1.0;
  // The limits are the positions -1000 and 1000 divided by 200000, that is -0.005 and 0.005 T, and
  // one step is 1 / 200000 = 0.000005 T.
  QTest::newRow("ScrollBar3 0.0008 T") << "ScrollBar3"
                                       << "Edit2" << 160 << Local("0,0008") << 0.0008 << -0.005 << 0.005 << 0.000005;
  QTest::newRow("ScrollBar3 -9.5E-5 T") << "ScrollBar3"
                                        << "Edit2" << -19 << Local("-9,5E-5") << -0.000095 << -0.005 << 0.005
                                        << 0.000005;
  // Position 123 in tenths of a degree is 12.3; the range of -900 to 900 becomes -90 to 90, with a
  // step of 0.1.
  QTest::newRow("ScrollBar5 12.3 degrees") << "ScrollBar5"
                                           << "Edit3" << 123 << Local("12,3") << 12.3 << -90.0 << 90.0 << 0.1;
  QTest::newRow("ScrollBar5 -90 degrees") << "ScrollBar5"
                                          << "Edit3" << -900 << "-90" << -90.0 << -90.0 << 90.0 << 0.1;
  QTest::newRow("ScrollBar1 -180 degrees") << "ScrollBar1"
                                           << "Edit7" << -180 << "-180" << -180.0 << -180.0 << 180.0 << 1.0;
  QTest::newRow("ScrollBar2 -20 degrees") << "ScrollBar2"
                                          << "Edit8" << -20 << "-20" << -20.0 << -180.0 << 180.0 << 1.0;
  QTest::newRow("PlateVoltageBar -75 V") << "PlateVoltageBar"
                                         << "PlateVoltageBox" << -75 << "-75" << -75.0 << -400.0 << 400.0 << 1.0;
}

void AccessibilityTest::scrollBarsReportTheirValueInTheirUnit() {
  QFETCH(QString, bar);
  QFETCH(QString, box);
  QFETCH(int, position);
  QFETCH(QString, text);
  QFETCH(double, value);
  QFETCH(double, minimum);
  QFETCH(double, maximum);
  QFETCH(double, step);
  RestoreStart();
  auto* scrollBar = TheWindow->findChild<kelmaritor::ScrollBar*>(bar);
  auto* valueBox = TheWindow->findChild<QLineEdit*>(box);
  scrollBar->setValue(position);
  QAccessibleInterface* iface = Accessible(scrollBar);
  // The interface reports the value twice: here as the text to be read out, further down as
  // numbers through the value interface. The two are checked separately.
  QCOMPARE(iface->text(QAccessible::Value), text);
  // The bar says what its box shows.
  QCOMPARE(iface->text(QAccessible::Value), valueBox->text());
  QAccessibleValueInterface* values = iface->valueInterface();
  QVERIFY(values != nullptr);
  // Quotients such as 123 / 10 have no exact binary form, so the numbers are compared with a
  // tolerance. It is relative above 1, so 400 may be off by 4e-7, and a fixed 1e-9 below that,
  // which is still only a five-thousandth of the smallest step, 0.000005.
  const auto near = [](const QVariant& v, double expected) {
    return std::abs(v.toDouble() - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
  };
  QVERIFY2(near(values->currentValue(), value), qPrintable(values->currentValue().toString()));
  QVERIFY(near(values->minimumValue(), minimum));
  QVERIFY(near(values->maximumValue(), maximum));
  QVERIFY(near(values->minimumStepSize(), step));
  RestoreStart();
}

// Works in the opposite direction to the test before it: a number in the shown unit goes in
// through the interface and has to arrive as a position of the bar, in its box and in the count of
// rebuilds.
void AccessibilityTest::scrollBarValueSetByAssistiveTechnology() {
  MainWindow* f = TheWindow;
  RestoreStart();
  QAccessibleValueInterface* angle = Accessible(f->angleBar)->valueInterface();
  // The counts are compared as differences from a snapshot, so work done earlier, by
  // RestoreStart() for instance, does not matter.
  const kelmaritor::WorkCounts before = Counts();
  angle->setCurrentValue(12.3);
  QCOMPARE(f->angleBar->value(), 123);
  QCOMPARE(f->angleBox->text(), Local("12,3"));
  // One new value must cause exactly one rebuild, although both the bar and its box change.
  QCOMPARE(Counts().rebuilds - before.rebuilds, 1L);
  // Beyond the range: the end of the range.
  angle->setCurrentValue(1000.0);
  // 1000 degrees would be position 10000; the bar stops at 900, the upper end of its range.
  QCOMPARE(f->angleBar->value(), 900);
  // The same value again changes nothing.
  const kelmaritor::WorkCounts again = Counts();
  // 90 degrees is position 900, where the bar already stands after the value beyond the range, so
  // this step depends on the one before it.
  angle->setCurrentValue(90.0);
  QCOMPARE(Counts().rebuilds - again.rebuilds, 0L);
  Accessible(f->fluxBar)->valueInterface()->setCurrentValue(-0.0025);
  // -0.0025 T times 200000 steps per tesla is -500.
  QCOMPARE(f->fluxBar->value(), -500);
  QCOMPARE(f->fluxBox->text(), Local("-0,0025"));
  RestoreStart();
}

// `situation` is a number that tabReachesEveryControl() turns into a click, so both places have to
// agree on it. `order` lists the stops after ScrollBar1 and ends with ScrollBar1 itself, as
// TabCycle() returns them.
void AccessibilityTest::tabReachesEveryControl_data() {
  QTest::addColumn<int>("situation");
  QTest::addColumn<QStringList>("order");
  // The view's read-only value boxes are no stops; those of U, B and the
  // angle take typed values, each before its slider.
  const QStringList before = {"ScrollBar2", "Button3", "CheckBox1"};
  // The parameters, each typed value box before its slider, then the plates'
  // group under the side panel (its E only while the electron is shown).
  const QStringList parameters = {"Edit1",          "ScrollBar4",      "Edit2",           "ScrollBar3",
                                  "Edit3",          "ScrollBar5",      "Button4",         "Button5",
                                  "PlatesCheckBox", "PlateVoltageBar", "PlateResetButton"};
  // Of the five beam width buttons only the checked one is a stop; at start that is RadioButton2.
  QTest::newRow("at start") << 0
                            << before + QStringList{"MarksCheckBox", "CheckBox5", "RadioButton2"} + parameters +
                                   QStringList{"Button1",        "Button2",         "MeasureButton",  "electronCheck",
                                               "CopyLinkButton", "PasteLinkButton", "SettingsButton", "ScrollBar1"};
  // Showing the coordinate system puts the three axis boxes into the chain, directly behind the
  // box that switches them on.
  QTest::newRow("coordinate system shown")
      << 1
      << before + QStringList{"CheckBox2", "CheckBox3", "CheckBox4", "MarksCheckBox", "CheckBox5", "RadioButton2"} +
             parameters + QStringList{"Button1",        "Button2",         "MeasureButton",  "electronCheck",
                                      "CopyLinkButton", "PasteLinkButton", "SettingsButton", "ScrollBar1"};
  QTest::newRow("beam width 4") << 2
                                << before + QStringList{"MarksCheckBox", "CheckBox5", "RadioButton4"} + parameters +
                                       QStringList{"Button1",        "Button2",        "MeasureButton",
                                                   "electronCheck",  "CopyLinkButton", "PasteLinkButton",
                                                   "SettingsButton", "ScrollBar1"};
  // The page covers the picture and the view controls, which stay usable.
  QTest::newRow("information page open") << 3
                                         << before + QStringList{"MarksCheckBox", "CheckBox5", "RadioButton2"} +
                                                parameters +
                                                QStringList{"Button6",        "Button2",        "MeasureButton",
                                                            "electronCheck",  "CopyLinkButton", "PasteLinkButton",
                                                            "SettingsButton", "ScrollBar1"};
  // With the electron shown its arrows, button and speed join the chain.
  QTest::newRow("electron shown") << 4
                                  << before + QStringList{"MarksCheckBox", "CheckBox5", "RadioButton2"} + parameters +
                                         QStringList{"arrowECheck",      "Button1",        "Button2",
                                                     "MeasureButton",    "electronCheck",  "arrowVCheck",
                                                     "arrowBCheck",      "arrowFCheck",    "electronPlayButton",
                                                     "electronSpeedBox", "CopyLinkButton", "PasteLinkButton",
                                                     "SettingsButton",   "ScrollBar1"};
}

void AccessibilityTest::tabReachesEveryControl() {
  QFETCH(int, situation);
  QFETCH(QStringList, order);
  MainWindow* f = TheWindow;
  RestoreStart();
  // Without an active window the application has no focus widget, and TabCycle() would stop at its
  // first key.
  QVERIFY(QTest::qWaitForWindowActive(f));
  if (situation == 1) f->axesCheck->click();
  // The index counts from zero, so 3 is the button for 4 pixels, the RadioButton4 of the expected
  // order.
  if (situation == 2) f->beamWidthButtons[3]->click();
  if (situation == 3) f->infoButton->click();
  if (situation == 4) f->electronCheck->click();
  Settle();

  const QStringList forward = TabCycle(Qt::Key_Tab);
  QCOMPARE(forward, order);

  // Backwards the same stops in reverse.
  QStringList reverse;
  // The last entry, ScrollBar1, is skipped because the backward walk starts there, and it is
  // appended again below as the end of the cycle. An order of A, B, ScrollBar1 thus becomes B, A,
  // ScrollBar1.
  for (auto it = order.crbegin() + 1; it != order.crend(); ++it) reverse << *it;
  reverse << QStringLiteral("ScrollBar1");
  // TabCycle() sets the focus to ScrollBar1 again, so this walk does not depend on where the
  // forward one ended.
  QCOMPARE(TabCycle(Qt::Key_Backtab), reverse);

  // Nothing that takes input by keyboard is left out; of the radio group
  // the checked button stands for the group, whose arrow keys reach the others.
  for (QWidget* widget : f->findChildren<QWidget*>()) {
    // Widgets that are hidden, disabled or focused only by a click are passed over. An unchecked
    // radio button has to be without the TabFocus flag, or it would fail below, since the order
    // holds only the checked one.
    if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
    if (widget->objectName().isEmpty()) continue;  // parts of Qt's own controls
    // The comparison with the expected order cannot notice a control missing from both the chain
    // and the table. This check finds it, because it starts from the widgets themselves.
    QVERIFY2(order.contains(widget->objectName()), qPrintable(widget->objectName()));
  }
  // Pictures and labels are no tab stops.
  for (const char* name : {"PaintBox1", "Image1", "Image2", "Label7", "Label8", "Panel6"})
    QVERIFY2(!order.contains(QLatin1String(name)), name);
  RestoreStart();
}

void AccessibilityTest::informationPageByKeyboard() {
  MainWindow* f = TheWindow;
  RestoreStart();
  QVERIFY(QTest::qWaitForWindowActive(f));
  // The focus is set directly, so this test does not depend on the Tab order. Space then acts on
  // whichever button has the focus.
  f->infoButton->setFocus(Qt::TabFocusReason);
  // Space on "Info" opens the page; "Weiter" takes the place and the focus of
  // "Info", so that a second Space closes the page again and never reaches "ENDE".
  QTest::keyClick(f->windowHandle(), Qt::Key_Space);
  QVERIFY(f->infoPage->isVisible());
  // The cast gives both sides the type QWidget*, which QCOMPARE needs to compare them.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->continueButton));
  QTest::keyClick(f->windowHandle(), Qt::Key_Space);
  QVERIFY(f->infoPage->isHidden());
  // Closing the page has to hand the focus back to the button that opened it, so a keyboard user
  // goes on from the same place.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->infoButton));
  // The window is still open, so neither Space reached the button that ends the program.
  QVERIFY(f->isVisible());
  RestoreStart();
}

// A main function of its own lets the test run under the program's Application class. It is
// created before the test object and, as locals are destroyed in reverse order, outlives it.
// qExec() returns nonzero when a test fails, and that becomes the exit code.
int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  AccessibilityTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
