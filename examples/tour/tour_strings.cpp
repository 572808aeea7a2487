// Strings: UTF-8 and UTF-16, a four-character code, numbers to text and back.
#include <cstdio>

#include "tour.h"
#include "zavo/strings.h"

namespace {

namespace StringUtils = Korrin::StringUtils;

void ShowUnicodeConversions() {
  // Nine characters of one to four UTF-8 bytes: 3 + 2 + 1 + 3 + 3 + 1 + 4 = 17 bytes. In UTF-16
  // each takes one unit except the last, which lies above U+FFFF and needs a surrogate pair, so 10
  // units.
  const String8 utf8 = u8"Caf\u00e9 \u65e5\u672c \U0001F3AC";
  const String16 utf16 = StringUtils::VUTF8ToUTF16(utf8);
  std::printf("  \"%s\": %zu UTF-8 bytes, %zu UTF-16 units, back to UTF-8 %s\n",
              tour::Printable(utf8).c_str(), utf8.size(), utf16.size(),
              StringUtils::VUTF16ToUTF8(utf16) == utf8 ? "unchanged" : "CHANGED");
}

void ShowFourCharacterCode() {
  const std::uint32_t code = 0x61766331;  // the bytes 'a' 'v' 'c' '1'
  std::printf("  four-character code 0x%08X reads \"%s\" (valid: %s)\n", code,
              tour::Printable(StringUtils::FourCCToUTF16(code)).c_str(),
              StringUtils::isValidFourCCToUTF16(code) ? "yes" : "no");
}

void ShowNumbers() {
  const double frameRate = 30000.0 / 1001.0;
  // 30000 / 1001 is 29.970029..., which three decimals cannot hold, so the number read back is the
  // rounded one and not the exact rate.
  const String16 text = StringUtils::VNumberToUTF16(frameRate, 3);
  std::printf("  %.6f with 3 decimals is \"%s\", read back as %g\n", frameRate,
              tour::Printable(text).c_str(), StringUtils::VUTF16ToNumber(text));
  std::printf("  255 in hexadecimal is \"%s\"\n",
              tour::Printable(StringUtils::VNumberToHexUTF16(255)).c_str());

  // A whole number, one that fills all three decimals and one that fills only the first: together
  // they show what becomes of decimals a value does not need.
  for (const double value : {25.0, 23.976, 2.5}) {
    char trimmed[64];
    Korrin::ConvertFloatToString(trimmed, value, 3);
    std::printf("  ConvertFloatToString(%g, 3 decimals) gives \"%s\"\n", value, trimmed);
  }
}

void ShowStrings(tour::Context&) {
  ShowUnicodeConversions();
  ShowFourCharacterCode();
  ShowNumbers();
}

}  // namespace

ZAVO_TOUR_STEP(60, "Strings: conversions between text forms and numbers", ShowStrings);
