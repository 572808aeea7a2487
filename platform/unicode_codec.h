// Decoding and encoding of single code points in UTF-8 and UTF-16. Header-only and free of any
// operating-system call: the core support library builds its string transcoders on it, and the
// seam uses it to translate paths, so that both read malformed text the same way.
#pragma once

#include <cstddef>

namespace sys::unicode {

inline constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsSurrogate(char32_t value) { return value >= 0xD800 && value <= 0xDFFF; }
constexpr bool IsLeadSurrogate(char32_t value) { return value >= 0xD800 && value <= 0xDBFF; }
constexpr bool IsTrailSurrogate(char32_t value) { return value >= 0xDC00 && value <= 0xDFFF; }

// Decodes one code point from [next, end), which must not be empty, and moves `next` past it.
// A malformed sequence gives kReplacement and moves past its maximal bad subpart: the lead
// byte and the continuation bytes that were still acceptable, never fewer than one byte. So
// overlong forms, encoded surrogates, values above U+10FFFF and a sequence cut short by the end
// of the text each cost one replacement, and no byte at or after `end` is read.
template <class Byte>
constexpr char32_t DecodeUTF8(const Byte*& next, const Byte* end) {
  const auto lead = static_cast<unsigned char>(*next++);
  if (lead < 0x80) return lead;

  int continuations = 0;
  char32_t value = 0;
  // The second byte's range is narrower after some leads: that is what rules out overlong
  // forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    value = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    value = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kReplacement;
  }

  for (int index = 0; index < continuations; ++index) {
    if (next == end) return kReplacement;
    const auto unit = static_cast<unsigned char>(*next);
    if (unit < low || unit > high) return kReplacement;
    value = (value << 6) | (unit & 0x3Fu);
    ++next;
    low = 0x80;
    high = 0xBF;
  }
  return value;
}

// Decodes one code point from [next, end), which must not be empty, and moves `next` past it.
// An unpaired surrogate is returned as itself, so that the caller decides what it becomes.
template <class Unit>
constexpr char32_t DecodeUTF16(const Unit*& next, const Unit* end) {
  const auto unit = static_cast<char32_t>(*next++);
  if (!IsLeadSurrogate(unit) || next == end) return unit;
  const auto trail = static_cast<char32_t>(*next);
  if (!IsTrailSurrogate(trail)) return unit;
  ++next;
  return 0x10000 + ((unit - 0xD800) << 10) + (trail - 0xDC00);
}

// The number of UTF-8 bytes of a code point that is not a surrogate.
constexpr std::size_t UTF8Length(char32_t value) {
  return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

// Writes a code point that is not a surrogate as UTF-8 and returns the number of bytes.
template <class Byte>
constexpr std::size_t EncodeUTF8(char32_t value, Byte* out) {
  if (value < 0x80) {
    out[0] = static_cast<Byte>(value);
    return 1;
  }
  if (value < 0x800) {
    out[0] = static_cast<Byte>(0xC0 | (value >> 6));
    out[1] = static_cast<Byte>(0x80 | (value & 0x3F));
    return 2;
  }
  if (value < 0x10000) {
    out[0] = static_cast<Byte>(0xE0 | (value >> 12));
    out[1] = static_cast<Byte>(0x80 | ((value >> 6) & 0x3F));
    out[2] = static_cast<Byte>(0x80 | (value & 0x3F));
    return 3;
  }
  out[0] = static_cast<Byte>(0xF0 | (value >> 18));
  out[1] = static_cast<Byte>(0x80 | ((value >> 12) & 0x3F));
  out[2] = static_cast<Byte>(0x80 | ((value >> 6) & 0x3F));
  out[3] = static_cast<Byte>(0x80 | (value & 0x3F));
  return 4;
}

// Writes a code point as one or two UTF-16 units and returns their number.
template <class Unit>
constexpr std::size_t EncodeUTF16(char32_t value, Unit* out) {
  if (value < 0x10000) {
    out[0] = static_cast<Unit>(value);
    return 1;
  }
  value -= 0x10000;
  out[0] = static_cast<Unit>(0xD800 + (value >> 10));
  out[1] = static_cast<Unit>(0xDC00 + (value & 0x3FF));
  return 2;
}

}  // namespace sys::unicode
