#include "folders/folder_registry.h"

#include <exception>
#include <vector>

#include "folders/registrar_lock.h"
#include "platform/file_lock.h"
#include "zavo/files/file_operations.h"
#include "zavo/files/folder.h"
#include "zavo/files/path_utilities.h"
#include "zavo/frame/library.h"

namespace FolderRegistrar {
namespace {

namespace PathUtilities = Korrin::PathUtilities;

// Set, under the registrar lock, when the registry has been destroyed at unload. A plain
// constant-initialized flag is never destroyed itself, so a call that arrives while static
// objects are being destroyed still reads it and leaves the gone registry alone.
constinit bool registryClosed = false;

constexpr const char16_t* kMasterListName = u"MasterFolderList.xml";
// Beside the master list; never a ".tmp" name, which the cleanup would delete.
constexpr const char16_t* kSaveLockSuffix = u".lock";

void CopyList(const ostrum::proplist::PropList& from, ostrum::proplist::PropList& to) {
  for (const auto& [name, value] : from.Values()) to.SetValue(name, value);
  for (const auto& [name, child] : from.Children()) CopyList(*child, *to.AddChild(name));
}
constexpr unsigned char kStaleFileExtension[] = {'.', 't', 'm', 'p', '\0'};

}  // namespace

FolderRegistry* FolderRegistry::Get() {
  if (registryClosed) return nullptr;
  // Made after the registrar lock (the caller holds it), so destroyed before it: the
  // destructor can still take that lock.
  static FolderRegistry registry;
  return &registry;
}

FolderRegistry::FolderRegistry() {
  const std::lock_guard hold(registryLock);
  LocateFiles();
  if (PrepareCacheFolder()) LoadOrClean();
}

// Runs at unload. It uses only the registry's own members and the property-list code, which
// keeps no static state, so no object destroyed before it is reached; Save throws nothing.
FolderRegistry::~FolderRegistry() {
  const std::lock_guard registrar(RegistrarLock());
  Save();
  registryClosed = true;
}

void FolderRegistry::LocateFiles() {
  cacheFolder = Zavo::Paths::CacheFolder();
  // Without a cache folder the registry has no home: it is not saved, rather than written as
  // a bare "MasterFolderList.xml" into whatever the process's current folder happens to be.
  if (cacheFolder.empty()) return;
  masterListPath = cacheFolder;
  PathUtilities::RemoveTrailingslash(cacheFolder);
  PathUtilities::AddTrailingslash(masterListPath);
  masterListPath += kMasterListName;
}

bool FolderRegistry::PrepareCacheFolder() const {
  if (cacheFolder.empty()) return false;
  return PathUtilities::ExistsOnDisk(cacheFolder) ||
         Korrin::FileUtils::Folder::CreateOnDisk(cacheFolder);
}

void FolderRegistry::LoadOrClean() {
  if (!PathUtilities::ExistsOnDisk(masterListPath)) {
    RemoveStaleTemporaryFiles();
    return;
  }
  try {
    ostrum::proplist::utils::LoadPropList(masterListPath, folderList, false);
  } catch (const std::exception&) {
    // An unreadable or malformed file leaves the registry with what the load kept (nothing);
    // the next save replaces the file.
  }
}

// Temporary files left in the cache folder by earlier runs: exactly ".tmp", top level only.
void FolderRegistry::RemoveStaleTemporaryFiles() const {
  std::vector<String16> files;
  std::vector<Korrin::FileUtils::Folder> folders;
  Korrin::FileUtils::Folder::CreateFolderObject(cacheFolder)
      .GetContainedFileAndFolderList(u"", kStaleFileExtension, files, folders, 0);
  for (const String16& file : files) {
    static_cast<void>(PathUtilities::ZavoDeleteFile(file));
  }
}

// Another process may have saved registrations of its own since this one loaded the file:
// the save merges under the file lock instead of writing over them.
void FolderRegistry::Save() noexcept {
  const std::lock_guard hold(registryLock);
  if (masterListPath.empty()) return;
  try {
    // Should the lock not be taken (an unwritable folder), the save is tried all the same: it
    // still merges, and fails on its own if the folder refuses the file.
    const sys::ExclusiveFileLock saveLock(masterListPath + kSaveLockSuffix);
    ostrum::proplist::PropList merged;
    LoadSavedRegistrations(merged);
    AddUnsavedRegistrations(merged);
    ostrum::proplist::utils::SavePropList(masterListPath, merged);
  } catch (...) {
    // Not reported (see the declaration); nothing may leave a save made at unload.
  }
}

void FolderRegistry::LoadSavedRegistrations(ostrum::proplist::PropList& saved) const {
  if (!PathUtilities::ExistsOnDisk(masterListPath)) return;
  try {
    ostrum::proplist::utils::LoadPropList(masterListPath, saved, false);
  } catch (const std::exception&) {
    // Unreadable or malformed: counts as empty (the load left it so) and is replaced.
  }
}

// A key the file already holds with a cache file stays as saved, even when this process holds
// another file for it: the process that saved first keeps its cache file for good, and this
// one goes on using its own until it ends.
void FolderRegistry::AddUnsavedRegistrations(ostrum::proplist::PropList& saved) const {
  String16 savedFile;
  for (const auto& [key, registration] : folderList.Children()) {
    const ostrum::proplist::PropList* found = saved.FindChild(key);
    if (found != nullptr && found->GetValue(kCacheFileValueName, savedFile)) continue;
    CopyList(*registration, *saved.AddChild(key));
  }
}

}  // namespace FolderRegistrar
