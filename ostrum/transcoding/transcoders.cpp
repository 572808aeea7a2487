// The fast transcoders. Runs of ASCII go to the block kernels of the chosen path; other
// characters are decoded inline, a well-formed sequence in one step from a four-byte word,
// and anything malformed by the same single-character decoder as the reference transcoders.
//
// Each result is written once, straight into the string, which is sized for it without being
// written first (platform/string_overwrite.h): UTF-8 to UTF-16 at one unit a byte, its largest
// size; UTF-16 to UTF-8 at one byte a unit while the text is ASCII, and from the first other
// unit on at three bytes a unit, the largest size, then cut to what was written.
#include "ostrum/transcoding/transcoders.h"

#include <algorithm>
#include <cstdint>

#include "platform/string_overwrite.h"
#include "platform/unicode_codec.h"

namespace ostrum::utility::transcoding {
namespace {

namespace unicode = sys::unicode;

template <class T>
std::size_t Distance(const T* from, const T* to) {
  return static_cast<std::size_t>(to - from);
}

// Decodes the well-formed two-, three- or four-byte sequence at `next`, which has at least four
// readable bytes, into `out`, moving both past it; false (nothing moved) for anything else.
bool DecodeWellFormed(const char8_t*& next, char16_t*& out) {
  const std::uint32_t word =
      static_cast<std::uint32_t>(next[0]) | static_cast<std::uint32_t>(next[1]) << 8 |
      static_cast<std::uint32_t>(next[2]) << 16 | static_cast<std::uint32_t>(next[3]) << 24;
  const std::uint32_t lead = word & 0xFF;
  const std::uint32_t second = word >> 8 & 0x3F;
  const std::uint32_t third = word >> 16 & 0x3F;
  if ((word & 0xC0E0) == 0x80C0) {
    if (lead < 0xC2) return false;
    *out++ = static_cast<char16_t>((lead & 0x1F) << 6 | second);
    next += 2;
    return true;
  }
  if ((word & 0xC0C0F0) == 0x8080E0) {
    const std::uint32_t value = (lead & 0x0F) << 12 | second << 6 | third;
    if (value < 0x800 || unicode::IsSurrogate(value)) return false;
    *out++ = static_cast<char16_t>(value);
    next += 3;
    return true;
  }
  if ((word & 0xC0C0C0F8) == 0x808080F0) {
    const std::uint32_t value =
        (lead & 0x07) << 18 | second << 12 | third << 6 | (word >> 24 & 0x3F);
    if (value < 0x10000 || value > 0x10FFFF) return false;
    out[0] = static_cast<char16_t>(0xD7C0 + (value >> 10));  // 0xD800 + ((value - 0x10000) >> 10)
    out[1] = static_cast<char16_t>(0xDC00 | (value & 0x3FF));
    out += 2;
    next += 4;
    return true;
  }
  return false;
}

// Converts from `next` until the input ends or the chunk is nearly full; returns the chunk's end.
// No character gives more units than it has bytes, so starting characters only in the first
// chunkSize - 1 bytes keeps the output inside the chunk (the last one, started inside, may give
// two units). The main loop stops four bytes short of the end, so that each of its steps may
// read a four-byte word; the last bytes go one character at a time. Where the path has a vector
// decoder, it takes over at each non-ASCII byte; the character it stops at (malformed, or near
// the end) goes through the scalar code before it is tried again.
char16_t* FillUTF16(const Kernels& kernels, const char8_t*& next, const char8_t* end, char16_t* out,
                    std::size_t chunkSize) {
  const std::size_t left = Distance(next, end);
  const char8_t* const limit = next + std::min(left, chunkSize - 1);
  const char8_t* const wordLimit = next + std::min(left < 3 ? 0 : left - 3, chunkSize - 1);
  const char8_t* decodeFrom = kernels.decodeUTF8 != nullptr ? next : limit;
  while (next < wordLimit) {
    if (*next < 0x80) {
      // A short run of ASCII inline, a longer one by the kernel.
      *out++ = *next++;
      if (next == limit || *next >= 0x80) continue;
      *out++ = *next++;
      const std::size_t done = kernels.widenAscii(next, Distance(next, limit), out);
      next += done;
      out += done;
      continue;
    }
    if (next >= decodeFrom) {
      std::size_t written = 0;
      next += kernels.decodeUTF8(next, Distance(next, limit), out, written);
      out += written;
      decodeFrom = next + 1;
      continue;
    }
    if (DecodeWellFormed(next, out)) continue;
    out += unicode::EncodeUTF16(unicode::DecodeUTF8(next, end), out);
  }
  while (next < limit) {
    out += unicode::EncodeUTF16(unicode::DecodeUTF8(next, end), out);
  }
  return out;
}

// Writes a unit that is not a surrogate as two or three UTF-8 bytes, as one four-byte store
// (within the slack the output has); returns the number of bytes.
std::size_t EncodeMultiByte(std::uint32_t unit, char8_t* out) {
  const std::uint32_t two = (0xC0 | unit >> 6) | (0x80 | (unit & 0x3F)) << 8;
  const std::uint32_t three =
      (0xE0 | unit >> 12) | (0x80 | (unit >> 6 & 0x3F)) << 8 | (0x80 | (unit & 0x3F)) << 16;
  const bool isTwo = unit < 0x800;
  const std::uint32_t word = isTwo ? two : three;
  out[0] = static_cast<char8_t>(word);
  out[1] = static_cast<char8_t>(word >> 8);
  out[2] = static_cast<char8_t>(word >> 16);
  out[3] = 0;
  return isTwo ? 2 : 3;
}

// Converts [next, end) into `out`, which has room for its UTF-8 and kEncodeSlack bytes more,
// and returns the end of what it wrote.
char8_t* FillUTF8(const Kernels& kernels, const char16_t* next, const char16_t* end, char8_t* out) {
  // After the vector encoder stops (at an unpaired surrogate, or near the end), this many
  // units go one at a time, or fewer if a surrogate is passed first.
  std::size_t unitsAlone = 0;
  while (next != end) {
    if (kernels.encodeUTF8 != nullptr && unitsAlone == 0) {
      std::size_t written = 0;
      next += kernels.encodeUTF8(next, Distance(next, end), out, written);
      out += written;
      unitsAlone = 8;
      continue;
    }
    if (unitsAlone != 0) --unitsAlone;
    const char16_t unit = *next;
    if (unit < 0x80) {
      // Every unit left has at least one byte of room.
      const std::size_t done = kernels.narrowAscii(next, Distance(next, end), out);
      next += done;
      out += done;
      continue;
    }
    if (!unicode::IsSurrogate(unit)) {
      out += EncodeMultiByte(unit, out);
      ++next;
      continue;
    }
    char32_t value = unicode::DecodeUTF16(next, end);
    if (unicode::IsSurrogate(value)) value = unicode::kReplacement;
    out += unicode::EncodeUTF8(value, out);
    unitsAlone = 0;
  }
  return out;
}

}  // namespace

String16 UTF8to16(const String8& text, Path path) {
  const Kernels& kernels = KernelsFor(path);
  String16 result;
  // Every byte gives at most one unit (a four-byte sequence gives two): the text's size, and
  // the one unit more that FillUTF16 asks for beyond the last character, hold the result.
  sys::ResizeAndOverwrite(result, text.size() + 1, [&](char16_t* data, std::size_t room) {
    const char8_t* next = text.data();
    const char8_t* const end = next + text.size();
    char16_t* out = data;
    while (next != end) out = FillUTF16(kernels, next, end, out, room - Distance(data, out));
    return Distance(data, out);
  });
  return result;
}

String8 UTF16to8(const String16& text, Path path) {
  const Kernels& kernels = KernelsFor(path);
  const char16_t* const begin = text.data();
  const char16_t* const end = begin + text.size();
  String8 result;
  std::size_t ascii = 0;
  sys::ResizeAndOverwrite(result, text.size(), [&](char8_t* data, std::size_t room) {
    ascii = kernels.narrowAscii(begin, room, data);
    return ascii;
  });
  if (ascii == text.size()) return result;
  // From the first other unit on, the result is made again at the largest size the rest can
  // have and cut to what was written. Measuring the rest first, for an exact size, cost more:
  // 0.9 M instructions of 7.5 M a call on the benchmark's mixed text. The string keeps that
  // room as its capacity; in a large block the pages past what was written are never touched.
  String8 whole;
  const std::size_t largest = ascii + 3 * (text.size() - ascii);
  sys::ResizeAndOverwrite(whole, largest + kEncodeSlack, [&](char8_t* data, std::size_t) {
    std::copy_n(result.data(), ascii, data);
    return Distance(data, FillUTF8(kernels, begin + ascii, end, data + ascii));
  });
  return whole;
}

}  // namespace ostrum::utility::transcoding
