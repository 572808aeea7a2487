// The system's services to the encoder: new identifiers and the system time. The waitable
// object of the same header is in waitable_object.cpp.
#include "zavo/encoder/system_services.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/guid.h"
#include "zavo/frame/result_codes.h"

namespace Korrin {

ResultCode VGenerateGUID(_VGUID* guid) {
  if (guid == nullptr) return kErr_BadParameter;
  sys::Guid made{};
  if (sys::NewGuid(&made) != sys::Error::kNone) return kErr_Failed;
  guid->data1 = made.data1;
  guid->data2 = made.data2;
  guid->data3 = made.data3;
  for (std::size_t index = 0; index < sizeof guid->data4; ++index) {
    guid->data4[index] = made.data4[index];
  }
  return 0;
}

}  // namespace Korrin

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
