// The installable trace sink, the same on every system.
//
// The sink is called under a lock, so that after SetTraceSink returns the previous sink is
// never called again (its context may be gone) and so that a sink sees one line at a time.
// The lock is recursive: a sink may trace or change the sink itself. Whether a sink is set is
// also kept in an atomic flag, so that the question "is anyone listening", asked before every
// trace is built, costs no lock.
#include "platform/debug_output.h"

#include <atomic>
#include <mutex>

#include "platform/system_debug_output.h"

namespace sys {
namespace {

struct SinkState {
  std::recursive_mutex lock;
  TraceSink sink = nullptr;
  void* context = nullptr;
  std::atomic<bool> installed{false};
};

SinkState& Sink() {
  static SinkState state;
  return state;
}

}  // namespace

void SetTraceSink(TraceSink sink, void* context) {
  SinkState& state = Sink();
  std::lock_guard guard(state.lock);
  state.sink = sink;
  state.context = sink != nullptr ? context : nullptr;
  state.installed.store(sink != nullptr, std::memory_order_release);
}

bool TraceListening() {
  return Sink().installed.load(std::memory_order_acquire) || SystemDebugOutputListening();
}

void DebugTrace(const char* line) {
  if (line == nullptr) return;
  SinkState& state = Sink();
  if (state.installed.load(std::memory_order_acquire)) {
    std::lock_guard guard(state.lock);
    if (state.sink != nullptr) state.sink(line, state.context);
  }
  if (SystemDebugOutputListening()) WriteSystemDebugOutput(line);
}

}  // namespace sys
