// Korrin::CFileSpec: every operation works on a path that is always empty.
#include "zavo/files/narrow_file_spec.h"

#include "zavo/files/file_spec.h"
#include "zavo/files/path_utilities.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings/conversions.h"

namespace Korrin {
namespace {

StringA Narrow(const String16& text) { return VUtilsUnicodeToASCIIStr(text.c_str()); }

}  // namespace

CFileSpec::CFileSpec() = default;
CFileSpec::CFileSpec(const StringA&) {}
CFileSpec::CFileSpec(const String16&) {}
CFileSpec::CFileSpec(const CFileSpec&) {}
CFileSpec::~CFileSpec() = default;

CFileSpec& CFileSpec::operator=(const CFileSpec&) { return *this; }

// The text is converted and the result discarded, as the interface always did.
CFileSpec& CFileSpec::operator=(const StringA& path) {
  static_cast<void>(VUtilsASCIIStrToUnicode(path.c_str()));
  return *this;
}

CFileSpec& CFileSpec::operator=(const String16&) { return *this; }

bool CFileSpec::operator==(const CFileSpec& other) const { return fullPath == other.fullPath; }

bool CFileSpec::operator!=(const CFileSpec& other) const { return !(*this == other); }

CFileSpec::operator String16() const { return fullPath; }

CFileSpec::operator char16_t*() { return fullPath.data(); }

String16 CFileSpec::GetFullPathNameW() const { return fullPath; }
StringA CFileSpec::GetFullPathNameA() const { return Narrow(fullPath); }
StringA CFileSpec::GetFileNameA() const { return Narrow(GetFileNameW()); }
String16 CFileSpec::GetFileNameW() const { return PathUtilities::ZavoGetFileName(fullPath); }
StringA CFileSpec::GetFileTitleA() const { return Narrow(GetFileTitleW()); }
String16 CFileSpec::GetFileTitleW() const { return PathUtilities::ZavoGetFileTitle(fullPath); }
StringA CFileSpec::GetFileExtensionA() const { return Narrow(GetFileExtensionW()); }
String16 CFileSpec::GetFileExtensionW() const {
  return PathUtilities::ZavoGetFileExtension(fullPath);
}
StringA CFileSpec::GetFolderPathA() const { return Narrow(GetFolderPathW()); }
String16 CFileSpec::GetFolderPathW() const { return PathUtilities::ZavoGetFolderPath(fullPath); }
StringA CFileSpec::GetRootA() const { return Narrow(GetRootW()); }
String16 CFileSpec::GetRootW() const { return PathUtilities::ZavoGetRootOrVolume(fullPath); }

unsigned char CFileSpec::Exists() const { return PathUtilities::ExistsOnDisk(fullPath); }

ResultCode CFileSpec::CreateNewFolder() const { return kErr_Generic; }

ResultCode CFileSpec::CreateNewFile() const {
  return FileUtils::CFileSpec(fullPath).CreateNewFile();
}

String16 CFileSpec::GetTempFolder() { return {}; }

String16 CFileSpec::GetTempFileNameW(String16&, String16&) { return {}; }

}  // namespace Korrin
