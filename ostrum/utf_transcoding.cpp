// UTF-8 <-> UTF-16 transcoding of whole strings, through the fastest kernels this processor
// runs (see transcoding/).
#include <cstring>

#include "ostrum/transcoding/transcoders.h"
#include "ostrum/utility.h"

namespace ostrum::utility {

String16 UTF8to16(const String8& text) {
  return transcoding::UTF8to16(text, sys::FastestVectorPath());
}

String8 UTF16to8(const String16& text) {
  return transcoding::UTF16to8(text, sys::FastestVectorPath());
}

String16 AsciiToUTF16(const char* text) {
  if (text == nullptr) return {};
  const std::size_t size = std::strlen(text);
  String16 result(size, u'\0');
  for (std::size_t index = 0; index < size; ++index) {
    result[index] = static_cast<unsigned char>(text[index]);
  }
  return result;
}

}  // namespace ostrum::utility
