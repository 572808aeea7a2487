// The host's localized string dictionary, and readable texts for Windows error numbers.
#pragma once

#include <cstdint>

#include "zavo/frame/interfaces.h"
#include "zavo/types.h"

namespace Zavo {

// The host's dictionary record; the library hands it on and never looks inside.
struct ZavoTolkService;

// Borrows "Zavo Tolk Service" version 0; throws eTolkDictInitFail when the host refuses.
ZAVO_API ResultCode InitTolkDict(Korrin::CVSmartI<Korrin::IVServicesManager> manager);
// Gives the dictionary back and returns the manager's result.
ZAVO_API ResultCode TerminateTolkDict(Korrin::CVSmartI<Korrin::IVServicesManager> manager);
// The borrowed dictionary, null before InitTolkDict.
ZAVO_API ZavoTolkService* GetDictionary();

}  // namespace Zavo

namespace Korrin {

// The system's text for a Windows error number, or the localizer's fallback sentence.
ZAVO_API String16 Win32ErrorCodeToMessage(std::uint32_t error);

}  // namespace Korrin
