// Base64 in the single-line and MIME layouts. Both are full lines of 57 bytes (76 characters)
// followed by what is left, so both are written line by line: the kernel writes a line and its
// "\r\n", and in the single-line layout the next line is written over that break. A one-unit
// wider buffer holds the break after the last full line, which the result then leaves out.
#include "strings/base64_layouts.h"

#include <cstddef>

#include "platform/string_overwrite.h"
#include "strings/base64_kernels.h"

namespace Korrin::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineCharacters = kLineUnits - 2;
constexpr std::size_t kBreakUnits = 2;

char16_t Character(unsigned value) { return static_cast<char16_t>(kAlphabet[value & 0x3Fu]); }

// `groups` whole groups of three bytes; returns the unit after their characters.
char16_t* EncodeGroups(const unsigned char* in, std::size_t groups, char16_t* out) {
  for (std::size_t group = 0; group < groups; ++group, in += 3, out += 4) {
    const unsigned bits =
        static_cast<unsigned>(in[0]) << 16 | static_cast<unsigned>(in[1]) << 8 | in[2];
    out[0] = Character(bits >> 18);
    out[1] = Character(bits >> 12);
    out[2] = Character(bits >> 6);
    out[3] = Character(bits);
  }
  return out;
}

// The last one or two bytes (`left`; none: nothing is written) as a padded group.
char16_t* EncodeLastBytes(const unsigned char* in, std::size_t left, char16_t* out) {
  if (left == 0) return out;
  const unsigned a = in[0];
  const unsigned b = left == 2 ? in[1] : 0U;
  out[0] = Character(a >> 2);
  out[1] = Character((a & 0x3U) << 4 | b >> 4);
  out[2] = left == 2 ? Character((b & 0xFU) << 2) : u'=';
  out[3] = u'=';
  return out + 4;
}

// `lines` full lines, each followed by "\r\n", `step` units apart: a step shorter than a line
// and its break writes each line over the break before it. `encodeLines` is the path's line
// kernel (null: one group at a time).
char16_t* EncodeLines(const unsigned char* in, std::size_t lines, std::size_t step,
                      LineEncoder encodeLines, char16_t* out) {
  if (encodeLines != nullptr && step == kLineUnits) {
    encodeLines(in, lines, out);
    return out + lines * kLineUnits;
  }
  for (std::size_t line = 0; line < lines; ++line, in += kLineBytes, out += step) {
    if (encodeLines != nullptr) {
      encodeLines(in, 1, out);
      continue;
    }
    char16_t* const end = EncodeGroups(in, kLineBytes / 3, out);
    end[0] = u'\r';
    end[1] = u'\n';
  }
  return out;
}

std::size_t EncodedLength(std::size_t size, Layout layout) {
  const std::size_t characters = (size + 2) / 3 * 4;
  if (layout == Layout::kSingleLine || characters == 0) return characters;
  return characters + (characters - 1) / kLineCharacters * kBreakUnits;
}

}  // namespace

String16 EncodeInLayout(const unsigned char* bytes, std::size_t size, Layout layout,
                        sys::VectorPath path) {
  const LineEncoder encodeLines = LineEncoderFor(path);
  const std::size_t length = EncodedLength(size, layout);
  // Each line is followed by its break in MIME text, and by the next line in a single one.
  const std::size_t lineStep = layout == Layout::kMime ? kLineUnits : kLineCharacters;
  String16 text;
  sys::ResizeAndOverwrite(text, length + kBreakUnits, [&](char16_t* data, std::size_t) {
    const std::size_t fullLines = size / kLineBytes;
    const unsigned char* const next = bytes + fullLines * kLineBytes;
    char16_t* out = EncodeLines(bytes, fullLines, lineStep, encodeLines, data);
    const std::size_t left = size - fullLines * kLineBytes;
    out = EncodeGroups(next, left / 3, out);
    EncodeLastBytes(next + left / 3 * 3, left % 3, out);
    return length;
  });
  return text;
}

}  // namespace Korrin::base64
