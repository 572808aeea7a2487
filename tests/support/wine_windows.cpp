// Wine's ntdll exports wine_get_version; Windows' does not.
#include <windows.h>

#include "test_platform.h"

namespace zavo_test {

bool RunningUnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace zavo_test
