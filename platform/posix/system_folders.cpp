// The temporary folder and temporary names on POSIX.
#include "platform/system_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/system_io.h"

namespace sys {
namespace {

constexpr mode_t kCreatedFileMode = 0666;  // as the umask allows
constexpr std::uint32_t kNumberCount = 0xFFFF;

String16 HexDigits(std::uint32_t number) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  String16 text;
  do {
    text.insert(text.begin(), kDigits[number & 0xF]);
    number >>= 4;
  } while (number != 0);
  return text;
}

// 0 when the file was created, EEXIST when the name is taken, another errno otherwise.
int CreateExclusively(const std::string& systemPath) {
  const posix::UniqueDescriptor created =
      posix::OpenRetrying(systemPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, kCreatedFileMode);
  return created ? 0 : errno;
}

}  // namespace

Error TempFolderPath(String16& folder) {
  const char* variable = std::getenv("TMPDIR");
  const std::string systemFolder = (variable != nullptr && *variable != '\0') ? variable : "/tmp";
  folder = posix::FromSystemPath(systemFolder);
  if (folder.back() != u'\\') folder += u'\\';
  return Error::kNone;
}

// As Windows does it: the numbers are tried from one taken from the clock, each once, until
// a new file can be created; names already taken are passed over.
Error MakeTempFileName(const String16& folder, const String16& prefix, String16& path) {
  try {
    String16 base = folder;
    if (!base.empty() && base.back() != u'\\' && base.back() != u'/') base += u'\\';
    base.append(prefix.substr(0, 3));
    const std::uint32_t start = TickCount();
    for (std::uint32_t attempt = 0; attempt < kNumberCount; ++attempt) {
      const std::uint32_t number = (start + attempt) % kNumberCount + 1;
      String16 candidate = base + HexDigits(number) + u".tmp";
      const std::optional<std::string> systemPath = posix::ToSystemPath(candidate);
      if (!systemPath) return Error::kInvalidName;
      const int error = CreateExclusively(*systemPath);
      if (error == 0) {
        path = std::move(candidate);
        return Error::kNone;
      }
      if (error != EEXIST) return posix::ErrorForPath(error, *systemPath);
    }
    return Error::kFileExists;
  } catch (const std::bad_alloc&) {
    return Error::kNotEnoughMemory;
  }
}

}  // namespace sys
