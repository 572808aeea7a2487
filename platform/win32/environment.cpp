// Environment variables, Windows side: GetEnvironmentVariableW, which gives the value as the
// system holds it, in UTF-16.
#include "platform/environment.h"

#include "platform/code_page.h"
#include "platform/win32/measured_text.h"
#include "platform/win32/windows_api.h"

// <windows.h> maps the name onto its narrow or wide function; here it is the seam's own.
#undef GetEnvironmentVariable

namespace sys {

std::optional<String16> GetEnvironmentVariable(const char* name) {
  if (name == nullptr) return std::nullopt;
  const std::optional<String16> wideName = SystemCodePageToUTF16(name);
  if (!wideName) return std::nullopt;
  String16 value;
  const Error error = win32::MeasureThenFill(value, [&wideName](char16_t* buffer, DWORD capacity) {
    // An empty value also answers 0, so a stale error must not be read as "not set".
    SetLastError(ERROR_SUCCESS);
    return GetEnvironmentVariableW(win32::Wide(wideName->c_str()), win32::Wide(buffer), capacity);
  });
  // Any other answer of 0 is a variable that is set, but empty; `value` is empty then.
  if (error == Error::kEnvvarNotFound) return std::nullopt;
  return value;
}

}  // namespace sys
