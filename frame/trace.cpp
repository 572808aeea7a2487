// Where the library's debugger traces go: the process's trace sink, kept by the seam.
#include "zavo/frame/trace.h"

#include "platform/debug_output.h"

namespace Zavo {

void SetTraceSink(TraceSink sink, void* context) { sys::SetTraceSink(sink, context); }

}  // namespace Zavo
