// The exception tree's fixed texts. Out-of-line destructors anchor each class's virtual table
// and type information in the library, so that a caller's catch matches what the library
// throws.
#include "zavo/frame/exceptions.h"

namespace Zavo {

ZavoException::~ZavoException() = default;
const char* ZavoException::what() const noexcept { return "class Zavo::ZavoException"; }

ZavoVRException::~ZavoVRException() = default;
const char* ZavoVRException::what() const noexcept { return "class Zavo::ZavoVRException"; }

eTolkDictInitFail::~eTolkDictInitFail() = default;
const char* eTolkDictInitFail::what() const noexcept {
  return "Failed to initialize Tolk Dictionary";
}

}  // namespace Zavo

namespace Korrin {

ZavoFileUtilsException::~ZavoFileUtilsException() = default;
const char* ZavoFileUtilsException::what() const noexcept {
  return "ZavoFileUtilsException : Unknown exception";
}

ZavoNotAValidFolderPathException::~ZavoNotAValidFolderPathException() = default;
const char* ZavoNotAValidFolderPathException::what() const noexcept {
  return "ZavoFileUtilsException: Folder path is not valid";
}

namespace PathUtilities {

PathUtilsException::~PathUtilsException() = default;
const char* PathUtilsException::what() const noexcept {
  return "PathUtilsException : Unknown exception";
}

UnableToGetTempFileName::~UnableToGetTempFileName() = default;
const char* UnableToGetTempFileName::what() const noexcept {
  return "PathUtilsException: Temporary file name could not be obtained";
}

UnableToCreateFile::~UnableToCreateFile() = default;
const char* UnableToCreateFile::what() const noexcept {
  return "PathUtilsException: file / directory could not be created";
}

NotAValidFolderPath::~NotAValidFolderPath() = default;
const char* NotAValidFolderPath::what() const noexcept {
  return "PathUtilsException: Folder path is not valid";
}

}  // namespace PathUtilities
}  // namespace Korrin
