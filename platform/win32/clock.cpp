// The system's clocks, Windows side: GetTickCount, GetSystemTime and GetTimeFormatW.
#include "platform/clock.h"

#include "platform/win32/windows_api.h"

namespace sys {

std::uint32_t TickCount() {
  // The 32-bit tick count is what the library's callers are given, wrap included.
  return GetTickCount();
}

CalendarTime CurrentUtcTime() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return CalendarTime{now.wYear,   now.wMonth,  now.wDay,         now.wHour,
                      now.wMinute, now.wSecond, now.wMilliseconds};
}

String16 LocalTimeOfDayText() {
  // No time given: the current local time; no format given: the locale's own.
  const int length =
      GetTimeFormatW(LOCALE_SYSTEM_DEFAULT, LOCALE_NOUSEROVERRIDE, nullptr, nullptr, nullptr, 0);
  if (length <= 0) return String16();
  String16 text(static_cast<std::size_t>(length), u'\0');
  const int written = GetTimeFormatW(LOCALE_SYSTEM_DEFAULT, LOCALE_NOUSEROVERRIDE, nullptr, nullptr,
                                     win32::Wide(text.data()), length);
  if (written <= 0) return String16();
  text.resize(static_cast<std::size_t>(written) - 1);  // the answer counts the terminator
  return text;
}

}  // namespace sys
