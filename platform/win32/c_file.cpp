// The runtime library's streams, Windows side: _wfopen, which shares reading and writing but
// not deletion. The runtime library in use (msvcrt) does not know the 'x' of "wx" (create
// only a new file), so that form opens the file exclusively with _wsopen and makes the stream
// with _wfdopen.
#include "platform/c_file.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/win32/windows_api.h"

namespace sys {
namespace {

struct ParsedMode {
  bool valid = false;
  bool exclusive = false;
  bool plus = false;
  bool text = false;
  String16 withoutExclusive;  // the mode as the runtime library reads it
};

// The runtime library's behaviour letters, which it reads itself: commit or not on flush
// (c, n), not inherited (N), sequential or random access (S, R), short-lived (T). The
// delete-on-close letter D and the encoding option "ccs=" are refused, as on POSIX.
bool IsBehaviourLetter(char16_t unit) {
  return unit == u'c' || unit == u'n' || unit == u'N' || unit == u'S' || unit == u'R' ||
         unit == u'T';
}

// The modes of _wfopen: r, w, a, each with an optional '+', and 'b', 't', a behaviour letter
// or (after w) 'x' in any order after the first letter.
ParsedMode ParseMode(const String16& mode) {
  ParsedMode parsed;
  if (mode.empty() || (mode[0] != u'r' && mode[0] != u'w' && mode[0] != u'a')) return parsed;
  parsed.withoutExclusive.push_back(mode[0]);
  for (std::size_t i = 1; i < mode.size(); ++i) {
    const char16_t unit = mode[i];
    if (unit == u'x') {
      parsed.exclusive = true;
      continue;
    }
    if (unit == u'+') {
      parsed.plus = true;
    } else if (unit == u't') {
      parsed.text = true;
    } else if (unit != u'b' && !IsBehaviourLetter(unit)) {
      return parsed;
    }
    parsed.withoutExclusive.push_back(unit);
  }
  parsed.valid = !parsed.exclusive || mode[0] == u'w';
  return parsed;
}

// A descriptor of the C runtime, from _wsopen.
struct RuntimeDescriptorTraits {
  using Value = int;
  static Value InvalidValue() { return -1; }
  static int Close(Value descriptor) { return _close(descriptor); }
};

std::FILE* OpenNewFileOnly(const String16& path, const ParsedMode& mode) {
  const int flags = _O_CREAT | _O_EXCL | _O_TRUNC | (mode.plus ? _O_RDWR : _O_WRONLY) |
                    (mode.text ? _O_TEXT : _O_BINARY);
  ScopedGeneric<RuntimeDescriptorTraits> descriptor(
      _wsopen(win32::ApiPath(path), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE));
  if (!descriptor) return nullptr;
  // The stream takes the descriptor over only when it is made.
  std::FILE* file = _wfdopen(descriptor.get(), win32::Wide(mode.withoutExclusive.c_str()));
  if (file != nullptr) static_cast<void>(descriptor.release());
  return file;
}

}  // namespace

std::FILE* OpenCFile(const String16& path, const String16& mode) {
  const ParsedMode parsed = ParseMode(mode);
  if (!parsed.valid) {
    errno = EINVAL;
    return nullptr;
  }
  if (win32::ApiPath(path) == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  if (parsed.exclusive) return OpenNewFileOnly(path, parsed);
  return _wfopen(win32::ApiPath(path), win32::Wide(mode.c_str()));
}

}  // namespace sys
