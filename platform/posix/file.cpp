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

// Leaves the share table and closes the descriptor: 0 or the errno of the close.
int ReleaseDescriptor(FileObject& file) {
  if (file.shared) posix::ShareTable::Instance().Remove(file.entry);
  file.shared = false;
  return file.descriptor.Close();
}

std::uint32_t EnterShareTable(const struct stat& status, FileAccess access, FileShareMode share,
                              FileObject& file) {
  if (access == FileAccess::kAttributesOnly) return kErrorNone;
  const posix::FileIdentity identity{status.st_dev, status.st_ino};
  try {
    const std::uint32_t error =
        posix::ShareTable::Instance().Enter(identity, access, share, &file.entry);
    file.shared = error == kErrorNone;
    return error;
  } catch (const std::bad_alloc&) {
    return kErrorNotEnoughMemory;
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

std::uint32_t OpenDescriptorOnce(const std::string& systemPath, FileAccess access,
                                 FileShareMode share, FileDisposition disposition, bool& overtaken,
                                 FileObject& file) {
  file.descriptor =
      posix::OpenRetrying(systemPath.c_str(), OpenFlags(access, disposition), kCreatedFileMode);
  if (!file.descriptor) return posix::ErrorForPath(errno, systemPath);

  struct stat status {};
  std::uint32_t error = kErrorNone;
  if (::fstat(file.descriptor.get(), &status) != 0) {
    error = WindowsErrorFromErrno(errno);
  } else if (S_ISDIR(status.st_mode)) {
    error = kErrorAccessDenied;  // Windows opens no folder as a file
  } else {
    error = EnterShareTable(status, access, share, file);
    overtaken = error == kErrorNone && file.shared && !PathStillNames(systemPath, status);
    if (overtaken) error = kErrorSharingViolation;
  }
  // Truncating only now keeps a refused open from emptying a file that another handle holds.
  // Without write access there is nothing to truncate with; the library never asks for that.
  if (error == kErrorNone && disposition == FileDisposition::kCreateAlways && status.st_size != 0 &&
      ::ftruncate(file.descriptor.get(), 0) != 0) {
    error = WindowsErrorFromErrno(errno);
  }
  if (error != kErrorNone) ReleaseDescriptor(file);
  return error;
}

// An open overtaken by a delete or move is made again from the start, as if it had come
// after them; that can only repeat while other threads keep replacing the file.
std::uint32_t OpenDescriptor(const std::string& systemPath, FileAccess access, FileShareMode share,
                             FileDisposition disposition, FileHint hint, FileObject& file) {
  constexpr int kMostAttempts = 100;
  std::uint32_t error = kErrorNone;
  for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
    bool overtaken = false;
    error = OpenDescriptorOnce(systemPath, access, share, disposition, overtaken, file);
    if (!overtaken) break;
  }
  if (error == kErrorNone) AdviseReading(file.descriptor.get(), hint);
  return error;
}

}  // namespace

std::uint32_t OpenFile(const String16& path, FileAccess access, FileShareMode share,
                       FileDisposition disposition, FileHint hint, FileHandle* handle) {
  if (handle == nullptr) return kErrorInvalidParameter;
  *handle = nullptr;
  try {
    const std::optional<std::string> systemPath = posix::ToSystemPath(path);
    if (!systemPath) return kErrorInvalidName;
    auto file = std::make_unique<FileObject>();
    const std::uint32_t error =
        OpenDescriptor(*systemPath, access, share, disposition, hint, *file);
    if (error != kErrorNone) return error;
    *handle = file.release();
    return kErrorNone;
  } catch (const std::bad_alloc&) {
    return kErrorNotEnoughMemory;
  }
}

std::uint32_t ReadFileAt(FileHandle handle, long long offset, void* destination,
                         std::uint32_t length, std::uint32_t* delivered) {
  if (const std::uint32_t error =
          file_arguments::CheckRead(handle, offset, destination, length, delivered)) {
    return error;
  }
  const ssize_t count = posix::RetryOnInterrupt([&] {
    return ::pread(handle->descriptor.get(), destination, length, static_cast<off_t>(offset));
  });
  if (count < 0) return WindowsErrorFromErrno(errno);
  *delivered = static_cast<std::uint32_t>(count);
  return kErrorNone;
}

std::uint32_t WriteFileAt(FileHandle handle, long long offset, const void* source,
                          std::uint32_t length) {
  if (const std::uint32_t error = file_arguments::CheckWrite(handle, offset, source, length)) {
    return error;
  }
  const auto* bytes = static_cast<const unsigned char*>(source);
  std::uint32_t remaining = length;
  while (remaining > 0) {
    const ssize_t count = posix::RetryOnInterrupt([&] {
      return ::pwrite(handle->descriptor.get(), bytes, remaining, static_cast<off_t>(offset));
    });
    if (count < 0) return WindowsErrorFromErrno(errno);
    if (count == 0) return kErrorDiskFull;
    bytes += count;
    offset += count;
    remaining -= static_cast<std::uint32_t>(count);
  }
  return kErrorNone;
}

std::uint32_t FileSize(FileHandle handle, unsigned long long* size) {
  if (const std::uint32_t error = file_arguments::CheckSize(handle, size)) return error;
  struct stat status {};
  if (::fstat(handle->descriptor.get(), &status) != 0) return WindowsErrorFromErrno(errno);
  *size = static_cast<unsigned long long>(status.st_size);
  return kErrorNone;
}

std::uint32_t SetFileSize(FileHandle handle, long long size) {
  if (const std::uint32_t error = file_arguments::CheckSetSize(handle, size)) return error;
  const int result = posix::RetryOnInterrupt(
      [&] { return ::ftruncate(handle->descriptor.get(), static_cast<off_t>(size)); });
  return result == 0 ? kErrorNone : WindowsErrorFromErrno(errno);
}

std::uint32_t CloseFile(FileHandle handle) {
  if (handle == nullptr) return kErrorInvalidHandle;
  const std::unique_ptr<FileObject> file(handle);
  const int error = ReleaseDescriptor(*file);
  return error == 0 ? kErrorNone : WindowsErrorFromErrno(error);
}

std::uint32_t RemoveFile(const String16& path) {
  try {
    posix::NamedEntry entry;
    if (const std::uint32_t error = posix::IdentifyEntry(path, entry)) return error;
    if (entry.isFolder) return kErrorAccessDenied;  // DeleteFileW deletes no folder
    return posix::ShareTable::Instance().IfDeleteOrMoveAllowed(
        entry.identity, [&entry]() -> std::uint32_t {
          return ::unlink(entry.systemPath.c_str()) == 0
                     ? kErrorNone
                     : posix::ErrorForPath(errno, entry.systemPath);
        });
  } catch (const std::bad_alloc&) {
    return kErrorNotEnoughMemory;
  }
}

}  // namespace sys
