// Starting and stopping the library, and the application's standard folders.
#pragma once

#include "zavo/folders/folder_registrar.h"  // ZavoFoundation::Initialize starts the registrar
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

namespace Zavo::Paths {

// Borrows "Korr Host Service" version 2 unless one is held; returns the manager's code.
ZAVO_API ResultCode Initialize(Korrin::IVServicesManager* manager);
// Gives the folder service back, if one is held.
ZAVO_API void Terminate(Korrin::IVServicesManager* manager);

// The folders as the host gives them; empty while no folder service is held.
ZAVO_API String16 WritersFolder();
ZAVO_API String16 CodecsFolder();
ZAVO_API String16 FiltersFolder();
ZAVO_API String16 ReadersFolder();
ZAVO_API String16 PostEncoderCommandsFolder();
ZAVO_API String16 SystemPresetsFolder();
ZAVO_API String16 CacheFolder();

}  // namespace Zavo::Paths
