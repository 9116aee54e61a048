// The setup as a link: the writer's one text per setup, the parser that
// takes a link entirely or not at all, and an apparatus brought to a link's
// settings drawing what a fresh one with them draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "lab/setup_link.h"
#include "scene/view.h"
#include "sim/parameters.h"

namespace kelmaritor {
namespace {

ApparatusSetup RandomSetup(std::mt19937& random) {
  const auto in = [&](int min, int max) { return std::uniform_int_distribution<int>(min, max)(random); };
  const auto flag = [&] { return in(0, 1) == 1; };
  ApparatusSetup s;
  s.settings.voltage = in(VoltageControl.min, VoltageControl.max);
  s.settings.fluxDensity = in(FluxDensityControl.min, FluxDensityControl.max);
  s.settings.gunAngle = in(GunAngleControl.min, GunAngleControl.max);
  s.settings.viewX = in(ViewXControl.min, ViewXControl.max);
  s.settings.viewY = in(ViewYControl.min, ViewYControl.max);
  s.settings.beamWidth = in(BeamWidthControl.min, BeamWidthControl.max);
  s.settings.cube = flag();
  s.settings.axes = flag();
  for (bool& b : s.settings.axisShown) b = flag();
  s.settings.diameterMarks = flag();
  for (bool& b : s.settings.forceArrows) b = flag();
  // The deflection plates: half of the setups without them.
  if (flag()) {
    s.settings.plateVoltage = in(PlateVoltageControl.min, PlateVoltageControl.max);
    s.settings.plates = flag();
  }
  // Half of them a school pair, half a pair of one's own on the micrometre grid.
  if (flag()) {
    s.coils = SchoolCoils[in(0, 1)];
  } else {
    s.coils.turns = in(MinCoilTurns, MaxCoilTurns);
    s.coils.radiusMillimetres =
        static_cast<Real>(in(MinCoilRadiusMillimetres * 1000, MaxCoilRadiusMillimetres * 1000)) / 1000;
  }
  return s;
}

constexpr std::string_view StartLink =
    "#v=1&U=250&B=160&phi=0&vx=4&vy=-20&w=2&cube=1&axes=0&x=1&y=1&z=1&marks=0&arrowv=0&arrowB=0&arrowF=0&N=130&R=150";

TEST(SetupLink, TheStartSetupReadsAsDocumented) {
  EXPECT_EQ(WriteSetupLink({}).View(), StartLink);
  ApparatusSetup second;
  second.coils = SchoolCoils[1];
  second.settings.fluxDensity = -1000;
  second.settings.axes = true;
  EXPECT_EQ(WriteSetupLink(second).View(),
            "#v=1&U=250&B=-1000&phi=0&vx=4&vy=-20&w=2&cube=1&axes=1&x=1&y=1&z=1&marks=0&arrowv=0&arrowB=0&arrowF=0&"
            "N=124&R=147.5");
}

// Written and read back, any setup is the same setup, and its text is the
// same text again.
TEST(SetupLink, RandomSetupsComeBackUnchanged) {
  std::mt19937 random(2112);
  for (int i = 0; i < 5000; ++i) {
    const ApparatusSetup s = RandomSetup(random);
    const SetupLinkText text = WriteSetupLink(s);
    const ParsedSetupLink back = ParseSetupLink(text.View());
    ASSERT_TRUE(back.setup) << text.View() << ": " << back.error;
    ASSERT_EQ(*back.setup, s) << text.View();
    ASSERT_EQ(WriteSetupLink(*back.setup).View(), text.View());
    ASSERT_LE(text.View().size(), MaxSetupLinkLength);
  }
}

// The fragment alone, with its '#', or at the end of a whole address; keys
// in any order; every key left out at its start value.
TEST(SetupLink, FormsOfOneLinkAndKeysLeftOut) {
  ApparatusSetup expected;
  expected.settings.voltage = 300;
  expected.settings.viewY = 5;
  expected.coils.radiusMillimetres = 150.25L;
  for (std::string_view text : {"v=1&U=300&vy=5&R=150.25", "#v=1&U=300&vy=5&R=150.25", "#vy=5&R=150.250&U=300&v=1",
                                "https://school.example/kelmaritor.html?x=1#v=1&U=300&vy=5&R=150.25",
                                "file:///home/t/kelmaritor.html#v=1&vy=5&U=300&R=150.25"}) {
    const ParsedSetupLink parsed = ParseSetupLink(text);
    ASSERT_TRUE(parsed.setup) << text << ": " << parsed.error;
    EXPECT_EQ(*parsed.setup, expected) << text;
  }
  const ParsedSetupLink bare = ParseSetupLink("#v=1");
  ASSERT_TRUE(bare.setup) << bare.error;
  EXPECT_EQ(*bare.setup, ApparatusSetup{});
  EXPECT_EQ(*ParseSetupLink(StartLink).setup, ApparatusSetup{});
}

// The plates' keys come last and only when not 0, so that every link made
// before them is still written as it was.
TEST(SetupLink, PlatesKeysOnlyWhenNotZero) {
  ApparatusSetup s;
  s.settings.plateVoltage = -75;
  EXPECT_EQ(WriteSetupLink(s).View(), std::string(StartLink) + "&UP=-75");
  s.settings.plates = true;
  EXPECT_EQ(WriteSetupLink(s).View(), std::string(StartLink) + "&UP=-75&plates=1");
  s.settings.plateVoltage = 0;
  EXPECT_EQ(WriteSetupLink(s).View(), std::string(StartLink) + "&plates=1");
  const ParsedSetupLink parsed = ParseSetupLink("#v=1&plates=1&UP=120&UP=0");
  EXPECT_FALSE(parsed.setup);
  EXPECT_EQ(parsed.error, "setup link: key 'UP' is given twice; each key may appear once");
  const ParsedSetupLink zero = ParseSetupLink("#v=1&UP=0&plates=0");
  ASSERT_TRUE(zero.setup) << zero.error;
  EXPECT_EQ(*zero.setup, ApparatusSetup{});
}

// Each field at its ends is taken, one beyond either end is refused with a
// message that names the key and its range.
TEST(SetupLink, EveryFieldOneBeyondItsRangeIsRefused) {
  const struct {
    std::string_view key;
    std::string_view min, max, belowMin, aboveMax, accepted;
  } fields[] = {
      {"U", "10", "400", "9", "401", "from 10 to 400"},
      {"B", "-1000", "1000", "-1001", "1001", "from -1000 to 1000"},
      {"phi", "-900", "900", "-901", "901", "from -900 to 900"},
      {"vx", "-180", "180", "-181", "181", "from -180 to 180"},
      {"vy", "-180", "180", "-181", "181", "from -180 to 180"},
      {"w", "1", "5", "0", "6", "from 1 to 5"},
      {"cube", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"axes", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"x", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"y", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"z", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"marks", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"arrowv", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"arrowB", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"arrowF", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"N", "1", "10000", "0", "10001", "from 1 to 10000"},
      {"R", "10", "1000", "9.999", "1000.001", "from 10 to 1000"},
      {"UP", "-400", "400", "-401", "401", "whole volts from -400 to 400"},
      {"plates", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
  };
  for (const auto& f : fields) {
    const std::string head = "#v=1&" + std::string(f.key) + "=";
    for (std::string_view taken : {f.min, f.max})
      EXPECT_TRUE(ParseSetupLink(head + std::string(taken)).setup) << f.key << "=" << taken;
    for (std::string_view refused : {f.belowMin, f.aboveMax}) {
      const ParsedSetupLink parsed = ParseSetupLink(head + std::string(refused));
      EXPECT_FALSE(parsed.setup) << f.key << "=" << refused;
      EXPECT_TRUE(parsed.error.starts_with("setup link: " + std::string(f.key) + " '" + std::string(refused) +
                                           "' is not accepted; " + std::string(f.key) + " takes "))
          << parsed.error;
      EXPECT_NE(parsed.error.find(f.accepted), std::string::npos) << parsed.error;
    }
  }
}

// Anything off the plain form refuses the whole link, with one line that
// says what is wrong.
TEST(SetupLink, MalformedLinksAreRefusedWhole) {
  const std::string huge = "#v=1&U=" + std::string(100000, '7');
  const std::string manyPairs = [] {
    std::string s = "#v=1";
    for (int i = 0; i < 10000; ++i) s += "&U=250";
    return s;
  }();
  const struct {
    std::string_view link;
    std::string_view says;
  } cases[] = {
      {"", "the link is empty"},
      {"#", "the link is empty"},
      {"https://school.example/kelmaritor.html#", "the link is empty"},
      {"https://school.example/kelmaritor.html", "has no '='"},
      {"#U=300", "the link has no version"},
      {"#v=2&U=300&newkey=7", "the link is of version 2, made by a newer Kelmaritor"},
      {"#v=0", "v '0' is not accepted"},
      {"#v=01", "v '01' is not accepted"},
      {"#v=1&v=1", "key 'v' is given twice"},
      {"#v=1&U=300&U=300", "key 'U' is given twice"},
      {"#v=1&u=300", "unknown key 'u'"},
      {"#v=1&U", "'U' has no '='"},
      {"#v=1&&U=300", "an empty pair"},
      {"#v=1&U=300&", "an empty pair"},
      {"&v=1", "an empty pair"},
      {"#v=1&U=", "U '' is not accepted"},
      {"#v=1&U=+300", "U '+300' is not accepted"},
      {"#v=1&U=0300", "U '0300' is not accepted"},
      {"#v=1&phi=-0", "phi '-0' is not accepted"},
      {"#v=1&phi=--5", "phi '--5' is not accepted"},
      {"#v=1&U=3e2", "U '3e2' is not accepted"},
      {"#v=1&U=300.0", "U '300.0' is not accepted"},
      {"#v=1&U=%33", "U '%33' is not accepted"},
      {"#v=1&U=300%20", "U '300%20' is not accepted"},
      {"#v=1&U= 300", "U ' 300' is not accepted"},
      {"#v=1&U=4294967546", "U '4294967546' is not accepted"},  // 2^32 + 250
      {"#v=1&R=150.", "R '150.' is not accepted"},
      {"#v=1&R=.5", "R '.5' is not accepted"},
      {"#v=1&R=150.1234", "R '150.1234' is not accepted"},
      {"#v=1&R=150,5", "R '150,5' is not accepted"},
      {"#v=1&cube=true", "cube 'true' is not accepted"},
      {"#v=1&U=300#", "U '300#' is not accepted"},
      {"#v=1&U=3\n00", "U '3?00' is not accepted"},
      {huge, "U '7777777777777777777777777777777777777777...' is not accepted"},
      {manyPairs, "key 'U' is given twice"},
  };
  for (const auto& c : cases) {
    const ParsedSetupLink parsed = ParseSetupLink(c.link);
    EXPECT_FALSE(parsed.setup) << c.link.substr(0, 80);
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.link.substr(0, 80) << " -> " << parsed.error;
    EXPECT_TRUE(parsed.error.starts_with("setup link: ")) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    EXPECT_LT(parsed.error.size(), 240u) << parsed.error;
  }
}

// An apparatus brought to a link's settings through its operations shows
// the frame and texts of one started with them.
TEST(SetupLink, AppliedSettingsDrawAsAFreshApparatus) {
  std::mt19937 random(7);
  Experiment apparatus({}, ",");
  apparatus.Activate();
  for (int i = 0; i < 12; ++i) {
    const ApparatusSetup s = RandomSetup(random);
    ApplySettings(apparatus, s.settings);
    apparatus.Paint();
    ASSERT_EQ(apparatus.CurrentSettings(), s.settings);
    const auto fresh = Experiment::Running(s.settings, ",");
    ASSERT_TRUE(
        std::equal(apparatus.Frame().bits(), apparatus.Frame().bits() + SceneSize * SceneSize, fresh->Frame().bits()))
        << WriteSetupLink(s).View();
    for (ValueBox box :
         {ValueBox::Voltage, ValueBox::FluxDensity, ValueBox::GunAngle, ValueBox::ViewX, ValueBox::ViewY})
      EXPECT_EQ(apparatus.Text(box), fresh->Text(box));
  }
}

}  // namespace
}  // namespace kelmaritor
