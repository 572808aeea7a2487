// Whether a file may be deleted or moved, Windows side: DeleteFileW and MoveFileW apply the
// open handles' share modes themselves, so nothing needs checking beforehand.
#include "platform/share_check.h"

#include "platform/error.h"

namespace sys {

std::uint32_t CheckDeleteOrMoveAllowed(const String16&) { return kErrorNone; }

}  // namespace sys
