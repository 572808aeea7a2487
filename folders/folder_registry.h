// The process-wide folder registry: the registrations, the cache folder their files live in,
// and "MasterFolderList.xml", which keeps them across runs.
#pragma once

#include <mutex>

#include "ostrum/proplist.h"
#include "zavo/types.h"

namespace FolderRegistrar {

// The value each registration holds: the full path of its cache file.
inline constexpr const char8_t* kCacheFileValueName = u8"CacheFile";

class FolderRegistry {
public:
  // The registry, made on the first call: loaded from "MasterFolderList.xml", or, when there
  // is none, with the cache folder cleaned of stale ".tmp" files. Null once the registry has
  // been saved and destroyed at unload. The caller holds the registrar lock.
  static FolderRegistry* Get();

  FolderRegistry(const FolderRegistry&) = delete;
  FolderRegistry& operator=(const FolderRegistry&) = delete;

  // One child list per registration key, each holding kCacheFileValueName.
  ostrum::proplist::PropList& FolderList() { return folderList; }
  // The host's cache folder without its trailing '\'; empty when the host names none.
  const String16& CacheFolder() const { return cacheFolder; }
  // Adds the registrations to "MasterFolderList.xml" under the save's file lock, keeping
  // those other processes saved there; a key already saved keeps its saved entry. A failed
  // save is not reported: the registrations stay in memory and go out with the next save.
  void Save() noexcept;

private:
  FolderRegistry();
  ~FolderRegistry();

  void LocateFiles();
  bool PrepareCacheFolder() const;
  void LoadOrClean();
  void RemoveStaleTemporaryFiles() const;
  void LoadSavedRegistrations(ostrum::proplist::PropList& saved) const;
  void AddUnsavedRegistrations(ostrum::proplist::PropList& saved) const;

  ostrum::proplist::PropList folderList;
  String16 masterListPath;  // empty: the registry has no file and is never saved
  String16 cacheFolder;
  // Guards loading and saving. Taken after the registrar lock and before the save's file lock,
  // and never held while a cache file is made, so it is never held together with the
  // automatic-name lock.
  std::recursive_mutex registryLock;
};

}  // namespace FolderRegistrar
