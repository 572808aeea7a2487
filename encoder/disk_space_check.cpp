// The re-encode disk space check: the source's size against the room on the destination's
// volume.
#include "zavo/encoder/disk_space_check.h"

#include "encoder/re_encode_room.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "zavo/files/path_utilities.h"
#include "zavo/frame/result_codes.h"

namespace Korrin {
namespace {

// The folder that will receive the destination, with its drive or share: C:\Out\ for
// C:\Out\clip.mov. A bare file name has none and is judged by the current directory's volume.
String16 DestinationFolder(const char16_t* destinationPath) {
  String16 folder = PathUtilities::ZavoGetFullFolderPath(destinationPath);
  if (folder.empty()) folder = u".\\";
  return folder;
}

}  // namespace

ResultCode CheckReEncodeDiskSpaceRemaining(const char16_t* sourcePath,
                                           const char16_t* destinationPath) {
  if (sourcePath == nullptr || destinationPath == nullptr) return kErr_FileWrite;
  const String16 folder = DestinationFolder(destinationPath);

  sys::ScopedFileHandle source;
  if (sys::OpenFile(sourcePath, sys::FileAccess::kAttributesOnly, sys::kShareNone,
                    sys::FileDisposition::kOpenExisting, sys::FileHint::kNone,
                    source.out()) != sys::Error::kNone) {
    return kErr_FileWrite;
  }
  unsigned long long sourceSize = 0;
  unsigned long long freeBytes = 0;
  const bool room = sys::FileSize(source.get(), &sourceSize) == sys::Error::kNone &&
                    sys::FreeBytesForCaller(folder, freeBytes) == sys::Error::kNone &&
                    HasRoomForReEncode(freeBytes, sourceSize);
  return room ? 0 : kErr_FileWrite;
}

}  // namespace Korrin
