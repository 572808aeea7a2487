// The DLL entry point. The library keeps no per-thread state that needs setting up or tearing
// down by the loader, so it asks not to be called for every thread start and end.
#include "platform/win32/windows_api.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
  return TRUE;
}
