// Plug-in modules: loading them (normally, or as data only), their entry points, and their
// plug-in property-list resource, the first resource of type "PIPL".
#pragma once

#include <cstdint>

#include "zavo/types.h"

namespace Korrin {

// A loaded module, as ZavoLoadLibrary hands it out.
using VModuleHandle = void*;
// A resource found in a module.
using VResourceHandle = void*;

// Flags of ZavoLoadLibrary: map the module as data only, so that its resources can be read
// without running any of its code. Any other value loads it normally.
inline constexpr std::uint32_t kLoadLibraryAsDataOnly = 1;

// The module at the path (in the system code page), or null when it cannot be loaded. The
// pointer argument is ignored. Each load is released by one ZavoUnloadLibrary.
ZAVO_API VModuleHandle ZavoLoadLibrary(const char* path, void* ignored, std::uint32_t flags);
// As above, with a UTF-16 path.
ZAVO_API VModuleHandle ZavoLoadLibraryW(const char16_t* path, void* ignored, std::uint32_t flags);
// True when the module was loaded and is now released.
ZAVO_API bool ZavoUnloadLibrary(VModuleHandle module);
// The entry point's address, or null (always null for a module loaded as data only).
ZAVO_API void* ZavoGetProcAddress(VModuleHandle module, const char* name);

// The module's first "PIPL" resource, which must carry an integer identifier; null when the
// type is not "PIPL" or the module has none.
ZAVO_API VResourceHandle ZavoLoadResource(VModuleHandle module, const String16& type);
// The first byte of the resource's data, which is read-only, belongs to the module and stays
// valid while it is loaded; null for a null resource. The module and the type are not used.
ZAVO_API void* ZavoGetResourceData(VModuleHandle module, VResourceHandle resource,
                                   const String16& type);
// Releases the resource handle. The module and the data pointer are not used.
ZAVO_API void ZavoFreeResource(VModuleHandle module, VResourceHandle resource, void* data);

}  // namespace Korrin
