// Debugger output, POSIX side: there is no debugger channel, so a trace goes to standard error
// when the environment variable ZAVO_TRACE is set (to anything but the empty text). The
// variable is read once, at the first trace question.
#include <cstdio>
#include <cstdlib>

#include "platform/system_debug_output.h"

namespace sys {

bool SystemDebugOutputListening() {
  static const bool listening = [] {
    const char* value = std::getenv("ZAVO_TRACE");
    return value != nullptr && *value != '\0';
  }();
  return listening;
}

void WriteSystemDebugOutput(const char* line) {
  // One call, so that lines from several threads do not interleave.
  std::fprintf(stderr, "%s\n", line);
}

}  // namespace sys
