// Path components, composition, roots and file-system tests over UTF-16 paths. Every path is
// read in Windows form: a drive "X:", '\' as the separator ('/' too where a function says so).
// The textual functions accept any text and never fail; they work on the text up to its first
// NUL, as the C runtime and the shell do.
//
// On POSIX a file name is bytes and need not be UTF-8: every byte that does not decode is read
// as the lone surrogate U+DC80 + byte (0x80 to 0xFF) and written back as that byte, so every
// name the library lists or reports opens the same file again. Any other unpaired surrogate in
// a path names nothing.
#pragma once

#include "zavo/types.h"

namespace Korrin::PathUtilities {

// Splits the path into drive, folder, title and extension. Each non-null buffer receives its
// component, NUL-terminated; a buffer must hold the path's length plus one unit, since a
// component can be the whole path.
ZAVO_API void SplitPath(const String16& path, char16_t* drive, char16_t* folder, char16_t* title,
                        char16_t* extension);

// Title and extension: everything after the last '\' or '/' (after the drive when none).
ZAVO_API String16 ZavoGetFileName(const String16& path);
ZAVO_API String16 ZavoGetFileTitle(const String16& path);
// The extension with its leading '.'; empty when the name has no '.'.
ZAVO_API String16 ZavoGetFileExtension(const String16& path);
// The folder component without the drive, with its trailing separator: \Media\ for
// C:\Media\clip.mov.
ZAVO_API String16 ZavoGetFolderPath(const String16& path);
// Drive and folder composed by MakePath: C:\Media\ for C:\Media\clip.mov.
ZAVO_API String16 ZavoGetFullFolderPath(const String16& path);
// The last name of the folder component: Clips for C:\Media\Clips\take.mov.
ZAVO_API String16 ZavoGetFolderName(const String16& path);

// Composes a path from its parts, each optional (null). Only the drive's first character is
// used; a folder gets a '\' unless it ends in a separator; an extension gets its '.'. A folder
// given without a drive may carry one; a name given without an extension may carry one (its
// own folder is then dropped). No length limit applies.
ZAVO_API String16 MakePath(const char16_t* drive, const char16_t* folder, const char16_t* name,
                           const char16_t* extension);

// Appends '\' to a non-empty path that does not end with one.
ZAVO_API void AddTrailingslash(String16& path);
// Removes one trailing '\', except from a root (C:\, \, \\server\).
ZAVO_API void RemoveTrailingslash(String16& path);
// Removes the extension of the last name, from its last '.' on.
ZAVO_API void RemoveExtension(String16& path);

// The path's root: C:\, \\server\share, or \; empty for a relative path.
ZAVO_API String16 ZavoGetRootOrVolume(const String16& path);
// The user's home drive ("HOMEDRIVE"), empty when there is none.
ZAVO_API String16 ZavoGetRootOrVolume();

// The running program's file name without folder and extension.
ZAVO_API String16 GetModuleName();

ZAVO_API unsigned char IsFolder(const String16& path);
ZAVO_API unsigned char ExistsOnDisk(const String16& path);
// Always false: this platform has no aliases.
ZAVO_API unsigned char IsAlias(const String16& path);

}  // namespace Korrin::PathUtilities
