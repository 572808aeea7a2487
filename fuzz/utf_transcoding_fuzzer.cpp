// UTF-8 and UTF-16 text from outside through the transcoders. Valid UTF-8 must come back
// unchanged from a round trip and invalid UTF-8 must not (the transcoder's output is always
// valid); UTF-16 must come back with each unpaired surrogate replaced by U+FFFD. Every path
// the processor runs must give the reference transcoders' result.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "ostrum/transcoding/transcoders.h"
#include "ostrum/utility.h"
#include "zavo/strings/conversions.h"

namespace {

// An independent, plain reading of the UTF-8 rules (shortest form, no surrogates, at most
// U+10FFFF), to judge the transcoder against.
bool IsValidUTF8(const std::u8string& text) {
  std::size_t index = 0;
  while (index < text.size()) {
    const auto lead = static_cast<unsigned>(text[index]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80)
      length = 1, value = lead;
    else if (lead >= 0xC2 && lead <= 0xDF)
      length = 2, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
      length = 3, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
      length = 4, value = lead & 0x07;
    else
      return false;
    if (text.size() - index < length) return false;
    for (std::size_t offset = 1; offset < length; ++offset) {
      const auto unit = static_cast<unsigned>(text[index + offset]);
      if ((unit & 0xC0) != 0x80) return false;
      value = (value << 6) | (unit & 0x3F);
    }
    if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000)) return false;
    if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return false;
    index += length;
  }
  return true;
}

bool IsLead(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrail(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

String16 WithUnpairedSurrogatesReplaced(String16 text) {
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (IsLead(text[index]) && index + 1 < text.size() && IsTrail(text[index + 1])) {
      ++index;
    } else if (IsLead(text[index]) || IsTrail(text[index])) {
      text[index] = u'\uFFFD';
    }
  }
  return text;
}

namespace transcoding = ostrum::utility::transcoding;

constexpr transcoding::Path kPaths[] = {transcoding::Path::kPortable, transcoding::Path::kSse2,
                                        transcoding::Path::kAvx2, transcoding::Path::kAvx512};

void CheckUTF8(const std::u8string& text) {
  const String16 wide = ostrum::utility::UTF8to16(text);
  ZAVO_FUZZ_CHECK(wide == transcoding::ReferenceUTF8to16(text));
  for (transcoding::Path path : kPaths) {
    if (sys::CanRun(path)) ZAVO_FUZZ_CHECK(transcoding::UTF8to16(text, path) == wide);
  }
  ZAVO_FUZZ_CHECK(wide.size() <= text.size());
  ZAVO_FUZZ_CHECK(WithUnpairedSurrogatesReplaced(wide) == wide);
  const bool sameAfterRoundTrip = ostrum::utility::UTF16to8(wide) == text;
  ZAVO_FUZZ_CHECK(sameAfterRoundTrip == IsValidUTF8(text));
  String16 throughLibrary;
  ZAVO_FUZZ_CHECK(Korrin::StringUtils::VUTF8ToUTF16(text, throughLibrary) == 0);
  ZAVO_FUZZ_CHECK(throughLibrary == wide);
}

void CheckUTF16(const String16& text) {
  const String8 narrow = ostrum::utility::UTF16to8(text);
  ZAVO_FUZZ_CHECK(narrow == transcoding::ReferenceUTF16to8(text));
  for (transcoding::Path path : kPaths) {
    if (sys::CanRun(path)) ZAVO_FUZZ_CHECK(transcoding::UTF16to8(text, path) == narrow);
  }
  ZAVO_FUZZ_CHECK(IsValidUTF8(narrow));
  ZAVO_FUZZ_CHECK(ostrum::utility::UTF8to16(narrow) == WithUnpairedSurrogatesReplaced(text));
  String8 throughLibrary;
  ZAVO_FUZZ_CHECK(Korrin::StringUtils::VUTF16ToUTF8(text, throughLibrary) == 0);
  ZAVO_FUZZ_CHECK(throughLibrary == narrow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zavo_fuzz::FuzzInput input(data, size);
  if (input.TakeByte() % 2 == 0) {
    CheckUTF8(input.TakeRestAsBytes());
  } else {
    CheckUTF16(input.TakeRestAsUnits());
  }
  return 0;
}
