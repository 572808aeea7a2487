// The writer test of a preset held in memory, through a temporary file.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>

#include "platform/c_file.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/file_system_narrow.h"
#include "zavo/encoder/preset_format_name.h"
#include "zavo/frame/result_codes.h"

namespace Korrin {
namespace {

// Makes the one folder; its parent must exist.
sys::Error MakeOneFolder(const StringA& folder) {
  const auto wide = sys::SystemCodePageToUTF16(folder.c_str());
  return wide ? sys::MakeFolder(*wide) : sys::Error::kInvalidName;
}

// The system's temporary folder, made when it is missing.
std::optional<StringA> TemporaryFolder() {
  StringA folder;
  if (sys::TempFolderPathA(folder) != sys::Error::kNone) return std::nullopt;
  if (!sys::PathExistsA(folder)) {
    const sys::Error error = MakeOneFolder(folder);
    if (error != sys::Error::kNone && error != sys::Error::kAlreadyExists) return std::nullopt;
  }
  return folder;
}

// A new, empty, uniquely named file "vpr....tmp" in the folder. When it cannot be made, the
// folder is made again (it may have been removed meanwhile) and the name tried once more.
std::optional<StringA> MakeTemporaryFile(const StringA& folder) {
  StringA path;
  if (sys::MakeTempFileNameA(folder, "vpr", path) == sys::Error::kNone) return path;
  if (MakeOneFolder(folder) != sys::Error::kNone) return std::nullopt;
  if (sys::MakeTempFileNameA(folder, "vpr", path) == sys::Error::kNone) return path;
  return std::nullopt;
}

// Writes the units little-endian, whatever the machine's byte order.
bool WriteUnits(std::FILE* stream, const char16_t* text, std::uint32_t unitCount) {
  constexpr std::size_t kChunkUnits = 4096;
  unsigned char bytes[kChunkUnits * 2];
  for (std::size_t done = 0; done < unitCount;) {
    const std::size_t count = std::min<std::size_t>(kChunkUnits, unitCount - done);
    for (std::size_t index = 0; index < count; ++index) {
      bytes[2 * index] = static_cast<unsigned char>(text[done + index] & 0xFF);
      bytes[2 * index + 1] = static_cast<unsigned char>(text[done + index] >> 8);
    }
    if (std::fwrite(bytes, 2, count, stream) != count) return false;
    done += count;
  }
  return true;
}

// Writes the preset into the file, flushed and closed; false when any of it was not written.
bool WritePresetFile(const String16& path, const char16_t* text, std::uint32_t unitCount) {
  std::FILE* stream = sys::OpenCFile(path, u"wb");
  if (stream == nullptr) return false;
  const bool written = WriteUnits(stream, text, unitCount) && std::fflush(stream) == 0;
  const bool closed = std::fclose(stream) == 0;
  return written && closed;
}

}  // namespace

ResultCode VIsPresetForThisWriter(const char16_t* presetText, std::uint32_t unitCount,
                                  const char16_t* writerName, unsigned char* isForWriter) {
  // Checked here, before any file is made, rather than only by the file test.
  if (presetText == nullptr || writerName == nullptr || isForWriter == nullptr) {
    return kErr_BadParameter;
  }
  const auto folder = TemporaryFolder();
  if (!folder) return kErr_Failed;
  const auto path = MakeTemporaryFile(*folder);
  if (!path) return kErr_Failed;
  const auto widePath = sys::SystemCodePageToUTF16(path->c_str());
  if (!widePath) return kErr_Failed;

  // The temporary file goes again on every path, also when it could not be written.
  const ResultCode result = WritePresetFile(*widePath, presetText, unitCount)
                                ? VIsPresetFileForThisWriter(path->c_str(), writerName, isForWriter)
                                : kErr_Failed;
  // The answer stands whether or not the file could be removed: it is a temporary file, and
  // the caller has no way to act on a leftover.
  static_cast<void>(sys::RemoveFile(*widePath));
  return result;
}

}  // namespace Korrin
