#pragma once

// What the fuzz targets share: reading values out of the fuzzer's bytes, and
// failing a run so that the fuzzer keeps the input that did it.

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kelmaritor::fuzz {

// Prints what does not hold and aborts: libFuzzer then writes the input out
// as crash-*, and the replay of the corpus fails.
[[noreturn]] inline void Fail(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::fputs("fuzz check failed: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
  std::abort();
}

#define FUZZ_REQUIRE(condition, ...)                         \
  do {                                                       \
    if (!(condition)) ::kelmaritor::fuzz::Fail(__VA_ARGS__); \
  } while (false)

// The fuzzer's bytes as a stream of values, front to back. Past the end
// every read gives zero or an empty text, so any input decodes to something.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }

  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }

  // A number from 0 to count - 1.
  int Choice(int count) { return Byte() % count; }

  // Any int, mostly small ones: a tag byte says whether one, two or four
  // bytes follow (as a signed number), so that positions inside the ranges
  // and numbers far outside them are both a few mutations away.
  int Int() {
    switch (Byte() % 3) {
      case 0:
        return static_cast<std::int8_t>(Byte());
      case 1: {
        const auto low = Byte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | Byte() << 8));
      }
      default: {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8) v |= std::uint32_t{Byte()} << shift;
        return static_cast<std::int32_t>(v);
      }
    }
  }

  // Any double, from its eight bytes: every finite value, both infinities
  // and NaN.
  double Double() {
    std::uint64_t bits = 0;
    for (int shift = 0; shift < 64; shift += 8) bits |= std::uint64_t{Byte()} << shift;
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }

  // A text of up to `maxLength` bytes: a length byte, then the bytes.
  std::string_view Text(std::size_t maxLength) {
    std::size_t length = Byte() % (maxLength + 1);
    if (length > size_ - std::min(at_, size_)) length = size_ - std::min(at_, size_);
    const std::string_view text(reinterpret_cast<const char*>(data_) + at_, length);
    at_ += length;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace kelmaritor::fuzz
