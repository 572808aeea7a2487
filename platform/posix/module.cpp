// Modules on POSIX: dlopen and dlsym for code, a read-only mapping of the module's file for its
// resources (ELF sections, platform/posix/elf_resources.h), in both load modes.
//
// Every handle given out is kept in a process-wide table, so that an unknown or already
// released handle is refused instead of followed, as Windows refuses it.
#include "platform/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/code_page.h"
#include "platform/posix/elf_resources.h"
#include "platform/posix/path_translation.h"

namespace sys {

struct ResourceInfo {
  posix::ElfResource resource;
};

struct ModuleObject {
  ~ModuleObject() {
    if (library != nullptr) dlclose(library);
    if (image != nullptr) munmap(const_cast<unsigned char*>(image), imageSize);
  }

  void* library = nullptr;  // null for a data-only module
  const unsigned char* image = nullptr;
  std::size_t imageSize = 0;
  std::vector<ResourceInfo> resources;
};

namespace {

class ModuleTable {
public:
  static ModuleTable& Instance() {
    // Never destroyed: static objects may still release their modules while the process ends.
    static ModuleTable* const table = new ModuleTable();
    return *table;
  }

  // The table's lock is recursive: an enumeration visitor may call the other module services.
  std::recursive_mutex& mutex() { return mutex_; }

  void Add(ModuleObject* module) {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    modules_.insert(module);
  }
  // Takes the module out of the table; false when it was not in it.
  bool Remove(ModuleObject* module) {
    std::lock_guard<std::recursive_mutex> hold(mutex_);
    return modules_.erase(module) != 0;
  }
  // Call with the lock held.
  bool Contains(ModuleObject* module) const { return modules_.count(module) != 0; }

private:
  std::recursive_mutex mutex_;
  std::unordered_set<ModuleObject*> modules_;
};

// Maps the whole regular file read-only; false when it cannot be opened, is empty or is not a
// regular file. The mapping holds no descriptor open.
bool MapFile(const std::string& path, ModuleObject& module) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat status {};
  bool mapped = false;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    const auto size = static_cast<std::size_t>(status.st_size);
    void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (address != MAP_FAILED) {
      module.image = static_cast<const unsigned char*>(address);
      module.imageSize = size;
      mapped = true;
    }
  }
  close(descriptor);
  return mapped;
}

bool ReadResources(ModuleObject& module) {
  auto resources = posix::ReadElfResources(module.image, module.imageSize);
  if (!resources) return false;
  module.resources.reserve(resources->size());
  for (const auto& resource : *resources) module.resources.push_back(ResourceInfo{resource});
  return true;
}

// dlopen searches the library path for a name without a '/': make it name the file that was
// mapped, in the current directory.
std::string PathForDynamicLoader(const std::string& path) {
  return path.find('/') == std::string::npos ? "./" + path : path;
}

}  // namespace

ModuleHandle LoadModule(const String16& path, ModuleLoadMode mode) {
  const auto systemPath = posix::ToSystemPath(path);
  if (!systemPath || systemPath->empty()) return nullptr;
  auto module = std::make_unique<ModuleObject>();
  if (!MapFile(*systemPath, *module) || !ReadResources(*module)) return nullptr;
  if (mode == ModuleLoadMode::kNormal) {
    module->library = dlopen(PathForDynamicLoader(*systemPath).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module->library == nullptr) return nullptr;
  }
  ModuleTable::Instance().Add(module.get());
  return module.release();
}

ModuleHandle LoadModuleA(const char* path, ModuleLoadMode mode) {
  if (path == nullptr) return nullptr;
  const auto widePath = SystemCodePageToUTF16(path);
  if (!widePath) return nullptr;
  return LoadModule(*widePath, mode);
}

bool FreeModule(ModuleHandle module) {
  if (!ModuleTable::Instance().Remove(module)) return false;
  delete module;
  return true;
}

void* ModuleEntryPoint(ModuleHandle module, const char* name) {
  if (name == nullptr) return nullptr;
  auto& table = ModuleTable::Instance();
  std::lock_guard<std::recursive_mutex> hold(table.mutex());
  if (!table.Contains(module) || module->library == nullptr) return nullptr;
  return dlsym(module->library, name);
}

bool EnumerateResourceNames(ModuleHandle module, const char* type, ResourceNameVisitor visit,
                            void* context) {
  if (type == nullptr || visit == nullptr) return false;
  auto& table = ModuleTable::Instance();
  std::lock_guard<std::recursive_mutex> hold(table.mutex());
  if (!table.Contains(module)) return false;
  const std::string_view wanted(type);
  bool visited = false;
  for (const auto& info : module->resources) {
    const auto& resource = info.resource;
    if (resource.type != wanted) continue;
    visited = true;
    const std::string nameText(resource.name);
    const ResourceName name{resource.isInteger, resource.id,
                            resource.isInteger ? nullptr : nameText.c_str()};
    if (!visit(module, type, name, context)) return false;
  }
  return visited;
}

ResourceInfoHandle FindModuleResource(ModuleHandle module, std::uint16_t id, const char* type) {
  if (type == nullptr) return nullptr;
  auto& table = ModuleTable::Instance();
  std::lock_guard<std::recursive_mutex> hold(table.mutex());
  if (!table.Contains(module)) return nullptr;
  for (const auto& info : module->resources) {
    if (info.resource.isInteger && info.resource.id == id && info.resource.type == type) {
      return &info;
    }
  }
  return nullptr;
}

ResourceDataHandle LoadModuleResource(ModuleHandle module, ResourceInfoHandle resource) {
  auto& table = ModuleTable::Instance();
  std::lock_guard<std::recursive_mutex> hold(table.mutex());
  if (resource == nullptr || !table.Contains(module)) return nullptr;
  const auto& resources = module->resources;
  // Only a resource found in this module: a pointer into its own list.
  const auto* first = resources.data();
  if (resources.empty() || std::less<>()(resource, first) ||
      !std::less<>()(resource, first + resources.size())) {
    return nullptr;
  }
  return module->image + resource->resource.offset;
}

const void* LockModuleResource(ResourceDataHandle resource) { return resource; }

void FreeModuleResource(ResourceDataHandle) {}

}  // namespace sys
