// Any UTF-16 text as a path through the textual path functions: split (into buffers sized
// exactly as documented), components, composition, roots, trailing separators, extensions
// and the long-path form. Only text is handled; nothing reaches the file system.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "zavo/files/path_normalization.h"
#include "zavo/files/path_utilities.h"

namespace {

namespace Paths = Korrin::PathUtilities;

using Buffer = std::unique_ptr<char16_t[]>;

// One unit more than the path, for the terminating zero: a path of 5 units gets 6. The heap block
// ends right there, so the address sanitizer sees a write past it; its content starts
// uninitialised.
Buffer ComponentBuffer(const String16& path) { return Buffer(new char16_t[path.size() + 1]); }

void CheckSplitAndCompose(const String16& path) {
  const Buffer drive = ComponentBuffer(path), folder = ComponentBuffer(path),
               title = ComponentBuffer(path), extension = ComponentBuffer(path);
  // SplitPath has to terminate all four buffers, those of absent components included, because
  // MakePath reads them next.
  Paths::SplitPath(path, drive.get(), folder.get(), title.get(), extension.get());
  const String16 composed =
      Paths::MakePath(drive.get(), folder.get(), title.get(), extension.get());
  static_cast<void>(composed);
  static_cast<void>(Paths::MakePath(nullptr, folder.get(), title.get(), nullptr));
}

void CheckComponents(const String16& path) {
  const String16 name = Paths::ZavoGetFileName(path);
  ZAVO_FUZZ_CHECK(name.size() <= path.size());
  ZAVO_FUZZ_CHECK(Paths::ZavoGetFileTitle(path).size() <= name.size());
  ZAVO_FUZZ_CHECK(Paths::ZavoGetFileExtension(path).size() <= name.size());
  static_cast<void>(Paths::ZavoGetFolderPath(path));
  static_cast<void>(Paths::ZavoGetFullFolderPath(path));
  static_cast<void>(Paths::ZavoGetFolderName(path));
  static_cast<void>(Paths::ZavoGetRootOrVolume(path));
}

void CheckEdits(const String16& path) {
  String16 edited = path;
  Paths::AddTrailingslash(edited);
  Paths::RemoveTrailingslash(edited);
  Paths::RemoveExtension(edited);
  // Adding a separator may lengthen the text by one unit and neither later step may lengthen it,
  // so a path of 3 units may end with at most 4.
  ZAVO_FUZZ_CHECK(edited.size() <= path.size() + 1);
}

void CheckNormalization(const String16& path) {
  // The two calls below work on the normalized text, not on the raw path.
  const String16 normalized = Korrin::PathUtilities::ToNormalizedPath(path);
  static_cast<void>(Korrin::PathUtilities::IsNormalizedPath(normalized));
  static_cast<void>(Korrin::PathUtilities::RemovePathNormalization(normalized));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zavo_fuzz::FuzzInput input(data, size);
  // An odd last byte is dropped, so 7 bytes give 3 units; an empty input gives an empty path,
  // which the checks must also survive.
  const String16 path = input.TakeRestAsUnits();
  CheckSplitAndCompose(path);
  CheckComponents(path);
  CheckEdits(path);
  CheckNormalization(path);
  return 0;
}
