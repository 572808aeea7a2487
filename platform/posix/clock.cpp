// The system's clocks on POSIX: the monotonic tick count, the UTC calendar time and the
// local time of day as text.
#include "platform/clock.h"

#include <clocale>
#include <ctime>

#include "platform/code_page.h"

namespace sys {
namespace {

constexpr long kNanosecondsPerMillisecond = 1000000;
constexpr unsigned long long kMillisecondsPerSecond = 1000;

}  // namespace

std::uint32_t TickCount() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const unsigned long long milliseconds =
      static_cast<unsigned long long>(now.tv_sec) * kMillisecondsPerSecond +
      static_cast<unsigned long long>(now.tv_nsec / kNanosecondsPerMillisecond);
  return static_cast<std::uint32_t>(milliseconds);  // the low 32 bits, as GetTickCount
}

CalendarTime CurrentUtcTime() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm fields{};
  ::gmtime_r(&now.tv_sec, &fields);
  return CalendarTime{
      static_cast<std::uint16_t>(fields.tm_year + 1900),
      static_cast<std::uint16_t>(fields.tm_mon + 1),
      static_cast<std::uint16_t>(fields.tm_mday),
      static_cast<std::uint16_t>(fields.tm_hour),
      static_cast<std::uint16_t>(fields.tm_min),
      // A leap second (60) has no place in the Windows record.
      static_cast<std::uint16_t>(fields.tm_sec > 59 ? 59 : fields.tm_sec),
      static_cast<std::uint16_t>(now.tv_nsec / kNanosecondsPerMillisecond),
  };
}

String16 LocalTimeOfDayText() {
  // The environment's locale stands in for the system's default locale; when it names one
  // that is not installed, the classic locale formats the time.
  locale_t locale = ::newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", nullptr);
  if (locale == nullptr) locale = ::newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", nullptr);
  if (locale == nullptr) return {};
  const std::time_t now = std::time(nullptr);
  tm fields{};
  ::localtime_r(&now, &fields);
  char text[128];
  const std::size_t length = ::strftime_l(text, sizeof text, "%X", &fields, locale);
  ::freelocale(locale);
  if (length == 0) return {};
  // The text is in the locale's codeset, which is the system code page.
  return SystemCodePageToUTF16(text).value_or(String16());
}

}  // namespace sys
