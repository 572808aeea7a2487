// Plug-in modules: loading them, their entry points and their "PIPL" property-list resource.
#include "zavo/encoder/dynamic_libraries.h"

#include <cstring>

#include "platform/module.h"
#include "zavo/strings/conversions.h"

namespace Korrin {
namespace {

constexpr char kPluginPropertyListType[] = "PIPL";

sys::ModuleLoadMode LoadModeOf(std::uint32_t flags) {
  return flags == kLoadLibraryAsDataOnly ? sys::ModuleLoadMode::kDataOnly
                                         : sys::ModuleLoadMode::kNormal;
}

struct FirstPluginResource {
  bool found = false;
  sys::ResourceName name{};
};

bool RecordFirstPluginResource(sys::ModuleHandle, const char* type, const sys::ResourceName& name,
                               void* context) {
  if (std::strcmp(type, kPluginPropertyListType) != 0) return true;
  auto& first = *static_cast<FirstPluginResource*>(context);
  first.found = true;
  first.name = name;
  return false;
}

}  // namespace

VModuleHandle ZavoLoadLibrary(const char* path, void*, std::uint32_t flags) {
  return sys::LoadModuleA(path, LoadModeOf(flags));
}

VModuleHandle ZavoLoadLibraryW(const char16_t* path, void*, std::uint32_t flags) {
  if (path == nullptr) return nullptr;
  return sys::LoadModule(path, LoadModeOf(flags));
}

bool ZavoUnloadLibrary(VModuleHandle module) {
  return sys::FreeModule(static_cast<sys::ModuleHandle>(module));
}

void* ZavoGetProcAddress(VModuleHandle module, const char* name) {
  return sys::ModuleEntryPoint(static_cast<sys::ModuleHandle>(module), name);
}

VResourceHandle ZavoLoadResource(VModuleHandle module, const String16& type) {
  const auto handle = static_cast<sys::ModuleHandle>(module);
  const String8 typeText = StringUtils::VUTF16ToUTF8(type);
  FirstPluginResource first;
  sys::EnumerateResourceNames(handle, reinterpret_cast<const char*>(typeText.c_str()),
                              &RecordFirstPluginResource, &first);
  // A resource named by a text is not looked up by that name: only integer identifiers are.
  if (!first.found || !first.name.isInteger) return nullptr;
  const auto found = sys::FindModuleResource(handle, first.name.id, kPluginPropertyListType);
  if (found == nullptr) return nullptr;
  return const_cast<void*>(sys::LoadModuleResource(handle, found));
}

void* ZavoGetResourceData(VModuleHandle, VResourceHandle resource, const String16&) {
  return const_cast<void*>(sys::LockModuleResource(resource));
}

void ZavoFreeResource(VModuleHandle, VResourceHandle resource, void*) {
  sys::FreeModuleResource(resource);
}

}  // namespace Korrin
