#pragma once

class QWidget;

namespace kelmaritor {

// The window's sans-serif face. The layout was drawn for "MS Sans Serif",
// which Linux does not have. Liberation Sans (fonts-liberation2) has the
// metrics of Arial and so keeps every caption and value in its place: the
// wider DejaVu Sans would cut "-0,004995" in the 65-pixel flux-density box
// and run "links <-> rechts" into its box. Where it is missing, fontconfig
// falls back to the system's sans-serif face.
inline constexpr const char* FontFamily = "Liberation Sans";

// The fonts of the layout, by pixel height, weight and colour.
enum class FontKey {
  Form,        // 11 px, regular, window text
  White,       // 13 px, bold, white
  WhiteBig,    // 16 px, bold, white
  WhitePlain,  // 13 px, regular, white
  Black,       // 13 px, bold, black
  Dark,        // 13 px, bold, window text
  Panel1,      // 11 px, regular, window text
  Value,       // 13 px, bold, window text
};

// Gives `widget` the face, size and weight of `key`, and its colour as the
// text colour of labels, check boxes, radio buttons and edit boxes. Children
// without a font of their own inherit both, as in the layout.
void SetFont(QWidget* widget, FontKey key);

}  // namespace kelmaritor
