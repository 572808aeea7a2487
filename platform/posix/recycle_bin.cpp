// The recycle bin on POSIX: the freedesktop.org trash. A path goes to the home trash
// ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash) when it lives on the same volume, else
// to the .Trash-$UID folder at the top of its own volume; a path that reaches neither stays
// where it is and the move fails. Each trashed entry gets an "info/<name>.trashinfo" record
// (its original path and the deletion time), written before the entry is renamed into
// "files/<name>". Only this process's open handles are checked before the move.
#include "platform/recycle_bin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/share_table.h"
#include "platform/posix/system_io.h"

namespace sys {
namespace {

constexpr mode_t kTrashFolderMode = 0700;
constexpr int kMostNameAttempts = 100000;

struct TrashTarget {
  std::string folder;     // the trash folder, holding files/ and info/
  std::string topFolder;  // for a volume trash, the folder the recorded path is relative to
};

std::string ParentOf(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::optional<dev_t> DeviceOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return status.st_dev;
}

// The device of the nearest folder on the way to `path` that exists, so that the home trash
// is tested without being made.
std::optional<dev_t> DeviceOfNearestExisting(std::string path) {
  for (;;) {
    if (auto device = DeviceOf(path)) return device;
    if (path == "/" || path == ".") return std::nullopt;
    path = ParentOf(path);
  }
}

Error MakeFolderChain(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) {
    return S_ISDIR(status.st_mode) ? Error::kNone : Error::kAccessDenied;
  }
  if (path != "/" && path != ".") {
    if (const Error error = MakeFolderChain(ParentOf(path)); error != Error::kNone) return error;
  }
  if (::mkdir(path.c_str(), kTrashFolderMode) == 0 || errno == EEXIST) return Error::kNone;
  return WindowsErrorFromErrno(errno);
}

std::optional<std::string> HomeTrashFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/Trash";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/Trash";
  return std::nullopt;
}

// The top of the volume that holds `folder`: the highest folder above it on the same device.
std::string VolumeTop(std::string folder, dev_t device) {
  while (folder != "/") {
    const std::string parent = ParentOf(folder);
    const auto parentDevice = DeviceOf(parent);
    if (!parentDevice || *parentDevice != device) break;
    folder = parent;
  }
  return folder;
}

Error ChooseTrash(const std::string& parentFolder, dev_t device, TrashTarget& target) {
  if (const auto home = HomeTrashFolder()) {
    if (DeviceOfNearestExisting(*home) == device) {
      target = TrashTarget{*home, {}};
      return Error::kNone;
    }
  }
  const std::string top = VolumeTop(parentFolder, device);
  const std::string volumeTrash =
      (top == "/" ? std::string() : top) + "/.Trash-" + std::to_string(::getuid());
  struct stat status {};
  if (::lstat(volumeTrash.c_str(), &status) != 0) {
    if (::mkdir(volumeTrash.c_str(), kTrashFolderMode) != 0) return Error::kNotSameDevice;
  } else if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
    return Error::kNotSameDevice;  // not a trash this user may trust
  }
  if (DeviceOf(volumeTrash) != device) return Error::kNotSameDevice;
  target = TrashTarget{volumeTrash, top};
  return Error::kNone;
}

// The path as a URI path: unreserved characters and '/' as they are, every other byte as %XX.
std::string PercentEncoded(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(path.size());
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                       byte == '~' || byte == '/';
    if (plain) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

std::string DeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return std::string(text, length);
}

// Creates info/<name>.trashinfo exclusively: 0, EEXIST when the name is taken, else an errno.
int WriteTrashInfo(const std::string& infoPath, const std::string& recordedPath) {
  posix::UniqueDescriptor info =
      posix::OpenRetrying(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (!info) return errno;
  const std::string record = "[Trash Info]\nPath=" + PercentEncoded(recordedPath) +
                             "\nDeletionDate=" + DeletionDate() + "\n";
  const int written = posix::WriteAll(info.get(), record);
  const int closed = info.Close();
  if (written != 0 || closed != 0) {
    ::unlink(infoPath.c_str());
    return EIO;
  }
  return 0;
}

constexpr std::string_view kInfoSuffix = ".trashinfo";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `length` bytes of `text`, less a UTF-8 character that the cut would split. A name
// that is not UTF-8 there is cut where it falls.
std::string_view CutAtCharacter(std::string_view text, std::size_t length) {
  if (length >= text.size()) return text;
  constexpr int kMostContinuationBytes = 3;
  std::size_t cut = length;
  for (int step = 0; step < kMostContinuationBytes && cut > 0 && IsContinuationByte(text[cut]);
       ++step) {
    --cut;
  }
  return text.substr(0, IsContinuationByte(text[cut]) ? length : cut);
}

// The name within `room` bytes: the head cut short, the extension kept when it is short.
std::string Shortened(const std::string& name, std::size_t room) {
  if (name.size() <= room) return name;
  std::string_view extension;
  const std::string::size_type dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0 && name.size() - dot <= room / 2) {
    extension = std::string_view(name).substr(dot);
  }
  std::string shortened(CutAtCharacter(name, room - extension.size()));
  shortened.append(extension);
  return shortened;
}

// The name inside the trash for one attempt: the entry's own name, then with ".2", ".3", ...
// Each, with ".trashinfo" after it, stays within the system's longest name (NAME_MAX bytes),
// so a long name is shortened; the record keeps the whole original path. Two attempts never
// share a suffix, and the exclusive creation of the record keeps each name unique.
std::string CandidateName(const std::string& name, int attempt) {
  const std::string suffix = attempt == 0 ? std::string() : "." + std::to_string(attempt + 1);
  return Shortened(name, NAME_MAX - kInfoSuffix.size() - suffix.size()) + suffix;
}

// folder/name, with the suffix if one is given, made in one allocation.
std::string PathIn(const std::string& folder, std::string_view name, std::string_view suffix = {}) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size() + suffix.size());
  path.append(folder).append(1, '/').append(name).append(suffix);
  return path;
}

Error MoveIntoTrash(const std::string& source, const std::string& name,
                    const std::string& recordedPath, const TrashTarget& trash) {
  const std::string files = trash.folder + "/files";
  const std::string info = trash.folder + "/info";
  if (const Error error = MakeFolderChain(files); error != Error::kNone) return error;
  if (const Error error = MakeFolderChain(info); error != Error::kNone) return error;
  for (int attempt = 0; attempt < kMostNameAttempts; ++attempt) {
    const std::string candidate = CandidateName(name, attempt);
    const std::string infoPath = PathIn(info, candidate, kInfoSuffix);
    const int infoError = WriteTrashInfo(infoPath, recordedPath);
    if (infoError == EEXIST) continue;
    if (infoError != 0) return WindowsErrorFromErrno(infoError);
    const std::string target = PathIn(files, candidate);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return Error::kNone;
    }
    const int renameError = errno;
    ::unlink(infoPath.c_str());
    if (renameError != EEXIST && renameError != ENOTEMPTY) {
      return WindowsErrorFromErrno(renameError);
    }
  }
  return Error::kFileExists;
}

// The absolute path of the entry with its folder resolved and its own name kept, so that a
// link is trashed as the link.
Error ResolveEntry(std::string path, std::string& folder, std::string& name) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::string::size_type slash = path.find_last_of('/');
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || path == "/") return Error::kAccessDenied;
  const std::unique_ptr<char, decltype(&std::free)> resolved(
      ::realpath(ParentOf(path).c_str(), nullptr), &std::free);
  if (!resolved) return posix::ErrorForPath(errno, path);
  folder = resolved.get();
  return Error::kNone;
}

Error MoveToTrash(const String16& path) {
  posix::NamedEntry entry;
  if (const Error error = posix::IdentifyEntry(path, entry); error != Error::kNone) return error;
  std::string folder;
  std::string name;
  if (const Error error = ResolveEntry(entry.systemPath, folder, name); error != Error::kNone) {
    return error;
  }
  const std::string absolute = (folder == "/" ? std::string() : folder) + "/" + name;

  TrashTarget trash;
  if (const Error error = ChooseTrash(folder, entry.identity.device, trash);
      error != Error::kNone) {
    return error;
  }
  const std::string recorded =
      trash.topFolder.empty()
          ? absolute
          : absolute.substr(trash.topFolder == "/" ? 1 : trash.topFolder.size() + 1);
  return posix::ShareTable::Instance().IfDeleteOrMoveAllowed(
      entry.identity, [&] { return MoveIntoTrash(absolute, name, recorded, trash); });
}

}  // namespace

Error ShellDelete(const char16_t* pathList, std::uint32_t flags) {
  if (pathList == nullptr || *pathList == u'\0') return Error::kInvalidParameter;
  if ((flags & kShellAllowUndo) == 0) return Error::kNotSupported;
  try {
    for (const char16_t* entry = pathList; *entry != u'\0';) {
      const String16 path(entry);
      if (const Error error = MoveToTrash(path); error != Error::kNone) return error;
      entry += path.size() + 1;
    }
    return Error::kNone;
  } catch (const std::bad_alloc&) {
    return Error::kNotEnoughMemory;
  }
}

}  // namespace sys
