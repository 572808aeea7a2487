// Files: open with access, share mode, disposition and hint; read and write at a position;
// size; set size; close (by hand or through ScopedFileHandle); delete. Errors are Windows
// errors (platform/error.h), Error::kNone for none.
#pragma once

#include <cstdint>

#include "ostrum/types.h"
#include "platform/error.h"
#include "platform/scoped_generic.h"

namespace sys {

// What a handle may do with its file (GENERIC_READ, GENERIC_WRITE). A handle opened for
// attributes only takes no part in sharing: it is neither checked nor does it block others.
enum class FileAccess : std::uint32_t {
  kAttributesOnly = 0,
  kRead = 1,
  kWrite = 2,
  kReadWrite = 3,
};

// What other handles may do with the file while this one is open (FILE_SHARE_*), combinable.
using FileShareMode = std::uint32_t;
inline constexpr FileShareMode kShareNone = 0;
inline constexpr FileShareMode kShareRead = 1;
inline constexpr FileShareMode kShareWrite = 2;
inline constexpr FileShareMode kShareDelete = 4;

// What to do when the file does or does not exist; the values are the Windows ones.
enum class FileDisposition : std::uint32_t {
  kCreateNew = 1,     // create; fail with kFileExists when it exists
  kCreateAlways = 2,  // create, or truncate an existing file to length 0
  kOpenExisting = 3,  // open; fail with kFileNotFound (or kPathNotFound)
  kOpenAlways = 4,    // open, or create when it does not exist; content kept
};

// How the file will be read (FILE_FLAG_SEQUENTIAL_SCAN, FILE_FLAG_RANDOM_ACCESS).
enum class FileHint : std::uint32_t {
  kNone = 0,
  kSequentialScan = 1,
  kRandomAccess = 2,
};

struct FileObject;
using FileHandle = FileObject*;

// Opens or creates the file at the library-form path. On success stores the handle and returns
// kNone; otherwise stores null and returns the error (kSharingViolation when the share modes
// conflict with another handle of this process, kAccessDenied for a folder). Never throws.
[[nodiscard]] Error OpenFile(const String16& path, FileAccess access, FileShareMode share,
                             FileDisposition disposition, FileHint hint, FileHandle* handle);

// The transfers and size functions below check their arguments alike on both sides before the
// system is asked: a null handle fails with kInvalidHandle; a null out-parameter, or a null
// buffer for a transfer of more than 0 bytes, with kInvalidParameter. A transfer or resize that
// the handle's access does not allow fails with kAccessDenied.

// Reads up to `length` bytes at `offset` with one positioned system call, which no transfer at
// another position through the same handle can divert; `delivered` receives the count, 0 at or
// past the end of the file. A negative offset fails with kNegativeSeek, as a move of the Windows
// file pointer before the start does.
[[nodiscard]] Error ReadFileAt(FileHandle handle, long long offset, void* destination,
                               std::uint32_t length, std::uint32_t* delivered);

// Writes the `length` bytes at `offset`, normally with one positioned system call (a short
// write, which the system allows, is continued rather than lost). A negative offset fails
// with kNegativeSeek.
[[nodiscard]] Error WriteFileAt(FileHandle handle, long long offset, const void* source,
                                std::uint32_t length);

// The file's size in bytes; `size` receives 0 on failure.
[[nodiscard]] Error FileSize(FileHandle handle, unsigned long long* size);

// Sets the end of the file at `size` in one call, truncating or extending it (new bytes read
// as zero). A negative size fails with kNegativeSeek.
[[nodiscard]] Error SetFileSize(FileHandle handle, long long size);

// Closes the handle, which is invalid afterwards whatever the result.
[[nodiscard]] Error CloseFile(FileHandle handle);

// Owns one handle and closes it when it goes, so that no path out of a function leaks it.
// Close() gives the error of the close to callers that need it (a file written through the
// handle is only complete when its close succeeded); the destructor, which has no one to tell,
// drops it.
struct FileHandleTraits {
  using Value = FileHandle;
  static Value InvalidValue() { return nullptr; }
  static Error Close(Value handle) { return CloseFile(handle); }
};
using ScopedFileHandle = ScopedGeneric<FileHandleTraits>;

// Deletes the file at the library-form path (DeleteFileW): kAccessDenied for a folder,
// kSharingViolation while a handle
// of this process that does not share delete access holds it open.
[[nodiscard]] Error RemoveFile(const String16& path);

}  // namespace sys
