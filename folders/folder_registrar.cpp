// The folder registrar. The registry itself is made on first use by the lookups; starting the
// library only touches the registrar's lock.
#include <mutex>

#include "folders/registrar_lock.h"
#include "zavo/frame/library.h"

namespace FolderRegistrar {

ResultCode Initialize() {
  const std::lock_guard guard(RegistrarLock());
  return 0;
}

}  // namespace FolderRegistrar
