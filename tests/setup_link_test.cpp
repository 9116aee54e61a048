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
#include "sim/trajectory.h"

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
  // The electron: hidden, playing or paused at a sample (a paused one is shown).
  constexpr ElectronSpeed Speeds[] = {ElectronSpeed::Times1, ElectronSpeed::Times4, ElectronSpeed::Times16};
  s.electron.speed = Speeds[in(0, 2)];
  s.electron.shown = flag();
  s.electron.pausedAt = s.electron.shown && flag() ? in(1, TrajectoryCapacity) : 0;
  s.labOpen = flag();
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

// The open lab is one key at the end, written only while it is open, so the
// link of a closed lab is what it was before the key existed.
TEST(SetupLink, AnOpenLabIsOneKeyAtTheEnd) {
  ApparatusSetup open;
  open.labOpen = true;
  EXPECT_EQ(WriteSetupLink(open).View(), std::string(StartLink) + "&lab=1");
  EXPECT_EQ(*ParseSetupLink(std::string(StartLink) + "&lab=1").setup, open);
  EXPECT_EQ(*ParseSetupLink("#v=1&lab=1").setup, open);
  EXPECT_EQ(*ParseSetupLink("#v=1&lab=0").setup, ApparatusSetup{});
  EXPECT_EQ(WriteSetupLink(*ParseSetupLink("#v=1&lab=0").setup).View(), StartLink);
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
  // The field arrow's switch with them, left out while off.
  s.settings.forceArrows[static_cast<std::size_t>(ForceArrow::ElectricField)] = true;
  EXPECT_EQ(WriteSetupLink(s).View(), std::string(StartLink) + "&plates=1&arrowE=1");
  const ParsedSetupLink withE = ParseSetupLink(WriteSetupLink(s).View());
  ASSERT_TRUE(withE.setup) << withE.error;
  EXPECT_EQ(*withE.setup, s);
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
      {"arrowE", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"electron", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
      {"speed", "1", "16", "0", "17", "1, 4 or 16"},
      {"e", "1", "24000", "0", "24001", "from 1 to 24000"},
      {"lab", "0", "1", "-1", "2", "0 (off) or 1 (on)"},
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
      {"#v=1&speed=2", "speed '2' is not accepted; speed takes 1, 4 or 16"},
      {"#v=1&electron=0&e=400", "e (the paused electron's sample) needs the electron shown"},
      {"#v=1&e=400&electron=0", "e (the paused electron's sample) needs the electron shown"},
      {"#v=1&e=-4", "e '-4' is not accepted"},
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
    // The line is its reason's pattern with the pieces filled in, so that a
    // front end can say the same in its language.
    const std::vector<std::string_view> words = SetupLinkWords();
    EXPECT_NE(std::find(words.begin(), words.end(), parsed.reason), words.end()) << parsed.reason;
    // Each %N once, front to back: a piece may hold a '%' of its own.
    std::string filled = "setup link: ";
    for (std::size_t i = 0; i < parsed.reason.size(); ++i) {
      const std::size_t n = i + 1 < parsed.reason.size() ? static_cast<std::size_t>(parsed.reason[i + 1] - '1') : 99;
      if (parsed.reason[i] == '%' && n < parsed.pieces.size()) {
        filled += parsed.pieces[n];
        ++i;
      } else {
        filled += parsed.reason[i];
      }
    }
    EXPECT_EQ(filled, parsed.error);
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

// The electron's keys stand only where they differ from the start, after
// every other key, so links without an electron read and write as before;
// e implies a shown electron.
TEST(SetupLink, TheElectronIsWrittenOnlyWhereItDiffersFromTheStart) {
  const struct {
    ElectronSetup electron;
    std::string_view tail;
  } cases[] = {
      {{}, "&N=130&R=150"},
      {{false, ElectronSpeed::Times4, 0}, "&N=130&R=150&speed=4"},
      {{true, ElectronSpeed::Times1, 0}, "&N=130&R=150&electron=1"},
      {{true, ElectronSpeed::Times16, 400}, "&N=130&R=150&electron=1&speed=16&e=400"},
      {{true, ElectronSpeed::Times1, 24000}, "&N=130&R=150&electron=1&e=24000"},
  };
  for (const auto& c : cases) {
    ApparatusSetup s;
    s.electron = c.electron;
    const SetupLinkText text = WriteSetupLink(s);
    EXPECT_TRUE(text.View().ends_with(c.tail)) << text.View();
    EXPECT_EQ(text.View().substr(0, StartLink.size()), StartLink);
    const ParsedSetupLink back = ParseSetupLink(text.View());
    ASSERT_TRUE(back.setup) << back.error;
    EXPECT_EQ(back.setup->electron, c.electron) << text.View();
  }
  const ParsedSetupLink paused = ParseSetupLink("#v=1&e=77");
  ASSERT_TRUE(paused.setup) << paused.error;
  EXPECT_EQ(paused.setup->electron, (ElectronSetup{true, ElectronSpeed::Times1, 77}));
}

// A paused moment shared as a link: the apparatus that takes it shows the
// electron standing at that sample, drawn as a fresh apparatus draws it
// there; a playing electron comes back playing from the muzzle.
TEST(SetupLink, APausedElectronComesBackWhereItStood) {
  Settings settings;
  settings.voltage = 180;
  settings.forceArrows = {true, true, false};
  Experiment teacher;
  teacher.Activate();
  ApplySettings(teacher, settings);
  teacher.ShowElectron(true);
  teacher.SetElectronSpeed(ElectronSpeed::Times4);
  for (int i = 0; i < 23; ++i) teacher.AdvanceElectron();
  teacher.PlayElectron(false);
  const ApparatusSetup shared{teacher.CurrentSettings(), SchoolCoils[0], ElectronSetupOf(teacher)};
  EXPECT_EQ(shared.electron, (ElectronSetup{true, ElectronSpeed::Times4, 1 + 23 * 24}));

  const ParsedSetupLink parsed = ParseSetupLink(WriteSetupLink(shared).View());
  ASSERT_TRUE(parsed.setup) << parsed.error;
  Experiment pupil;
  pupil.Activate();
  pupil.ShowElectron(true);  // the pupil's own electron runs somewhere else
  for (int i = 0; i < 5; ++i) pupil.AdvanceElectron();
  ApplySettings(pupil, parsed.setup->settings);
  ApplyElectron(pupil, parsed.setup->electron);
  EXPECT_EQ(pupil.Electron(), teacher.Electron());
  const Canvas& a = pupil.Frame();
  const Canvas& b = teacher.Frame();
  EXPECT_TRUE(std::equal(a.bits(), a.bits() + SceneSize * SceneSize, b.bits()));

  // A page opened with the link sets it up before its first frame.
  Experiment opened;
  ApplySettings(opened, parsed.setup->settings);
  ApplyElectron(opened, parsed.setup->electron);
  opened.Activate();
  opened.Paint();
  EXPECT_EQ(opened.Electron(), teacher.Electron());
  EXPECT_TRUE(std::equal(opened.Frame().bits(), opened.Frame().bits() + SceneSize * SceneSize, b.bits()));

  ApplyElectron(pupil, {true, ElectronSpeed::Times1, 0});
  EXPECT_TRUE(pupil.Electron().playing);
  ApplyElectron(pupil, {});
  EXPECT_FALSE(pupil.Electron().shown);
  EXPECT_EQ(ElectronSetupOf(pupil), ElectronSetup{});
}

}  // namespace
}  // namespace kelmaritor
