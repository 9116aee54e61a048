#pragma once

class QWidget;

namespace kelmaritor {

// What a screen reader hears of the window.
//
// The scroll bars report their value as their value box shows it, in the box's
// unit (ScrollBar3 in tesla, ScrollBar5 in degrees, not in steps); the panels
// are named groups and the scene is a picture. Call this before the first
// control is created, so that no control is described the ordinary way first.
void InstallAccessibleInterfaces();

// Gives the controls below `form` their German accessible names and
// descriptions, found by object name. Call it once the layout is built.
void ApplyAccessibleTexts(QWidget* form);

}  // namespace kelmaritor
