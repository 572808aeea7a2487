// UTF-8 to UTF-16 for text that must be well-formed. The library's replacing conversion does the
// work; only when its result holds a U+FFFD is the text read again, sequence by sequence with
// the decoder that conversion is built on, to tell a malformed sequence from a U+FFFD that the
// text itself holds and to find where the first malformed one starts. Well-formed text without
// U+FFFD, the common case, costs one quick scan of the result on top of the conversion.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/unicode_codec.h"
#include "zavo/modern/text.h"

namespace zavo {
namespace {

constexpr char16_t kReplacement = static_cast<char16_t>(sys::unicode::kReplacement);

// True when some unit is U+FFFD. Blocks of units are compared without a branch inside, which
// the compiler turns into vector compares.
bool HoldsReplacement(std::u16string_view text) {
  constexpr std::size_t kBlock = 64;
  const char16_t* next = text.data();
  const char16_t* const end = next + text.size();
  for (; end - next >= static_cast<std::ptrdiff_t>(kBlock); next += kBlock) {
    unsigned hits = 0;
    for (std::size_t index = 0; index < kBlock; ++index) {
      hits |= static_cast<unsigned>(next[index] == kReplacement);
    }
    if (hits != 0) return true;
  }
  return std::find(next, end, kReplacement) != end;
}

// The encoded U+FFFD, which the decoder returns as it returns the mark of a malformed sequence.
constexpr char8_t kEncodedReplacement[] = {0xEF, 0xBF, 0xBD};

// The byte offset of the first malformed sequence, or nothing when the text is well-formed.
std::optional<std::size_t> FirstMalformed(std::u8string_view utf8) {
  const char8_t* const begin = utf8.data();
  const char8_t* const end = begin + utf8.size();
  const char8_t* next = begin;
  while (next != end) {
    const char8_t* const start = next;
    if (sys::unicode::DecodeUTF8(next, end) != sys::unicode::kReplacement) continue;
    const bool written = next - start == sizeof kEncodedReplacement &&
                         std::memcmp(start, kEncodedReplacement, sizeof kEncodedReplacement) == 0;
    if (!written) return static_cast<std::size_t>(start - begin);
  }
  return std::nullopt;
}

}  // namespace

std::u16string to_utf16_strict(std::u8string_view utf8, std::error_code& error,
                               std::size_t& offset) noexcept {
  error.clear();
  offset = utf8.size();
  try {
    std::u16string text = to_utf16(utf8);
    if (!HoldsReplacement(text)) return text;
    if (const std::optional<std::size_t> malformed = FirstMalformed(utf8)) {
      offset = *malformed;
      error = make_error_code(kErr_BadParameter);
      return {};
    }
    return text;
  } catch (...) {
    error = detail::CurrentFailure();
    return {};
  }
}

}  // namespace zavo
