// Starting and stopping the library.
#include "zavo/frame/library.h"

#include "folders/registrar_lifecycle.h"

namespace ZavoFoundation {

ResultCode Initialize(Korrin::IVServicesManager* manager) {
  // The library starts without a folder service too: the folder queries then answer empty.
  static_cast<void>(Zavo::Paths::Initialize(manager));
  return FolderRegistrar::Initialize();
}

// The registrar stops first, while the host's cache folder is still known.
void Terminate(Korrin::IVServicesManager* manager) {
  FolderRegistrar::Terminate();
  Zavo::Paths::Terminate(manager);
}

}  // namespace ZavoFoundation
