// New identifiers, Windows side: CoCreateGuid.
#include "platform/guid.h"

#include <cstring>

#include "platform/error.h"
#include "platform/win32/windows_api.h"

// After <windows.h>, which the header above brings in.
#include <combaseapi.h>

namespace sys {

Error NewGuid(Guid* guid) {
  static_assert(sizeof(Guid) == sizeof(GUID));
  if (guid == nullptr) return Error::kInvalidParameter;
  GUID made{};
  const HRESULT result = CoCreateGuid(&made);
  if (FAILED(result)) return ErrorFromNumber(static_cast<std::uint32_t>(result));
  guid->data1 = made.Data1;
  guid->data2 = made.Data2;
  guid->data3 = made.Data3;
  std::memcpy(guid->data4, made.Data4, sizeof guid->data4);
  return Error::kNone;
}

}  // namespace sys
