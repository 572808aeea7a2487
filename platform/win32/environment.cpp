// Environment variables, Windows side: GetEnvironmentVariableW, which gives the value as the
// system holds it, in UTF-16.
#include "platform/environment.h"

#include "platform/code_page.h"
#include "platform/win32/windows_api.h"

// <windows.h> maps the name onto its narrow or wide function; here it is the seam's own.
#undef GetEnvironmentVariable

namespace sys {

std::optional<String16> GetEnvironmentVariable(const char* name) {
  if (name == nullptr) return std::nullopt;
  const std::optional<String16> wideName = SystemCodePageToUTF16(name);
  if (!wideName) return std::nullopt;
  String16 value;
  // The first call measures (the answer counts the terminator); the variable may grow between
  // the calls, in which case the second call measures again.
  DWORD capacity = 0;
  for (;;) {
    // An empty value also answers 0, so a stale error must not be read as "not set".
    SetLastError(ERROR_SUCCESS);
    const DWORD answer = GetEnvironmentVariableW(win32::Wide(wideName->c_str()),
                                                 win32::Wide(value.data()), capacity);
    if (answer == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return String16();  // set, but empty
    }
    if (answer < capacity) {
      value.resize(answer);
      return value;
    }
    capacity = answer;
    value.resize(capacity);
  }
}

}  // namespace sys
