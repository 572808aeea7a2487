// Debugger output of trace lines, and the installable trace sink.
#pragma once

namespace sys {

using TraceSink = void (*)(const char* line, void* context);

// Installs the sink (a null sink removes it). Once it returns, the previous sink is not called
// again. Sinks are called one line at a time.
void SetTraceSink(TraceSink sink, void* context);

// True when a trace would reach someone: a sink is installed, or the system facility listens
// (a debugger on Windows; the ZAVO_TRACE environment variable on POSIX). Callers build a trace
// only when this is true.
bool TraceListening();

// Sends one line (no line break) to the sink and to the system facility.
void DebugTrace(const char* line);

}  // namespace sys
