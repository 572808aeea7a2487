// Readable text for a Windows error number: the system's own, or a localized sentence.
#include "ostrum/config.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "zavo/frame/dictionary.h"
#include "zavo/strings/conversions.h"

namespace Korrin {
namespace {

constexpr const char* kConversionFailedKey =
    "$$$/Zavo/Common/WinOSErrorConversionFailed=There was an error converting this Win32 error "
    "to a message!";

// The system writes its narrow texts in the system code page. Widening byte for byte would be
// right only for 7-bit text and would garble every other character (a Cyrillic or Japanese
// text, or the typographic quotes of a Western one), so the text is decoded from the code page;
// should that fail, it is widened after all rather than lost.
String16 SystemTextToUTF16(const std::string& text) {
  if (auto decoded = sys::SystemCodePageToUTF16(text.c_str())) return std::move(*decoded);
  return StringUtils::VAsciiToUTF16(text.c_str());
}

}  // namespace

// The system's text is kept as it is, a line break at its end included.
String16 Win32ErrorCodeToMessage(std::uint32_t error) {
  const auto systemText = sys::SystemErrorMessage(sys::ErrorFromNumber(error));
  if (systemText && !systemText->empty()) return SystemTextToUTF16(*systemText);
  return ostrum::config::Localizer::Get().GetString(kConversionFailedKey);
}

}  // namespace Korrin
