// The Windows functions that write text into the caller's buffer and, when it is too short,
// answer the length they need (GetTempPathW, GetCurrentDirectoryW, GetEnvironmentVariableW and
// their kin): one loop that measures, then fills.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/error.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys::win32 {

// Calls `fill(buffer, capacity)`, which answers the text's length without its terminator when
// the text fits and the capacity it needs (terminator counted) when it does not. The first call
// measures; a later one measures again when the text grew between the calls. On success stores
// the text in `result` and returns kNone; on an answer of 0 leaves `result` as it was and returns
// the last error as the call left it.
template <class Text, class Fill>
[[nodiscard]] Error MeasureThenFill(Text& result, Fill&& fill) {
  Text text;
  DWORD capacity = 0;
  for (;;) {
    const DWORD answer = fill(text.data(), capacity);
    if (answer == 0) return win32::LastError();
    if (answer < capacity) {
      text.resize(answer);
      result = std::move(text);
      return Error::kNone;
    }
    capacity = answer;
    text.resize(capacity);
  }
}

}  // namespace sys::win32
