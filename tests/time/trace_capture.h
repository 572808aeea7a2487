// Collects the library's trace lines while it lives.
#pragma once

#include <string>
#include <vector>

#include "zavo/frame/trace.h"

namespace time_test {

// Gathers the library's trace lines for one test: the constructor installs Collect as the sink
// with this object as its context, and the destructor removes it. Copying is deleted because the
// sink holds the object's address.
class TraceCapture {
public:
  TraceCapture() { Zavo::SetTraceSink(&Collect, this); }
  ~TraceCapture() { Zavo::SetTraceSink(nullptr, nullptr); }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

private:
  static void Collect(const char* line, void* context) {
    static_cast<TraceCapture*>(context)->lines_.emplace_back(line);
  }
  std::vector<std::string> lines_;
};

}  // namespace time_test
