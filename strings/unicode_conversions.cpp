// UTF-8 and UTF-16 both ways, and 7-bit text widened to UTF-16. The transcoding itself is the
// core support library's; these functions hand its results on unchanged.
#include "ostrum/utility.h"
#include "zavo/strings/conversions.h"

namespace Korrin::StringUtils {

// NOLINTNEXTLINE(performance-unnecessary-value-param): the exported signature takes a copy
String16 VUTF8ToUTF16(String8 text) { return ostrum::utility::UTF8to16(text); }

ResultCode VUTF8ToUTF16(const String8& text, String16& out) {
  out = ostrum::utility::UTF8to16(text);
  return 0;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the exported signature takes a copy
String8 VUTF16ToUTF8(String16 text) { return ostrum::utility::UTF16to8(text); }

ResultCode VUTF16ToUTF8(const String16& text, String8& out) {
  out = ostrum::utility::UTF16to8(text);
  return 0;
}

String16 VAsciiToUTF16(const char* text) { return ostrum::utility::AsciiToUTF16(text); }

bool IsAscii(int character) { return static_cast<std::uint32_t>(character) <= 127; }

}  // namespace Korrin::StringUtils
