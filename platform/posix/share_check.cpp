// Whether a delete or a move of a path would meet a handle of this process that does not
// share delete access, POSIX side: the share table is asked about the entry the path names.
#include "platform/share_check.h"

#include <new>

#include "platform/error.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/share_table.h"

namespace sys {

Error CheckDeleteOrMoveAllowed(const String16& path) {
  try {
    posix::NamedEntry entry;
    // A path that names nothing holds nothing open; the delete or move reports it.
    if (posix::IdentifyEntry(path, entry) != Error::kNone) return Error::kNone;
    return posix::ShareTable::Instance().CheckDeleteOrMove(entry.identity);
  } catch (const std::bad_alloc&) {
    return Error::kNotEnoughMemory;
  }
}

}  // namespace sys
