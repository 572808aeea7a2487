// Modules and their resources: LoadLibraryExA/W, FreeLibrary, GetProcAddress,
// EnumResourceNamesA, FindResourceA, LoadResource, LockResource, FreeResource.
#pragma once

#include <cstdint>

#include "ostrum/types.h"

namespace sys {

struct ModuleObject;
using ModuleHandle = ModuleObject*;

// A resource data handle (what LoadResource gives); LockModuleResource turns it into bytes.
using ResourceDataHandle = const void*;
struct ResourceInfo;
// A found resource (what FindResourceA gives).
using ResourceInfoHandle = const ResourceInfo*;

enum class ModuleLoadMode : std::uint32_t {
  kNormal = 0,    // LoadLibraryEx with no flags: the module's code is linked in and runs
  kDataOnly = 1,  // LOAD_LIBRARY_AS_DATAFILE: the file is mapped for its resources only
};

// Loads the module at the path; null when it cannot be loaded. Every successful load gives a
// handle of its own, which FreeModule releases once. On POSIX a module is an ELF shared object:
// a file that is not one, or is cut short, loads as nothing in either mode, and so does one
// whose tables claim more memory than the process can have; a data-only load reads the
// module's tables and resources and runs none of its code. The resources are read at load, so
// a file cut short afterwards leaves them whole (Windows refuses to cut short a file it maps).
// What is read never depends on the size of the file: Windows checks a module's header before
// it maps the file, and the POSIX side reads only what the module's tables name. A path
// without a folder names the file in the current directory (no library search path is
// consulted).
ModuleHandle LoadModule(const String16& path, ModuleLoadMode mode);
// The same with a path in the system code page.
ModuleHandle LoadModuleA(const char* path, ModuleLoadMode mode);

// Releases a handle that LoadModule gave; false for any other value, or one already released.
bool FreeModule(ModuleHandle module);

// The address of the named entry point; null when there is none, for a data-only module, and
// for a handle that is not loaded.
void* ModuleEntryPoint(ModuleHandle module, const char* name);

// A resource's name: an integer identifier, or a text (valid during the enumeration only).
struct ResourceName {
  bool isInteger;
  std::uint16_t id;  // when isInteger
  const char* text;  // otherwise
};

// Called for each resource of the type; returns true to go on, false to stop.
using ResourceNameVisitor = bool (*)(ModuleHandle module, const char* type,
                                     const ResourceName& name, void* context);

// Calls the visitor for every resource of the type, in the module's order: resources named by
// text first, by their names, then those identified by integers, in ascending order. False when
// the module is not loaded, has no resource of the type, or the visitor stopped the walk.
// On POSIX a resource is an ELF section named ".resource.<TYPE>.<ID>"; an ID of decimal digits
// without a leading zero, from 1 to 65535, is an integer identifier, any other ID a name.
bool EnumerateResourceNames(ModuleHandle module, const char* type, ResourceNameVisitor visit,
                            void* context);

// The resource of the type with the integer identifier; null when there is none.
ResourceInfoHandle FindModuleResource(ModuleHandle module, std::uint16_t id, const char* type);
// Loads a found resource of the module; null when either is unknown.
ResourceDataHandle LoadModuleResource(ModuleHandle module, ResourceInfoHandle resource);
// The first byte of the loaded resource's data, which stays valid while its module is loaded.
const void* LockModuleResource(ResourceDataHandle resource);
// Releases a loaded resource. Resource data belongs to its module, so nothing is freed here.
void FreeModuleResource(ResourceDataHandle resource);

}  // namespace sys
