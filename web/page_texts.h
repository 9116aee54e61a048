#pragma once

// The page's own texts, which no window shows. Never compiled: lupdate reads
// this file with the window's sources (update_translations), so that it keeps
// their English in translations/kelmaritor_en.ts, from which the page takes
// every text when it is built. Each context names where the page shows the
// text: WebPage the picture and its controls, WebLab the lab's panel, WebLink
// the setup link. A text the page adds or drops is added or dropped here.

#include <QtGlobal>

inline constexpr const char* PageOwnTexts[] = {
    // The lab's table kept in the browser's storage; the typed value boxes.
    QT_TRANSLATE_NOOP("WebLab",
                      "Die im Browser gespeicherte Messwerttabelle wurde nicht übernommen (%1); die Tabelle beginnt "
                      "leer."),
    QT_TRANSLATE_NOOP("WebPage", "Zahl eingeben, mit Enter übernehmen"),
    QT_TRANSLATE_NOOP("WebLink", "Link kopieren"),
    QT_TRANSLATE_NOOP("WebLink",
                      "Kopiert die Adresse dieser Seite mit allen Einstellungen des Aufbaus. Wer sie "
                      "öffnet, sieht denselben Aufbau."),
    QT_TRANSLATE_NOOP("WebLink", "Der Link ist kopiert."),
    QT_TRANSLATE_NOOP("WebLink",
                      "Der Browser erlaubt das Kopieren hier nicht. Der Link steht im Adressfeld und kann "
                      "von dort kopiert werden."),
    QT_TRANSLATE_NOOP("WebLink", "Der Link in der Adresse wurde nicht übernommen; der Aufbau bleibt, wie er war."),
    // Why a link is refused, and the words of what a key takes: the model's
    // reasons, in German.
    QT_TRANSLATE_NOOP("WebLink",
                      "ein leeres Paar ('&&' oder '&' an einem Ende); ein Link des Aufbaus besteht aus Paaren "
                      "Schlüssel=Wert zwischen einzelnen '&'"),
    QT_TRANSLATE_NOOP(
        "WebLink", "'%1' hat kein '='; ein Link des Aufbaus besteht aus Paaren Schlüssel=Wert zwischen '&', etwa %2"),
    QT_TRANSLATE_NOOP(
        "WebLink", "der Link ist leer; ein Link des Aufbaus besteht aus Paaren Schlüssel=Wert zwischen '&', etwa %1"),
    QT_TRANSLATE_NOOP("WebLink", "der Schlüssel '%1' steht zweimal da; jeder Schlüssel darf nur einmal vorkommen"),
    QT_TRANSLATE_NOOP("WebLink", "der Link hat keine Version; ein Link des Aufbaus hat v=1, etwa %1"),
    QT_TRANSLATE_NOOP("WebLink", "der Link hat die Version %1 eines neueren Kelmaritors; dieses liest Version 1 (v=1)"),
    QT_TRANSLATE_NOOP("WebLink", "v '%1' wird nicht angenommen; dieses Kelmaritor liest Version 1 (v=1)"),
    QT_TRANSLATE_NOOP("WebLink", "unbekannter Schlüssel '%1'; die Schlüssel sind %2"),
    QT_TRANSLATE_NOOP("WebLink", "%1 '%2' wird nicht angenommen; %1 nimmt 0 (aus) oder 1 (ein)"),
    QT_TRANSLATE_NOOP("WebLink",
                      "%1 '%2' wird nicht angenommen; %1 nimmt %3 von %4 bis %5, schlicht geschrieben (kein '+', keine "
                      "führende Null)"),
    QT_TRANSLATE_NOOP("WebLink", "ganze Volt"),
    QT_TRANSLATE_NOOP("WebLink", "Schritte von 5 Mikrotesla"),
    QT_TRANSLATE_NOOP("WebLink", "Zehntelgrad"),
    QT_TRANSLATE_NOOP("WebLink", "ganze Grad"),
    QT_TRANSLATE_NOOP("WebLink", "ganze Pixel"),
    QT_TRANSLATE_NOOP("WebLink", "ganze Windungen"),
    QT_TRANSLATE_NOOP("WebLink", "Millimeter mit höchstens 3 Nachkommastellen"),
    QT_TRANSLATE_NOOP("WebLink", "%1 '%2' wird nicht angenommen; %1 nimmt %3"),
    QT_TRANSLATE_NOOP("WebLink",
                      "e (die Stelle des angehaltenen Elektrons) verlangt das gezeigte Elektron: electron=1 oder kein "
                      "Schlüssel electron"),
    QT_TRANSLATE_NOOP("WebLink", "1, 4 oder 16"),
    QT_TRANSLATE_NOOP("WebLink", "die Stelle, an der das Elektron angehalten steht"),
    QT_TRANSLATE_NOOP("WebPage", "Ziehen mit gedrückter linker Maustaste dreht die Ansicht, ein Grad je Pixel"),
    QT_TRANSLATE_NOOP("WebPage", "Setzt beide Drehungen der Ansicht auf 0 Grad"),
    QT_TRANSLATE_NOOP("WebPage", "Bild kopieren"),
    QT_TRANSLATE_NOOP("WebPage", "Eine neue Fassung des Kelmaritors ist da. Bitte die Seite neu laden."),
    QT_TRANSLATE_NOOP("WebPage", "Das Bild ist in der Zwischenablage."),
    QT_TRANSLATE_NOOP("WebPage",
                      "Dieser Browser lässt die Seite kein Bild in die Zwischenablage legen. „Bild "
                      "speichern“ legt es als PNG-Datei ab."),
    QT_TRANSLATE_NOOP("WebLab",
                      "Öffnet die Messung von e/m: aktuelle Werte, Spulenpaar, Messwerttabelle und "
                      "Diagramm. Tastenkürzel Strg+M."),
    QT_TRANSLATE_NOOP("WebLab", "Die Tabelle ist in der Zwischenablage."),
    QT_TRANSLATE_NOOP("WebLab",
                      "Der Browser erlaubt der Seite nicht, in die Zwischenablage zu schreiben. „Als CSV "
                      "speichern …“ speichert die Tabelle als Datei."),
    QT_TRANSLATE_NOOP("WebLab", "Eine Zeile antippen zeigt ihre übrigen Spalten."),
    QT_TRANSLATE_NOOP("WebLab", "Zeile %1:"),
};
