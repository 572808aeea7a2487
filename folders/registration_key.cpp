// The text under which the registry stores a folder's cache file.
#include "folders/registration_key.h"

#include "platform/unicode_codec.h"
#include "zavo/files/path_utilities.h"
#include "zavo/strings/conversions.h"

namespace FolderRegistrar {
namespace {

namespace unicode = sys::unicode;

// Whether the unit at `index` is a surrogate without its partner.
bool IsLoneSurrogate(const String16& text, std::size_t index) {
  const char16_t unit = text[index];
  if (unicode::IsLeadSurrogate(unit)) {
    return index + 1 == text.size() || !unicode::IsTrailSurrogate(text[index + 1]);
  }
  if (unicode::IsTrailSurrogate(unit)) {
    return index == 0 || !unicode::IsLeadSurrogate(text[index - 1]);
  }
  return false;
}

// The key text: UTF-8 as the conversion gives it, except that a lone surrogate, which the
// conversion turns into U+FFFD (so that names differing only there shared a key), is written
// as the three bytes the UTF-8 pattern gives its value: ED, then A0..BF, then 80..BF. Well-formed
// UTF-8 never holds ED followed by A0..BF, so the key of a name with a lone surrogate differs
// from the key of every name without one, and as the rule maps each text to one byte sequence
// and back, two texts never share a key. Text without a lone surrogate keeps exactly the key it
// always had, and nothing needs escaping.
String8 KeyText(const String16& text) {
  String8 key;
  std::size_t runStart = 0;
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (!IsLoneSurrogate(text, index)) continue;
    key += Korrin::StringUtils::VUTF16ToUTF8(text.substr(runStart, index - runStart));
    const char16_t unit = text[index];
    key += static_cast<char8_t>(0xE0 | (unit >> 12));
    key += static_cast<char8_t>(0x80 | ((unit >> 6) & 0x3F));
    key += static_cast<char8_t>(0x80 | (unit & 0x3F));
    runStart = index + 1;
  }
  if (runStart == 0) return Korrin::StringUtils::VUTF16ToUTF8(text);
  key += Korrin::StringUtils::VUTF16ToUTF8(text.substr(runStart));
  return key;
}

}  // namespace

String8 MakeRegistrationKey(const String16& folder, const String16& qualifier) {
  String16 folderText = folder;
  Korrin::PathUtilities::RemoveTrailingslash(folderText);
  String8 key = KeyText(folderText);
  if (!qualifier.empty()) {
    key += u8'#';
    key += KeyText(qualifier);
  }
  return key;
}

}  // namespace FolderRegistrar
