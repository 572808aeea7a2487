// Loading and saving property-list files.
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "ostrum/proplist.h"
#include "ostrum/proplist_xml.h"
#include "platform/error.h"
#include "platform/file_contents.h"
#include "platform/save_sibling.h"

namespace ostrum::proplist::utils {
namespace {

std::string FileErrorText(const char* what, sys::Error error) {
  return std::string("property list: cannot ") + what + " the file (error " +
         std::to_string(sys::ErrorNumber(error)) + ")";
}

[[noreturn]] void FileError(const char* what, sys::Error error) {
  throw std::runtime_error(FileErrorText(what, error));
}

}  // namespace

LoadError::LoadError(Cause cause, std::uint32_t systemError, const std::string& what)
    : std::runtime_error(what), cause_(cause), systemError_(systemError) {}

void LoadPropList(const String16& path, PropList& list, bool /*flag*/) {
  list.Clear();
  std::string text;
  if (const sys::Error error = sys::ReadFileContents(path, text); error != sys::Error::kNone) {
    const bool missing = error == sys::Error::kFileNotFound || error == sys::Error::kPathNotFound;
    throw LoadError(missing ? LoadError::Cause::kMissing : LoadError::Cause::kUnreadable,
                    sys::ErrorNumber(error), FileErrorText("read", error));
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
  if (const sys::Error error = sys::ReplaceFileContents(path, text); error != sys::Error::kNone) {
    FileError("save", error);
  }
  // A save killed before its rename leaves its sibling behind. Each is removed here once its
  // maker is known to have ended (nobody writes to that name again, and the name is unique
  // to it), so no lock is needed; a sibling whose maker cannot be judged stays.
  sys::RemoveSavesLeftByEndedProcesses(path);
}

}  // namespace ostrum::proplist::utils
