// The folder registrar: gives each folder (optionally qualified by a second text) one cache
// file of its own in the host's cache folder, and remembers the assignment across runs in
// "MasterFolderList.xml" beside the cache files. Every function may be called from any thread.
#pragma once

#include "zavo/types.h"

namespace FolderRegistrar {

// Takes and releases the registrar's lock; the registry itself is made on the first
// RegisterFolder or FindFolder. Always returns 0.
ZAVO_API ResultCode Initialize();

// The cache file of `folder` under `qualifier` (empty for none), made on the first request:
// an empty file in the cache folder, the same one on every later request, in this run and the
// next. A folder with and without one trailing '\' is the same folder; no case is folded.
// Returns 0, or kErr_FolderNotCreated with `cacheFile` unchanged when no cache file could be
// made (no cache folder, or the file cannot be created).
ZAVO_API ResultCode RegisterFolder(const String16& folder, const String16& qualifier,
                                   String16& cacheFile);

// The cache file registered for `folder` under `qualifier`, without making one. Returns 0, or
// kErr_FolderNotRegistered with `cacheFile` unchanged. The file itself is not checked.
ZAVO_API ResultCode FindFolder(const String16& folder, const String16& qualifier,
                               String16& cacheFile);

// Removes nothing: a registration, once made, stays. Always returns 0.
ZAVO_API ResultCode UnRegisterFolder(const String16& folder, const String16& qualifier);

}  // namespace FolderRegistrar
