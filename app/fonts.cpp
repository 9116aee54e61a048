#include "app/fonts.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace kelmaritor {
namespace {

struct FontTraits {
  int pixelHeight;
  bool bold;
  enum class Colour { WindowText, White, Black } colour;
};

FontTraits TraitsOf(FontKey key) {
  using C = FontTraits::Colour;
  switch (key) {
    case FontKey::Form:
      return {11, false, C::WindowText};
    case FontKey::White:
      return {13, true, C::White};
    case FontKey::WhiteBig:
      return {16, true, C::White};
    case FontKey::WhitePlain:
      return {13, false, C::White};
    case FontKey::Black:
      return {13, true, C::Black};
    case FontKey::Dark:
      return {13, true, C::WindowText};
    case FontKey::Panel1:
      return {11, false, C::WindowText};
    case FontKey::Value:
      return {13, true, C::WindowText};
  }
  return {11, false, C::WindowText};
}

}  // namespace

void SetFont(QWidget* widget, FontKey key) {
  const FontTraits traits = TraitsOf(key);
  QFont font(FontFamily);
  font.setPixelSize(traits.pixelHeight);
  font.setBold(traits.bold);
  widget->setFont(font);

  // The East European character set of two fonts needs nothing here: every
  // text is Unicode.
  const QPalette system = QApplication::palette();
  QColor colour;
  switch (traits.colour) {
    case FontTraits::Colour::WindowText:
      colour = system.color(QPalette::WindowText);
      break;
    case FontTraits::Colour::White:
      colour = Qt::white;
      break;
    case FontTraits::Colour::Black:
      colour = Qt::black;
      break;
  }
  // Labels, check boxes and radio buttons write in the window-text colour,
  // edit boxes in the text colour. Push buttons keep the system's button text
  // colour, as native buttons do: white on a light button face would not read.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  if (qobject_cast<QLineEdit*>(widget) != nullptr) palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}

}  // namespace kelmaritor
