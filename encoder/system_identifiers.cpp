#include "platform/guid.h"
#include "zavo/encoder/system_services.h"
#include "zavo/frame/result_codes.h"

namespace Korrin {

ResultCode VGenerateGUID(_VGUID* guid) {
  if (guid == nullptr) return kErr_BadParameter;
  sys::Guid made{};
  if (sys::NewGuid(&made) != 0) return kErr_Failed;
  guid->data1 = made.data1;
  guid->data2 = made.data2;
  guid->data3 = made.data3;
  for (std::size_t index = 0; index < sizeof guid->data4; ++index) {
    guid->data4[index] = made.data4[index];
  }
  return 0;
}

}  // namespace Korrin
