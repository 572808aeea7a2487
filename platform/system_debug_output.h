// The system's own debugger-output facility, which each side of the seam provides; the trace
// sink in debug_output.cpp sits on top of it.
#pragma once

namespace sys {

// True when the facility has a listener (a debugger on Windows; ZAVO_TRACE on POSIX).
bool SystemDebugOutputListening();

// Hands one line (no line break) to the facility.
void WriteSystemDebugOutput(const char* line);

}  // namespace sys
