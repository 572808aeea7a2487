// The folder registrar: gives each folder (optionally qualified by a second text) one cache
// file of its own in the host's cache folder, and remembers the assignment across runs in
// "MasterFolderList.xml" beside the cache files. Every function may be called from any thread.
//
// The registry is read from that file on the first RegisterFolder or FindFolder. A missing
// file gives an empty registry. A malformed one is ignored too, and when the registry is next
// saved it is renamed "MasterFolderList.xml.damaged" (replacing an older one) rather than
// destroyed. A file that is there but cannot be read (permission, an I/O error, no memory or
// descriptor free, not a regular file) is never treated as empty: until a later call reads it,
// RegisterFolder and FindFolder fail and nothing is written. When the file is read, under the
// save's lock, the unfinished saves of processes of this host and namespace that ended while
// saving are removed, and only regular files directly in the cache folder.
#pragma once

#include "zavo/types.h"

namespace FolderRegistrar {

// Starts serving registrations (ZavoFoundation::Initialize calls it); the registry itself is
// made on the first RegisterFolder or FindFolder. Before it, and from ZavoFoundation::Terminate
// until it is called again, RegisterFolder fails with kErr_FolderNotCreated and FindFolder
// with kErr_FolderNotRegistered, and no file is touched. After a new start the registry is
// read again from the host's cache folder as it is then. Always returns 0.
ZAVO_API ResultCode Initialize();

// The registration key of a folder and a qualifier: the folder without one trailing '\' in
// UTF-8, then, when the qualifier is not empty, "#" and the qualifier in UTF-8. Nothing else is
// normalized and no case is folded. Saved registries hold keys made by exactly this rule, so
// it stays as it is, including where two calls meet: "C:\Shoot#proxy" with no qualifier and
// "C:\Shoot" with the qualifier "proxy" are one registration with one cache file.

// The cache file of `folder` under `qualifier` (empty for none), made on the first request:
// an empty file in the cache folder, the same one on every later request, in this run and the
// next. A folder with and without one trailing '\' is the same folder; no case is folded.
// Returns 0 only once the registration is saved in "MasterFolderList.xml" and made durable,
// or with a file registered before. When another process registered the folder first, the
// answer is the file the saved list keeps, and the file made for this call is removed.
// Otherwise kErr_FolderNotCreated, `cacheFile` unchanged and no new file left behind: no cache
// file could be made (no cache folder, or the file cannot be created), or the registration
// could not be saved (a full volume, the file cannot be locked, the registry file is there but
// cannot be read, or the save cannot be made durable; a registry file is never written over
// unread). A registration that could not be saved is taken back, and the next call tries
// again. The same code serves all of these because for the caller they are one: no cache file
// it may rely on was made.
ZAVO_API ResultCode RegisterFolder(const String16& folder, const String16& qualifier,
                                   String16& cacheFile);

// The cache file registered for `folder` under `qualifier`, without making one. Returns 0, or
// kErr_FolderNotRegistered with `cacheFile` unchanged: not registered, or the registry file is
// there but cannot be read now (it is read again at the next call). The file itself is not
// checked.
ZAVO_API ResultCode FindFolder(const String16& folder, const String16& qualifier,
                               String16& cacheFile);

// Removes nothing: a registration, once made, stays. Always returns 0.
ZAVO_API ResultCode UnRegisterFolder(const String16& folder, const String16& qualifier);

}  // namespace FolderRegistrar
