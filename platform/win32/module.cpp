// Modules and their resources, Windows side: LoadLibraryExW (or LoadLibraryExA), FreeLibrary,
// GetProcAddress, EnumResourceNamesA, FindResourceA, LoadResource, LockResource, FreeResource.
// A seam handle is the system's handle; resources are the module's own, compiled with windres.
// Nothing here reads the module's file: LoadLibraryEx checks the file's header before it maps
// anything, in both modes, so a large file that is not a module costs no more than that check,
// and a mapping needs address space, not memory for the file's bytes.
#include "platform/module.h"

#include "platform/win32/windows_api.h"

// <windows.h> maps FreeModule onto FreeLibrary; here it is the seam's own.
#undef FreeModule

namespace sys {
namespace {

HMODULE SystemModule(ModuleHandle module) { return reinterpret_cast<HMODULE>(module); }

DWORD LoadFlags(ModuleLoadMode mode) {
  return mode == ModuleLoadMode::kDataOnly ? LOAD_LIBRARY_AS_DATAFILE : 0;
}

struct Enumeration {
  ModuleHandle module;
  ResourceNameVisitor visit;
  void* context;
};

BOOL CALLBACK VisitResourceName(HMODULE, LPCSTR type, LPSTR name, LONG_PTR context) {
  const auto& enumeration = *reinterpret_cast<const Enumeration*>(context);
  ResourceName resourceName{};
  if (IS_INTRESOURCE(name)) {
    resourceName.isInteger = true;
    resourceName.id = static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(name) & 0xFFFF);
  } else {
    resourceName.text = name;
  }
  return enumeration.visit(enumeration.module, type, resourceName, enumeration.context) ? TRUE
                                                                                        : FALSE;
}

}  // namespace

ModuleHandle LoadModule(const String16& path, ModuleLoadMode mode) {
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  return reinterpret_cast<ModuleHandle>(LoadLibraryExW(systemPath, nullptr, LoadFlags(mode)));
}

ModuleHandle LoadModuleA(const char* path, ModuleLoadMode mode) {
  if (path == nullptr) return nullptr;
  return reinterpret_cast<ModuleHandle>(LoadLibraryExA(path, nullptr, LoadFlags(mode)));
}

bool FreeModule(ModuleHandle module) {
  return module != nullptr && FreeLibrary(SystemModule(module)) != FALSE;
}

void* ModuleEntryPoint(ModuleHandle module, const char* name) {
  if (module == nullptr || name == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(SystemModule(module), name));
}

bool EnumerateResourceNames(ModuleHandle module, const char* type, ResourceNameVisitor visit,
                            void* context) {
  if (module == nullptr || type == nullptr || visit == nullptr) return false;
  Enumeration enumeration{module, visit, context};
  return EnumResourceNamesA(SystemModule(module), type, VisitResourceName,
                            reinterpret_cast<LONG_PTR>(&enumeration)) != FALSE;
}

ResourceInfoHandle FindModuleResource(ModuleHandle module, std::uint16_t id, const char* type) {
  if (module == nullptr || type == nullptr) return nullptr;
  return reinterpret_cast<ResourceInfoHandle>(
      FindResourceA(SystemModule(module), MAKEINTRESOURCEA(id), type));
}

ResourceDataHandle LoadModuleResource(ModuleHandle module, ResourceInfoHandle resource) {
  if (module == nullptr || resource == nullptr) return nullptr;
  // LoadResource takes the found resource by a non-const handle; it does not change it.
  return LoadResource(SystemModule(module),
                      reinterpret_cast<HRSRC>(const_cast<ResourceInfo*>(resource)));
}

const void* LockModuleResource(ResourceDataHandle resource) {
  if (resource == nullptr) return nullptr;
  return LockResource(const_cast<void*>(resource));
}

void FreeModuleResource(ResourceDataHandle resource) {
  // Resource data belongs to its module; FreeResource does nothing on 32- and 64-bit Windows
  // and is called for symmetry with LoadResource.
  if (resource != nullptr) FreeResource(const_cast<void*>(resource));
}

}  // namespace sys
