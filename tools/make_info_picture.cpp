// Renders the information page from resources/information.txt and writes it
// as resources/info.jpg, or in English as resources/info-en.jpg.
//
// Run by hand after changing the text:
//   make-info-picture -platform offscreen [--english] [output.jpg]
// The picture is committed; the program only decodes it.

#include <QColor>
#include <QFile>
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
constexpr int HeadingPixelSize = 30;
constexpr int HeadingRuleGap = 12;  // from the heading's baseline to its rule
constexpr int TextPixelSize = 14;
constexpr int LinePitch = 20;  // from one line of text to the next
constexpr int ParagraphGap = 9;
constexpr int RuleGap = 12;  // between the body text and the rules
constexpr int JpegQuality = 92;
constexpr int DotsPerInch = 300;

const QColor RuleColour(150, 150, 150);

// Liberation Serif (Debian: fonts-liberation2) has the bold, italic and Greek glyphs the page needs.
const QString SerifFamily = QStringLiteral("Liberation Serif");

// The window's paragraphs in one language from the information page's text
// (resources/information.txt, which says how it is written), in order; a
// '|' becomes a soft hyphen when the page is set, so that the justified
// lines keep even spacing. Fails with a message on a malformed file.
QStringList ReadParagraphs(const QString& path, const QString& language) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "make-info-picture: cannot read %s\n", qPrintable(path));
    std::exit(EXIT_FAILURE);
  }
  const auto fail = [&path](int line, const char* what) {
    std::fprintf(stderr, "make-info-picture: %s:%d: %s\n", qPrintable(path), line, what);
    std::exit(EXIT_FAILURE);
  };
  QStringList paragraphs;
  bool forWindow = false, inParagraph = false;
  QString* current = nullptr;
  QString german, english;
  const auto finish = [&] {
    if (inParagraph && forWindow) paragraphs << (language == QLatin1String("en") ? english : german);
    inParagraph = false;
    current = nullptr;
  };
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    const int number = static_cast<int>(i + 1);
    if (line.startsWith(QLatin1Char('#'))) continue;
    if (line.trimmed().isEmpty()) {
      if (inParagraph && (german.isEmpty() || english.isEmpty())) fail(number, "a paragraph lacks its de: or en:");
      finish();
    } else if (line.startsWith(QLatin1String("for:"))) {
      if (inParagraph) fail(number, "for: inside a paragraph");
      const QStringList editions = line.mid(4).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      forWindow = editions.contains(QLatin1String("window"));
      inParagraph = true;
      german.clear();
      english.clear();
    } else if (line.startsWith(QLatin1String("de:")) || line.startsWith(QLatin1String("en:"))) {
      if (!inParagraph) fail(number, "text before its for: line");
      current = line.startsWith(QLatin1String("de:")) ? &german : &english;
      *current = line.mid(3).trimmed();
    } else if (line.startsWith(QLatin1Char(' ')) && current != nullptr) {
      *current += QLatin1Char(' ') + line.trimmed();
    } else {
      fail(number, "neither for:, de:, en:, an indented line, a comment nor blank");
    }
  }
  if (inParagraph && (german.isEmpty() || english.isEmpty()))
    fail(static_cast<int>(lines.size()), "a paragraph lacks its de: or en:");
  finish();
  if (paragraphs.isEmpty()) fail(static_cast<int>(lines.size()), "no paragraph for the window");
  return paragraphs;
}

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

  const QStringList paragraphs = ReadParagraphs(QStringLiteral(KELMARITOR_RESOURCES_DIR "/information.txt"),
                                                english ? QStringLiteral("en") : QStringLiteral("de"));
  if (!WriteJpeg(RenderPage(paragraphs), output.constData())) return EXIT_FAILURE;
  std::printf("wrote %s\n", output.constData());
  return EXIT_SUCCESS;
}
