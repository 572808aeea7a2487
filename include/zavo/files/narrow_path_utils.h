// Korrin::PathUtils: the narrow twin of the path utilities, for components that keep paths in
// the system code page. The rules are those of zavo/files/path_utilities.h; the differences
// are said here. The String16 forms of the file-system tests first convert the path with
// VUtilsUnicodeToASCIIStr: a path that does not convert is asked about as the empty path, and
// so is never found.
#pragma once

#include "zavo/types.h"

namespace Korrin::PathUtils {

// The same as PathUtilities::SplitPath.
ZAVO_API void SplitPath(const String16& path, char16_t* drive, char16_t* folder, char16_t* title,
                        char16_t* extension);
// The split on narrow text; each non-null buffer must hold the path's length plus one.
ZAVO_API void SplitPath(const StringA& path, char* drive, char* folder, char* title,
                        char* extension);

// As PathUtilities::ZavoGetFileName: title and extension.
ZAVO_API StringA GetFileName(const StringA& path);
// As PathUtilities::ZavoGetFileTitle: the name without its extension.
ZAVO_API StringA GetFileTitleA(const StringA& path);
// As PathUtilities::ZavoGetFileExtension: the extension with its leading '.'.
ZAVO_API StringA GetFileExtension(const StringA& path);
// As PathUtilities::ZavoGetFolderPath: the folder without the drive, with its trailing separator.
ZAVO_API StringA GetFolderPath(const StringA& path);
// As PathUtilities::ZavoGetFolderName: the last name of the folder component.
ZAVO_API StringA GetFolderName(const StringA& path);
// As PathUtilities::ZavoGetRootOrVolume: the path's root; empty for a relative path.
ZAVO_API StringA GetRootOrVolume(const StringA& path);

// Copies without one trailing backslash (roots keep theirs); the argument is not changed.
ZAVO_API StringA RemoveTrailingslash(const StringA& path);
ZAVO_API String16 RemoveTrailingslash(const String16& path);
// Copies without the extension; the argument is not changed.
ZAVO_API StringA RemoveExtension(const StringA& path);
ZAVO_API String16 RemoveExtension(const String16& path);

// 1 when the path names an existing folder.
ZAVO_API unsigned char IsFolder(const StringA& path);
ZAVO_API unsigned char IsFolder(const String16& path);
// 1 when a file or folder exists at the path.
ZAVO_API unsigned char ExistsOnDisk(const StringA& path);
ZAVO_API unsigned char ExistsOnDisk(const String16& path);
// Always false.
ZAVO_API unsigned char IsAlias(const StringA& path);
ZAVO_API unsigned char IsAlias(const String16& path);

// The system's temporary folder, ending with '\'. Throws
// Korrin::ZavoNotAValidFolderPathException when it does not exist.
ZAVO_API StringA GetTempFolder();
// A new empty file in the temporary folder named from the prefix "_ZAVO_"; the folder's
// exception passes through. Empty when the system could make no name.
ZAVO_API StringA GetTemporaryFileName();

}  // namespace Korrin::PathUtils
