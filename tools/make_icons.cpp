// Draws the application icon (resources/icon.png) and the credit picture
// (resources/credit.png) from the pixel letters below.
//
// Run by hand after changing a glyph:
//   make-icons -platform offscreen [output-directory]
// Both pictures are committed; the program only loads them.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

namespace {

using Glyph = std::vector<std::string_view>;  // '#' is a lit pixel

// The icon: "Kelmaritor" in white on dark grey, in three lines.
constexpr int IconSize = 32;
constexpr int IconPaletteSize = 256;
const QRgb IconBackground = qRgb(64, 64, 64);
const QRgb IconForeground = qRgb(255, 255, 255);
constexpr int IconBackgroundIndex = 0;
constexpr int IconForegroundIndex = 1;

// Letters 8 pixels high: two rows of ascender over six rows of x-height,
// stems two pixels wide so that the name stays readable at 32 x 32.
constexpr int LetterHeight = 8;
constexpr int LetterSpacing = 1;
constexpr int IconTop = 1;
constexpr int LineGap = 3;
const QStringList IconLines = {QStringLiteral("Kel"), QStringLiteral("mari"), QStringLiteral("tor")};

// The glyphs are drawn as they look, one row a line.
// clang-format off
const std::map<char, Glyph> Letters = {
    {'K', {"##...##",
           "##..##.",
           "##.##..",
           "####...",
           "####...",
           "##.##..",
           "##..##.",
           "##...##"}},
    {'e', {"......",
           "......",
           ".####.",
           "##..##",
           "######",
           "##....",
           "##...#",
           ".####."}},
    {'l', {"##",
           "##",
           "##",
           "##",
           "##",
           "##",
           "##",
           "##"}},
    {'m', {"........",
           "........",
           "#######.",
           "##.##.##",
           "##.##.##",
           "##.##.##",
           "##.##.##",
           "##.##.##"}},
    {'a', {"......",
           "......",
           ".####.",
           "....##",
           ".#####",
           "##..##",
           "##..##",
           ".#####"}},
    {'r', {".....",
           ".....",
           "##.##",
           "####.",
           "###..",
           "##...",
           "##...",
           "##..."}},
    {'i', {"##",
           "..",
           "##",
           "##",
           "##",
           "##",
           "##",
           "##"}},
    {'t', {".##..",
           ".##..",
           "#####",
           ".##..",
           ".##..",
           ".##..",
           ".##..",
           "..###"}},
    {'o', {"......",
           "......",
           ".####.",
           "##..##",
           "##..##",
           "##..##",
           "##..##",
           ".####."}},
};

// The credit picture: an electron on its circular path, with the centre of
// the circle marked.
constexpr int CreditWidth = 16;
constexpr int CreditHeight = 14;
const QRgb CreditBackground = qRgb(82, 82, 82);  // the colour of the panel it sits on
const QRgb CreditForeground = qRgb(255, 255, 255);
const Glyph CreditGlyph = {
    "................",
    ".....######.##..",
    "...##......####.",
    "...#.......####.",
    "..#.........##..",
    "..#..........#..",
    "..#....##....#..",
    "..#....##....#..",
    "..#..........#..",
    "..#..........#..",
    "...#........#...",
    "...##......##...",
    ".....######.....",
    "................",
};
// clang-format on

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "make-icons: %s\n", what);
  std::exit(EXIT_FAILURE);
}

int GlyphWidth(const Glyph& glyph) { return static_cast<int>(glyph.front().size()); }

const Glyph& Letter(QChar c) {
  const auto it = Letters.find(c.toLatin1());
  if (it == Letters.end()) Fail("a letter of the icon has no glyph");
  return it->second;
}

int LineWidth(const QString& line) {
  int width = 0;
  for (const QChar c : line) width += GlyphWidth(Letter(c)) + LetterSpacing;
  return width - LetterSpacing;
}

QImage MakeIcon() {
  // A full 256-entry palette; only the first two entries are used. Every
  // entry is opaque, so the file carries no transparency.
  QList<QRgb> palette(IconPaletteSize, qRgb(0, 0, 0));
  palette[IconBackgroundIndex] = IconBackground;
  palette[IconForegroundIndex] = IconForeground;

  QImage icon(IconSize, IconSize, QImage::Format_Indexed8);
  icon.setColorTable(palette);
  icon.fill(IconBackgroundIndex);

  int top = IconTop;
  for (const QString& line : IconLines) {
    int left = (IconSize - LineWidth(line)) / 2;
    for (const QChar c : line) {
      const Glyph& glyph = Letter(c);
      if (static_cast<int>(glyph.size()) != LetterHeight) Fail("a letter has the wrong height");
      for (int y = 0; y < LetterHeight; ++y) {
        if (static_cast<int>(glyph[y].size()) != GlyphWidth(glyph)) Fail("a letter is ragged");
        for (int x = 0; x < GlyphWidth(glyph); ++x) {
          if (glyph[y][x] == '#') icon.setPixel(left + x, top + y, IconForegroundIndex);
        }
      }
      left += GlyphWidth(glyph) + LetterSpacing;
    }
    top += LetterHeight + LineGap;
  }
  if (top - LineGap > IconSize) Fail("the icon's lines do not fit");
  return icon;
}

QImage MakeCredit() {
  if (static_cast<int>(CreditGlyph.size()) != CreditHeight) Fail("the credit glyph has the wrong height");
  QImage credit(CreditWidth, CreditHeight, QImage::Format_RGB888);
  for (int y = 0; y < CreditHeight; ++y) {
    if (static_cast<int>(CreditGlyph[y].size()) != CreditWidth) Fail("the credit glyph is ragged");
    for (int x = 0; x < CreditWidth; ++x) {
      credit.setPixel(x, y, CreditGlyph[y][x] == '#' ? CreditForeground : CreditBackground);
    }
  }
  return credit;
}

void Save(const QImage& image, const QString& path) {
  if (!image.save(path, "PNG")) Fail(qPrintable(QStringLiteral("cannot write ") + path));
  std::printf("wrote %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  const QDir output(args.size() > 1 ? args.at(1) : QStringLiteral(KELMARITOR_RESOURCES_DIR));

  const QImage icon = MakeIcon();
  Save(icon, output.filePath(QStringLiteral("icon.png")));
  // Larger icons for the desktop, scaled without smoothing so that the pixel
  // letters stay crisp.
  for (int size : {64, 128, 256})
    Save(icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation),
         output.filePath(QStringLiteral("icon-%1.png").arg(size)));
  Save(MakeCredit(), output.filePath(QStringLiteral("credit.png")));
  return EXIT_SUCCESS;
}
