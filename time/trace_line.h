// One debugger trace line, built on the stack and handed whole to the system's trace output.
// Build one only when sys::TraceListening() is true.
#pragma once

#include <concepts>

#include "platform/debug_output.h"
#include "time/fixed_text.h"
#include "zavo/time/time_value.h"

namespace Zavo::timetext {

class TraceLine {
public:
  TraceLine& operator<<(const char* text) {
    text_.Append(text);
    return *this;
  }
  template <std::integral Integer>
  TraceLine& operator<<(Integer value) {
    text_.AppendInteger(static_cast<long long>(value));
    return *this;
  }
  // A time as its seconds, the way operator<< writes a Time to a default stream.
  TraceLine& operator<<(const Time& time) {
    text_.AppendDefaultDouble(static_cast<double>(time.GetTicks()) /
                              static_cast<double>(kTicksPerSecond));
    return *this;
  }

  void Send() { sys::DebugTrace(text_.TerminatedText()); }

private:
  FixedText<char, 255> text_;
};

}  // namespace Zavo::timetext
