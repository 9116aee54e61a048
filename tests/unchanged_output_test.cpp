// The export tool's frames, texts and paths for a table of settings (the
// start, the corners of every control, and random settings) against
// fingerprints taken from the program as it was when these outputs were
// first checked against the window. Any change of a single pixel, character
// or sample shows here.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/run_process.h"

namespace kelmaritor {
namespace {

using testing_support::RunProcess;
namespace fs = std::filesystem;

// The build passes the path in as a macro. The tool runs as a separate process, so its argument
// parsing and its file output are tested too.
const std::string Tool = KELMARITOR_EXPORT_PATH;

// FNV-1a, 64 bits.
std::uint64_t Fingerprint(const unsigned char* data, std::size_t size) {
  // The start value is also the result for empty input, so a picture that failed to load gets this
  // fingerprint and matches no row.
  std::uint64_t h = 0xcbf29ce484222325u;
  for (std::size_t i = 0; i < size; ++i) {
    // The xor comes before the multiplication, and the product wraps modulo 2^64, which unsigned
    // arithmetic defines. Swapping the two steps would change every fingerprint in the tables.
    h ^= data[i];
    h *= 0x100000001b3u;
  }
  return h;
}

std::uint64_t Fingerprint(const std::string& s) {
  // The bytes are read as unsigned, because a signed char of 0x80 or more would be sign-extended
  // in the xor and disturb the upper bits. The length comes from the string, so a zero byte would
  // count like any other.
  return Fingerprint(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

// The picture's pixels as 8-bit RGB triples, row after row.
std::uint64_t PixelFingerprint(const QImage& image) {
  // One fixed format makes the result independent of how the PNG was stored or decoded, and it
  // drops any alpha channel.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  std::vector<unsigned char> bytes;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = rgb.constScanLine(y);
    // Copies width * 3 bytes and not the whole scan line, since QImage pads lines to a multiple of
    // four bytes and the padding is no part of the picture. A line of 600 pixels has 1800 bytes
    // and needs none, but other widths may.
    bytes.insert(bytes.end(), line, line + rgb.width() * 3);
  }
  return Fingerprint(bytes.data(), bytes.size());
}

// Control positions as the window holds them, the display switches, and the
// fingerprints of the frame's pixels, of `texts` (with a comma) and of `path`.
struct Row {
  // Volts, steps of 5 µT and tenths of a degree; the two view angles go to the tool unchanged.
  int voltage, flux, angle, viewX, viewY;
  bool cube;
  // Handed to the tool as it stands: "none", "all" or a list with commas.
  const char* axes;
  int beamWidth;
  // The path depends on voltage, flux and angle alone, while the frame and the texts also get the
  // view.
  std::uint64_t frame, texts, path;
};

// Row 0 is the start, rows 1 to 20 are the corners (two voltages, five fluxes, two angles), and
// the random settings follow. At the corners the gun points along the field, which then does not
// bend the beam, so the five rows that share a voltage and an angle share one path fingerprint.
// The marks test below picks rows by index, so a row inserted further up changes its choice.
const Row Rows[] = {
    {250, 160, 0, 4, -20, true, "none", 2, 0x5bd51f8c7e81cc07u, 0xf47b2ab1ab2dbe77u, 0xbff77a63e0417646u},
    {10, -1000, -900, -180, 180, false, "x,z", 1, 0x1c96c5360bce9216u, 0xd0ee8e790f11fecdu, 0x4528bd22e1ccfdb6u},
    {10, -1000, 900, -180, -180, false, "x,z", 1, 0x89141715108464bfu, 0x9ff99925f298ca5du, 0x844919d137fb3aa9u},
    {10, -1, -900, 180, 180, false, "x,z", 1, 0x1648d515d5a929e6u, 0x727d743999160bdcu, 0x4528bd22e1ccfdb6u},
    {10, -1, 900, 180, -180, false, "x,z", 1, 0x91fb29d856e8b307u, 0xb7e86b9effe2cf18u, 0x844919d137fb3aa9u},
    {10, 0, -900, -180, 180, false, "all", 1, 0x20aee3935acfdde5u, 0x3486c14cc9a49b9fu, 0x4528bd22e1ccfdb6u},
    {10, 0, 900, -180, -180, false, "all", 1, 0x60b1c03b079f04a4u, 0x8ba0120c7c1fb5efu, 0x844919d137fb3aa9u},
    {10, 1, -900, 180, 180, false, "all", 1, 0xab6bae18769f60a2u, 0xf95aecee5276b7b5u, 0x4528bd22e1ccfdb6u},
    {10, 1, 900, 180, -180, false, "all", 1, 0x60b799ea66705a73u, 0xf018a4a4e7789af9u, 0x844919d137fb3aa9u},
    {10, 1000, -900, -180, 180, false, "all", 1, 0x4e9877178acf2668u, 0xcbc9533a03222e28u, 0x4528bd22e1ccfdb6u},
    {10, 1000, 900, -180, -180, false, "all", 1, 0xd726da2910c27351u, 0x9a8e39edd94ef2b0u, 0x844919d137fb3aa9u},
    {400, -1000, -900, -180, 180, true, "x,z", 5, 0x42f9c4743d6509a9u, 0x3d46536cd76f13d8u, 0x171dcb0067b8f05fu},
    {400, -1000, 900, -180, -180, true, "x,z", 5, 0xbaf0bd18ded5559cu, 0xea2eb238e7061860u, 0x7f42345cc1e94597u},
    {400, -1, -900, 180, 180, true, "x,z", 5, 0x4f463d4cfee7cdd9u, 0x0f8d2e647112c525u, 0x171dcb0067b8f05fu},
    {400, -1, 900, 180, -180, true, "x,z", 5, 0x230e97e2487574f4u, 0x0c41573a0ff56aa9u, 0x7f42345cc1e94597u},
    {400, 0, -900, -180, 180, true, "all", 5, 0x922f3e512fb56ebeu, 0xd56b32c4e16d6f38u, 0x171dcb0067b8f05fu},
    {400, 0, 900, -180, -180, true, "all", 5, 0xcbfc241fd10cdefbu, 0x876b41d7d494dd40u, 0x7f42345cc1e94597u},
    {400, 1, -900, 180, 180, true, "all", 5, 0x0bc2410da52ccff1u, 0x4cb6497deb6f7d72u, 0x171dcb0067b8f05fu},
    {400, 1, 900, 180, -180, true, "all", 5, 0x2d325412a08f8214u, 0x4bd62ef32847226eu, 0x7f42345cc1e94597u},
    {400, 1000, -900, -180, 180, true, "all", 5, 0x58c0859358778ef3u, 0x6b798a1b3ee86fb7u, 0x171dcb0067b8f05fu},
    {400, 1000, 900, -180, -180, true, "all", 5, 0xd67dc641534acd56u, 0x2f2a7365480b35a7u, 0x7f42345cc1e94597u},
    {52, 155, -225, 21, -153, false, "y,z", 2, 0xc71ac6a504aa8f60u, 0x2c3274ec346c7d4eu, 0xdb212c301b96100au},
    {392, -934, -240, -160, -145, false, "x,z", 4, 0x8a9273ddd9dd181eu, 0x331aae30ca9113e1u, 0x053ca36337f75fa2u},
    {268, 99, -343, 77, -60, true, "y,z", 4, 0xb25b5dd338fb6a06u, 0x4a2b5363fdfe28f9u, 0xace35e5510c500e7u},
    {12, -487, -403, -83, -86, false, "all", 5, 0x90ba1a2db7b6e789u, 0xf4398d84cb7e880cu, 0x094228a962da176du},
    {133, -936, -681, 50, 179, true, "all", 3, 0x48b0324e190ac2a5u, 0x2d64a95b03ad0ecfu, 0x30779810e3216ed3u},
    {215, -976, 114, -139, 157, false, "y,z", 5, 0xac725ee511c707f7u, 0x16d7b95d8736c4a5u, 0x97d5018ff0aa54dfu},
    {36, -125, -73, 71, 38, true, "x,z", 2, 0xdb35451b73621c33u, 0x22c6570c521c7656u, 0xb3e11d77820b0306u},
    {217, 469, -138, 89, -48, false, "x,z", 3, 0xefd8c3f1355dfb57u, 0xb882a2efef406f00u, 0x6e120c5ac4db0b70u},
    {264, -555, 231, -154, -86, false, "z", 1, 0x55744fec8b94a622u, 0x09ec1781a6d73f11u, 0xd2e2338d20bae43au},
    {59, 745, 680, 102, 47, true, "all", 5, 0x3ec7d67d1e9ff39au, 0x0c5da02adf5980d6u, 0xd5f7e2ee344510e3u},
    {25, -971, 306, -89, -167, true, "y,z", 4, 0x70174742b1b4c1f5u, 0x8701ab31d473bc95u, 0x378de13a29d59f65u},
    {153, 341, -90, -88, 92, true, "x,y", 3, 0x3bf91195bd15707eu, 0x5408685e1637ddfdu, 0x52140e4624f4a877u},
    {378, -381, -646, 70, 40, false, "y,z", 3, 0xbf22ee0fe0cab49au, 0xd78b2fd50ac1e41bu, 0x57a4270c8c874ffbu},
    {168, 165, -309, 165, 139, true, "x,z", 2, 0xf71b45e9eaceaa5eu, 0xf5a13553ebd6257fu, 0x7c5ac6a3c690d79fu},
    {164, -793, 337, -141, 83, false, "x", 1, 0x6c6b4401dfc2081fu, 0xe697bd40c4a59543u, 0x0b097ccf702d0d8eu},
    {335, -422, 826, -142, 176, true, "all", 4, 0xb32ad52982abcffcu, 0x49ce74356c3ae23du, 0xe6af0867ab6802ceu},
    {142, 123, 628, 154, -133, false, "z", 3, 0x5f9ad0fd35de6461u, 0x5c28e8a9fbb4aef2u, 0x8bb7c40621533b42u},
    {360, 350, 687, 137, -114, true, "x,y", 4, 0x3e12043432194b25u, 0xbe46b17c84d37552u, 0x8a74a632b09188ddu},
    {378, -811, -14, 27, 37, true, "y,z", 3, 0xdaf82c21c9360091u, 0x9dec583974f31dadu, 0x44f7a92fc6ac9c26u},
    {177, -342, -536, 29, -21, true, "none", 5, 0x4aa5fb89bc2f9d48u, 0x0a2a565edcad6ab6u, 0x1d030627adf83084u},
    {94, -500, 706, -167, 40, true, "z", 2, 0xd55278437d51a490u, 0x889bde104b2dd1d6u, 0x5bd7214872ddd83au},
    {371, -52, 184, -67, -81, true, "x,z", 4, 0xcba9740e7534a30au, 0x5d70c44fbd3e6fceu, 0x7e5073349f242432u},
    {309, 157, 441, 89, -117, true, "all", 2, 0x6138a010aa261969u, 0xb25adc1dc94f049fu, 0x7ce44ab1d3767567u},
    {171, -262, 856, 105, -55, false, "x", 4, 0x8fa50d6fed5911f7u, 0x0120e53af952b510u, 0xfcf7e23c08053c7bu},
    {162, -318, -641, 157, 32, true, "x,z", 3, 0x6a054ae2f78146e4u, 0xaa0002e417fbe4b0u, 0x976c1bd960c5245fu},
    {225, 785, 833, -174, 64, false, "x,y", 4, 0x0ab1c8bb290b1dfeu, 0x75ff396fb61ca6b2u, 0xcd24187d685c2f31u},
    {142, -632, -439, 168, 179, false, "all", 2, 0xc41d71c79e7f1c02u, 0x5158887d575acd28u, 0x1b3ce38da32c8d5au},
    {39, 586, -351, 10, -18, true, "x,z", 4, 0xd300ea52ba3b07ffu, 0x32625689f4e4a8d0u, 0x63c095cdda60c4abu},
    {314, 715, 427, -74, 128, false, "x,y", 1, 0x80b8a3542cbdeddcu, 0xea4049f7e6c7b4afu, 0xc240553502b66a14u},
    {376, -518, 324, -96, -21, false, "none", 3, 0x748c0dfa4613acecu, 0x416b89c698f9b039u, 0xd8a6f55bca12ae66u},
};

// Positions written as the tool takes them: tesla and degrees as exact decimals.
std::string Tesla(int position) {
  // Whole microtesla keep the decimals exact: position 160 gives 800 and the text "0.000800".
  const int micro = position * 5;  // microtesla
  char text[16];
  // The sign is written separately, because the whole part is 0 for small fields and would lose
  // it: -160 gives -800, and -800 / 1000000 is plain 0. The six padded digits keep the leading
  // zeros, without which 800 would read as 0.8 T.
  std::snprintf(text, sizeof text, "%s%d.%06d", micro < 0 ? "-" : "", std::abs(micro) / 1000000,
                std::abs(micro) % 1000000);
  return text;
}

std::string Degrees(int tenths) {
  char text[16];
  // As above, the sign stands apart so that angles between -1 and 0 degrees keep it: -5 gives
  // "-0.5", and -225 gives "-22.5".
  std::snprintf(text, sizeof text, "%s%d.%d", tenths < 0 ? "-" : "", std::abs(tenths) / 10, std::abs(tenths) % 10);
  return text;
}

TEST(UnchangedOutput, FramesTextsAndPathsMatchTheirFingerprints) {
  // The process number keeps test processes running at the same time from overwriting each other's
  // picture. Within this test every row reuses the one file.
  const fs::path png = fs::temp_directory_path() / ("kelmaritor-unchanged-" + std::to_string(getpid()) + ".png");
  for (const Row& r : Rows) {
    const std::vector<std::string> parameters{"--voltage", std::to_string(r.voltage), "--flux", Tesla(r.flux),
                                              "--angle",   Degrees(r.angle)};
    // A copy, because the path command further down takes the parameters without the view.
    std::vector<std::string> view = parameters;
    view.insert(view.end(), {"--view-x", std::to_string(r.viewX), "--view-y", std::to_string(r.viewY)});
    SCOPED_TRACE(testing::Message() << "voltage " << r.voltage << ", flux " << r.flux << ", angle " << r.angle
                                    << ", view " << r.viewX << "/" << r.viewY << ", cube " << r.cube << ", axes "
                                    << r.axes << ", width " << r.beamWidth);

    std::vector<std::string> frame{"frame"};
    frame.insert(frame.end(), view.begin(), view.end());
    frame.insert(frame.end(), {"--cube", r.cube ? "on" : "off", "--axes", r.axes, "--beam-width",
                               std::to_string(r.beamWidth), "--output", png.string()});
    // Has to end the test on failure: the file could still hold the previous row's picture, which
    // would then be compared with this row. A wrong fingerprint only records a failure, and the
    // remaining rows still run.
    ASSERT_EQ(RunProcess(Tool, frame).status, 0);
    const QImage image(QString::fromStdString(png.string()));
    // The fingerprint covers the bytes but not the picture's shape, so the size is checked by
    // itself. A picture that could not be read fails here too.
    ASSERT_EQ(image.size(), QSize(600, 600));
    EXPECT_EQ(PixelFingerprint(image), r.frame);

    std::vector<std::string> texts{"texts"};
    texts.insert(texts.end(), view.begin(), view.end());
    // The fingerprints were taken with a comma, so the separator is fixed here and not left to the
    // locale.
    texts.insert(texts.end(), {"--separator", ","});
    const auto t = RunProcess(Tool, texts);
    ASSERT_EQ(t.status, 0);
    // The texts are printed on a mismatch, since two differing hashes do not show what changed.
    EXPECT_EQ(Fingerprint(t.out), r.texts) << t.out;

    std::vector<std::string> path{"path"};
    path.insert(path.end(), parameters.begin(), parameters.end());
    const auto p = RunProcess(Tool, path);
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(Fingerprint(p.out), r.path);
  }
  fs::remove(png);
}

// The diameter marks switched off explicitly give the frames of before.
TEST(UnchangedOutput, FramesWithTheDiameterMarksOffMatchTheirFingerprints) {
  const fs::path png = fs::temp_directory_path() / ("kelmaritor-unchanged-marks-" + std::to_string(getpid()) + ".png");
  // Two rows without axes and two with them, with the cube on in the first and last and off in the
  // others.
  for (const Row& r : {Rows[0], Rows[1], Rows[21], Rows[40]}) {
    // The same arguments as in the test above plus the marks switch, compared with the same
    // fingerprints. Together the two tests hold that leaving the switch out equals "off".
    const std::vector<std::string> args{"frame",
                                        "--voltage",
                                        std::to_string(r.voltage),
                                        "--flux",
                                        Tesla(r.flux),
                                        "--angle",
                                        Degrees(r.angle),
                                        "--view-x",
                                        std::to_string(r.viewX),
                                        "--view-y",
                                        std::to_string(r.viewY),
                                        "--cube",
                                        r.cube ? "on" : "off",
                                        "--axes",
                                        r.axes,
                                        "--beam-width",
                                        std::to_string(r.beamWidth),
                                        "--marks",
                                        "off",
                                        "--output",
                                        png.string()};
    ASSERT_EQ(RunProcess(Tool, args).status, 0);
    // The voltage is enough to name the row, as the four chosen rows have different ones.
    EXPECT_EQ(PixelFingerprint(QImage(QString::fromStdString(png.string()))), r.frame) << r.voltage;
  }
  fs::remove(png);
}

// Frames at whole scales, with every option that changes them, against the
// fingerprints of the program's earlier output at those scales: a picture
// composed at 600 N pixels is exactly what the scale N gave.
TEST(UnchangedOutput, FramesAtWholeScalesMatchTheirFingerprints) {
  const fs::path png = fs::temp_directory_path() / ("kelmaritor-unchanged-scale-" + std::to_string(getpid()) + ".png");
  struct Scaled {
    int scale;
    // Added after the common arguments; an empty list draws the tool's own defaults. Values are in
    // the tool's units here, so "-0.0011" is tesla and corresponds to position -220.
    std::vector<std::string> options;
    std::uint64_t frame;
  };
  const Scaled cases[] = {
      {2, {}, 0x454c65b146cff095u},
      {3,
       {"--voltage", "123", "--flux", "-0.0011", "--angle", "30", "--view-x", "-63", "--view-y", "141", "--axes", "all",
        "--beam-width", "5", "--marks", "on", "--electron", "60"},
       0xac280662798a4276u},
      {4,
       {"--flux", "0.005", "--angle", "-45.5", "--view-x", "90", "--view-y", "0", "--axes", "x,z", "--beam-width", "1",
        "--cube", "off", "--electron", "200"},
       0xa44e2f3ca49cfe0bu},
      {2,
       {"--voltage", "400", "--flux", "0", "--view-x", "180", "--view-y", "-180", "--axes", "y", "--beam-width", "3"},
       0x676055154a63172bu},
  };
  for (const Scaled& c : cases) {
    std::vector<std::string> args{"frame", "--scale", std::to_string(c.scale), "--output", png.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(RunProcess(Tool, args).status, 0);
    const QImage image(QString::fromStdString(png.string()));
    // The scale enlarges the picture itself: 3 gives 1800 by 1800 pixels. The fingerprint
    // therefore covers every pixel at full resolution, not a version scaled back to 600.
    ASSERT_EQ(image.size(), QSize(600 * c.scale, 600 * c.scale));
    EXPECT_EQ(PixelFingerprint(image), c.frame) << "scale " << c.scale;
  }
  fs::remove(png);
}

}  // namespace
}  // namespace kelmaritor
