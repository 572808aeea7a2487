#include "platform/clock.h"
#include "zavo/encoder/system_services.h"

namespace Korrin::TimeUtils {
namespace {

constexpr std::int32_t kUtcKind = 2;

}  // namespace

void GetSystemTime(VDateTime* time) {
  if (time == nullptr) return;
  *time = VDateTime{};
  const sys::CalendarTime now = sys::CurrentUtcTime();
  time->year = now.year;
  time->milliseconds = now.milliseconds;
  time->kind = kUtcKind;
  time->day = static_cast<std::uint8_t>(now.day);
  time->month = static_cast<std::uint8_t>(now.month);
  time->hour = static_cast<std::uint8_t>(now.hour);
  time->minute = static_cast<std::uint8_t>(now.minute);
  time->second = static_cast<std::uint8_t>(now.second);
}

String16 GetSystemTimeAsString() { return sys::LocalTimeOfDayText(); }

}  // namespace Korrin::TimeUtils
