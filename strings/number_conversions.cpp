// Numbers to UTF-16 text and back. The formatting is the core support library's; reading goes
// through its UTF-8 input stream.
#include "ostrum/string_stream.h"
#include "ostrum/utility.h"
#include "zavo/strings/conversions.h"

namespace Korrin::StringUtils {

String16 VNumberToHexUTF16(std::int32_t value) { return ostrum::utility::NumberToHexString(value); }

String16 VNumberToUTF16(double value, unsigned char precision) {
  constexpr std::uint32_t kCount = 1;
  constexpr std::uint32_t kWidth = 31;
  return ostrum::utility::NumberToString(value, kCount, static_cast<long long>(precision),
                                         ostrum::utility::Flags<std::uint16_t>(), kWidth);
}

double VUTF16ToNumber(const String16& text) {
  if (text.empty()) return 0.0;
  ostrum::iUTF8StringStream stream(VUTF16ToUTF8(text));
  double value = 0.0;
  stream >> value;
  // Reaching the end of the text is no failure; only an unreadable number is.
  if (stream.fail() || stream.bad()) return 0.0;
  return value;
}

}  // namespace Korrin::StringUtils
