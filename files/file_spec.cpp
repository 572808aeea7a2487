// FileUtils::CFileSpec: the components are split once, from the path as given; the file
// operations ask the system each time.
#include "zavo/files/file_spec.h"

#include <memory>

#include "files/path_text_rules.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "zavo/files/folder.h"
#include "zavo/files/path_utilities.h"
#include "zavo/frame/result_codes.h"
#include "zavo/io/file_ports.h"
#include "zavo/io/read_stream.h"
#include "zavo/io/write_stream.h"

namespace Korrin::FileUtils {
namespace {

constexpr std::uint32_t kStreamBufferSize = 4096;

VDateTime ToDateTime(const sys::SystemTime& time) {
  VDateTime record{};
  record.year = time.year;
  record.milliseconds = time.milliseconds;
  record.kind = 2;
  record.day = static_cast<std::uint8_t>(time.day);
  record.month = static_cast<std::uint8_t>(time.month);
  record.hour = static_cast<std::uint8_t>(time.hour);
  record.minute = static_cast<std::uint8_t>(time.minute);
  record.second = static_cast<std::uint8_t>(time.second);
  return record;
}

bool IsDriveRoot(const String16& root) { return root.size() >= 2 && root[1] == u':'; }

template <class Stream>
Stream* OpenStream(const String16& path, AccessMode mode, KorrByteOrdering byteOrdering) {
  if (path.empty()) return nullptr;
  // The port is never told to delete its file: the stream owns the port, not the file.
  auto port = std::make_unique<CFilePort>(mode, 0);
  if (port->Open(path.c_str()) != 0) return nullptr;
  auto* stream = new Stream(port.get(), byteOrdering, kStreamBufferSize, 0, false);
  static_cast<void>(port.release());
  return stream;
}

}  // namespace

CFileSpec::CFileSpec(const String16& path) { *this = path; }

CFileSpec::CFileSpec(const CFileSpec& other) { *this = other; }

CFileSpec::~CFileSpec() = default;

CFileSpec& CFileSpec::operator=(const CFileSpec& other) {
  fullPath = other.fullPath;
  PathUtilities::RemoveTrailingslash(fullPath);
  root = other.root;
  folderPath = other.folderPath;
  fileTitle = other.fileTitle;
  fileExtension = other.fileExtension;
  return *this;
}

CFileSpec& CFileSpec::operator=(const String16& path) {
  // The path rules read a path up to its first NUL, so a path holding one would stand for the
  // shorter path and its file: it is refused as an invalid path is, the fields left as they were.
  if (path.find(u'\0') != String16::npos) return *this;
  // The components come from the path as given, before its trailing backslash goes, so a
  // folder path with a trailing backslash keeps the whole folder and has no title.
  const std::u16string_view text = PathText::AsCString(path);
  const auto parts = PathText::Split(text);
  String16 newRoot(text.substr(0, PathText::RootLength(text)));
  String16 newFolder(parts.folder);
  String16 newTitle(parts.title);
  String16 newExtension(parts.extension);
  String16 newFullPath = path;
  PathUtilities::RemoveTrailingslash(newFullPath);
  fullPath = std::move(newFullPath);
  root = std::move(newRoot);
  folderPath = std::move(newFolder);
  fileTitle = std::move(newTitle);
  fileExtension = std::move(newExtension);
  return *this;
}

bool CFileSpec::operator==(const CFileSpec& other) const { return fullPath == other.fullPath; }

bool CFileSpec::operator!=(const CFileSpec& other) const { return !(*this == other); }

CFileSpec::operator String16() const { return fullPath; }

String16 CFileSpec::ZavoGetFullPathName() const { return fullPath; }

String16 CFileSpec::ZavoGetFileName() const { return fileTitle + fileExtension; }

String16 CFileSpec::ZavoGetFileTitle() const { return fileTitle; }

String16 CFileSpec::ZavoGetFileExtension() const {
  return fileExtension.empty() ? String16() : fileExtension.substr(1);
}

String16 CFileSpec::ZavoGetFolderPath() const {
  String16 folder = folderPath;
  PathUtilities::RemoveTrailingslash(folder);
  return folder;
}

String16 CFileSpec::ZavoGetRoot() const { return root; }

unsigned char CFileSpec::Exists() const { return PathUtilities::ExistsOnDisk(fullPath); }

ResultCode CFileSpec::CreateNewFile() const {
  sys::ScopedFileHandle handle;
  const sys::Error error = sys::OpenFile(fullPath, sys::FileAccess::kReadWrite, sys::kShareRead,
                                         sys::FileDisposition::kCreateAlways,
                                         sys::FileHint::kRandomAccess, handle.out());
  return error == sys::Error::kNone ? 0 : kErr_Failed;
}

ResultCode CFileSpec::DeleteTheFile() const {
  return sys::RemoveFile(fullPath) == sys::Error::kNone ? 0 : kErr_Generic;
}

// The folder is the root and the folder component. Only a drive root ("C:\") is composed as a
// drive: for a share or a path rooted without a drive (every POSIX path) the folder component
// already starts at the root, and composing its first character with a colon would name
// something else ("\:\tmp\") and never create the folder.
ResultCode CFileSpec::CreateNewFolder() const {
  const char16_t* drive = IsDriveRoot(root) ? root.c_str() : nullptr;
  const String16 folder = PathUtilities::MakePath(drive, folderPath.c_str(), nullptr, nullptr);
  return Folder::CreateOnDisk(folder) ? 0 : kErr_Generic;
}

ResultCode CFileSpec::GetFileSize(unsigned long long* size) const {
  if (size == nullptr) return kErr_BadParameter;
  *size = 0;
  sys::ScopedFileHandle handle;
  if (sys::OpenFile(fullPath, sys::FileAccess::kRead, sys::kShareNone,
                    sys::FileDisposition::kOpenExisting, sys::FileHint::kNone,
                    handle.out()) != sys::Error::kNone) {
    return kErr_FileSize;
  }
  unsigned long long measured = 0;
  const sys::Error error = sys::FileSize(handle.get(), &measured);
  if (error != sys::Error::kNone) return kErr_FileSize;
  *size = measured;
  return 0;
}

ResultCode CFileSpec::GetCreationTime(VDateTime* time) const {
  if (time == nullptr) return kErr_BadParameter;
  sys::FileAttributeData data{};
  if (sys::ReadFileAttributes(fullPath, data) != sys::Error::kNone) return kErr_NoFileTimes;
  *time = ToDateTime(data.creationTime);
  return 0;
}

ResultCode CFileSpec::GetModificationTime(VDateTime* time) const {
  if (time == nullptr) return kErr_BadParameter;
  sys::FileAttributeData data{};
  if (sys::ReadFileAttributes(fullPath, data) != sys::Error::kNone) return kErr_NoFileTimes;
  *time = ToDateTime(data.lastWriteTime);
  return 0;
}

CReadStream* CFileSpec::OpenReadStream(KorrByteOrdering byteOrdering) const {
  return OpenStream<CReadStream>(fullPath, kAccessMode_Read, byteOrdering);
}

CWriteStream* CFileSpec::OpenWriteStream(KorrByteOrdering byteOrdering) const {
  return OpenStream<CWriteStream>(fullPath, kAccessMode_Write, byteOrdering);
}

}  // namespace Korrin::FileUtils
