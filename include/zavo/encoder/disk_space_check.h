// The check before a file is encoded again: is there room on the destination's volume?
#pragma once

#include "zavo/types.h"

namespace Korrin {

// 0 when the free space available to the calling user on the volume of the destination's
// folder exceeds 1.25 times the size of the source file; kErr_FileWrite in every other case:
// a null path, a source that cannot be opened or measured, a destination folder whose free
// space cannot be read (one that does not exist), or too little room. A destination without a
// folder lies in the current directory. Nothing on disk is created or changed.
ZAVO_API ResultCode CheckReEncodeDiskSpaceRemaining(const char16_t* sourcePath,
                                                    const char16_t* destinationPath);

}  // namespace Korrin
