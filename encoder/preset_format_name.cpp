// The block-wise search for the format name of a preset.
#include "zavo/encoder/preset_format_name.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/c_file.h"
#include "platform/code_page.h"
#include "zavo/frame/result_codes.h"

namespace Korrin {
namespace {

constexpr std::size_t kBlockUnits = 1023;
// The longest name kept, with room for its terminating zero in a buffer of 260 units.
constexpr std::size_t kLongestName = 259;
constexpr std::u16string_view kHeaderMarker = u"<Header";
constexpr std::u16string_view kNameMarker = u"WriterFormatName=";

// Reads up to kBlockUnits little-endian units into `block`; returns the number read. A
// trailing odd byte is not a unit.
std::size_t ReadBlock(std::FILE* stream, char16_t* block) {
  unsigned char bytes[kBlockUnits * 2];
  const std::size_t count = std::fread(bytes, 2, kBlockUnits, stream);
  for (std::size_t index = 0; index < count; ++index) {
    block[index] = static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
  }
  return count;
}

// The block as text: the markers are looked for up to its first zero unit.
std::u16string_view BlockText(const char16_t* block, std::size_t count) {
  return {block, static_cast<std::size_t>(std::find(block, block + count, u'\0') - block)};
}

}  // namespace

ResultCode VGetFormatName(std::FILE* stream, char16_t* name, std::uint32_t capacity) {
  if (stream == nullptr || name == nullptr || capacity == 0) return kErr_BadParameter;
  char16_t block[kBlockUnits];
  bool headerSeen = false;
  while (!std::feof(stream)) {
    const std::size_t count = ReadBlock(stream, block);
    // A stream that delivers nothing without reaching its end cannot be read (Windows' runtime
    // reports a write-only stream so, without an error flag): stop rather than spin.
    if (std::ferror(stream) || (count == 0 && !std::feof(stream))) return kErr_Failed;

    const std::u16string_view text = BlockText(block, count);
    const std::size_t header = text.find(kHeaderMarker);
    if (header == std::u16string_view::npos && !headerSeen) continue;
    headerSeen = true;
    const std::size_t marker =
        text.find(kNameMarker, header == std::u16string_view::npos ? 0 : header);
    if (marker == std::u16string_view::npos) continue;

    const std::u16string_view units(block, count);
    const std::size_t quote = units.find(u'"', marker);
    if (quote == std::u16string_view::npos || quote + 1 == count) continue;
    const std::size_t start = quote + 1;
    const std::size_t end = std::min(units.find(u'"', start), count);
    // A longer value is refused rather than cut, so that it cannot pass for another writer.
    if (end - start > kLongestName) return kErr_NotFound;
    // The name is the text of the value: it ends at a zero unit within the quotes.
    const std::size_t length = BlockText(block + start, end - start).size();
    if (length > capacity) return kErr_NotFound;
    std::copy(block + start, block + start + length, name);
    name[length] = u'\0';
    return 0;
  }
  return kErr_NotFound;
}

ResultCode VGetFormatName(const char16_t* path, char16_t* name, std::uint32_t capacity) {
  if (path == nullptr || name == nullptr || capacity == 0) return kErr_BadParameter;
  std::FILE* stream = sys::OpenCFile(path, u"rb");
  if (stream == nullptr) return kErr_FileOpen;
  const ResultCode result = VGetFormatName(stream, name, capacity);
  std::fclose(stream);
  return result;
}

ResultCode VGetFormatName(const char* path, char16_t* name, std::uint32_t capacity) {
  if (path == nullptr || name == nullptr || capacity == 0) return kErr_BadParameter;
  const auto widePath = sys::SystemCodePageToUTF16(path);
  if (!widePath) return kErr_FileOpen;
  return VGetFormatName(widePath->c_str(), name, capacity);
}

}  // namespace Korrin
