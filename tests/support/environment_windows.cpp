// Changing the environment on Windows. The runtime library keeps a copy of its own, which
// cannot hold an empty value (_putenv_s with "" removes the variable); the system's block,
// which the library reads, is set directly, with the value read as UTF-8.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "test_environment.h"

namespace zavo_test {
namespace {

std::wstring WideFromUTF8(const char* text) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (units <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), units);
  wide.resize(static_cast<std::size_t>(units) - 1);
  return wide;
}

}  // namespace

void SetEnvironment(const char* name, const char* value) {
  _putenv_s(name, value != nullptr ? value : "");
  const std::wstring wideName = WideFromUTF8(name);
  if (value == nullptr) {
    ::SetEnvironmentVariableW(wideName.c_str(), nullptr);
  } else {
    ::SetEnvironmentVariableW(wideName.c_str(), WideFromUTF8(value).c_str());
  }
}

}  // namespace zavo_test
