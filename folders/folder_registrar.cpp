// The folder registrar. Every function holds the registrar lock for its whole run, so two
// threads asking for the same new folder are served one after the other and get one file.
// Registrations are served only while the library is started: between Terminate and the next
// Initialize the host's cache folder is not known, and none is touched.
#include "zavo/folders/folder_registrar.h"

#include <mutex>
#include <utility>

#include "folders/folder_registry.h"
#include "folders/registrar_lifecycle.h"
#include "folders/registrar_lock.h"
#include "folders/registration_key.h"
#include "zavo/files/file_names.h"
#include "zavo/files/file_operations.h"
#include "zavo/frame/exceptions.h"
#include "zavo/frame/result_codes.h"

namespace FolderRegistrar {
namespace {

// Guarded by the registrar lock. The registry is made at its first use while the library is
// started; when the library stops after that, the registry is closed and reopened at its first
// use after the next start.
constinit bool libraryStarted = false;
constinit bool registryInUse = false;
constinit bool registryToReopen = false;

// The registry while the library is started, or null.
FolderRegistry* StartedRegistry() {
  if (!libraryStarted) return nullptr;
  FolderRegistry* const registry = FolderRegistry::Get();
  if (registry == nullptr) return nullptr;
  if (registryToReopen) registry->Reopen();
  registryToReopen = false;
  registryInUse = true;
  return registry;
}

ostrum::proplist::PropList& FindOrAddRegistration(ostrum::proplist::PropList& folderList,
                                                  const String8& key) {
  if (ostrum::proplist::PropList* found = folderList.FindChild(key)) return *found;
  return *folderList.AddChild(key);
}

// A new empty cache file, or empty text when none could be made. GetAutoFileName takes the
// automatic-name lock; the registry lock is not held here.
String16 MakeCacheFile(const String16& cacheFolder) {
  try {
    return Korrin::PathUtilities::GetAutoFileName(cacheFolder, u"ZavoCache", u".vpc");
  } catch (const Korrin::PathUtilities::PathUtilsException&) {
    return {};
  }
}

}  // namespace

ResultCode Initialize() {
  const std::lock_guard hold(RegistrarLock());
  libraryStarted = true;
  return 0;
}

void Terminate() {
  const std::lock_guard hold(RegistrarLock());
  libraryStarted = false;
  if (!registryInUse) return;
  if (FolderRegistry* const registry = FolderRegistry::Get()) registry->Close();
  registryInUse = false;
  registryToReopen = true;
}

ResultCode RegisterFolder(const String16& folder, const String16& qualifier, String16& cacheFile) {
  const std::lock_guard hold(RegistrarLock());
  const String8 key = MakeRegistrationKey(folder, qualifier);
  FolderRegistry* const registry = StartedRegistry();
  if (registry == nullptr || !registry->Load()) return kErr_FolderNotCreated;

  // A registration whose file could not be made stays, without a value, and is tried again.
  ostrum::proplist::PropList& registration = FindOrAddRegistration(registry->FolderList(), key);
  // The stored file is returned as it is, even if it has been deleted since.
  if (registration.GetValue(kCacheFileValueName, cacheFile)) return 0;

  String16 newCacheFile = MakeCacheFile(registry->CacheFolder());
  if (newCacheFile.empty()) return kErr_FolderNotCreated;
  registration.SetValue(kCacheFileValueName, newCacheFile);
  // Answered only once saved: a registration the next process could not find is taken back,
  // and the registry stays as the file holds it.
  if (!registry->Save()) {
    registration.RemoveValue(kCacheFileValueName);
    static_cast<void>(Korrin::PathUtilities::ZavoDeleteFile(newCacheFile));
    return kErr_FolderNotCreated;
  }
  // Another process saved the folder first: the save took the file the list keeps, and the one
  // made here is nobody's.
  String16 keptFile;
  if (registration.GetValue(kCacheFileValueName, keptFile) && keptFile != newCacheFile) {
    static_cast<void>(Korrin::PathUtilities::ZavoDeleteFile(newCacheFile));
    cacheFile = std::move(keptFile);
    return 0;
  }
  cacheFile = std::move(newCacheFile);
  return 0;
}

ResultCode FindFolder(const String16& folder, const String16& qualifier, String16& cacheFile) {
  const std::lock_guard hold(RegistrarLock());
  const String8 key = MakeRegistrationKey(folder, qualifier);
  FolderRegistry* const registry = StartedRegistry();
  if (registry == nullptr || !registry->Load()) return kErr_FolderNotRegistered;

  const ostrum::proplist::PropList* registration = registry->FolderList().FindChild(key);
  if (registration != nullptr && registration->GetValue(kCacheFileValueName, cacheFile)) {
    return 0;
  }
  return kErr_FolderNotRegistered;
}

ResultCode UnRegisterFolder(const String16& /*folder*/, const String16& /*qualifier*/) {
  // Registrations are kept for good: a cache file once handed out stays its folder's.
  const std::lock_guard hold(RegistrarLock());
  return 0;
}

}  // namespace FolderRegistrar
