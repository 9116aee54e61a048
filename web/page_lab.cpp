// The page's e/m lab: the model's EmLab beside the page's apparatus, one
// function per operation of the lab, as the measurement window has them. The
// page maps its events onto these and shows what they give; the words of the
// notes and sentences are the window's, looked up in the page's texts.
// Several numbers travel in one text, between tabs, in the order each
// function names.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/em_lab.h"
#include "lab/measurement.h"
#include "sim/format.h"
#include "web/page_model.h"

using namespace kelmaritor;

// The page's lab; web/page_keeping.cpp keeps its table.
EmLab& PageLab() {
  static EmLab lab;
  return lab;
}

namespace {

EmLab& lab = PageLab();

// The choice of coils: the school pairs, then a pair of one's own, which
// keeps the pair in use until good values are typed.
constexpr int OwnCoils = static_cast<int>(std::size(SchoolCoils));
int coilChoice = 0;

// What the last call handed to the page; the page copies it at once.
std::string answer;
std::array<char, FixedText::Capacity + 1> live{};

std::string_view Separator() { return PageApparatus().DecimalSeparator(); }

const char* Answer() { return answer.c_str(); }

// Fields between tabs.
const char* Fields(std::initializer_list<std::string_view> fields) {
  answer.clear();
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) answer += '\t';
    answer += field;
    first = false;
  }
  return Answer();
}

std::string PairText(const CoilPair& pair) {
  return FormatInteger(pair.turns) + '\t' + FormatGeneral(pair.radiusMillimetres, Separator());
}

}  // namespace

CoilPair PageCoils() { return lab.Coils(); }

void ChoosePageCoils(const CoilPair& pair) {
  const auto school = std::find(std::begin(SchoolCoils), std::end(SchoolCoils), pair);
  coilChoice = static_cast<int>(school - std::begin(SchoolCoils));  // OwnCoils when it is none of them
  lab.SetCoils(pair);
}

extern "C" {

// ---------------------------------------------------------------------------
// The coil pair

// School pair `index` (0 or 1) as the choice names it: turns, tab, radius in mm.
EMSCRIPTEN_KEEPALIVE const char* kel_lab_school_pair(int index) {
  if (index < 0 || index >= OwnCoils) return "";
  answer = PairText(SchoolCoils[index]);
  return Answer();
}

// 0 or 1 a school pair, 2 values of one's own; any other number changes nothing.
EMSCRIPTEN_KEEPALIVE void kel_lab_choose_coils(int index) {
  if (index < 0 || index > OwnCoils) return;
  coilChoice = index;
  if (index < OwnCoils) lab.SetCoils(SchoolCoils[index]);
}
EMSCRIPTEN_KEEPALIVE int kel_lab_coil_choice() { return coilChoice; }

// The pair in use: turns, tab, radius in mm, as its fields show them.
EMSCRIPTEN_KEEPALIVE const char* kel_lab_coils() {
  answer = PairText(lab.Coils());
  return Answer();
}

// Typed coil data, taken only when both are good and values of one's own
// are chosen. 0 when taken (or not offered); else nothing changes and the
// bits say what is wrong: 1 the turns, 2 the radius.
EMSCRIPTEN_KEEPALIVE int kel_lab_type_coils(const char* turnsText, const char* radiusText) {
  if (coilChoice != OwnCoils) return 0;
  const auto turns = ParseCoilTurns(turnsText);
  const auto radius = ParseCoilRadius(radiusText, Separator());
  if (!turns || !radius) return (turns ? 0 : 1) | (radius ? 0 : 2);
  lab.SetCoils({*turns, *radius});
  return 0;
}

// What the message about refused coil data names: the least and most turns,
// the least and most radius in mm, its decimals, an example radius.
EMSCRIPTEN_KEEPALIVE const char* kel_lab_coil_limits() {
  const std::string example = FormatFixed(147.5L, 1, Separator());
  return Fields({FormatInteger(MinCoilTurns), FormatInteger(MaxCoilTurns), FormatInteger(MinCoilRadiusMillimetres),
                 FormatInteger(MaxCoilRadiusMillimetres), FormatInteger(CoilRadiusDecimals), example});
}

// ---------------------------------------------------------------------------
// The live readings

// Reads the apparatus as it stands and returns how often the lab has
// measured: when that number changes, the page shows the rows again.
EMSCRIPTEN_KEEPALIVE double kel_lab_read() {
  lab.Read(PageApparatus());
  return static_cast<double>(lab.Measurements());
}

// Row `row` of the last reading (in the order of LiveRow): its number with
// its unit, and the number of its note (LiveNote).
EMSCRIPTEN_KEEPALIVE const char* kel_lab_value(int row) {
  if (row < 0 || row >= static_cast<int>(LiveRowCount)) return "";
  const std::string_view value = lab.Live().rows[static_cast<std::size_t>(row)].value.View();
  std::copy(value.begin(), value.end(), live.begin());
  live[value.size()] = '\0';
  return live.data();
}
EMSCRIPTEN_KEEPALIVE int kel_lab_note(int row) {
  if (row < 0 || row >= static_cast<int>(LiveRowCount)) return 0;
  return static_cast<int>(lab.Live().rows[static_cast<std::size_t>(row)].note);
}

// Whether the last reading has an e/m by its method, so that it can be taken.
EMSCRIPTEN_KEEPALIVE int kel_lab_can_take() { return lab.Live().measurement.Taken().has_value(); }

// Whether the deflection plates are in the bulb: the page shows their rows then.
EMSCRIPTEN_KEEPALIVE int kel_lab_plates() { return lab.Live().measurement.platesInBulb; }

// ---------------------------------------------------------------------------
// The table

// Takes the apparatus as it stands into the table: 0, nothing taken, when it has no e/m.
EMSCRIPTEN_KEEPALIVE int kel_lab_take() { return lab.Take(PageApparatus()); }
EMSCRIPTEN_KEEPALIVE int kel_lab_rows() { return static_cast<int>(lab.Series().Rows().size()); }
EMSCRIPTEN_KEEPALIVE void kel_lab_remove(int row) {
  if (row >= 0) lab.Remove(static_cast<std::size_t>(row));
}
EMSCRIPTEN_KEEPALIVE void kel_lab_clear() { lab.Clear(); }

// Fields between tabs, as many as there are.
const char* AllFields(const std::vector<std::string>& fields) {
  answer.clear();
  for (std::size_t i = 0; i < fields.size(); ++i) (i > 0 ? answer += '\t' : answer) += fields[i];
  return Answer();
}

// The table's heads, between tabs: six, and with a reading by compensation
// among the rows eight, the method's head in German (the page says it in
// its language).
EMSCRIPTEN_KEEPALIVE const char* kel_lab_headers() {
  return AllFields(lab.Series().Headers(GermanEvaluationWords(Separator())));
}

// Row `row`'s cells as the window shows them, between tabs, the method's
// name in German; empty when there is no such row.
EMSCRIPTEN_KEEPALIVE const char* kel_lab_row(int row) {
  const auto& rows = lab.Series().Rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return "";
  return AllFields(
      lab.Series().RowCells(static_cast<std::size_t>(row), Separator(), GermanEvaluationWords(Separator())));
}

// Row `row`'s method: 0 the circle, 1 compensation (-1 when there is no such row).
EMSCRIPTEN_KEEPALIVE int kel_lab_method(int row) {
  const auto& rows = lab.Series().Rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return -1;
  return rows[static_cast<std::size_t>(row)].method == MeasurementMethod::Compensation;
}

// Whether a row is of the method (0 the circle, 1 compensation).
EMSCRIPTEN_KEEPALIVE int kel_lab_any_method(int method) {
  return lab.Series().Any(method == 1 ? MeasurementMethod::Compensation : MeasurementMethod::Circle);
}

// The evaluation as the window words it, empty without rows; else between
// tabs: the number of rows; the mean with its standard error
// ("(1,753 ± 0,012) · 10¹¹ C/kg", or alone before two rows) and its
// deviation from the reference in standard errors ("+1,2", empty where
// there is none); the standard deviation of the rows (empty before two
// rows); the slope with its error and its deviation, alike; the reference
// ("1,76 · 10¹¹ C/kg"); the mean's deviation from it in per cent.
// `method` -1 evaluates all rows, 0 those of the circle, 1 those by compensation.
EMSCRIPTEN_KEEPALIVE const char* kel_lab_evaluation(int method) {
  const auto s = method < 0    ? lab.Evaluate()
                 : method == 0 ? lab.Series().Summarise(MeasurementMethod::Circle)
                               : lab.Series().Summarise(MeasurementMethod::Compensation);
  if (!s) {
    answer.clear();
    return Answer();
  }
  const std::string_view separator = Separator();
  const auto fixed = [&](Real x, int decimals) { return FormatFixed(x, decimals, separator); };
  const auto result = [&](Real value, std::optional<Real> error) {
    return error ? "(" + fixed(value / 1e11L, 3) + " ± " + fixed(*error / 1e11L, 3) + ") · 10¹¹ C/kg"
                 : SpecificChargeText(value, separator);
  };
  const auto deviation = [&](std::optional<Real> units) {
    return units ? (*units > 0 ? "+" : "") + fixed(*units, 1) : std::string();
  };
  const std::string spread = s->standardDeviation ? SpecificChargeText(*s->standardDeviation, separator) : "";
  return Fields({FormatInteger(s->rows), result(s->mean, s->meanError), deviation(s->meanDeviation), spread,
                 result(s->slope, s->slopeError), deviation(s->slopeDeviation),
                 fixed(ReferenceSpecificCharge / 1e11L, 2) + " · 10¹¹ C/kg", fixed(s->relativeDeviation * 100, 2)});
}

// The table with its evaluation, in the page's language (`english` 1) with
// its decimal separator: `form` 0 CSV, 1 CSV as saved (UTF-8's byte order
// mark first, by which spreadsheets know the encoding of φ, ° and 10¹¹), 2
// tab-separated, for the clipboard. The page saves the bytes as they are
// (kel_lab_text_size of them): a decoder of UTF-8 would drop the mark.
EMSCRIPTEN_KEEPALIVE const char* kel_lab_table_text(int english, int form) {
  const std::string_view separator = Separator();
  const EvaluationWords words = english ? EnglishEvaluationWords(separator) : GermanEvaluationWords(separator);
  const MeasurementSeries& series = lab.Series();
  answer = form == 2 ? series.TabSeparated(separator, words)
                     : (form == 1 ? "\xEF\xBB\xBF" : "") + series.Csv(separator, words);
  return Answer();
}
EMSCRIPTEN_KEEPALIVE int kel_lab_text_size() { return static_cast<int>(answer.size()); }

// ---------------------------------------------------------------------------
// The plot of 2U·cos²φ over (r·B)²

// Point `row`: across (`axis` 0) (r·B)² in 10⁻⁹ T²m², up (1) 2U·cos²φ in V;
// then, for row = the number of rows, the far end of the line through the
// origin whose slope is e/m, at the top of the across axis. 0 for anything
// else.
EMSCRIPTEN_KEEPALIVE double kel_lab_plot(int row, int axis) {
  const auto& rows = lab.Series().Rows();
  if (row < 0 || row > static_cast<int>(rows.size()) || rows.empty()) return 0;
  if (row < static_cast<int>(rows.size())) {
    const MeasurementRow& r = rows[static_cast<std::size_t>(row)];
    return static_cast<double>(axis == 0 ? MeasurementSeries::PlotAcross(r) * PlotAcrossScale
                                         : MeasurementSeries::PlotUp(r));
  }
  const PlotFrame plot = lab.Series().Plot();
  return static_cast<double>(axis == 0 ? plot.lineAcross : plot.lineUp);
}

// With both methods among the rows, the up end of the line of the readings
// by compensation (lineUp is then the circle's); NaN otherwise.
EMSCRIPTEN_KEEPALIVE double kel_lab_compensation_line() {
  const PlotFrame plot = lab.Series().Plot();
  return plot.compensationLineUp ? static_cast<double>(*plot.compensationLineUp) : std::nan("");
}

// The plot's axis (`axis` 0 across, 1 up) as the window draws it, between
// tabs: its top, its step and its labels' decimals; the same without rows.
EMSCRIPTEN_KEEPALIVE const char* kel_lab_plot_axis(int axis) {
  const PlotFrame plot = lab.Series().Plot();
  const PlotAxis& a = axis == 0 ? plot.across : plot.up;
  return Fields({FormatGeneral(a.top, "."), FormatGeneral(a.step, "."), FormatInteger(a.decimals)});
}

// The slope of the line through the origin, e/m in C/kg.
EMSCRIPTEN_KEEPALIVE double kel_lab_slope() {
  const auto s = lab.Evaluate();
  return s ? static_cast<double>(s->slope) : 0;
}

// Whether a row has a tilted gun: the up axis is then 2U·cos²φ, else 2U.
EMSCRIPTEN_KEEPALIVE int kel_lab_any_helix() { return lab.Series().AnyHelix(); }

}  // extern "C"
