// The embedded pictures: the information page as the window decodes it with
// libjpeg, its stored JPEG header, the application icon and the credit.

#include "app/resources.h"
#include "app/info_picture.h"

#include "app/fonts.h"

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace kelmaritor {
namespace {

QByteArray ReadResource(const char* path) {
  InitResources();
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

std::uint8_t Byte(const QByteArray& bytes, qsizetype at) { return static_cast<std::uint8_t>(bytes.at(at)); }

int BigEndian16(const QByteArray& bytes, qsizetype at) { return Byte(bytes, at) << 8 | Byte(bytes, at + 1); }

std::uint32_t BigEndian32(const QByteArray& bytes, qsizetype at) {
  return std::uint32_t{Byte(bytes, at)} << 24 | std::uint32_t{Byte(bytes, at + 1)} << 16 |
         std::uint32_t{Byte(bytes, at + 2)} << 8 | std::uint32_t{Byte(bytes, at + 3)};
}

bool IsNearWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }
bool IsDark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }

// ---------------------------------------------------------------------------
// The information picture, decoded

class InfoPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { picture_ = new QImage(DecodeInfoPicture()); }
  static void TearDownTestSuite() {
    delete picture_;
    picture_ = nullptr;
  }

  // Pixels darker than text grey inside a rectangle.
  static int DarkPixels(int left, int top, int right, int bottom) {
    int dark = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) dark += IsDark(picture_->pixel(x, y)) ? 1 : 0;
    return dark;
  }

  static QImage* picture_;
};

QImage* InfoPictureTest::picture_ = nullptr;

TEST_F(InfoPictureTest, DecodesToTheFullSizeInRgb32) {
  ASSERT_FALSE(picture_->isNull());
  EXPECT_EQ(picture_->width(), InfoPictureWidth);
  EXPECT_EQ(picture_->height(), InfoPictureHeight);
  EXPECT_EQ(picture_->format(), QImage::Format_RGB32);
}

TEST_F(InfoPictureTest, IsBlackTextOnWhiteWithAHeading) {
  ASSERT_FALSE(picture_->isNull());
  int white = 0;
  int coloured = 0;
  for (int y = 0; y < picture_->height(); ++y) {
    for (int x = 0; x < picture_->width(); ++x) {
      const QRgb c = picture_->pixel(x, y);
      white += IsNearWhite(c) ? 1 : 0;
      // Black, grey and white only: the channels stay together (JPEG noise aside).
      const int spread = std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
      coloured += spread > 24 ? 1 : 0;
    }
  }
  const int all = picture_->width() * picture_->height();
  EXPECT_GT(white, all * 3 / 4);
  EXPECT_EQ(coloured, 0);

  // The centred heading: dark pixels in the top band, balanced about the middle.
  const int headingLeft = DarkPixels(0, 0, 308, 110);
  const int headingRight = DarkPixels(309, 0, 616, 110);
  EXPECT_GT(headingLeft + headingRight, 300);
  EXPECT_GT(headingLeft, (headingLeft + headingRight) / 3);
  EXPECT_GT(headingRight, (headingLeft + headingRight) / 3);

  // Body text in the lower half.
  EXPECT_GT(DarkPixels(0, 309, 616, 616), 2000);
}

TEST_F(InfoPictureTest, GreyRulesFrameTheText) {
  ASSERT_FALSE(picture_->isNull());
  // A rule is a row that is mostly mid-grey; text rows never are.
  std::vector<int> rules;
  int firstDark = -1;
  int lastDark = -1;
  for (int y = 0; y < picture_->height(); ++y) {
    int grey = 0;
    bool dark = false;
    for (int x = 0; x < picture_->width(); ++x) {
      const int v = qGray(picture_->pixel(x, y));
      grey += v >= 100 && v <= 210 ? 1 : 0;
      dark = dark || IsDark(picture_->pixel(x, y));
    }
    if (grey > picture_->width() / 2) rules.push_back(y);
    if (dark) {
      if (firstDark < 0) firstDark = y;
      lastDark = y;
    }
  }
  ASSERT_GE(rules.size(), 2u);
  // One under the heading, between text above and below it ...
  EXPECT_GT(rules.front(), firstDark);
  EXPECT_LT(rules.front(), lastDark);
  EXPECT_LT(rules.front(), picture_->height() / 4);
  // ... and one under the last paragraph.
  EXPECT_GT(rules.back(), lastDark);
}

TEST_F(InfoPictureTest, NothingLiesOutsideTheShownPart) {
  // The window shows the upper left 617 x 617 pixels; the last column and the
  // last three rows stay blank.
  ASSERT_FALSE(picture_->isNull());
  for (int y = 0; y < picture_->height(); ++y)
    EXPECT_TRUE(IsNearWhite(picture_->pixel(InfoPictureWidth - 1, y))) << "row " << y;
  for (int y = 617; y < picture_->height(); ++y)
    for (int x = 0; x < picture_->width(); ++x) EXPECT_TRUE(IsNearWhite(picture_->pixel(x, y))) << x << ", " << y;
}

// ---------------------------------------------------------------------------
// The information picture, as stored

struct JpegSegment {
  int marker;
  qsizetype payload;  // offset of the first byte after the length field
  int length;         // payload length
};

// The segments before the first scan.
std::vector<JpegSegment> HeaderSegments(const QByteArray& jpeg) {
  std::vector<JpegSegment> segments;
  qsizetype at = 2;
  while (at + 4 <= jpeg.size() && Byte(jpeg, at) == 0xFF) {
    const int marker = Byte(jpeg, at + 1);
    const int length = BigEndian16(jpeg, at + 2) - 2;
    segments.push_back({marker, at + 4, length});
    if (marker == 0xDA) break;  // start of scan
    at += 4 + length;
  }
  return segments;
}

std::optional<JpegSegment> Find(const std::vector<JpegSegment>& segments, int marker) {
  for (const JpegSegment& s : segments)
    if (s.marker == marker) return s;
  return std::nullopt;
}

// Both information pages, German and English, are stored the same way.
class InfoPictureBytesTest : public testing::TestWithParam<const char*> {};

TEST_P(InfoPictureBytesTest, IsABaselineJfif101JpegAt300Dpi) {
  const QByteArray jpeg = InfoPictureBytes(GetParam());
  ASSERT_GT(jpeg.size(), 1000);
  ASSERT_EQ(Byte(jpeg, 0), 0xFF);
  ASSERT_EQ(Byte(jpeg, 1), 0xD8);  // start of image

  const std::vector<JpegSegment> segments = HeaderSegments(jpeg);
  ASSERT_FALSE(segments.empty());
  const JpegSegment app0 = segments.front();
  ASSERT_EQ(app0.marker, 0xE0);
  ASSERT_GE(app0.length, 14);
  EXPECT_EQ(jpeg.mid(app0.payload, 5), QByteArray("JFIF\0", 5));
  EXPECT_EQ(Byte(jpeg, app0.payload + 5), 1);  // version 1.01
  EXPECT_EQ(Byte(jpeg, app0.payload + 6), 1);
  EXPECT_EQ(Byte(jpeg, app0.payload + 7), 1);  // dots per inch
  EXPECT_EQ(BigEndian16(jpeg, app0.payload + 8), 300);
  EXPECT_EQ(BigEndian16(jpeg, app0.payload + 10), 300);

  const std::optional<JpegSegment> sof = Find(segments, 0xC0);  // baseline DCT
  ASSERT_TRUE(sof.has_value());
  EXPECT_EQ(Byte(jpeg, sof->payload), 8);  // bits per sample
  EXPECT_EQ(BigEndian16(jpeg, sof->payload + 1), InfoPictureHeight);
  EXPECT_EQ(BigEndian16(jpeg, sof->payload + 3), InfoPictureWidth);
  EXPECT_EQ(Byte(jpeg, sof->payload + 5), 3);        // Y, Cb, Cr
  for (int marker : {0xC1, 0xC2, 0xC3, 0xC9, 0xCA})  // no other frame kind
    EXPECT_FALSE(Find(segments, marker).has_value()) << "SOF marker " << std::hex << marker;
}

INSTANTIATE_TEST_SUITE_P(German, InfoPictureBytesTest, testing::Values(InfoPicturePath));
INSTANTIATE_TEST_SUITE_P(English, InfoPictureBytesTest, testing::Values(EnglishInfoPicturePath));

// The English page decodes to the same size as the German one and differs from it.
TEST(EnglishInfoPicture, DecodesAndShowsAnotherText) {
  const QImage english = DecodeInfoPicture(EnglishInfoPicturePath);
  const QImage german = DecodeInfoPicture(InfoPicturePath);
  ASSERT_FALSE(english.isNull());
  EXPECT_EQ(english.size(), german.size());
  EXPECT_NE(english, german);
}

// ---------------------------------------------------------------------------
// The decoder on bad input: a null image, and the process goes on.

struct BadJpeg {
  const char* name;
  QByteArray bytes;
};

// Test names carry the case's name, not its bytes.
void PrintTo(const BadJpeg& c, std::ostream* out) { *out << c.name; }

class BadJpegTest : public ::testing::TestWithParam<BadJpeg> {};

TEST_P(BadJpegTest, GivesANullImage) { EXPECT_TRUE(DecodeJpeg(GetParam().bytes).isNull()); }

std::vector<BadJpeg> BadJpegs() {
  InitResources();
  const QByteArray good = InfoPictureBytes();
  QByteArray wrongMarker = good;
  wrongMarker[1] = '\x00';
  return {
      {"Empty", QByteArray()},
      {"NotAJpeg", QByteArray("Elektronenkanone und Helmholtz-Spulen")},
      {"OnlyTheStartMarker", QByteArray("\xFF\xD8", 2)},
      {"HeaderOnly", good.left(600)},
      {"CutInTheMiddle", good.left(good.size() / 2)},
      {"BrokenStartMarker", wrongMarker},
      {"APng", ReadResource(IconPath)},
  };
}

INSTANTIATE_TEST_SUITE_P(Cases, BadJpegTest, ::testing::ValuesIn(BadJpegs()),
                         [](const ::testing::TestParamInfo<BadJpeg>& c) { return c.param.name; });

TEST(DecodeJpegTest, DecodesAgainAfterAFault) {
  ASSERT_TRUE(DecodeJpeg(QByteArray("\xFF\xD8", 2)).isNull());
  const QImage picture = DecodeJpeg(InfoPictureBytes());
  EXPECT_EQ(picture.size(), QSize(InfoPictureWidth, InfoPictureHeight));
}

// ---------------------------------------------------------------------------
// The icon and the credit picture

struct PngHeader {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;
  int paletteEntries = 0;
  bool transparency = false;
};

std::optional<PngHeader> ReadPngHeader(const QByteArray& png) {
  if (!png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) return std::nullopt;
  PngHeader header;
  qsizetype at = 8;
  while (at + 8 <= png.size()) {
    const auto length = static_cast<qsizetype>(BigEndian32(png, at));
    const QByteArray type = png.mid(at + 4, 4);
    if (type == "IHDR") {
      header.width = static_cast<int>(BigEndian32(png, at + 8));
      header.height = static_cast<int>(BigEndian32(png, at + 12));
      header.bitDepth = Byte(png, at + 16);
      header.colourType = Byte(png, at + 17);
    } else if (type == "PLTE") {
      header.paletteEntries = static_cast<int>(length / 3);
    } else if (type == "tRNS") {
      header.transparency = true;
    }
    at += 12 + length;
  }
  return header;
}

struct PixelPicture {
  const char* name;
  const char* path;
  int width;
  int height;
  int colourType;  // 2: 24-bit RGB, 3: palette
  int paletteEntries;
  QRgb background;
  int minimumWhite;
};

void PrintTo(const PixelPicture& p, std::ostream* out) { *out << p.name; }

class PixelPictureTest : public ::testing::TestWithParam<PixelPicture> {};

TEST_P(PixelPictureTest, IsStoredAsDesigned) {
  const PixelPicture& p = GetParam();
  const std::optional<PngHeader> header = ReadPngHeader(ReadResource(p.path));
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->width, p.width);
  EXPECT_EQ(header->height, p.height);
  EXPECT_EQ(header->bitDepth, 8);
  EXPECT_EQ(header->colourType, p.colourType);
  EXPECT_EQ(header->paletteEntries, p.paletteEntries);
  EXPECT_FALSE(header->transparency);
}

TEST_P(PixelPictureTest, IsAWhiteGlyphOnItsBackground) {
  const PixelPicture& p = GetParam();
  InitResources();
  const QImage picture(QString::fromLatin1(p.path));
  ASSERT_EQ(picture.size(), QSize(p.width, p.height));
  EXPECT_FALSE(picture.hasAlphaChannel());

  int background = 0;
  int white = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = picture.pixel(x, y);
      background += c == p.background ? 1 : 0;
      white += c == qRgb(255, 255, 255) ? 1 : 0;
    }
  }
  EXPECT_EQ(picture.pixel(0, 0), p.background);
  EXPECT_EQ(background + white, p.width * p.height) << "only the two colours";
  EXPECT_GE(white, p.minimumWhite);
  EXPECT_GT(background, white);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PixelPictureTest,
                         ::testing::Values(PixelPicture{"Icon", IconPath, 32, 32, 3, 256, qRgb(64, 64, 64), 150},
                                           PixelPicture{"Credit", CreditPicturePath, CreditPictureWidth,
                                                        CreditPictureHeight, 2, 0, qRgb(82, 82, 82), 30}),
                         [](const ::testing::TestParamInfo<PixelPicture>& c) { return c.param.name; });

TEST(IconTest, IsIndexedWith256OpaqueColours) {
  InitResources();
  const QImage icon(QString::fromLatin1(IconPath));
  ASSERT_EQ(icon.format(), QImage::Format_Indexed8);
  EXPECT_EQ(icon.colorCount(), 256);
  for (const QRgb c : icon.colorTable()) EXPECT_EQ(qAlpha(c), 255);
}

TEST(IconTest, ServesAsTheWindowIcon) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

TEST(CreditTest, PictureAndLineFitBesideEachOther) {
  EXPECT_EQ(CreditPicture().size(), QSize(CreditPictureWidth, CreditPictureHeight));

  // The credit label is 145 px wide and writes in the window's regular 13 px sans.
  const QString text = QString::fromUtf8(CreditText);
  ASSERT_FALSE(text.isEmpty());
  QFont font(QString::fromLatin1(kelmaritor::FontFamily));
  font.setPixelSize(13);
  EXPECT_LE(QFontMetrics(font).horizontalAdvance(text), 145);
}

}  // namespace
}  // namespace kelmaritor

int main(int argc, char** argv) {
  // Fonts and icons need a GUI application; the tests need no screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
