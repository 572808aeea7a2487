// The inputs of the transcoding and Base64 benchmarks, shared with the path-calls program that
// counts each vector path's instructions on the same inputs (bench/path_calls).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "ostrum/utility.h"

namespace bench {

inline constexpr std::size_t kTextBytes = 1 << 20;

inline String8 Repeat(const String8& piece) {
  String8 text;
  text.reserve(kTextBytes + piece.size());
  while (text.size() < kTextBytes) text += piece;
  text.resize(kTextBytes);
  // The cut may have split the last character; end on whole characters.
  while (!text.empty() && (text.back() & 0xC0) == 0x80) text.pop_back();
  if (!text.empty() && text.back() >= 0xC0) text.pop_back();
  return text;
}

inline const String8& AsciiText() {
  static const String8 text = Repeat(u8"C:\\Media\\Clips\\Take 042 - final.mov; ");
  return text;
}

inline const String8& MixedText() {
  static const String8 text =
      Repeat(u8"Clip 12 \u00C9t\u00E9 Gr\u00FC\u00DFe \u65E5\u672C\u8A9E \U0001F3AC ok; ");
  return text;
}

// Characters drawn at random one by one: 55% ASCII, 20% two-byte, 20% three-byte, 5% four-byte
// (a fixed seed, so every run decodes the same text). Unlike the repeated piece above, no
// pattern of lengths repeats for a branch predictor to learn.
inline const String8& RandomMixText() {
  static const String8 text = [] {
    std::mt19937 random(20261230);
    const auto below = [&](std::uint32_t bound) {
      return static_cast<std::uint32_t>(random() % bound);
    };
    String16 wide;
    while (wide.size() < kTextBytes / 2) {
      const std::uint32_t roll = below(100);
      if (roll < 55) {
        wide += static_cast<char16_t>(0x20 + below(0x5F));
      } else if (roll < 75) {
        wide += static_cast<char16_t>(0x80 + below(0x800 - 0x80));
      } else if (roll < 95) {
        const std::uint32_t unit = 0x800 + below(0x10000 - 0x800 - 0x800);
        wide += static_cast<char16_t>(unit < 0xD800 ? unit : unit + 0x800);
      } else {
        const std::uint32_t value = below(0x100000);
        wide += static_cast<char16_t>(0xD800 + (value >> 10));
        wide += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
      }
    }
    return Repeat(ostrum::utility::UTF16to8(wide));
  }();
  return text;
}

// "Ascii", "Mixed" or "RandomMix".
inline const String8& TextNamed(const char* name) {
  if (std::strcmp(name, "Ascii") == 0) return AsciiText();
  return std::strcmp(name, "Mixed") == 0 ? MixedText() : RandomMixText();
}

inline constexpr std::size_t kBlockSize = std::size_t{1} << 20;

// The Base64 benchmarks' block of random bytes.
inline const std::vector<unsigned char>& RandomBlock() {
  static const std::vector<unsigned char> block = [] {
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<unsigned char> bytes(kBlockSize);
    for (unsigned char& value : bytes) value = static_cast<unsigned char>(byte(generator));
    return bytes;
  }();
  return block;
}

}  // namespace bench
