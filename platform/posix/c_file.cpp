// The runtime library's streams on POSIX: fopencookie(3) over the library's own file handles,
// so that a stream takes part in the share-mode table until its fclose, as a stream of the
// Windows runtime shares reading and writing but not deletion.
#include "platform/c_file.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>

#include "platform/error.h"
#include "platform/file.h"

namespace sys {
namespace {

struct StreamMode {
  FileAccess access;
  FileDisposition disposition;
  bool append;
  const char* cookieMode;
};

// The runtime library's behaviour letters: commit or not on flush (c, n), not inherited (N),
// sequential or random access (S, R), short-lived (T). They tune caching and inheritance only,
// so the stream reads and writes the same without them; streams here are never inherited.
// The delete-on-close letter D and the encoding option "ccs=" are not supported.
bool IsBehaviourLetter(char16_t unit) {
  return unit == u'c' || unit == u'n' || unit == u'N' || unit == u'S' || unit == u'R' ||
         unit == u'T';
}

// The modes of _wfopen: r, w, a, each with an optional '+', and 'b', 't', a behaviour letter
// or (after w) 'x' in any order after the first letter.
std::optional<StreamMode> ParseMode(const String16& mode) {
  if (mode.empty()) return std::nullopt;
  bool plus = false;
  bool exclusive = false;
  for (std::size_t i = 1; i < mode.size(); ++i) {
    const char16_t unit = mode[i];
    if (unit == u'+')
      plus = true;
    else if (unit == u'x')
      exclusive = true;
    else if (unit != u'b' && unit != u't' && !IsBehaviourLetter(unit))
      return std::nullopt;
  }
  const FileAccess both = FileAccess::kReadWrite;
  switch (mode[0]) {
    case u'r':
      if (exclusive) return std::nullopt;
      return StreamMode{plus ? both : FileAccess::kRead, FileDisposition::kOpenExisting, false,
                        plus ? "r+" : "r"};
    case u'w':
      return StreamMode{plus ? both : FileAccess::kWrite,
                        exclusive ? FileDisposition::kCreateNew : FileDisposition::kCreateAlways,
                        false, plus ? "w+" : "w"};
    case u'a':
      if (exclusive) return std::nullopt;
      return StreamMode{plus ? both : FileAccess::kWrite, FileDisposition::kOpenAlways, true,
                        plus ? "a+" : "a"};
    default:
      return std::nullopt;
  }
}

struct StreamCookie {
  FileHandle handle;
  long long position;
  bool append;
};

ssize_t ReadCookie(void* cookie, char* buffer, size_t size) {
  auto* stream = static_cast<StreamCookie*>(cookie);
  const auto length = static_cast<std::uint32_t>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
  std::uint32_t delivered = 0;
  if (ReadFileAt(stream->handle, stream->position, buffer, length, &delivered) != Error::kNone) {
    errno = EIO;
    return -1;
  }
  stream->position += delivered;
  return static_cast<ssize_t>(delivered);
}

ssize_t WriteCookie(void* cookie, const char* buffer, size_t size) {
  auto* stream = static_cast<StreamCookie*>(cookie);
  if (stream->append) {
    unsigned long long end = 0;
    if (FileSize(stream->handle, &end) != Error::kNone) {
      errno = EIO;
      return -1;
    }
    stream->position = static_cast<long long>(end);
  }
  const auto length = static_cast<std::uint32_t>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
  if (WriteFileAt(stream->handle, stream->position, buffer, length) != Error::kNone) {
    errno = EIO;
    return -1;
  }
  stream->position += length;
  return static_cast<ssize_t>(length);
}

int SeekCookie(void* cookie, off64_t* offset, int whence) {
  auto* stream = static_cast<StreamCookie*>(cookie);
  long long base = 0;
  if (whence == SEEK_CUR) {
    base = stream->position;
  } else if (whence == SEEK_END) {
    unsigned long long end = 0;
    if (FileSize(stream->handle, &end) != Error::kNone) {
      errno = EIO;
      return -1;
    }
    base = static_cast<long long>(end);
  } else if (whence != SEEK_SET) {
    errno = EINVAL;
    return -1;
  }
  const long long target = base + static_cast<long long>(*offset);
  if (target < 0) {
    errno = EINVAL;
    return -1;
  }
  stream->position = target;
  *offset = static_cast<off64_t>(target);
  return 0;
}

int CloseCookie(void* cookie) {
  const std::unique_ptr<StreamCookie> stream(static_cast<StreamCookie*>(cookie));
  const Error error = CloseFile(stream->handle);
  if (error == Error::kNone) return 0;
  errno = EIO;
  return -1;
}

}  // namespace

std::FILE* OpenCFile(const String16& path, const String16& mode) {
  const std::optional<StreamMode> parsed = ParseMode(mode);
  if (!parsed) {
    errno = EINVAL;
    return nullptr;
  }
  ScopedFileHandle handle;
  if (OpenFile(path, parsed->access, kShareRead | kShareWrite, parsed->disposition, FileHint::kNone,
               handle.out()) != Error::kNone) {
    return nullptr;
  }
  std::unique_ptr<StreamCookie> cookie;
  try {
    cookie = std::make_unique<StreamCookie>(StreamCookie{handle.get(), 0, parsed->append});
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  const cookie_io_functions_t functions{ReadCookie, WriteCookie, SeekCookie, CloseCookie};
  std::FILE* file = ::fopencookie(cookie.get(), parsed->cookieMode, functions);
  if (file == nullptr) return nullptr;
  // The stream owns both now: its close callback closes the handle and frees the cookie.
  static_cast<void>(handle.release());
  static_cast<void>(cookie.release());
  return file;
}

}  // namespace sys
