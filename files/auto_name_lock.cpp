// The process-wide lock of the automatic file names.
#include "files/auto_name_lock.h"

namespace Korrin::PathUtilities {

std::recursive_mutex& AutoFileNameLock() {
  static auto* const lock = new std::recursive_mutex;
  return *lock;
}

}  // namespace Korrin::PathUtilities
