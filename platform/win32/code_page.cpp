// Narrow text, Windows side: the system code page through MultiByteToWideChar and
// WideCharToMultiByte with CP_ACP; the runtime library's current-locale conversions are its own
// mbstowcs and wcstombs, whose wchar_t is already a UTF-16 unit.
#include "platform/code_page.h"

#include <cstdlib>

#include "platform/win32/windows_api.h"

namespace sys {
namespace {

constexpr long long kUnconvertible = -1;

long long CountOrUnconvertible(std::size_t count) {
  return count == static_cast<std::size_t>(-1) ? kUnconvertible : static_cast<long long>(count);
}

}  // namespace

bool SystemCodePageIsUTF8() { return GetACP() == CP_UTF8; }

std::optional<String16> SystemCodePageToUTF16(const char* text) {
  if (text == nullptr) return std::nullopt;
  // A length of -1 converts the whole text with its terminator, which the answer counts.
  const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (units <= 0) return std::nullopt;
  String16 result(static_cast<std::size_t>(units), u'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, win32::Wide(result.data()), units) <= 0) {
    return std::nullopt;
  }
  result.resize(static_cast<std::size_t>(units) - 1);
  return result;
}

std::optional<StringA> UTF16ToSystemCodePage(const String16& text) {
  if (text.empty()) return StringA();
  // When the system code page is UTF-8, WideCharToMultiByte takes no default character (and so
  // cannot report its use): an unpaired surrogate is refused through WC_ERR_INVALID_CHARS.
  const bool utf8 = SystemCodePageIsUTF8();
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : 0;
  const auto length = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  BOOL* const usedDefaultOut = utf8 ? nullptr : &usedDefault;
  const int bytes = WideCharToMultiByte(CP_ACP, flags, win32::Wide(text.data()), length, nullptr, 0,
                                        nullptr, usedDefaultOut);
  if (bytes <= 0 || usedDefault) return std::nullopt;
  StringA result(static_cast<std::size_t>(bytes), '\0');
  if (WideCharToMultiByte(CP_ACP, flags, win32::Wide(text.data()), length, result.data(), bytes,
                          nullptr, usedDefaultOut) <= 0 ||
      usedDefault) {
    return std::nullopt;
  }
  return result;
}

long long MultibyteToUTF16(const char* source, char16_t* destination, std::size_t limit) {
  if (source == nullptr) return kUnconvertible;
  return CountOrUnconvertible(
      std::mbstowcs(destination != nullptr ? win32::Wide(destination) : nullptr, source, limit));
}

long long UTF16ToMultibyte(const char16_t* source, char* destination, std::size_t limit) {
  if (source == nullptr) return kUnconvertible;
  return CountOrUnconvertible(std::wcstombs(destination, win32::Wide(source), limit));
}

std::size_t MultibyteMaxLength() { return static_cast<std::size_t>(MB_CUR_MAX); }

}  // namespace sys
