// The export tool's whole argument list. The input's pieces between NUL bytes
// are the arguments after the program's name. An accepted list gives exit
// status 0, nothing on standard error and output of the documented form; a
// refused one gives exit status 2, one line on standard error and nothing on
// standard output. An accepted frame is S pixels square for the last --size S
// or --scale N (S = 600 N) of the arguments, and a list that ends in
// --setup LINK has that link's settings. Frames are composed but not written.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "lab/experiment.h"
#include "lab/setup_link.h"
#include "render/draw_scene.h"
#include "sim/trajectory.h"
#include "tools/export_commands.h"
#include "tools/export_options.h"

using namespace kelmaritor;

namespace {

constexpr std::size_t MaxArguments = 24;

// A stream held in memory, as standard output or error of one run.
class Captured {
 public:
  Captured() : file_(open_memstream(&buffer_, &size_)) {
    if (file_ == nullptr) std::abort();
  }
  ~Captured() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(buffer_);
  }
  std::FILE* File() const { return file_; }
  // Everything written; the stream is closed.
  std::string_view Text() {
    std::fclose(file_);
    file_ = nullptr;
    return {buffer_, size_};
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// The last frame the tool would have written.
struct WrittenFrame {
  bool written = false;
  int width = 0, height = 0;
} lastFrame;

std::string CommaLocale() { return ","; }

int KeepSize(const ExportOptions&, const Canvas& frame, std::FILE*) {
  lastFrame = {true, frame.width(), frame.height()};
  return 0;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  FUZZ_REQUIRE(text.empty() || text.back() == '\n', "output does not end with a line break");
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// "NAME<TAB>VALUE" with the names in this order and values without tabs.
std::vector<std::string_view> NamedValues(std::string_view out, std::initializer_list<std::string_view> names) {
  const auto lines = Lines(out);
  FUZZ_REQUIRE(lines.size() == names.size(), "%zu lines where %zu are named", lines.size(), names.size());
  std::vector<std::string_view> values;
  auto name = names.begin();
  for (std::string_view line : lines) {
    FUZZ_REQUIRE(line.starts_with(*name) && line.size() > name->size() + 1 && line[name->size()] == '\t',
                 "line '%.*s' is not %.*s<TAB>VALUE", int(line.size()), line.data(), int(name->size()), name->data());
    const std::string_view value = line.substr(name->size() + 1);
    FUZZ_REQUIRE(value.find('\t') == value.npos, "a value holds a tab");
    values.push_back(value);
    ++name;
  }
  return values;
}

void CheckPath(std::string_view out) {
  const auto lines = Lines(out);
  FUZZ_REQUIRE(!lines.empty() && lines[0] == "k,x,y,z", "the path has no header");
  FUZZ_REQUIRE(lines.size() >= 2 && lines.size() <= 1 + MaxTrajectorySamples, "the path has %zu samples",
               lines.size() - 1);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string line(lines[k]);
    int index = 0, x = 0, y = 0, z = 0, used = 0;
    FUZZ_REQUIRE(std::sscanf(line.c_str(), "%d,%d,%d,%d%n", &index, &x, &y, &z, &used) == 4 &&
                     used == static_cast<int>(line.size()) && index == static_cast<int>(k),
                 "path line %zu reads '%s'", k, line.c_str());
  }
}

// The picture's side that an accepted frame's arguments ask for, read from
// the arguments themselves: the last --size S or --scale N (600 N), else 600.
int AskedSide(const std::vector<std::string_view>& args) {
  int side = SceneSize;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view name = args[i], value;
    if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != name.npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    } else if (i + 1 < args.size()) {  // every option of an accepted list takes a value
      value = args[++i];
    }
    if (name != "--size" && name != "--scale") continue;
    const int n = std::atoi(std::string(value).c_str());
    side = name == "--size" ? n : SceneSize * n;
  }
  return side;
}

// The deflection plates are in the bulb under a voltage or with their switch on.
bool PlatesInBulb(const ExportOptions& o) { return o.settings.plateVoltage != 0 || o.settings.plates; }

bool SetupGiven(const std::vector<std::string_view>& args) {
  return std::any_of(args.begin() + 1, args.end(), [](std::string_view a) { return a.starts_with("--setup"); });
}

// A list that ends in --setup LINK has the link's settings, whatever came before.
void CheckLastSetup(const ExportOptions& o, const std::vector<std::string_view>& args) {
  if (args.size() < 3 || args[args.size() - 2] != "--setup") return;
  const ParsedSetupLink link = ParseSetupLink(args.back());
  FUZZ_REQUIRE(link.setup.has_value(), "an accepted list ends in a refused link");
  FUZZ_REQUIRE(o.settings == link.setup->settings && o.coils == link.setup->coils,
               "the settings differ from those of the last --setup");
}

void CheckAccepted(const ExportOptions& o, const std::vector<std::string_view>& args, std::string_view out) {
  if (o.command != ExportCommand::Help) CheckLastSetup(o, args);
  switch (o.command) {
    case ExportCommand::Help:
      FUZZ_REQUIRE(out == ExportUsage, "--help printed something else than the usage");
      break;
    case ExportCommand::Path:
      CheckPath(out);
      break;
    case ExportCommand::Texts:
      if (PlatesInBulb(o))
        NamedValues(out, {"voltage", "flux-density", "gun-angle", "view-x", "view-y", "plate-voltage"});
      else
        NamedValues(out, {"voltage", "flux-density", "gun-angle", "view-x", "view-y"});
      break;
    case ExportCommand::Measure: {
      if (PlatesInBulb(o)) {
        // The plates' seven lines follow the nine of every beam.
        const auto p =
            NamedValues(out, {"diameter", "closed", "coil-current", "specific-charge", "beam", "speed", "radius",
                              "period", "pitch", "plate-voltage", "field-strength", "balance-voltage", "plate-gap",
                              "plate-length", "straight", "specific-charge-compensation"});
        FUZZ_REQUIRE((p[11] == "-") == (o.settings.fluxDensity == 0), "a balance voltage without a field");
        FUZZ_REQUIRE(p[14] == "yes" || p[14] == "no", "straight is '%.*s'", int(p[14].size()), p[14].data());
        FUZZ_REQUIRE(p[14] == "yes" || p[15] == "-", "a beam off the gun's line has e/m by compensation");
        out = out.substr(0, out.find("plate-voltage\t"));
      }
      const auto v = NamedValues(
          out, {"diameter", "closed", "coil-current", "specific-charge", "beam", "speed", "radius", "period", "pitch"});
      FUZZ_REQUIRE((v[6] == "-") == (v[7] == "-") && (v[7] == "-") == (v[8] == "-"),
                   "radius, period and pitch are not all there or all missing");
      FUZZ_REQUIRE(v[1] == "yes" || v[1] == "no", "closed is '%.*s'", int(v[1].size()), v[1].data());
      FUZZ_REQUIRE(v[1] == "yes" || v[3] == "-", "an open beam has a specific charge");
      // A tilted gun's beam is a helix, and its e/m is not that of a circle.
      FUZZ_REQUIRE(v[4].starts_with(o.settings.gunAngle == 0 ? "circle, e/m = 8U/(B²d²)" : "helix at "),
                   "beam is '%.*s' at gun angle %d", int(v[4].size()), v[4].data(), o.settings.gunAngle);
      break;
    }
    case ExportCommand::Table: {
      // The header, one line per reading, an empty line and the evaluation:
      // its head, and a mean and a slope for each method among the readings
      // (a reading with a plate voltage is one by compensation).
      const auto lines = Lines(out);
      bool circle = false, compensation = false;
      for (const TableReading& r : o.readings)
        (r.plateVoltage.value_or(o.settings.plateVoltage) != 0 ? compensation : circle) = true;
      const std::size_t methods = (circle ? 1 : 0) + (compensation ? 1 : 0);
      FUZZ_REQUIRE(lines.size() == o.readings.size() + 3 + 2 * methods, "%zu lines for %zu readings", lines.size(),
                   o.readings.size());
      FUZZ_REQUIRE(compensation == lines[0].ends_with(",method") || compensation == lines[0].ends_with(";method"),
                   "the method's column is there without a reading by compensation, or missing with one");
      FUZZ_REQUIRE(lines[0].starts_with("U in V") && lines[o.readings.size() + 1].empty(),
                   "the table's header or the empty line before its evaluation is missing");
      break;
    }
    case ExportCommand::Frame: {
      const int side = AskedSide(args);
      FUZZ_REQUIRE(side >= PictureSize::MinSide && side <= PictureSize::MaxSide, "a side of %d was accepted", side);
      FUZZ_REQUIRE(out.empty(), "frame printed on standard output");
      // The arrows stand at the electron: a frame with arrows has one, unless
      // they came with a setup link, which keeps them for when it shows.
      FUZZ_REQUIRE(
          o.settings.forceArrows == decltype(o.settings.forceArrows){} || o.electronSample > 0 || SetupGiven(args),
          "arrows were accepted without the electron");
      FUZZ_REQUIRE(lastFrame.written && lastFrame.width == side && lastFrame.height == side,
                   "the frame is %dx%d, not %d square", lastFrame.width, lastFrame.height, side);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> args;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= all.size() && args.size() < MaxArguments;) {
    const std::size_t end = std::min(all.find('\0', start), all.size());
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  if (size == 0) args.clear();

  lastFrame = {};
  Captured out, err;
  const int status = RunExport(args, {CommaLocale, KeepSize, out.File(), err.File()});
  const std::string_view printed = out.Text(), complaint = err.Text();
  const ParsedExport parsed = ParseExportArguments(args);

  if (status == 0) {
    FUZZ_REQUIRE(parsed.options.has_value(), "a refused argument list ran");
    FUZZ_REQUIRE(complaint.empty(), "an accepted run wrote '%.*s' on standard error", int(complaint.size()),
                 complaint.data());
    CheckAccepted(*parsed.options, args, printed);
  } else {
    FUZZ_REQUIRE(status == 2, "exit status %d", status);
    FUZZ_REQUIRE(printed.empty(), "a refused run printed on standard output");
    FUZZ_REQUIRE(complaint.starts_with("kelmaritor-export: ") && complaint.ends_with("\n") &&
                     complaint.find('\n') == complaint.size() - 1,
                 "a refused run's message is not one line: '%.*s'", int(complaint.size()), complaint.data());
    // Only the parser, an electron beyond the beam and a table reading
    // without e/m refuse.
    FUZZ_REQUIRE(
        !parsed.options ||
            (parsed.options->command == ExportCommand::Frame && parsed.options->electronSample > 0 &&
             !lastFrame.written) ||
            (parsed.options->command == ExportCommand::Table && complaint.find("gives no e/m") != complaint.npos),
        "an accepted argument list was refused");
    if (!parsed.options)
      FUZZ_REQUIRE(complaint.substr(0, complaint.size() - 1) == parsed.error, "the message is not the parser's");
  }
  return 0;
}
