// The folder registrar's lock: every registrar function holds it for its whole run. It is
// taken before the registry lock or the automatic-name lock, never after.
#pragma once

#include <mutex>

namespace FolderRegistrar {

// Made on first use, so no order of static initialisation can reach it unmade; a function-local
// static is destroyed after every static object constructed after it, the registry included.
inline std::recursive_mutex& RegistrarLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace FolderRegistrar
