// Starting and stopping the library, and the application's standard folders.
#pragma once

#include "zavo/folders/folder_registrar.h"  // ZavoFoundation::Initialize starts the registrar
#include "zavo/folders/host_folders.h"
#include "zavo/frame/interfaces.h"
#include "zavo/types.h"

namespace ZavoFoundation {

// Borrows the host folder service and starts the folder registrar. Always returns 0: the
// library starts even when the host lends no folder service.
ZAVO_API ResultCode Initialize(Korrin::IVServicesManager* manager);
// Stops the folder registrar (it refuses registrations until the next Initialize) and gives
// the host folder service back.
ZAVO_API void Terminate(Korrin::IVServicesManager* manager);

}  // namespace ZavoFoundation
