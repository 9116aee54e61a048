// kelmaritor-export.js: the export tool for node, built from the same model
// and option rules as the native kelmaritor-export, with the same commands,
// outputs, messages and exit statuses. Frames are written as PNG with node's
// own zlib; everything else is the same C++.

#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lab/experiment.h"
#include "tools/export_commands.h"
#include "tools/export_options.h"

using namespace kelmaritor;

// The JavaScript below is not C++: the layout tool leaves it alone.
// clang-format off

// The decimal separator of the language the environment names (LC_ALL, then
// LC_NUMERIC, then LANG), as node's Intl knows it; "." for C, POSIX or none.
EM_JS(int, LocaleSeparatorInto, (char* out, int capacity), {
  const env = process.env;
  const name = env.LC_ALL || env.LC_NUMERIC || env.LANG || "";
  let separator = ".";
  const language = name.split(/[.@]/)[0];
  if (language !== "" && language !== "C" && language !== "POSIX") {
    try {
      const parts = new Intl.NumberFormat(language.replace(/_/g, "-")).formatToParts(0.5);
      const decimal = parts.find((p) => p.type === "decimal");
      if (decimal) separator = decimal.value;
    } catch (e) {
      separator = ".";
    }
  }
  return stringToUTF8(separator, out, capacity);
});

// Compresses size bytes at data with zlib into out; the compressed length, or
// -1 when it does not fit.
EM_JS(int, Deflate, (const unsigned char* data, int size, unsigned char* out, int capacity), {
  const packed = require("zlib").deflateSync(HEAPU8.subarray(data, data + size), { level: 9 });
  if (packed.length > capacity) return -1;
  HEAPU8.set(packed, out);
  return packed.length;
});

// The process's file-creation mask.
EM_JS(int, ProcessUmask, (), { return process.umask(); });

// clang-format on

namespace {

std::string LocaleSeparator() {
  std::array<char, 16> text{};
  LocaleSeparatorInto(text.data(), static_cast<int>(text.size()));
  return text.data();
}

// ---------------------------------------------------------------------------
// PNG: signature, header, one compressed data chunk, end.

std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, std::size_t size) {
  PutBigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// The frame as an 8-bit RGB PNG without interlacing; no filter on any row.
std::vector<unsigned char> EncodePng(const Canvas& frame) {
  const int width = frame.width(), height = frame.height();
  std::vector<unsigned char> rows;
  rows.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    const std::uint32_t* line = frame.bits() + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      rows.push_back(static_cast<unsigned char>(line[x] >> 16));
      rows.push_back(static_cast<unsigned char>(line[x] >> 8));
      rows.push_back(static_cast<unsigned char>(line[x]));
    }
  }
  std::vector<unsigned char> packed(rows.size() + rows.size() / 100 + 1024);
  const int packedSize =
      Deflate(rows.data(), static_cast<int>(rows.size()), packed.data(), static_cast<int>(packed.size()));
  if (packedSize < 0) std::abort();  // zlib's bound is far below this

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", packed.data(), static_cast<std::size_t>(packedSize));
  PutChunk(png, "IEND", nullptr, 0);
  return png;
}

// Written beside the target and renamed at the end: a failed write leaves
// nothing. The messages are those of the native tool.
int WriteFrame(const ExportOptions& o, const Canvas& frame, std::FILE* err) {
  const std::vector<unsigned char> png = EncodePng(frame);
  const auto fail = [&](const char* reason) {
    std::fprintf(err, "kelmaritor-export: cannot write %s: %s\n", o.output.c_str(), reason);
    return 1;
  };
  struct stat target {};
  const bool exists = stat(o.output.c_str(), &target) == 0;
  if (exists && S_ISDIR(target.st_mode)) return fail("Filename refers to a directory");
  // A file that exists keeps its permissions; a new one gets the usual ones.
  const mode_t mode = exists ? (target.st_mode & 07777) : (0666 & ~static_cast<mode_t>(ProcessUmask()));

  std::string temporary = o.output + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return fail(std::strerror(errno));
  std::size_t written = 0;
  int error = 0;
  while (written < png.size()) {
    const ssize_t n = write(fd, png.data() + written, png.size() - written);
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && chmod(temporary.c_str(), mode) != 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), o.output.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return fail(std::strerror(error));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunExport(std::vector<std::string_view>(argv + 1, argv + argc), {LocaleSeparator, WriteFrame});
}
