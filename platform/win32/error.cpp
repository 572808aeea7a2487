// Message texts of Windows error numbers, Windows side: FormatMessageA from the system's own
// table, in the user's default language.
#include "platform/error.h"

#include "platform/win32/windows_api.h"

namespace sys {

std::optional<std::string> SystemErrorMessage(std::uint32_t error) {
  constexpr DWORD kFlags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
  static_assert(kFlags == 0x1300);
  constexpr DWORD kUserDefaultLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
  static_assert(kUserDefaultLanguage == 0x400);

  char* buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument receives the system's allocation.
  const DWORD length = FormatMessageA(kFlags, nullptr, error, kUserDefaultLanguage,
                                      reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::optional<std::string> text;
  if (length > 0 && buffer != nullptr) text.emplace(buffer, length);
  if (buffer != nullptr) LocalFree(buffer);
  return text;
}

}  // namespace sys
