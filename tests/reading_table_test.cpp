// The table of readings kept as text: taken readings written and read back
// give the same table, evaluation and CSV; damaged or foreign texts are
// refused with their reason; and the lab knows whether its table was saved
// or copied since its last change.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lab/em_lab.h"
#include "lab/reading_table.h"

namespace kelmaritor {
namespace {

// A lab with readings of level and tilted guns, with both school pairs and
// one of one's own.
EmLab LabWithReadings() {
  EmLab lab;
  // Voltage is in volts and flux in steps of which 200 make 1 mT, so 160 is 0.8 mT. The angle is
  // in tenths of a degree: 123 is 12.3 degrees and 450 is 45.
  struct Reading {
    int voltage, flux, angle;
    CoilPair coils;
  } readings[] = {{250, 160, 0, SchoolCoils[0]},
                  {300, 280, 0, SchoolCoils[1]},
                  {180, 240, 123, {320, 147.3L}},
                  {250, 1000, 450, {7, 999.999L}}};
  for (const Reading& r : readings) {
    Settings s;
    s.voltage = r.voltage, s.fluxDensity = r.flux, s.gunAngle = r.angle;
    const auto apparatus = Experiment::Running(s, ",");
    // The coil pair belongs to the lab and not to the Settings, so it has to be set before the
    // reading is taken.
    lab.SetCoils(r.coils);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
    // returning an EmLab cannot do.
    EXPECT_TRUE(lab.Take(*apparatus)) << r.voltage;
  }
  return lab;
}

// The same lab with readings by compensation beside the circles: the beam
// passes the plates straight at 94 V (250 V, 1 mT) and at -94 V (-1 mT).
EmLab LabWithBothMethods() {
  EmLab lab = LabWithReadings();
  // Field and plate voltage change sign together, so the two forces on the beam both turn round
  // and still cancel. With only one of them turned they would add up.
  for (int sign : {1, -1}) {
    Settings s;
    s.voltage = 250, s.fluxDensity = sign * 200, s.plates = true, s.plateVoltage = sign * 94;
    EXPECT_TRUE(lab.Take(*Experiment::Running(s, ","))) << sign;
  }
  return lab;
}

TEST(ReadingTable, ReadBackIsTheSameTableToTheLastBit) {
  for (bool withPlates : {false, true}) {
    const EmLab lab = withPlates ? LabWithBothMethods() : LabWithReadings();
    // Makes sure of the fixture first: only the second round holds compensation rows, so both
    // forms of the text are really tried.
    EXPECT_EQ(lab.Series().Any(MeasurementMethod::Compensation), withPlates);
    for (bool saved : {false, true}) {
      // The flag is an argument here and not the lab's own state, so one series can be written as
      // saved and as unsaved.
      const std::string text = WriteReadingTable(lab.Series(), saved);
      ReadingTable table;
      ReadingTableError error;
      ASSERT_TRUE(ReadReadingTable(text, table, error)) << text;
      EXPECT_EQ(table.saved, saved);
      // The loop below indexes both tables by the same i, so a differing row count has to end the
      // test here.
      ASSERT_EQ(table.series.Rows().size(), lab.Series().Rows().size());
      for (std::size_t i = 0; i < table.series.Rows().size(); ++i) {
        const MeasurementRow &a = table.series.Rows()[i], &b = lab.Series().Rows()[i];
        // EXPECT_EQ allows no tolerance, not even for long double. Specific charge and coil
        // current have no column in the text, so reading must arrive at exactly the values the lab
        // had.
        EXPECT_EQ(a.voltage, b.voltage);
        EXPECT_EQ(a.gunAngleTenths, b.gunAngleTenths);
        EXPECT_EQ(a.gunAngle, b.gunAngle);
        EXPECT_EQ(a.coilCurrent, b.coilCurrent);
        EXPECT_EQ(a.fluxDensity, b.fluxDensity);
        EXPECT_EQ(a.diameterUnits, b.diameterUnits);
        EXPECT_EQ(a.specificCharge, b.specificCharge);
        EXPECT_EQ(a.coils, b.coils);
        EXPECT_EQ(a.method, b.method);
        EXPECT_EQ(a.plateVoltage, b.plateVoltage);
      }
      for (const char* separator : {",", "."}) {
        EXPECT_EQ(table.series.Csv(separator, GermanEvaluationWords(separator)),
                  lab.Series().Csv(separator, GermanEvaluationWords(separator)));
        EXPECT_EQ(table.series.TabSeparated(separator, EnglishEvaluationWords(separator)),
                  lab.Series().TabSeparated(separator, EnglishEvaluationWords(separator)));
      }
      // Written again, word for word; a table of circles alone in its first form.
      EXPECT_EQ(WriteReadingTable(table.series, saved), text);
      // The first line is 22 characters with its line break. Its number follows the content: 2 as
      // soon as a compensation row is present, otherwise 1.
      EXPECT_EQ(text.substr(0, 22), withPlates ? "kelmaritor-readings 2\n" : "kelmaritor-readings 1\n");
    }
  }
}

TEST(ReadingTable, TheTextIsPlainAndItsRowsReadable) {
  EmLab lab;
  // Default settings give 250 V, flux 160 and a level gun, the row expected below.
  const auto apparatus = Experiment::Running({}, ",");
  ASSERT_TRUE(lab.Take(*apparatus));
  const std::string text = WriteReadingTable(lab.Series(), false);
  // Cut at the last semicolon, this leaves everything but the radius. The diameter is taken from
  // the row because it is measured, not set.
  EXPECT_EQ(text.substr(0, text.rfind(';', text.size())),
            "kelmaritor-readings 1\nunsaved\nU;B;phi;d;turns;R\n250;160;0;" +
                std::to_string(lab.Series().Rows()[0].diameterUnits) + ";130");
  // The radius is written with three decimals and a point, and the last row ends with a line break
  // too. Without that break the text would count as cut off.
  EXPECT_EQ(text.substr(text.rfind(';')), ";150.000\n");
  // An empty table is a table too.
  ReadingTable table;
  ReadingTableError error;
  EXPECT_TRUE(ReadReadingTable("kelmaritor-readings 1\nsaved\nU;B;phi;d;turns;R\n", table, error));
  EXPECT_TRUE(table.series.Rows().empty());
  EXPECT_TRUE(table.saved);
}

TEST(ReadingTable, DamagedAndForeignTextsAreRefusedWithTheirReason) {
  using Kind = ReadingTableError::Kind;
  const std::string head = "kelmaritor-readings 1\nunsaved\nU;B;phi;d;turns;R\n";
  const std::string good = "250;160;0;236;130;150.000\n";
  struct Case {
    std::string text;
    Kind kind;
    int line;
    // Stays empty unless the kind is Field, since the other kinds concern a whole line or the
    // whole text.
    std::string_view field;
  } cases[] = {
      {"", Kind::Truncated, 1, {}},
      {"U in V;φ in °\n1;2\n", Kind::Foreign, 1, {}},
      {"\x89PNG\r\n\x1a\n", Kind::Foreign, 1, {}},
      {"kelmaritor-readings\n", Kind::Foreign, 1, {}},
      {"kelmaritor-readings x\n", Kind::Foreign, 1, {}},
      {"kelmaritor-readings 3\nsaved\nU;B;phi;d;turns;R;UP;method\n", Kind::Version, 1, {}},
      {"kelmaritor-readings 2\nsaved\nU;B;phi;d;turns;R\n", Kind::Field, 3, "heads"},
      {"kelmaritor-readings 2\nsaved\nU;B;phi;d;turns;R;UP\n250;200;0;-;130;150.000;999\n", Kind::Field, 4, "UP"},
      {"kelmaritor-readings 2\nsaved\nU;B;phi;d;turns;R;UP\n250;200;0;120;130;150.000;94\n", Kind::Field, 4, "d"},
      {"kelmaritor-readings 2\nsaved\nU;B;phi;d;turns;R;UP\n250;200;0;120;130;150.000\n", Kind::FieldCount, 4, {}},
      {"kelmaritor-readings 1\nsaved\n", Kind::Truncated, 3, {}},
      {head + "250;160;0;236;130;150.0", Kind::Truncated, 4, {}},
      {"kelmaritor-readings 1\nmaybe\nU;B;phi;d;turns;R\n", Kind::Field, 2, "saved"},
      {"kelmaritor-readings 1\nsaved\nU;B;d\n", Kind::Field, 3, "heads"},
      {head + good + "250;160;0;236;130\n", Kind::FieldCount, 5, {}},
      {head + "250;160;0;236;130;150.000;x\n", Kind::FieldCount, 4, {}},
      {head + "9;160;0;236;130;150.000\n", Kind::Field, 4, "U"},
      {head + "401;160;0;236;130;150.000\n", Kind::Field, 4, "U"},
      {head + "250.5;160;0;236;130;150.000\n", Kind::Field, 4, "U"},
      {head + " 250;160;0;236;130;150.000\n", Kind::Field, 4, "U"},
      {head + "250;0;0;236;130;150.000\n", Kind::Field, 4, "B"},
      {head + "250;1001;0;236;130;150.000\n", Kind::Field, 4, "B"},
      {head + "250;-1001;0;236;130;150.000\n", Kind::Field, 4, "B"},
      {head + "250;160;901;236;130;150.000\n", Kind::Field, 4, "phi"},
      {head + "250;160;;236;130;150.000\n", Kind::Field, 4, "phi"},
      {head + "250;160;0;0;130;150.000\n", Kind::Field, 4, "d"},
      {head + "250;160;0;401;130;150.000\n", Kind::Field, 4, "d"},
      {head + "250;160;0;236;0;150.000\n", Kind::Field, 4, "turns"},
      {head + "250;160;0;236;10001;150.000\n", Kind::Field, 4, "turns"},
      {head + "250;160;0;236;130;9.999\n", Kind::Field, 4, "R"},
      {head + "250;160;0;236;130;150,000\n", Kind::Field, 4, "R"},
      {head + "250;160;0;236;130;150.0001\n", Kind::Field, 4, "R"},
      {head + good + "\n", Kind::FieldCount, 5, {}},
      {"kelmaritor-readings 1\r\nsaved\r\nU;B;phi;d;turns;R\r\n", Kind::Foreign, 1, {}},
  };
  for (const Case& c : cases) {
    ReadingTable table;
    // Several refused texts say "saved" in their second line. Starting from false shows that a
    // failed read does not let that flag through.
    table.saved = false;
    ReadingTableError error;
    EXPECT_FALSE(ReadReadingTable(c.text, table, error)) << c.text;
    EXPECT_EQ(error.kind, c.kind) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.field, c.field) << c.text;
    EXPECT_TRUE(table.series.Rows().empty()) << c.text;  // left as it was
    EXPECT_FALSE(table.saved);
  }
  ReadingTableError error;
  ReadingTable table;
  // The version found is reported even though nothing follows the first line.
  ASSERT_FALSE(ReadReadingTable("kelmaritor-readings 3\n", table, error));
  EXPECT_EQ(error.version, 3);

  // Too many rows: refused before they are all looked at.
  std::string many = head;
  // The <= makes one row more than MaxReadingRows.
  for (std::size_t i = 0; i <= MaxReadingRows; ++i) many += good;
  EXPECT_FALSE(ReadReadingTable(many, table, error));
  EXPECT_EQ(error.kind, Kind::TooLong);
  // Dropping the length of one row leaves exactly MaxReadingRows, with the last line break in
  // place: the limit itself is still allowed.
  many.resize(many.size() - good.size());
  EXPECT_TRUE(ReadReadingTable(many, table, error));
}

TEST(ReadingTable, TheLabKnowsWhetherItsTableWasSaved) {
  EmLab lab;
  EXPECT_FALSE(lab.Unsaved());
  const auto apparatus = Experiment::Running({}, ",");
  long changes = lab.TableChanges();
  // Tells whether the counter moved since the previous call and then takes the new value as its
  // base, so each call answers only for the steps in between.
  const auto moved = [&] {
    const bool m = lab.TableChanges() != changes;
    changes = lab.TableChanges();
    return m;
  };
  ASSERT_TRUE(lab.Take(*apparatus));
  EXPECT_TRUE(lab.Unsaved());
  EXPECT_TRUE(moved());
  lab.MarkSaved();
  EXPECT_FALSE(lab.Unsaved());
  // Becoming saved counts as a change of its own, because the kept text carries that flag in its
  // second line.
  EXPECT_TRUE(moved());
  lab.MarkSaved();  // nothing new
  EXPECT_FALSE(moved());
  lab.Remove(5);  // no such row: no change
  EXPECT_FALSE(lab.Unsaved());
  EXPECT_FALSE(moved());
  ASSERT_TRUE(lab.Take(*apparatus));
  lab.MarkSaved();
  // Two rows are there by now, as Remove(5) took none. One remains, and the table differs from
  // what was saved.
  lab.Remove(0);
  EXPECT_TRUE(lab.Unsaved());
  EXPECT_TRUE(moved());
  // An emptied table has nothing left to lose.
  lab.Clear();
  EXPECT_FALSE(lab.Unsaved());
  EXPECT_TRUE(lab.Series().Rows().empty());
  EXPECT_TRUE(moved());
  lab.Clear();
  EXPECT_FALSE(moved());
  // A kept table comes back with its state.
  ASSERT_TRUE(lab.Take(*apparatus));
  // KeptTable writes the lab's own saved state along with the rows, here "unsaved".
  const std::string kept = lab.KeptTable();
  EmLab again;
  ReadingTable table;
  ReadingTableError error;
  ASSERT_TRUE(ReadReadingTable(kept, table, error));
  // The table is moved into the lab, so it is not to be used after this.
  again.Restore(std::move(table));
  EXPECT_TRUE(again.Unsaved());
  EXPECT_EQ(again.KeptTable(), kept);
  EXPECT_EQ(again.Series().Csv(",", GermanEvaluationWords(",")), lab.Series().Csv(",", GermanEvaluationWords(",")));
}

}  // namespace
}  // namespace kelmaritor
