// The system's clocks: the tick count, the UTC calendar time and the local time of day as text.
#pragma once

#include <cstdint>

#include "ostrum/types.h"

namespace sys {

// Milliseconds since an arbitrary start (system boot on Windows), wrapping at 32 bits
// (GetTickCount). Never goes backwards between wraps.
std::uint32_t TickCount();

// A calendar date and time (the fields of the Windows SYSTEMTIME but the day of the week).
struct CalendarTime {
  std::uint16_t year;
  std::uint16_t month;  // 1 to 12
  std::uint16_t day;    // of the month
  std::uint16_t hour;
  std::uint16_t minute;
  std::uint16_t second;
  std::uint16_t milliseconds;
};

// The current time in UTC (GetSystemTime).
CalendarTime CurrentUtcTime();

// The current local time of day as the system's locale shows it, without the date
// (GetTimeFormatW with LOCALE_SYSTEM_DEFAULT and LOCALE_NOUSEROVERRIDE), or an empty text when
// the system cannot format it.
String16 LocalTimeOfDayText();

}  // namespace sys
