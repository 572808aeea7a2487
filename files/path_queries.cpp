// Questions about a path that the file system answers.
#include "platform/file_system.h"
#include "zavo/files/path_utilities.h"

namespace Korrin::PathUtilities {

unsigned char IsFolder(const String16& path) { return sys::PathIsFolder(path) ? 1 : 0; }

unsigned char ExistsOnDisk(const String16& path) { return sys::PathExists(path) ? 1 : 0; }

unsigned char IsAlias(const String16&) { return 0; }

}  // namespace Korrin::PathUtilities
