// The process-wide lock of the automatic file names. The folder registrar takes its own lock
// first and then this one, never the other way round.
#pragma once

#include <mutex>

namespace Korrin::PathUtilities {

// Recursive, as a critical section is. Made on first use and never destroyed, so that it
// outlives every user, those running at unload included.
std::recursive_mutex& AutoFileNameLock();

}  // namespace Korrin::PathUtilities
