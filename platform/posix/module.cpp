// Modules on POSIX: dlopen and dlsym for code; for the resources (ELF sections,
// platform/posix/elf_resources.h), in both load modes, the module's own tables are read at
// load, then the bytes of its resource sections alone, which are kept in memory. A file that
// is not a module is turned down on its first bytes, and a large module costs no more than its
// tables and resources. A file mapped instead would raise SIGBUS at a read once it is cut
// short; a copy stays whole while the module is loaded, as the resources of a module that
// Windows maps do (Windows refuses to cut short a mapped file).
//
// Every handle given out is kept in a process-wide table, so that an unknown or already
// released handle is refused instead of followed, as Windows refuses it.
#include "platform/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/code_page.h"
#include "platform/never_destroyed.h"
#include "platform/posix/elf_resources.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/system_io.h"
#include "platform/scoped_generic.h"

namespace sys {

struct ResourceInfo {
  std::string type;
  std::string name;  // the ID as written
  bool isInteger;
  std::uint16_t id;    // when isInteger
  std::size_t offset;  // of the bytes in the module's resource bytes
};

struct LoadedLibraryTraits {
  using Value = void*;
  static Value InvalidValue() { return nullptr; }
  static int Close(Value library) { return dlclose(library); }
};

struct ModuleObject {
  ScopedGeneric<LoadedLibraryTraits> library;  // none for a data-only module
  // Every resource's bytes, one after another. Never null, even when they are no bytes at all,
  // so that an empty resource still has data to point at.
  std::unique_ptr<unsigned char[]> resourceBytes;
  std::vector<ResourceInfo> resources;
};

namespace {

class ModuleTable {
public:
  static ModuleTable& Instance() {
    // Never destroyed: static objects may still release their modules while the process ends.
    static NeverDestroyed<ModuleTable> table;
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

// The module's file, opened for reading: its size is taken once, at open.
class ModuleFile final : public posix::ElfSource {
public:
  explicit ModuleFile(const std::string& path)
      : descriptor_(posix::OpenRetrying(path.c_str(), O_RDONLY)) {
    struct stat status {};
    if (descriptor_.valid() && fstat(descriptor_.get(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size > 0) {
      size_ = static_cast<std::uint64_t>(status.st_size);
    }
  }

  // False when the file cannot be opened, is empty or is not a regular file.
  [[nodiscard]] bool usable() const { return size_ != 0; }

  [[nodiscard]] std::uint64_t size() const override { return size_; }

  bool Read(std::uint64_t offset, void* buffer, std::size_t length) const override {
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (std::size_t done = 0; done < length;) {
      const ssize_t count = posix::RetryOnInterrupt([&] {
        return pread(descriptor_.get(), bytes + done, length - done,
                     static_cast<off_t>(offset + done));
      });
      if (count <= 0) return false;  // cut short since it was measured, or refused
      done += static_cast<std::size_t>(count);
    }
    return true;
  }

private:
  posix::UniqueDescriptor descriptor_;
  std::uint64_t size_ = 0;
};

// Keeps a copy of every resource of the module's file; false when the file is not a valid
// module, or its resources claim more memory than can be had.
bool CopyResources(const ModuleFile& file, ModuleObject& module) {
  const auto resources = posix::FindElfResources(file);
  if (!resources) return false;
  std::uint64_t total = 0;
  for (const auto& resource : *resources) {
    if (resource.size > std::numeric_limits<std::size_t>::max() - total) return false;
    total += resource.size;
  }
  // Throws std::bad_alloc when the resources claim more than the process can have.
  module.resourceBytes =
      std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(total));
  module.resources.reserve(resources->size());
  std::size_t offset = 0;
  for (const auto& resource : *resources) {
    const auto size = static_cast<std::size_t>(resource.size);
    if (!file.Read(resource.offset, module.resourceBytes.get() + offset, size)) return false;
    module.resources.push_back(
        ResourceInfo{resource.type, resource.name, resource.isInteger, resource.id, offset});
    offset += size;
  }
  return true;
}

// dlopen searches the library path for a name without a '/': make it name the file that was
// mapped, in the current directory.
std::string PathForDynamicLoader(const std::string& path) {
  return path.find('/') == std::string::npos ? "./" + path : path;
}

}  // namespace

ModuleHandle LoadModule(const String16& path, ModuleLoadMode mode) {
  // Memory a module's tables claim but the process cannot have makes it load as nothing.
  try {
    const auto systemPath = posix::ToSystemPath(path);
    if (!systemPath || systemPath->empty()) return nullptr;
    auto module = std::make_unique<ModuleObject>();
    {
      const ModuleFile file(*systemPath);
      if (!file.usable() || !CopyResources(file, *module)) return nullptr;
    }
    if (mode == ModuleLoadMode::kNormal) {
      module->library.reset(
          dlopen(PathForDynamicLoader(*systemPath).c_str(), RTLD_NOW | RTLD_LOCAL));
      if (!module->library) return nullptr;
    }
    ModuleTable::Instance().Add(module.get());
    return module.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

ModuleHandle LoadModuleA(const char* path, ModuleLoadMode mode) {
  if (path == nullptr) return nullptr;
  const auto widePath = SystemCodePageToUTF16(path);
  if (!widePath) return nullptr;
  return LoadModule(*widePath, mode);
}

bool FreeModule(ModuleHandle module) {
  if (!ModuleTable::Instance().Remove(module)) return false;
  const std::unique_ptr<ModuleObject> unloaded(module);
  return true;
}

void* ModuleEntryPoint(ModuleHandle module, const char* name) {
  if (name == nullptr) return nullptr;
  auto& table = ModuleTable::Instance();
  std::lock_guard<std::recursive_mutex> hold(table.mutex());
  if (!table.Contains(module) || !module->library) return nullptr;
  return dlsym(module->library.get(), name);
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
    if (info.type != wanted) continue;
    visited = true;
    const ResourceName name{info.isInteger, info.id, info.isInteger ? nullptr : info.name.c_str()};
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
    if (info.isInteger && info.id == id && info.type == type) {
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
  return module->resourceBytes.get() + resource->offset;
}

const void* LockModuleResource(ResourceDataHandle resource) { return resource; }

void FreeModuleResource(ResourceDataHandle) {}

}  // namespace sys
