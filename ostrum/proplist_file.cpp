// Loading and saving property-list files.
#include <atomic>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "ostrum/proplist.h"
#include "ostrum/proplist_xml.h"
#include "ostrum/string_stream.h"
#include "ostrum/threads.h"
#include "platform/error.h"
#include "platform/file_contents.h"

namespace ostrum::proplist::utils {
namespace {

std::string FileErrorText(const char* what, std::uint32_t error) {
  return std::string("property list: cannot ") + what + " the file (error " +
         std::to_string(error) + ")";
}

[[noreturn]] void FileError(const char* what, std::uint32_t error) {
  throw std::runtime_error(FileErrorText(what, error));
}

// The file a save writes first, with a name of its own for every save: the target's name,
// ".saving", then the process identifier, the thread identifier and the process's count of
// saves, in decimal with '_' between them. Saves that run at once, from threads of one process
// or from several processes, never share a sibling; the process identifier comes right after
// ".saving" so that a sibling left by a killed process says whose it is. It is never a ".tmp"
// name, which the folder registrar's cleanup would delete.
String16 SavingSibling(const String16& path) {
  static std::atomic<std::uint64_t> saves{0};
  oUTF16StringStream sibling(path.size() + 48);
  sibling << path << u".saving" << threads::GetCurrentProcessID() << u'_'
          << threads::GetCurrentThreadID() << u'_' << saves.fetch_add(1, std::memory_order_relaxed);
  return sibling.take();
}

}  // namespace

LoadError::LoadError(Cause cause, std::uint32_t systemError, const std::string& what)
    : std::runtime_error(what), cause_(cause), systemError_(systemError) {}

void LoadPropList(const String16& path, PropList& list, bool /*flag*/) {
  list.Clear();
  std::string text;
  if (const std::uint32_t error = sys::ReadFileContents(path, text); error != sys::kErrorNone) {
    const bool missing = error == sys::kErrorFileNotFound || error == sys::kErrorPathNotFound;
    throw LoadError(missing ? LoadError::Cause::kMissing : LoadError::Cause::kUnreadable, error,
                    FileErrorText("read", error));
  }
  try {
    xml::Read(text, list);
  } catch (const std::bad_alloc&) {
    list.Clear();
    throw;
  } catch (const std::exception& malformed) {
    list.Clear();
    throw LoadError(LoadError::Cause::kMalformed, 0, malformed.what());
  }
}

void SavePropList(const String16& path, const PropList& list) {
  const std::string text = xml::Write(list);
  if (const std::uint32_t error = sys::ReplaceFileContents(path, SavingSibling(path), text);
      error != 0) {
    FileError("save", error);
  }
}

}  // namespace ostrum::proplist::utils
