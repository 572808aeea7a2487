// The temporary and preferences folders, and new unique file names. These throw the
// exception classes of zavo/frame/exceptions.h.
#pragma once

#include "zavo/types.h"

namespace Korrin::PathUtilities {

// The system's temporary folder, ending with '\'. Throws NotAValidFolderPath when the system
// names none or it does not exist.
ZAVO_API String16 ZavoGetTempFolder();
// A new empty file in the temporary folder, named by the system from the prefix "_ZAVO_".
// Throws NotAValidFolderPath, or UnableToGetTempFileName when no name could be made.
ZAVO_API String16 ZavoGetTempFileName();
// A new empty file in `folder`, named by the system from `prefixAndPath`, which then receives
// the file's path. Throws NotAValidFolderPath or UnableToGetTempFileName, leaving
// `prefixAndPath` as it was.
ZAVO_API void ZavoGetTempFileName(const String16& folder, String16& prefixAndPath);

// "HOMEDRIVE" followed by "HOMEPATH": the user's home. Throws
// Korrin::ZavoNotAValidFolderPathException when that folder does not exist.
ZAVO_API String16 ZavoGetPreferencesFolder();

// A new empty file folder\<prefix><process>_<thread>_<tick><suffix>. When that name is taken,
// a second group <process>_<thread>_<tick> (the tick count read again) is appended to the
// number text; when that name is taken too, the two groups are followed by "_" and a count
// that the process shares, until a free name is found. Names therefore stay short however many
// calls share one tick. Throws NotAValidFolderPath when the folder does not exist or is a
// file, and UnableToCreateFile when the file cannot be made (another process may take a name
// between the test and the creation). Threads of one process never receive the same name.
ZAVO_API String16 GetAutoFileName(const String16& folder, const String16& prefix,
                                  const String16& suffix);

}  // namespace Korrin::PathUtilities
