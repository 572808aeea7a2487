// Removing chosen files from one folder, for clean-ups in a folder that other users may write.
// Paths are UTF-16 in the library's form; errors are Windows errors (Error::kNone for none).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "ostrum/types.h"
#include "platform/error.h"

namespace sys {

// Removes each regular file directly in `folder` whose name `chosen` accepts. The folder is
// listed once and each file is removed by the very name the listing gave, within that folder:
// a name is never read again as a path, so no name reaches a file elsewhere, and a link, a
// folder or anything else that is not a regular file is left, as is what it leads to.
// `chosen` sees each name in the library's form. A file that cannot be removed is left.
// Returns kNone, or the error that kept the folder from being listed.
Error RemoveRegularFilesIn(const String16& folder,
                           const std::function<bool(std::u16string_view name)>& chosen);

}  // namespace sys
