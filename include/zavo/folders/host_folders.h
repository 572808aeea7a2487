// The application's standard folders, as the host folder service gives them.
#pragma once

#include "zavo/frame/interfaces.h"
#include "zavo/types.h"

namespace Zavo::Paths {

// Borrows "Korr Host Service" version 2 unless one is held; returns the manager's code.
ZAVO_API ResultCode Initialize(Korrin::IVServicesManager* manager);
// Gives the folder service back, if one is held.
ZAVO_API void Terminate(Korrin::IVServicesManager* manager);

// The folders as the host gives them; empty while no folder service is held.
ZAVO_API String16 WritersFolder();              // the writers' folder
ZAVO_API String16 CodecsFolder();               // the codecs' folder
ZAVO_API String16 FiltersFolder();              // the filters' folder
ZAVO_API String16 ReadersFolder();              // the readers' folder
ZAVO_API String16 PostEncoderCommandsFolder();  // the folder of commands run after encoding
ZAVO_API String16 SystemPresetsFolder();        // the system presets' folder
ZAVO_API String16 CacheFolder();                // the cache folder

}  // namespace Zavo::Paths
