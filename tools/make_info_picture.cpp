// Renders the information page and writes it as resources/info.jpg, or in
// English as resources/info-en.jpg.
//
// Run by hand after changing the text:
//   make-info-picture -platform offscreen [--english] [output.jpg]
// The picture is committed; the program only decodes it.

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

constexpr int PictureWidth = 618;
constexpr int PictureHeight = 620;
// The window shows only the upper left 617 x 617 pixels; everything stays inside that.
constexpr int VisibleSize = 617;

constexpr int SideMargin = 44;
constexpr int MinimumMargin = 16;  // above the heading and below the closing rule
constexpr int HeadingPixelSize = 32;
constexpr int HeadingRuleGap = 12;  // from the heading's baseline to its rule
constexpr int TextPixelSize = 15;
constexpr int LinePitch = 24;  // from one line of text to the next
constexpr int ParagraphGap = 14;
constexpr int RuleGap = 14;  // between the body text and the rules
constexpr int JpegQuality = 92;
constexpr int DotsPerInch = 300;

const QColor RuleColour(150, 150, 150);

// Liberation Serif (Debian: fonts-liberation2) has the bold, italic and Greek glyphs the page needs.
const QString SerifFamily = QStringLiteral("Liberation Serif");

// The five paragraphs. A '|' marks where a long word may be hyphenated; it
// becomes a soft hyphen, so that the justified lines keep even spacing.
const QStringList GermanParagraphs = {
    QStringLiteral("In einem Glas|kolben, der eine geringe Menge Wasser|stoff|gas enthält, befindet sich "
                   "eine <i>Elek|tronen|kanone</i>, eine Vor|richtung, die einen schmalen, gut "
                   "gebün|delten Elek|tronen|strahl erzeugt. Der Strahl wird sichtbar, weil die Elektronen "
                   "die Gas|mole|küle auf ihrem Weg zum Leuchten anregen. Ein Helm|holtz-Spulen|paar "
                   "erzeugt ein homo|genes Mag|net|feld, das den Glas|kolben senkrecht zu der Ebene "
                   "durch|setzt, in der sich die Elek|tronen bewegen."),
    QStringLiteral("Dieses Programm simuliert die Bewegung von Elek|tronen in einem homo|genen "
                   "Mag|net|feld. Dazu werden in kleinen Zeit|schritten ihre Beschleu|nigung, ihre "
                   "Geschwin|dig|keit und ihr Ort immer wieder neu berechnet."),
    QStringLiteral("Mit den Schiebe|reglern lassen sich die Beschleu|nigungs|spannung "
                   "<b>U<sub>a</sub></b>, die magne|tische Fluss|dichte <b>B</b> und der Winkel φ der "
                   "Elek|tronen|kanone gegen die Senk|rechte verändern."),
    QStringLiteral("Außerdem lässt sich die gesamte Anord|nung um zwei Achsen drehen; so wird die "
                   "räum|liche Lage des Elek|tronen|strahls erkennbar."),
    QStringLiteral("Für eine quanti|tative Auswer|tung kann ein Koordi|naten|system einge|blendet "
                   "werden; die Teil|striche auf seinen Achsen bilden eine <b>Zenti|meter|skala</b>."),
};

const QStringList EnglishParagraphs = {
    QStringLiteral("A glass bulb that holds a small amount of hydro|gen gas contains an <i>elec|tron gun</i>, a "
                   "device that produces a narrow, well-focused elec|tron beam. The beam becomes visible "
                   "because the elec|trons make the gas mole|cules along their way glow. A pair of "
                   "Helm|holtz coils produces a homo|geneous mag|netic field that passes through the bulb "
                   "at right angles to the plane in which the elec|trons move."),
    QStringLiteral("This program simu|lates the motion of elec|trons in a homo|geneous mag|netic field. To do "
                   "so, their accel|er|ation, their velo|city and their position are computed anew in small "
                   "time steps."),
    QStringLiteral("The sliders change the accel|er|ating voltage <b>U<sub>a</sub></b>, the mag|netic flux "
                   "density <b>B</b> and the angle φ of the elec|tron gun against the vertical."),
    QStringLiteral("The whole arrange|ment can also be turned about two axes, so that the position of the "
                   "elec|tron beam in space becomes visible."),
    QStringLiteral("For a quanti|tative eval|u|ation a coordi|nate system can be shown; the tick marks on its "
                   "axes form a <b>centi|metre scale</b>."),
};

QFont SerifFont(int pixelSize, bool bold) {
  QFont font(SerifFamily);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QImage RenderPage(const QStringList& paragraphs) {
  const int textWidth = VisibleSize - 2 * SideMargin;

  // Body: justified rich text.
  QTextDocument document;
  document.setDocumentMargin(0);
  document.setDefaultFont(SerifFont(TextPixelSize, false));
  document.setTextWidth(textWidth);
  QString html = QStringLiteral("<html><body style=\"color:#000000\">");
  for (qsizetype i = 0; i < paragraphs.size(); ++i) {
    const int below = i + 1 < paragraphs.size() ? ParagraphGap : 0;
    html += QStringLiteral("<p align=\"justify\" style=\"margin-top:0px; margin-bottom:%1px;\">").arg(below) +
            QString(paragraphs.at(i)).replace(QLatin1Char('|'), QStringLiteral("&shy;")) + QStringLiteral("</p>");
  }
  html += QStringLiteral("</body></html>");
  document.setHtml(html);
  // One fixed line pitch, so that a line with italics or an index is not set wider apart.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    format.setLineHeight(LinePitch, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(format);
  }
  const int bodyHeight = static_cast<int>(document.size().height());

  const QFont headingFont = SerifFont(HeadingPixelSize, true);
  const QFontMetrics headingMetrics(headingFont);
  // The rule sits under the baseline, not under the descenders, which the heading has none of.
  const int headingHeight = headingMetrics.ascent();

  // heading, rule, body, rule; the whole block centred in the visible area
  const int blockHeight = headingHeight + HeadingRuleGap + 1 + RuleGap + bodyHeight + RuleGap + 1;
  int y = (VisibleSize - blockHeight) / 2;
  if (y < MinimumMargin) {
    std::fprintf(stderr, "make-info-picture: the text is too long for the page (%d px)\n", blockHeight);
    std::exit(EXIT_FAILURE);
  }

  QImage page(PictureWidth, PictureHeight, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(Qt::black);

  painter.setFont(headingFont);
  painter.drawText(QRect(0, y, VisibleSize, headingMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Kelmaritor"));
  y += headingHeight + HeadingRuleGap;
  painter.fillRect(SideMargin, y, textWidth, 1, RuleColour);
  y += 1 + RuleGap;

  painter.save();
  painter.translate(SideMargin, y);
  document.drawContents(&painter);
  painter.restore();
  y += bodyHeight + RuleGap;
  painter.fillRect(SideMargin, y, textWidth, 1, RuleColour);
  painter.end();
  return page;
}

// Baseline JPEG, JFIF 1.01, YCbCr, 300 x 300 dots per inch.
bool WriteJpeg(const QImage& image, const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    std::perror(path);
    return false;
  }

  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);  // a fault in our own use of libjpeg may end the tool
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);

  cinfo.image_width = static_cast<JDIMENSION>(image.width());
  cinfo.image_height = static_cast<JDIMENSION>(image.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, JCS_YCbCr);
  jpeg_set_quality(&cinfo, JpegQuality, TRUE);
  cinfo.write_JFIF_header = TRUE;
  cinfo.JFIF_major_version = 1;
  cinfo.JFIF_minor_version = 1;
  cinfo.density_unit = 1;  // dots per inch
  cinfo.X_density = DotsPerInch;
  cinfo.Y_density = DotsPerInch;

  jpeg_start_compress(&cinfo, TRUE);
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg takes non-const rows but only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);

  const bool closed = std::fclose(file) == 0;
  if (!closed) std::perror(path);
  return closed;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QStringList args = QGuiApplication::arguments();
  const bool english = args.removeAll(QStringLiteral("--english")) > 0;
  const QByteArray output = args.size() > 1 ? args.at(1).toLocal8Bit()
                            : english       ? QByteArray(KELMARITOR_RESOURCES_DIR "/info-en.jpg")
                                            : QByteArray(KELMARITOR_RESOURCES_DIR "/info.jpg");

  const QFontInfo found(SerifFont(TextPixelSize, false));
  if (found.family() != SerifFamily) {
    std::fprintf(stderr, "make-info-picture: font \"%s\" is missing (Debian: fonts-liberation2)\n",
                 qPrintable(SerifFamily));
    return EXIT_FAILURE;
  }

  if (!WriteJpeg(RenderPage(english ? EnglishParagraphs : GermanParagraphs), output.constData())) return EXIT_FAILURE;
  std::printf("wrote %s\n", output.constData());
  return EXIT_SUCCESS;
}
