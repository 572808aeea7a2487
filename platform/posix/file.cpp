// Files on POSIX: open(2) with the share table standing in for Windows share modes, pread(2)
// and pwrite(2) for the positioned transfers.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/file_arguments.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/share_table.h"
#include "platform/posix/system_io.h"

namespace sys {

struct FileObject {
  posix::UniqueDescriptor descriptor;
  bool shared = false;  // entered in the share table
  posix::ShareTable::Entry entry;
};

namespace {

constexpr mode_t kCreatedFileMode = 0666;  // read and write for all, as the umask allows

int OpenFlags(FileAccess access, FileDisposition disposition) {
  int flags = 0;  // OpenRetrying adds O_CLOEXEC
  switch (access) {
    case FileAccess::kAttributesOnly:
#ifdef O_PATH
      flags |= O_PATH;
#else
      flags |= O_RDONLY;
#endif
      break;
    case FileAccess::kRead:
      flags |= O_RDONLY;
      break;
    case FileAccess::kWrite:
      flags |= O_WRONLY;
      break;
    case FileAccess::kReadWrite:
      flags |= O_RDWR;
      break;
  }
  // Truncation waits until the share table has allowed the open (see OpenDescriptor).
  switch (disposition) {
    case FileDisposition::kCreateNew:
      flags |= O_CREAT | O_EXCL;
      break;
    case FileDisposition::kCreateAlways:
    case FileDisposition::kOpenAlways:
      flags |= O_CREAT;
      break;
    case FileDisposition::kOpenExisting:
      break;
  }
  return flags;
}

void AdviseReading(int descriptor, FileHint hint) {
  // Advice only: a file system that ignores it reads the file just the same.
  if (hint == FileHint::kSequentialScan) {
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
  } else if (hint == FileHint::kRandomAccess) {
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_RANDOM);
  }
}

// Leaves the share table and closes the descriptor: kNone or the error of the close.
Error ReleaseDescriptor(FileObject& file) {
  if (file.shared) posix::ShareTable::Instance().Remove(file.entry);
  file.shared = false;
  const int closeError = file.descriptor.Close();
  return closeError == 0 ? Error::kNone : WindowsErrorFromErrno(closeError);
}

// The error of a transfer or resize that the system refused on a handle's descriptor. The
// descriptor is open for as long as its handle, so EBADF, and EINVAL from a resize, say that
// it was not opened for the call (for writing, or for more than attributes): Windows refuses
// that with access denied, and so does the seam.
Error TransferError(int error, bool resizing) {
  if (error == EBADF || (resizing && error == EINVAL)) return Error::kAccessDenied;
  return WindowsErrorFromErrno(error);
}

Error EnterShareTable(const struct stat& status, FileAccess access, FileShareMode share,
                      FileObject& file) {
  if (access == FileAccess::kAttributesOnly) return Error::kNone;
  const posix::FileIdentity identity{status.st_dev, status.st_ino};
  try {
    const Error error = posix::ShareTable::Instance().Enter(identity, access, share, &file.entry);
    file.shared = error == Error::kNone;
    return error;
  } catch (const std::bad_alloc&) {
    return Error::kNotEnoughMemory;
  }
}

// Whether the path still names the file that was opened. The system's open and the entry in
// the share table are two steps: a delete or move by another thread in between found the table
// without this handle and went ahead, so the handle now holds a file that is gone.
bool PathStillNames(const std::string& systemPath, const struct stat& opened) {
  struct stat status {};
  return ::stat(systemPath.c_str(), &status) == 0 && status.st_dev == opened.st_dev &&
         status.st_ino == opened.st_ino;
}

Error OpenDescriptorOnce(const std::string& systemPath, FileAccess access, FileShareMode share,
                         FileDisposition disposition, bool& overtaken, FileObject& file) {
  file.descriptor =
      posix::OpenRetrying(systemPath.c_str(), OpenFlags(access, disposition), kCreatedFileMode);
  if (!file.descriptor) return posix::ErrorForPath(errno, systemPath);

  struct stat status {};
  Error error = Error::kNone;
  if (::fstat(file.descriptor.get(), &status) != 0) {
    error = WindowsErrorFromErrno(errno);
  } else if (S_ISDIR(status.st_mode)) {
    error = Error::kAccessDenied;  // Windows opens no folder as a file
  } else {
    error = EnterShareTable(status, access, share, file);
    overtaken = error == Error::kNone && file.shared && !PathStillNames(systemPath, status);
    if (overtaken) error = Error::kSharingViolation;
  }
  // Truncating only now keeps a refused open from emptying a file that another handle holds.
  // Without write access there is nothing to truncate with; the library never asks for that.
  if (error == Error::kNone && disposition == FileDisposition::kCreateAlways &&
      status.st_size != 0 && ::ftruncate(file.descriptor.get(), 0) != 0) {
    error = WindowsErrorFromErrno(errno);
  }
  if (error != Error::kNone) ReleaseDescriptor(file);
  return error;
}

// An open overtaken by a delete or move is made again from the start, as if it had come
// after them; that can only repeat while other threads keep replacing the file.
Error OpenDescriptor(const std::string& systemPath, FileAccess access, FileShareMode share,
                     FileDisposition disposition, FileHint hint, FileObject& file) {
  constexpr int kMostAttempts = 100;
  Error error = Error::kNone;
  for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
    bool overtaken = false;
    error = OpenDescriptorOnce(systemPath, access, share, disposition, overtaken, file);
    if (!overtaken) break;
  }
  if (error == Error::kNone) AdviseReading(file.descriptor.get(), hint);
  return error;
}

}  // namespace

Error OpenFile(const String16& path, FileAccess access, FileShareMode share,
               FileDisposition disposition, FileHint hint, FileHandle* handle) {
  if (handle == nullptr) return Error::kInvalidParameter;
  *handle = nullptr;
  try {
    const std::optional<std::string> systemPath = posix::ToSystemPath(path);
    if (!systemPath) return Error::kInvalidName;
    auto file = std::make_unique<FileObject>();
    const Error error = OpenDescriptor(*systemPath, access, share, disposition, hint, *file);
    if (error != Error::kNone) return error;
    *handle = file.release();
    return Error::kNone;
  } catch (const std::bad_alloc&) {
    return Error::kNotEnoughMemory;
  }
}

Error ReadFileAt(FileHandle handle, long long offset, void* destination, std::uint32_t length,
                 std::uint32_t* delivered) {
  if (const Error error = file_arguments::CheckRead(handle, offset, destination, length, delivered);
      error != Error::kNone) {
    return error;
  }
  const ssize_t count = posix::RetryOnInterrupt([&] {
    return ::pread(handle->descriptor.get(), destination, length, static_cast<off_t>(offset));
  });
  if (count < 0) return TransferError(errno, false);
  *delivered = static_cast<std::uint32_t>(count);
  return Error::kNone;
}

Error WriteFileAt(FileHandle handle, long long offset, const void* source, std::uint32_t length) {
  if (const Error error = file_arguments::CheckWrite(handle, offset, source, length);
      error != Error::kNone) {
    return error;
  }
  const auto* bytes = static_cast<const unsigned char*>(source);
  std::uint32_t remaining = length;
  while (remaining > 0) {
    const ssize_t count = posix::RetryOnInterrupt([&] {
      return ::pwrite(handle->descriptor.get(), bytes, remaining, static_cast<off_t>(offset));
    });
    if (count < 0) return TransferError(errno, false);
    if (count == 0) return Error::kDiskFull;
    bytes += count;
    offset += count;
    remaining -= static_cast<std::uint32_t>(count);
  }
  return Error::kNone;
}

Error FileSize(FileHandle handle, unsigned long long* size) {
  if (const Error error = file_arguments::CheckSize(handle, size); error != Error::kNone) {
    return error;
  }
  struct stat status {};
  if (::fstat(handle->descriptor.get(), &status) != 0) return WindowsErrorFromErrno(errno);
  *size = static_cast<unsigned long long>(status.st_size);
  return Error::kNone;
}

Error SetFileSize(FileHandle handle, long long size) {
  if (const Error error = file_arguments::CheckSetSize(handle, size); error != Error::kNone) {
    return error;
  }
  const int result = posix::RetryOnInterrupt(
      [&] { return ::ftruncate(handle->descriptor.get(), static_cast<off_t>(size)); });
  return result == 0 ? Error::kNone : TransferError(errno, true);
}

Error CloseFile(FileHandle handle) {
  if (handle == nullptr) return Error::kInvalidHandle;
  const std::unique_ptr<FileObject> file(handle);
  return ReleaseDescriptor(*file);
}

Error RemoveFile(const String16& path) {
  try {
    posix::NamedEntry entry;
    if (const Error error = posix::IdentifyEntry(path, entry); error != Error::kNone) return error;
    if (entry.isFolder) return Error::kAccessDenied;  // DeleteFileW deletes no folder
    return posix::ShareTable::Instance().IfDeleteOrMoveAllowed(entry.identity, [&entry]() -> Error {
      return ::unlink(entry.systemPath.c_str()) == 0 ? Error::kNone
                                                     : posix::ErrorForPath(errno, entry.systemPath);
    });
  } catch (const std::bad_alloc&) {
    return Error::kNotEnoughMemory;
  }
}

}  // namespace sys
