// Whether a file may be deleted or moved while handles of this process hold it open.
#pragma once

#include <cstdint>

#include "ostrum/types.h"
#include "platform/error.h"

namespace sys {

// kNone when every open handle of the file at the library-form path shares delete access (or none
// is open, or the path names nothing), else kSharingViolation. Windows applies this rule
// itself inside DeleteFileW and MoveFileW, so there the answer is always kNone. On POSIX only the
// handles of this process are known; other processes are not coordinated with. The answer can
// be stale by the time the caller acts on it if another thread opens the file in between.
[[nodiscard]] Error CheckDeleteOrMoveAllowed(const String16& path);

}  // namespace sys
