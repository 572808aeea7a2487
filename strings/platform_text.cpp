// Text in the system code page, widened to UTF-16.
#include "platform/code_page.h"
#include "zavo/strings/conversions.h"

namespace Korrin::StringUtils {

String16 PlatformStringToUTF16(const char* text) {
  if (text == nullptr) return {};
  std::optional<String16> converted = sys::SystemCodePageToUTF16(text);
  if (!converted) return {};
  return std::move(*converted);
}

}  // namespace Korrin::StringUtils
