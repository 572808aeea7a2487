// Whether a preset belongs to a writer: its format name, with older writer names read as the
// names of the writers that replaced them.
#include <string_view>

#include "zavo/encoder/preset_format_name.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings/wide_cstring.h"

namespace Korrin {
namespace {

constexpr std::uint32_t kNameCapacity = 260;

// The writer a preset's name stands for today.
const char16_t* CurrentWriterName(const char16_t* presetName) {
  const std::u16string_view name(presetName);
  if (name.find(u"Halvard Vorlic Video") != std::u16string_view::npos ||
      name.find(u"KZM | K7M (H.264)") != std::u16string_view::npos) {
    return u"KZM | K7M";
  }
  return presetName;
}

bool IsEqual(const char16_t* a, const char16_t* b) { return StringUtils::VWIsEqual(a, b, 0) != 0; }

}  // namespace

ResultCode VIsPresetFileForThisWriter(const char* path, const char16_t* writerName,
                                      unsigned char* isForWriter) {
  if (path == nullptr || writerName == nullptr || isForWriter == nullptr) {
    return kErr_BadParameter;
  }
  char16_t presetName[kNameCapacity + 1];
  if (const ResultCode result = VGetFormatName(path, presetName, kNameCapacity)) return result;
  const bool belongs = IsEqual(CurrentWriterName(presetName), writerName) ||
                       (IsEqual(presetName, u"MPEG") && IsEqual(writerName, u"MPEG2-DVD"));
  *isForWriter = belongs ? 1 : 0;
  return 0;
}

}  // namespace Korrin
