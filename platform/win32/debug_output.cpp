// Debugger output, Windows side: OutputDebugStringA, listened to when a debugger is attached.
#include "platform/system_debug_output.h"
#include "platform/win32/windows_api.h"

namespace sys {

bool SystemDebugOutputListening() { return IsDebuggerPresent() != FALSE; }

void WriteSystemDebugOutput(const char* line) { OutputDebugStringA(line); }

}  // namespace sys
