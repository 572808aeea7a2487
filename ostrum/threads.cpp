// Process and thread identifiers.
#include "ostrum/threads.h"

#include "platform/process.h"

namespace ostrum::threads {

std::uint32_t GetCurrentProcessID() { return sys::CurrentProcessId(); }

std::uint32_t GetCurrentThreadID() { return sys::CurrentThreadId(); }

}  // namespace ostrum::threads
