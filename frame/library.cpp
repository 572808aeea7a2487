// Starting and stopping the library.
#include "zavo/frame/library.h"

namespace ZavoFoundation {

ResultCode Initialize(Korrin::IVServicesManager* manager) {
  // The library starts without a folder service too: the folder queries then answer empty.
  static_cast<void>(Zavo::Paths::Initialize(manager));
  return FolderRegistrar::Initialize();
}

void Terminate(Korrin::IVServicesManager* manager) { Zavo::Paths::Terminate(manager); }

}  // namespace ZavoFoundation
