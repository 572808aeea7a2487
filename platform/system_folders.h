// The system's temporary folder and temporary names.
#pragma once

#include <cstdint>

#include "ostrum/types.h"
#include "platform/error.h"

namespace sys {

// GetTempPathW: the temporary folder, ending with '\'. On POSIX: TMPDIR when set and not
// empty, else /tmp, in library form.
[[nodiscard]] Error TempFolderPath(String16& folder);

// GetTempFileNameW with unique number 0: creates a new empty file in the folder named by the
// first three characters of the prefix, one to four upper-case hexadecimal digits and ".tmp",
// and gives its path. Fails with the folder's error, or kFileExists when every number is taken.
[[nodiscard]] Error MakeTempFileName(const String16& folder, const String16& prefix,
                                     String16& path);

}  // namespace sys
