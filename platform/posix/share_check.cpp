#include "platform/share_check.h"

#include <new>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/share_table.h"

namespace sys {

std::uint32_t CheckDeleteOrMoveAllowed(const String16& path) {
  try {
    const std::optional<std::string> systemPath = posix::ToSystemPath(path);
    if (!systemPath) return kErrorNone;
    posix::FileIdentity identity{};
    bool isFolder = false;
    // A path that names nothing holds nothing open; the delete or move reports it.
    if (posix::IdentityOfEntry(*systemPath, &identity, &isFolder) != kErrorNone) return kErrorNone;
    return posix::ShareTable::Instance().CheckDeleteOrMove(identity);
  } catch (const std::bad_alloc&) {
    return kErrorNotEnoughMemory;
  }
}

}  // namespace sys
