// The process-wide folder registry: its registrations, its cache folder and the master list
// file that keeps them across runs.
#include "folders/folder_registry.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "folders/registrar_lock.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/file_contents.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "platform/folder_cleanup.h"
#include "platform/save_sibling.h"
#include "zavo/files/folder.h"
#include "zavo/files/path_utilities.h"
#include "zavo/folders/host_folders.h"

namespace FolderRegistrar {
namespace {

namespace PathUtilities = Korrin::PathUtilities;

// Set, under the registrar lock, when the registry has been destroyed at unload. A plain
// constant-initialized flag is never destroyed itself, so a call that arrives while static
// objects are being destroyed still reads it and leaves the gone registry alone.
constinit bool registryClosed = false;

constexpr const char16_t* kMasterListName = u"MasterFolderList.xml";
// Beside the master list; never ".tmp" names, which the cleanup would delete.
constexpr const char16_t* kSaveLockSuffix = u".lock";
constexpr const char16_t* kDamagedSuffix = u".damaged";
constexpr std::u16string_view kStaleFileExtension = u".tmp";

void CopyList(const ostrum::proplist::PropList& from, ostrum::proplist::PropList& to) {
  for (const auto& [name, value] : from.Values()) to.SetValue(name, value);
  for (const auto& [name, child] : from.Children()) CopyList(*child, *to.AddChild(name));
}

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
}

// Runs at unload. It uses only the registry's own members and the property-list code, which
// keeps no static state, so no object destroyed before it is reached; Save throws nothing.
FolderRegistry::~FolderRegistry() {
  const std::lock_guard registrar(RegistrarLock());
  static_cast<void>(Save());
  registryClosed = true;
}

bool FolderRegistry::Load() {
  const std::lock_guard hold(registryLock);
  if (loaded_) return true;
  try {
    // Without a cache folder there is nothing to read: the registry starts empty for good.
    if (PrepareCacheFolder()) {
      // The clean-up removes files only while no save of the list can be under way. Without
      // the lock the list is still read, and nothing is removed.
      const sys::ExclusiveFileLock saveLock(masterListPath + kSaveLockSuffix);
      const bool mayClean = saveLock.error() == sys::Error::kNone;
      if (mayClean) sys::RemoveSavesLeftByEndedProcesses(masterListPath);
      switch (ReadMasterList(folderList)) {
        case ListState::kRead:
        case ListState::kMalformed:
          break;
        case ListState::kMissing:
          if (mayClean) RemoveStaleTemporaryFiles();
          break;
        case ListState::kUnreadable:
          return false;
      }
    }
  } catch (...) {
    // Out of memory on the way: tried again at the next call.
    folderList.Clear();
    return false;
  }
  loaded_ = true;
  return true;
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

namespace {

// The folder holding each level of `folder` that does not exist, the innermost level first.
// Library-form paths: the holder keeps its trailing '\', so that a root stays a folder name.
std::vector<String16> FoldersHoldingMissingLevels(String16 folder) {
  std::vector<String16> holders;
  while (!folder.empty() && !PathUtilities::ExistsOnDisk(folder)) {
    const std::size_t separator = folder.rfind(u'\\');
    if (separator == String16::npos) break;
    holders.push_back(folder.substr(0, separator + 1));
    folder.resize(separator);
  }
  return holders;
}

}  // namespace

// A folder made here is recorded in the folder holding it, and that record may be lost at a
// power cut until that folder is flushed: every level made is flushed into its parent before
// anything is saved in the cache folder. A flush that fails throws, so that the load fails and
// is tried again, flushing again, at the next call.
bool FolderRegistry::PrepareCacheFolder() {
  if (cacheFolder.empty()) return false;
  if (!PathUtilities::ExistsOnDisk(cacheFolder)) {
    std::vector<String16> holders = FoldersHoldingMissingLevels(cacheFolder);
    if (!Korrin::FileUtils::Folder::CreateOnDisk(cacheFolder)) return false;
    // The outermost level first, so that no flushed name leads to one that is not.
    unflushedFolders_.insert(unflushedFolders_.end(), holders.rbegin(), holders.rend());
  }
  while (!unflushedFolders_.empty()) {
    if (sys::FlushFolder(unflushedFolders_.front()) != sys::Error::kNone) {
      throw std::runtime_error("the new cache folder could not be made durable");
    }
    unflushedFolders_.erase(unflushedFolders_.begin());
  }
  return true;
}

// A malformed or unreadable file leaves `list` empty.
FolderRegistry::ListState FolderRegistry::ReadMasterList(ostrum::proplist::PropList& list) const {
  using Cause = ostrum::proplist::utils::LoadError::Cause;
  try {
    ostrum::proplist::utils::LoadPropList(masterListPath, list, false);
    return ListState::kRead;
  } catch (const ostrum::proplist::utils::LoadError& failure) {
    if (failure.cause() == Cause::kMissing) return ListState::kMissing;
    if (failure.cause() == Cause::kMalformed) return ListState::kMalformed;
    return ListState::kUnreadable;
  } catch (const std::exception&) {
    // std::bad_alloc, or anything else that kept the file from being read.
    return ListState::kUnreadable;
  }
}

// Temporary files left in the cache folder by earlier runs: regular files directly in it whose
// names end in exactly ".tmp".
void FolderRegistry::RemoveStaleTemporaryFiles() const {
  static_cast<void>(sys::RemoveRegularFilesIn(
      cacheFolder, [](std::u16string_view name) { return name.ends_with(kStaleFileExtension); }));
}

// Another process may have saved registrations of its own since this one loaded the file:
// the save merges under the file lock instead of writing over them.
bool FolderRegistry::Save() noexcept {
  const std::lock_guard hold(registryLock);
  if (masterListPath.empty() || !loaded_) return false;
  try {
    const sys::ExclusiveFileLock saveLock(masterListPath + kSaveLockSuffix);
    if (saveLock.error() != sys::Error::kNone) return false;
    ostrum::proplist::PropList merged;
    if (!LoadSavedRegistrations(merged)) return false;
    AddUnsavedRegistrations(merged);
    ostrum::proplist::utils::SavePropList(masterListPath, merged);
    return true;
  } catch (...) {
    // Nothing may leave a save made at unload.
    return false;
  }
}

// False when the saved file must not be written over: it could not be read, or it is
// malformed and could not be kept aside.
bool FolderRegistry::LoadSavedRegistrations(ostrum::proplist::PropList& saved) const {
  switch (ReadMasterList(saved)) {
    case ListState::kRead:
    case ListState::kMissing:
      return true;
    case ListState::kMalformed:
      return KeepDamagedListAside();
    case ListState::kUnreadable:
      return false;
  }
  return false;
}

// The copy aside is made durable before the list that replaces it is renamed in: otherwise a
// power cut could keep the new list and lose the damaged one, which may be all there is of
// the registrations it held.
bool FolderRegistry::KeepDamagedListAside() const {
  const String16 aside = masterListPath + kDamagedSuffix;
  static_cast<void>(sys::RemoveFile(aside));
  return sys::RenameFile(masterListPath, aside) == sys::Error::kNone &&
         sys::FlushFolder(cacheFolder) == sys::Error::kNone;
}

// A key the file already holds with a cache file keeps its saved entry, and this process takes
// that file for the key, in place of one it made itself: every process then answers with the
// file the list keeps. The caller removes a cache file of its own that lost out this way.
void FolderRegistry::AddUnsavedRegistrations(ostrum::proplist::PropList& saved) {
  String16 savedFile;
  String16 ownFile;
  for (const auto& [key, registration] : folderList.Children()) {
    const ostrum::proplist::PropList* found = saved.FindChild(key);
    if (found == nullptr || !found->GetValue(kCacheFileValueName, savedFile)) {
      CopyList(*registration, *saved.AddChild(key));
    } else if (!registration->GetValue(kCacheFileValueName, ownFile) || ownFile != savedFile) {
      registration->SetValue(kCacheFileValueName, savedFile);
    }
  }
}

// Saved as at unload; the object stays, without registrations, for the next Reopen.
void FolderRegistry::Close() noexcept {
  const std::lock_guard hold(registryLock);
  static_cast<void>(Save());
  folderList.Clear();
  loaded_ = false;
}

// A flush still owed for a folder made before is kept: the host may name the same folder again.
void FolderRegistry::Reopen() {
  const std::lock_guard hold(registryLock);
  masterListPath.clear();
  LocateFiles();
}

}  // namespace FolderRegistrar
