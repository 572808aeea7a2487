// Four-character codes: a 32-bit value whose bytes, most significant first, are characters.
#include "zavo/strings/conversions.h"

namespace Korrin::StringUtils {
namespace {

constexpr std::uint32_t kHighBitOfEveryByte = 0x80808080;

}  // namespace

bool isValidFourCCToUTF16(std::uint32_t code) { return (code & kHighBitOfEveryByte) == 0; }

String16 FourCCToUTF16(std::uint32_t code) {
  const char text[5] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                        static_cast<char>(code >> 8), static_cast<char>(code), '\0'};
  return VAsciiToUTF16(text);
}

}  // namespace Korrin::StringUtils
