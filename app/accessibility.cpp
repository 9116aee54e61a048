/*
 * Gives assistive tools their view of the window in two separate steps. A factory registered with
 * Qt chooses an accessible interface by class name for scroll bars, panels and paint boxes, and a
 * later pass over a text table sets names and descriptions on widgets found by object name. The
 * scroll bar interface converts positions to and from the unit of the value box through a second
 * table, also keyed by object name. Only these strings tie the tables to the widgets, so a widget
 * renamed without its entries silently loses its texts or its unit.
 */
#include "app/accessibility.h"

#include <cmath>
#include <string>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QScrollBar>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "app/main_window.h"
#include "sim/format.h"
#include "sim/parameters.h"

namespace kelmaritor {

namespace {

// ---------------------------------------------------------------------------
// Names and descriptions, by object name. Labels are read by their captions.

struct AccessibleText {
  // Compared with the widget's object name exactly, upper and lower case included.
  const char* object;
  // The untranslated source text. QT_TRANSLATE_NOOP only marks it for extraction; the translation
  // is looked up when ApplyAccessibleTexts runs.
  const char* name;
  // With nullptr a description the widget already has is left in place, not cleared.
  const char* description;  // nullptr: the name says it all
};

// The ranges and key steps in these descriptions are plain text, not read from the bars, so a
// change to a bar's range or step sizes has to be repeated here. The order of entries matters only
// if an object name occurs twice: the later name then replaces the earlier one. The context in
// each macro must stay the one that ApplyAccessibleTexts passes to translate, or the lookup
// misses.
constexpr AccessibleText Texts[] = {
    // Directly on the window.
    {"PaintBox1", QT_TRANSLATE_NOOP("Accessibility", "Bild des Fadenstrahlrohrs"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Zeigt Glaskolben, Elektronenkanone und Elektronenstrahl. Ziehen mit gedrückter linker "
                       "Maustaste dreht die Ansicht, ein Grad je Pixel: waagerecht nach links oder rechts, senkrecht "
                       "um die x-Achse. Mit der Tastatur dreht man die Ansicht mit den Schiebereglern rechts neben "
                       "und unter dem Bild.")},
    {"ScrollBar2", QT_TRANSLATE_NOOP("Accessibility", "Drehung nach links oder rechts in Grad"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Schieberegler unter dem Bild. Dreht die Ansicht um die senkrechte Achse, von -180 bis "
                       "180 Grad. Pfeiltasten: 1 Grad, Bild auf und Bild ab: 5 Grad, Pos1 und Ende: an das eine "
                       "oder andere Ende.")},
    {"ScrollBar1", QT_TRANSLATE_NOOP("Accessibility", "Drehung um die x-Achse in Grad"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Schieberegler rechts neben dem Bild. Kippt die Ansicht um die waagerechte x-Achse, von -180 "
                       "bis 180 Grad. Pfeiltasten: 1 Grad, Bild auf und Bild ab: 5 Grad, Pos1 und Ende: an das eine "
                       "oder andere Ende.")},
    {"Panel6", QT_TRANSLATE_NOOP("Accessibility", "Einstellungen"),
     QT_TRANSLATE_NOOP("Accessibility", "Ansicht, Darstellung und Parameter des Versuchs.")},
    {"Button3", QT_TRANSLATE_NOOP("Accessibility", "Ansicht zurücksetzen"),
     QT_TRANSLATE_NOOP("Accessibility", "Setzt beide Drehungen der Ansicht auf 0 Grad.")},
    {"Panel7", QT_TRANSLATE_NOOP("Accessibility", "Programm"),
     QT_TRANSLATE_NOOP("Accessibility", "Informationsseite und Programmende.")},
    {"Panel4", QT_TRANSLATE_NOOP("Accessibility", "Informationsseite"),
     QT_TRANSLATE_NOOP("Accessibility", "Erklärt den Versuch; sie liegt über dem Bild, bis sie geschlossen wird.")},

    // On Panel6.
    {"Image2", QT_TRANSLATE_NOOP("Accessibility", "Zeichen des Programms: ein Elektron auf seiner Kreisbahn"), nullptr},
    {"Panel2", QT_TRANSLATE_NOOP("Accessibility", "Ansicht"),
     QT_TRANSLATE_NOOP("Accessibility", "Drehung des Bildes um die x-Achse und nach links oder rechts, in Grad.")},
    {"Panel3", QT_TRANSLATE_NOOP("Accessibility", "Darstellung"),
     QT_TRANSLATE_NOOP("Accessibility", "Koordinatensystem, Würfel und Dicke des Elektronenstrahls.")},
    {"Panel1", QT_TRANSLATE_NOOP("Accessibility", "Parameter"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Beschleunigungsspannung, magnetische Flussdichte und Winkel der Elektronenkanone. Jede "
                       "Änderung berechnet den Elektronenstrahl neu.")},

    // On Panel2: the view.
    {"Edit7", QT_TRANSLATE_NOOP("Accessibility", "Drehung um die x-Achse (Anzeige) in Grad"),
     QT_TRANSLATE_NOOP("Accessibility", "Zeigt die Stellung des Schiebereglers rechts neben dem Bild.")},
    {"Edit8", QT_TRANSLATE_NOOP("Accessibility", "Drehung nach links oder rechts (Anzeige) in Grad"),
     QT_TRANSLATE_NOOP("Accessibility", "Zeigt die Stellung des Schiebereglers unter dem Bild.")},

    // On Panel3: what is drawn.
    {"CheckBox1", QT_TRANSLATE_NOOP("Accessibility", "Koordinatensystem anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Blendet ein Koordinatensystem mit Zentimeterteilung ein. Solange es angezeigt wird, lassen "
                       "sich seine Achsen einzeln wählen.")},
    {"CheckBox2", QT_TRANSLATE_NOOP("Accessibility", "x-Achse anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility", "Achse des Koordinatensystems.")},
    {"CheckBox3", QT_TRANSLATE_NOOP("Accessibility", "y-Achse anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility", "Achse des Koordinatensystems.")},
    {"CheckBox4", QT_TRANSLATE_NOOP("Accessibility", "z-Achse anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility", "Achse des Koordinatensystems, in Richtung des Magnetfelds.")},
    {"CheckBox5", QT_TRANSLATE_NOOP("Accessibility", "Würfel anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility", "Zeichnet den Drahtwürfel um den Glaskolben.")},
    {"RadioButton1", QT_TRANSLATE_NOOP("Accessibility", "Dicke des Elektronenstrahls: 1 Pixel"), nullptr},
    {"RadioButton2", QT_TRANSLATE_NOOP("Accessibility", "Dicke des Elektronenstrahls: 2 Pixel"), nullptr},
    {"RadioButton3", QT_TRANSLATE_NOOP("Accessibility", "Dicke des Elektronenstrahls: 3 Pixel"), nullptr},
    {"RadioButton4", QT_TRANSLATE_NOOP("Accessibility", "Dicke des Elektronenstrahls: 4 Pixel"), nullptr},
    {"RadioButton5", QT_TRANSLATE_NOOP("Accessibility", "Dicke des Elektronenstrahls: 5 Pixel"), nullptr},

    // On Panel1: the parameters.
    {"Edit1", QT_TRANSLATE_NOOP("Accessibility", "Beschleunigungsspannung (Anzeige) in Volt"),
     QT_TRANSLATE_NOOP("Accessibility", "Zeigt die Beschleunigungsspannung U a.")},
    {"ScrollBar4", QT_TRANSLATE_NOOP("Accessibility", "Beschleunigungsspannung in Volt"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Von 10 bis 400 Volt. Pfeiltasten: 1 Volt, Bild auf und Bild ab: 5 Volt, Pos1 und Ende: an "
                       "das eine oder andere Ende. Jede Änderung berechnet den Elektronenstrahl neu.")},
    {"Edit2", QT_TRANSLATE_NOOP("Accessibility", "Magnetische Flussdichte (Anzeige) in Tesla"),
     QT_TRANSLATE_NOOP("Accessibility", "Zeigt die magnetische Flussdichte B.")},
    {"Button5", QT_TRANSLATE_NOOP("Accessibility", "Flussdichte auf null setzen"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Setzt die magnetische Flussdichte auf 0 Tesla; der Strahl verläuft dann gerade.")},
    {"ScrollBar3", QT_TRANSLATE_NOOP("Accessibility", "Magnetische Flussdichte in Tesla"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Von -0,005 bis 0,005 Tesla. Pfeiltasten: 5 Mikrotesla, Bild auf und Bild ab: 25 Mikrotesla, "
                       "Pos1 und Ende: an das eine oder andere Ende. Jede Änderung berechnet den Elektronenstrahl "
                       "neu.")},
    {"Edit3", QT_TRANSLATE_NOOP("Accessibility", "Winkel der Elektronenkanone (Anzeige) in Grad"),
     QT_TRANSLATE_NOOP("Accessibility", "Zeigt den Winkel der Elektronenkanone gegen die Senkrechte.")},
    {"Button4", QT_TRANSLATE_NOOP("Accessibility", "Winkel auf null setzen"),
     QT_TRANSLATE_NOOP("Accessibility", "Setzt den Winkel der Elektronenkanone auf 0 Grad.")},
    {"ScrollBar5", QT_TRANSLATE_NOOP("Accessibility", "Winkel der Elektronenkanone in Grad"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Winkel gegen die Senkrechte, von -90 bis 90 Grad. Pfeiltasten: 0,1 Grad, Bild auf und Bild "
                       "ab: 0,5 Grad, Pos1 und Ende: an das eine oder andere Ende. Jede Änderung berechnet den "
                       "Elektronenstrahl neu.")},

    // The plates' group.
    {"PlatePanel", QT_TRANSLATE_NOOP("Accessibility", "Ablenkplatten"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Spannung an den Ablenkplatten hinter der Anode, ihre Anzeige und der Pfeil des elektrischen "
                       "Felds.")},
    {"PlatesCheckBox", QT_TRANSLATE_NOOP("Accessibility", "Ablenkplatten anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Stellt die beiden Ablenkplatten auch bei 0 Volt in den Glaskolben. Bei einer anderen "
                       "Spannung stehen sie immer darin.")},
    {"PlateVoltageBox", QT_TRANSLATE_NOOP("Accessibility", "Spannung an den Ablenkplatten (Anzeige) in Volt"),
     QT_TRANSLATE_NOOP("Accessibility", "Zeigt die Spannung U P zwischen den Ablenkplatten.")},
    {"PlateVoltageBar", QT_TRANSLATE_NOOP("Accessibility", "Spannung an den Ablenkplatten in Volt"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Von -400 bis 400 Volt. Pfeiltasten: 1 Volt, Bild auf und Bild ab: 5 Volt, Pos1 und Ende: an "
                       "das eine oder andere Ende. Jede Änderung berechnet den Elektronenstrahl neu.")},
    {"PlateResetButton", QT_TRANSLATE_NOOP("Accessibility", "Spannung an den Ablenkplatten auf null setzen"),
     QT_TRANSLATE_NOOP("Accessibility", "Setzt die Spannung an den Ablenkplatten auf 0 Volt.")},
    {"arrowECheck", QT_TRANSLATE_NOOP("Accessibility", "Pfeil des elektrischen Felds E anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Zeigt zwischen den Ablenkplatten einen Pfeil quer über den Spalt in Richtung des elektrischen "
                       "Felds, solange das Elektron zwischen ihnen ist; der Pfeil F zeigt dort die elektrische Kraft "
                       "F E und die magnetische Kraft F B. Nur solange das Elektron gezeigt wird.")},

    // On Panel7.
    {"Button6", QT_TRANSLATE_NOOP("Accessibility", "Informationsseite schließen"),
     QT_TRANSLATE_NOOP("Accessibility", "Schließt die Informationsseite und zeigt wieder das Bild.")},
    {"Button1", QT_TRANSLATE_NOOP("Accessibility", "Informationsseite öffnen"),
     QT_TRANSLATE_NOOP("Accessibility", "Zeigt über dem Bild eine Seite, die den Versuch erklärt.")},
    {"Button2", QT_TRANSLATE_NOOP("Accessibility", "Programm beenden"),
     QT_TRANSLATE_NOOP("Accessibility", "Beendet das Programm sofort, ohne Rückfrage.")},

    // The e/m lab: the marks, "Messen" and the measurement window.
    {"MarksCheckBox", QT_TRANSLATE_NOOP("Accessibility", "Messmarken anzeigen"),
     QT_TRANSLATE_NOOP(
         "Accessibility",
         "Zeigt im Glaskolben Marken bei 4, 6, 8 und 10 cm Abstand von der Elektronenkanone. Trifft der Strahl "
         "eine Marke, ist der Durchmesser seiner Kreisbahn die Zahl an der Marke.")},
    {"MeasureButton", QT_TRANSLATE_NOOP("Accessibility", "Messung der spezifischen Ladung öffnen"),
     QT_TRANSLATE_NOOP(
         "Accessibility",
         "Öffnet das Fenster zur Messung von e/m: aktuelle Werte, Spulenpaar, Messwerttabelle und Diagramm. "
         "Tastenkürzel Strg+M. Strg+S speichert das Bild, Strg+C kopiert es.")},
    // The setup as a link.
    {"CopyLinkButton", QT_TRANSLATE_NOOP("Accessibility", "Link kopieren"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Kopiert den Aufbau als Link, mit der Adresse der Seite, wenn eine eingestellt ist. "
                       "Tastenkürzel Strg+L.")},
    {"PasteLinkButton", QT_TRANSLATE_NOOP("Accessibility", "Link einfügen"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Übernimmt den Aufbau eines Links aus der Zwischenablage, ganz oder gar nicht. "
                       "Tastenkürzel Strg+Umschalt+L.")},
    {"SettingsButton", QT_TRANSLATE_NOOP("Accessibility", "Einstellungen"),
     QT_TRANSLATE_NOOP("Accessibility", "Die Adresse der Seite für kopierte Links.")},
    {"MeasurementWindow", QT_TRANSLATE_NOOP("Accessibility", "Messung der spezifischen Ladung e/m"), nullptr},
    {"CoilGroup", QT_TRANSLATE_NOOP("Accessibility", "Helmholtz-Spulenpaar"), nullptr},
    {"CoilChoice", QT_TRANSLATE_NOOP("Accessibility", "Spulenpaar"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "130 Windungen mit 150 mm Radius, 124 Windungen mit 147,5 mm Radius oder eigene Werte.")},
    {"CoilTurnsBox", QT_TRANSLATE_NOOP("Accessibility", "Windungszahl je Spule"),
     QT_TRANSLATE_NOOP("Accessibility", "Eine ganze Zahl von 1 bis 10000; nur bei eigenen Werten änderbar.")},
    {"CoilRadiusBox", QT_TRANSLATE_NOOP("Accessibility", "Spulenradius in Millimeter"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Von 10 bis 1000 mm, höchstens drei Nachkommastellen; nur bei eigenen Werten änderbar.")},
    {"CoilMessageLabel", QT_TRANSLATE_NOOP("Accessibility", "Hinweis zu den Spulendaten"), nullptr},
    {"ReadingGroup", QT_TRANSLATE_NOOP("Accessibility", "Aktuelle Werte"), nullptr},
    {"VoltageValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Beschleunigungsspannung"), nullptr},
    {"FluxValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Magnetische Flussdichte"), nullptr},
    {"CurrentValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Spulenstrom"), nullptr},
    {"DiameterValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Durchmesser der Bahn"), nullptr},
    {"ClosedValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Bahn geschlossen"), nullptr},
    {"BeamValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Bahnform und Formel für e/m"), nullptr},
    {"SpecificChargeValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Spezifische Ladung e/m"), nullptr},
    {"PlateVoltageValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Plattenspannung"), nullptr},
    {"FieldStrengthValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Elektrische Feldstärke zwischen den Platten"),
     nullptr},
    {"BalanceVoltageValueLabel",
     QT_TRANSLATE_NOOP("Accessibility", "Plattenspannung, bei der sich die beiden Kräfte aufheben"), nullptr},
    {"StraightValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Strahl gerade durch die Platten"), nullptr},
    {"CompensationChargeValueLabel", QT_TRANSLATE_NOOP("Accessibility", "Spezifische Ladung e/m durch Kompensation"),
     nullptr},
    {"TakeReadingButton", QT_TRANSLATE_NOOP("Accessibility", "Messwert übernehmen"),
     QT_TRANSLATE_NOOP(
         "Accessibility",
         "Trägt U, I, B, d und e/m als neue Zeile in die Tabelle ein; nur bei geschlossener Bahn möglich.")},
    {"ReadingsTable", QT_TRANSLATE_NOOP("Accessibility", "Messwerttabelle"),
     QT_TRANSLATE_NOOP("Accessibility", "Entf entfernt die gewählte Zeile.")},
    {"RemoveRowButton", QT_TRANSLATE_NOOP("Accessibility", "Gewählte Zeile entfernen"), nullptr},
    {"ClearTableButton", QT_TRANSLATE_NOOP("Accessibility", "Tabelle leeren"), nullptr},
    {"SaveCsvButton", QT_TRANSLATE_NOOP("Accessibility", "Tabelle als CSV-Datei speichern"), nullptr},
    {"CopyTableButton", QT_TRANSLATE_NOOP("Accessibility", "Tabelle in die Zwischenablage kopieren"),
     QT_TRANSLATE_NOOP("Accessibility", "Als Text mit Tabulatoren zwischen den Werten.")},
    {"SummaryLabel", QT_TRANSLATE_NOOP("Accessibility", "Auswertung"),
     QT_TRANSLATE_NOOP("Accessibility", "Mittelwert, Standardabweichung und Abweichung vom Literaturwert.")},
    {"ReadingsPlot", QT_TRANSLATE_NOOP("Accessibility", "Diagramm 2U über (r·B)²"),
     QT_TRANSLATE_NOOP("Accessibility", "Die Steigung der Ursprungsgeraden durch die Messpunkte ist e/m.")},

    // On Panel7: the moving electron.
    {"electronCheck", QT_TRANSLATE_NOOP("Accessibility", "Elektron zeigen"),
     QT_TRANSLATE_NOOP(
         "Accessibility",
         "Zeigt das Elektron als hellen Punkt, der den Elektronenstrahl entlangläuft. Jede Änderung eines "
         "Parameters lässt es wieder an der Elektronenkanone beginnen.")},
    {"arrowVCheck", QT_TRANSLATE_NOOP("Accessibility", "Pfeil der Geschwindigkeit v anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Zeigt am Elektron einen Pfeil in Richtung seiner Geschwindigkeit, entlang des Strahls. Nur "
                       "solange das Elektron gezeigt wird.")},
    {"arrowBCheck", QT_TRANSLATE_NOOP("Accessibility", "Pfeil des Magnetfelds B anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Zeigt am Elektron einen Pfeil in Richtung des Magnetfelds, parallel zum roten Feldpfeil. Nur "
                       "solange das Elektron gezeigt wird.")},
    {"arrowFCheck", QT_TRANSLATE_NOOP("Accessibility", "Pfeil der Kraft F anzeigen"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Zeigt am Elektron einen Pfeil in Richtung der Lorentzkraft, senkrecht zu Geschwindigkeit "
                       "und Magnetfeld, zum Mittelpunkt der Kreisbahn. Nur solange das Elektron gezeigt wird.")},
    {"electronPlayButton", QT_TRANSLATE_NOOP("Accessibility", "Elektron anhalten oder laufen lassen"),
     QT_TRANSLATE_NOOP("Accessibility", "Die Leertaste hält das Elektron an oder lässt es weiterlaufen.")},
    {"electronSpeedBox", QT_TRANSLATE_NOOP("Accessibility", "Geschwindigkeit des Elektrons"),
     QT_TRANSLATE_NOOP(
         "Accessibility",
         "Zeitlupe einfach, vierfach oder sechzehnfach; einfach braucht das Elektron bei den Startwerten etwa drei "
         "Sekunden für einen Umlauf. Pfeiltasten wählen.")},

    // The picture alone, full screen (F11 or a double-click on the picture).
    {"fullScreenView", QT_TRANSLATE_NOOP("Accessibility", "Bild im Vollbild"),
     QT_TRANSLATE_NOOP(
         "Accessibility",
         "Zeigt nur das Bild, so groß wie möglich, und darunter die Werte der Anzeigen. Die Pfeiltasten und Ziehen "
         "mit gedrückter linker Maustaste drehen die Ansicht; Esc, F11 oder ein Doppelklick kehren zum Fenster "
         "zurück.")},
    {"fullScreenPicture", QT_TRANSLATE_NOOP("Accessibility", "Bild des Fadenstrahlrohrs im Vollbild"), nullptr},
    {"fullScreenValueLine", QT_TRANSLATE_NOOP("Accessibility", "Werte der Anzeigen"), nullptr},
    {"fullScreenControls", QT_TRANSLATE_NOOP("Accessibility", "Regler im Vollbild"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "Erscheint, wenn die Maus bewegt oder das Bild angetippt wird, und verschwindet nach einigen "
                       "Sekunden wieder. Die Leertaste hält das Elektron an oder lässt es weiterlaufen.")},
    {"fullScreenVoltageBar", QT_TRANSLATE_NOOP("Accessibility", "Beschleunigungsspannung"), nullptr},
    {"fullScreenFluxBar", QT_TRANSLATE_NOOP("Accessibility", "Magnetische Flussdichte"), nullptr},
    {"fullScreenAngleBar", QT_TRANSLATE_NOOP("Accessibility", "Winkel der Elektronenkanone"), nullptr},
    {"fullScreenPlateVoltageBar", QT_TRANSLATE_NOOP("Accessibility", "Spannung an den Ablenkplatten in Volt"), nullptr},
    {"fullScreenPlayButton", QT_TRANSLATE_NOOP("Accessibility", "Elektron anhalten oder laufen lassen"), nullptr},

    // On Panel4: the information page.
    {"Image1", QT_TRANSLATE_NOOP("Accessibility", "Informationsseite: Kelmaritor"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "In einem Glaskolben mit wenig Wasserstoffgas erzeugt eine Elektronenkanone einen schmalen, "
                       "gut gebündelten Elektronenstrahl. Er wird sichtbar, weil die Elektronen die Gasmoleküle auf "
                       "ihrem Weg zum Leuchten anregen. Ein Helmholtz-Spulenpaar erzeugt ein homogenes Magnetfeld "
                       "senkrecht zu der Ebene, in der sich die Elektronen bewegen. Das Programm berechnet in "
                       "kleinen Zeitschritten immer wieder neu Beschleunigung, Geschwindigkeit und Ort der "
                       "Elektronen. Einstellbar sind die Beschleunigungsspannung U a, die magnetische Flussdichte B "
                       "und der Winkel Phi der Elektronenkanone gegen die Senkrechte. Die ganze Anordnung lässt sich "
                       "um zwei Achsen drehen, so dass die räumliche Lage des Strahls erkennbar wird. Für eine "
                       "quantitative Auswertung kann ein Koordinatensystem eingeblendet werden; die Teilstriche auf "
                       "seinen Achsen bilden eine Zentimeterskala.")},
};

// ---------------------------------------------------------------------------
// Scroll bars in the units of their value boxes.

// How a scroll bar's position reads in the unit of its value box, worked out
// as the bar's change handler works it out for the box. Whole units are written
// as integers, the others as the box writes them.
Real Whole(int position) { return position; }
// Uses the simulation's own conversion, so a new scale there reaches the spoken value without an
// edit here.
Real Tesla(int position) { return FluxDensityFromPosition(position); }
// Goes through the gun's angle instead of multiplying the position by 0.1, so the arithmetic, and
// with it the rounding, is that of the value box.
Real GunDegrees(int position) { return GunAngleDegrees(GunAngleFromPosition(position)); }

// Holds one bar's conversion in both directions: inUnits turns a position into a value, and
// dividing by unitsPerStep turns a value back into steps. Both must describe the same linear scale
// with value 0 at position 0, or a value that is set would read back as a different one.
struct BarUnit {
  // Must be the very string the window gives the bar as its object name.
  const char* object;
  // Called only when whole is false; otherwise the position itself serves as the value.
  Real (*inUnits)(int position);
  // The value of one position step. It is reported as the smallest step and is the divisor in
  // setCurrentValue, so it must not be zero.
  long double unitsPerStep;
  // True only where position and value are the same number, which means one unit per step. It
  // selects integer text and also makes the numeric value an int instead of a double.
  bool whole;
};

// A bar without an entry still works: its raw position is reported, with a step of 1. For the
// entries with fractions the last two columns belong together; ScrollBar5 has 0.1 degrees per
// step, so 123 steps stand for 12.3 degrees.
constexpr BarUnit BarUnits[] = {
    {"ScrollBar1", Whole, 1, true},  // degrees
    {"ScrollBar2", Whole, 1, true},  // degrees
    {"ScrollBar4", Whole, 1, true},  // volts
    {"ScrollBar3", Tesla, 1.0L / FluxDensityStepsPerTesla, false},
    {"ScrollBar5", GunDegrees, 0.1L, false},
    {"PlateVoltageBar", Whole, 1, true},  // volts
};

// Finds the entry for a bar by a linear search over the few names. The pointer refers to the
// constant table, so it stays valid for the whole run and the caller must not delete it.
const BarUnit* UnitOf(const QObject* bar) {
  // As a QByteArray the name is compared with the table's C strings by content, not by address.
  const QByteArray name = bar->objectName().toLatin1();
  for (const BarUnit& unit : BarUnits)
    if (name == unit.object) return &unit;
  // An ordinary answer, not an error: the callers fall back to raw positions.
  return nullptr;
}

// The separator of the window's value boxes.
std::string SeparatorOf(const QWidget* bar) {
  // window() gives the top-level widget above the bar. If that is not a MainWindow, the cast
  // yields nullptr and the locale's separator is used instead of the experiment's.
  const auto* window = qobject_cast<const MainWindow*>(bar->window());
  return window != nullptr ? window->experiment().DecimalSeparator() : LocaleDecimalSeparator();
}

// Builds the spoken form of a position. The separator is looked up only for units with fractions,
// since whole units are formatted as integers.
QString UnitText(const QWidget* bar, const BarUnit& unit, int position) {
  const std::string text =
      unit.whole ? FormatInteger(position) : FormatGeneral(unit.inUnits(position), SeparatorOf(bar));
  // fromStdString decodes UTF-8, so the formatted text, separator included, has to be in that
  // encoding.
  return QString::fromStdString(text);
}

// A scroll bar as a screen reader sees it. The unit is looked up at each
// question: the bar gets its object name only after it is created.
class ScrollBarInterface : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  // Without the explicit role the base class would announce a generic client area. The parameter
  // type matters too: bar() relies on the widget being a QScrollBar.
  explicit ScrollBarInterface(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

  // Qt asks here whether the object supports a given interface. Without this override it would not
  // find the value interface, and the value methods below would go unused.
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast has to come before the conversion to void*. The value interface is the second base
    // class and lies at a different address from the start of the object, so returning plain
    // `this` would hand Qt a wrong pointer.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    // Other interfaces, such as the one for actions, remain those of the base class.
    return QAccessibleWidget::interface_cast(type);
  }

  // Answers only the question for the value; name, description and the other texts are left to the
  // base class.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) {
      const BarUnit* unit = UnitOf(bar());
      // Starts from the same position as currentValue, so the spoken text and the number describe
      // the same state. A bar without a unit is read as its plain position.
      return unit != nullptr ? UnitText(bar(), *unit, bar()->value()) : QString::number(bar()->value());
    }
    // The base class reads the accessible name and description stored on the widget, which is how
    // the strings set by ApplyAccessibleTexts are heard.
    return QAccessibleWidget::text(t);
  }

  // Read from the bar at each call and not cached, so no update is needed when the bar moves.
  QVariant currentValue() const override { return InUnits(bar()->value()); }
  // The limits pass through the same conversion as the value, so a reader can relate all three.
  // This relies on values that rise with the position; a falling scale would swap minimum and
  // maximum.
  QVariant minimumValue() const override { return InUnits(bar()->minimum()); }
  QVariant maximumValue() const override { return InUnits(bar()->maximum()); }
  // Reports the value of a single position, whatever single step is configured on the bar.
  QVariant minimumStepSize() const override {
    const BarUnit* unit = UnitOf(bar());
    // Both branches are made QVariant so that the conditional has one type, and the long double is
    // narrowed first because QVariant has no constructor for it.
    return unit != nullptr ? QVariant(static_cast<double>(unit->unitsPerStep)) : QVariant(1);
  }

  // Setting the value moves the bar as the user would: its change event fires
  // if the position changes.
  void setCurrentValue(const QVariant& value) override {
    // Stays false when the variant cannot be read as a number, and the bar is then left alone.
    bool ok = false;
    // A variant holding a string is accepted too, but only in C notation: "12.5" converts and
    // "12,5" does not.
    const double v = value.toDouble(&ok);
    // Without the finite check NaN would drive the bar to its maximum, because std::fmin returns
    // the other operand when one is NaN, and an infinity would send it to one of its ends.
    if (!ok || !std::isfinite(v)) return;
    const BarUnit* unit = UnitOf(bar());
    // The reverse of inUnits: for ScrollBar5 a value of 12.34 degrees divided by 0.1 gives about
    // 123.4 steps. Without a unit the value already is a position.
    const double steps = unit != nullptr ? v / static_cast<double>(unit->unitsPerStep) : v;
    // Rounds to a whole step first, 123.4 to 123, and then limits the result to the bar's range.
    // The limiting is done in double because converting a number too large for int is undefined; a
    // request for 1e12 volts thus ends at the maximum. In the default rounding mode a half goes to
    // the even neighbour, so 2.5 becomes 2.
    const double bounded = std::fmax(bar()->minimum(), std::fmin(bar()->maximum(), std::nearbyint(steps)));
    // The cast loses nothing: the number is whole and lies between two int limits.
    bar()->setValue(static_cast<int>(bounded));
  }

 private:
  // The static_cast needs no check because the constructor accepts nothing but a QScrollBar.
  QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }

  // The one conversion behind value, minimum and maximum, which keeps the three in the same unit
  // and the same variant type.
  QVariant InUnits(int position) const {
    const BarUnit* unit = UnitOf(bar());
    // Bars with whole units and bars without an entry both answer with the position as an int.
    if (unit == nullptr || unit->whole) return position;
    // The cast gives QVariant a plain double whatever type Real is.
    return static_cast<double>(unit->inUnits(position));
  }
};

// Qt calls this with the object's class name and, as long as no interface comes back, with the
// names of its base classes in turn, so classes derived from these three are matched as well. The
// names are those of the meta-object, namespace included; renaming a class or the namespace
// requires the same change here. Qt takes ownership of the returned interface.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // Qt may ask about objects that are not widgets, and the cast below is valid only for widgets.
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // The matching name is what justifies the cast, so kelmaritor::ScrollBar has to remain derived
  // from QScrollBar.
  if (className == QLatin1String("kelmaritor::ScrollBar"))
    return new ScrollBarInterface(static_cast<QScrollBar*>(widget));
  // The Grouping role presents the panel as a container of controls; what it is called comes from
  // its entry in Texts.
  if (className == QLatin1String("kelmaritor::Panel")) return new QAccessibleWidget(widget, QAccessible::Grouping);
  // A drawn picture offers a screen reader no content of its own, so beyond this role only the
  // name and description from Texts tell what it shows.
  if (className == QLatin1String("kelmaritor::PaintBox")) return new QAccessibleWidget(widget, QAccessible::Graphic);
  // Passes the question on: Qt then tries other factories and the base class, so ordinary controls
  // keep their standard interfaces.
  return nullptr;
}

}  // namespace

// Qt keeps the interface it has once created for an object, so a bar queried before this call
// would stay with the standard one. Calls after the first do nothing.
void InstallAccessibleInterfaces() {
  // A plain flag without a lock, so the function belongs on the GUI thread, like the widgets it
  // serves.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Qt asks the factory installed last first, so this one answers ahead of those registered
  // earlier.
  QAccessible::installFactory(Factory);
}

// Goes through the whole table whatever form it is given, so one table can serve several windows:
// entries whose widget is not below this form are passed over. Widgets created afterwards get
// nothing until it is called again.
void ApplyAccessibleTexts(QWidget* form) {
  for (const AccessibleText& entry : Texts) {
    // findChild searches only descendants, so the form's own name is compared separately. That
    // lets an entry such as MeasurementWindow apply when the window itself is passed.
    auto* widget = form->objectName() == QLatin1String(entry.object)
                       ? form
                       : form->findChild<QWidget*>(QLatin1String(entry.object));
    // No message is given, so a misspelt object name shows only as a control without its texts.
    if (widget == nullptr) continue;
    // Translated with whatever translators are installed at this moment; a language change later
    // needs another call. If no translation is found, the German source text is used.
    widget->setAccessibleName(QCoreApplication::translate("Accessibility", entry.name));
    // Checked because nullptr stands for "no description" in the table and must not reach
    // translate.
    if (entry.description != nullptr)
      widget->setAccessibleDescription(QCoreApplication::translate("Accessibility", entry.description));
  }
}

}  // namespace kelmaritor
