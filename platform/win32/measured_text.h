// The Windows functions that write text into the caller's buffer and, when it is too short,
// answer the length they need (GetTempPathW, GetCurrentDirectoryW, GetEnvironmentVariableW and
// their kin): one loop that measures, then fills.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/win32/windows_api.h"

namespace sys::win32 {

// Calls `fill(buffer, capacity)`, which answers the text's length without its terminator when
// the text fits and the capacity it needs (terminator counted) when it does not. The first call
// measures; a later one measures again when the text grew between the calls. On success stores
// the text in `result` and returns 0; on an answer of 0 leaves `result` as it was and returns
// GetLastError() as the call left it.
template <class Text, class Fill>
[[nodiscard]] std::uint32_t MeasureThenFill(Text& result, Fill&& fill) {
  Text text;
  DWORD capacity = 0;
  for (;;) {
    const DWORD answer = fill(text.data(), capacity);
    if (answer == 0) return GetLastError();
    if (answer < capacity) {
      text.resize(answer);
      result = std::move(text);
      return ERROR_SUCCESS;
    }
    capacity = answer;
    text.resize(capacity);
  }
}

}  // namespace sys::win32
