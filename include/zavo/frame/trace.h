// Where the library's debugger traces go besides the system's debugger output.
#pragma once

#include "zavo/types.h"

namespace Zavo {

// Receives each trace line (without a line break) with the context given to SetTraceSink.
using TraceSink = void (*)(const char* line, void* context);

// Installs the process's trace sink; a null sink removes it. Traces are built only while a
// sink is installed or the system's debugger output listens.
ZAVO_API void SetTraceSink(TraceSink sink, void* context);

}  // namespace Zavo
