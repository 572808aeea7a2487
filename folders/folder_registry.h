// The process-wide folder registry: the registrations, the cache folder their files live in,
// and "MasterFolderList.xml", which keeps them across runs.
#pragma once

#include <mutex>
#include <vector>

#include "ostrum/proplist.h"
#include "zavo/types.h"

namespace FolderRegistrar {

// The value each registration holds: the full path of its cache file.
inline constexpr const char8_t* kCacheFileValueName = u8"CacheFile";

class FolderRegistry {
public:
  // The registry, made on the first call. Null once the registry has been saved and destroyed
  // at unload. The caller holds the registrar lock.
  static FolderRegistry* Get();

  FolderRegistry(const FolderRegistry&) = delete;
  FolderRegistry& operator=(const FolderRegistry&) = delete;

  // Reads "MasterFolderList.xml" unless that is done: a missing file gives an empty registry
  // (and the cache folder is cleaned of stale ".tmp" files), a malformed one too (it is kept
  // aside by the next save). A file that is there but could not be read (permission, an I/O
  // error, no memory or descriptor, not a regular file) leaves the registry unloaded: false,
  // and the next call reads again. Under the save's file lock, the siblings that ended saves
  // left are removed first; without the lock nothing is removed.
  [[nodiscard]] bool Load();

  // One child list per registration key, each holding kCacheFileValueName.
  ostrum::proplist::PropList& FolderList() { return folderList; }
  // The host's cache folder without its trailing '\'; empty when the host names none.
  [[nodiscard]] const String16& CacheFolder() const { return cacheFolder; }
  // Adds the registrations to "MasterFolderList.xml" under the save's file lock, keeping
  // those other processes saved there; a key already saved keeps its saved entry. True when
  // the file now holds them, durably. Nothing is written, and false returned, when the
  // registry is not loaded, the lock cannot be had, the file there cannot be read, or the write
  // fails; false is also returned when the new file is in place but could not be made durable.
  // A malformed file there is renamed "MasterFolderList.xml.damaged" (replacing an older one),
  // durably, before it is replaced.
  // Also takes, for every key the file holds with a cache file, that file as this process's
  // registration, so that a folder registered by another process first keeps one cache file.
  [[nodiscard]] bool Save() noexcept;

  // Saves the registry and lets go of its registrations when the library is stopped; nothing
  // is loaded again until Reopen.
  void Close() noexcept;
  // Finds the files again from the host's cache folder, which may have changed since the
  // library was stopped; the next Load reads the list there.
  void Reopen();

private:
  enum class ListState { kRead, kMissing, kMalformed, kUnreadable };

  FolderRegistry();
  ~FolderRegistry();

  void LocateFiles();
  bool PrepareCacheFolder();
  ListState ReadMasterList(ostrum::proplist::PropList& list) const;
  void RemoveStaleTemporaryFiles() const;
  bool LoadSavedRegistrations(ostrum::proplist::PropList& saved) const;
  [[nodiscard]] bool KeepDamagedListAside() const;
  void AddUnsavedRegistrations(ostrum::proplist::PropList& saved);

  ostrum::proplist::PropList folderList;
  String16 masterListPath;  // empty: the registry has no file and is never saved
  String16 cacheFolder;
  bool loaded_ = false;
  // Folders holding a level of the cache folder this process made, not flushed yet.
  std::vector<String16> unflushedFolders_;
  // Guards loading and saving. Taken after the registrar lock and before the save's file lock,
  // and never held while a cache file is made, so it is never held together with the
  // automatic-name lock.
  std::recursive_mutex registryLock;
};

}  // namespace FolderRegistrar
