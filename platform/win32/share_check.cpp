// Whether a file may be deleted or moved, Windows side: DeleteFileW and MoveFileW apply the
// open handles' share modes themselves, so nothing needs checking beforehand.
#include "platform/share_check.h"

#include "platform/error.h"

namespace sys {

Error CheckDeleteOrMoveAllowed(const String16&) { return Error::kNone; }

}  // namespace sys
