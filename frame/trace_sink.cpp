/*
 * Hands the given sink and context unchanged to the platform layer.
 */
#include "platform/debug_output.h"
#include "zavo/frame/trace.h"

namespace Zavo {

void SetTraceSink(TraceSink sink, void* context) { sys::SetTraceSink(sink, context); }

}  // namespace Zavo
