// Base64 between byte blocks and UTF-16 text. Both directions work in one pass: the alphabet
// is 7-bit, so its characters are the same code units in UTF-8 and in UTF-16, and no
// intermediate UTF-8 text is needed. Full lines (both ways) and blocks of plain characters
// (decoding: 32 on the AVX2 path, 64 on the AVX-512 and NEON ones) go to those paths' kernels;
// the rest, and everything on other processors, one group at a time. The reference versions,
// one group at a time throughout, are what the fast ones are tested against.
#include "zavo/strings/base64.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/string_overwrite.h"
#include "platform/vector_path.h"
#include "strings/base64_kernels.h"

namespace Korrin {
namespace base64 {
namespace {

// The AVX2 kernels exist only in x86-64 builds, the NEON ones only in aarch64 builds;
// elsewhere no call to them is compiled.
#if defined(__x86_64__)
constexpr bool kAvx2KernelsBuilt = true;
#else
constexpr bool kAvx2KernelsBuilt = false;
#endif
#if defined(__aarch64__)
constexpr bool kNeonKernelsBuilt = true;
#else
constexpr bool kNeonKernelsBuilt = false;
#endif

using BlockDecoder = void (*)(const char16_t*& in, const char16_t* end, unsigned char*& out,
                              std::size_t room);

// The vector decoder of `path`; null where it goes one group at a time.
BlockDecoder BlockDecoderFor(sys::VectorPath path) {
  if constexpr (kAvx2KernelsBuilt) {
    if (path == sys::VectorPath::kAvx512) return DecodePlainBlocksAvx512;
    if (path == sys::VectorPath::kAvx2) return DecodePlainBlocksAvx2;
  }
  if constexpr (kNeonKernelsBuilt) {
    if (path == sys::VectorPath::kNeon) return DecodePlainBlocksNeon;
  }
  return nullptr;
}

template <class T>
std::size_t Distance(const T* from, const T* to) {
  return static_cast<std::size_t>(to - from);
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char16_t kPad = u'=';

// A line break follows each group whose first byte index is divisible by 57, that is every
// 19th group counting from the first.
constexpr std::size_t kGroupsPerLineBreak = 57 / 3;

// What the decoder makes of each 7-bit character: its value (bits 0-5), a mark for '=' which
// drops its byte in the third and fourth place of a group, or a mark for a character it skips.
constexpr std::uint8_t kValueBits = 0x3F;
constexpr std::uint8_t kPadMark = 0x40;
constexpr std::uint8_t kSkipped = 0x80;

// '/' and '=' both count as 63.
constexpr std::array<std::uint8_t, 128> MakeDecodeTable() {
  std::array<std::uint8_t, 128> table{};
  table.fill(kSkipped);
  for (std::size_t value = 0; value < 64; ++value) {
    table[static_cast<unsigned char>(kAlphabet[value])] = static_cast<std::uint8_t>(value);
  }
  table[static_cast<std::size_t>('=')] = 63 | kPadMark;
  return table;
}
constexpr std::array<std::uint8_t, 128> kDecodeTable = MakeDecodeTable();

std::uint8_t Classify(char16_t unit) {
  return unit < kDecodeTable.size() ? kDecodeTable[unit] : kSkipped;
}

constexpr char16_t EncodeValue(unsigned value) {
  return static_cast<char16_t>(kAlphabet[value & 0x3F]);
}

// The two characters of every 12-bit value, so that a group of three bytes is two look-ups.
using CharacterPair = std::array<char16_t, 2>;
constexpr std::array<CharacterPair, 4096> MakePairTable() {
  std::array<CharacterPair, 4096> table{};
  for (unsigned value = 0; value < table.size(); ++value) {
    table[value] = {EncodeValue(value >> 6), EncodeValue(value)};
  }
  return table;
}
constexpr std::array<CharacterPair, 4096> kPairTable = MakePairTable();

std::size_t EncodedLength(std::size_t byteCount) {
  if (byteCount == 0) return 0;
  const std::size_t groups = (byteCount + 2) / 3;
  const std::size_t lineBreaks = (groups - 1) / kGroupsPerLineBreak + 1;
  return groups * 4 + lineBreaks * 2;
}

// Writes the bytes of one group of four classified characters and returns the end of them.
unsigned char* WriteGroup(const std::array<std::uint8_t, 4>& group, unsigned char* out) {
  const unsigned x0 = group[0] & kValueBits;
  const unsigned x1 = group[1] & kValueBits;
  const unsigned x2 = group[2] & kValueBits;
  const unsigned x3 = group[3] & kValueBits;
  *out++ = static_cast<unsigned char>((x0 << 2 | x1 >> 4) & 0xFF);
  if ((group[2] & kPadMark) == 0) *out++ = static_cast<unsigned char>((x1 << 4 | x2 >> 2) & 0xFF);
  if ((group[3] & kPadMark) == 0) *out++ = static_cast<unsigned char>((x2 << 6 | x3) & 0xFF);
  return out;
}

// For each place of a group, the 6 bits of a character already moved to where they land in the
// group's 24 bits, and kNotPlain (above those bits) for '=' and for skipped characters.
constexpr std::uint32_t kNotPlain = 1u << 24;
using PlacedTable = std::array<std::uint32_t, 128>;
constexpr PlacedTable MakePlacedTable(unsigned shift) {
  PlacedTable table{};
  for (std::size_t unit = 0; unit < table.size(); ++unit) {
    const std::uint8_t kind = kDecodeTable[unit];
    table[unit] =
        (kind & (kPadMark | kSkipped)) != 0 ? kNotPlain : static_cast<std::uint32_t>(kind) << shift;
  }
  return table;
}
constexpr std::array<PlacedTable, 4> kPlacedTables = {MakePlacedTable(18), MakePlacedTable(12),
                                                      MakePlacedTable(6), MakePlacedTable(0)};

// The common case in one step: four alphabet characters in a row, none of them '=', are one
// group of three bytes. Decodes such groups from `next` on, writing through `out`, and returns
// where the first unit of another kind (or the end) stands.
const char16_t* DecodePlainGroups(const char16_t* next, const char16_t* end, unsigned char*& out) {
  while (end - next >= 4 &&
         static_cast<std::size_t>(next[0] | next[1] | next[2] | next[3]) < kDecodeTable.size()) {
    const std::uint32_t bits = kPlacedTables[0][next[0]] | kPlacedTables[1][next[1]] |
                               kPlacedTables[2][next[2]] | kPlacedTables[3][next[3]];
    if ((bits & kNotPlain) != 0) break;
    out[0] = static_cast<unsigned char>(bits >> 16);
    out[1] = static_cast<unsigned char>(bits >> 8 & 0xFF);
    out[2] = static_cast<unsigned char>(bits & 0xFF);
    out += 3;
    next += 4;
  }
  return next;
}

// One group of three bytes as four characters, two at a time from the pair table; returns
// the unit after them.
char16_t* EncodeGroup(const unsigned char* next, char16_t* out) {
  const unsigned bits =
      static_cast<unsigned>(next[0]) << 16 | static_cast<unsigned>(next[1]) << 8 | next[2];
  const CharacterPair& first = kPairTable[bits >> 12];
  const CharacterPair& second = kPairTable[bits & 0xFFF];
  out[0] = first[0];
  out[1] = first[1];
  out[2] = second[0];
  out[3] = second[1];
  return out + 4;
}

// The last one or two bytes (`left`; none: nothing is written) as a padded group, and its line
// break if one is due; returns the unit after them.
char16_t* EncodeLastBytes(const unsigned char* next, std::size_t left,
                          std::size_t groupsBeforeLineBreak, char16_t* out) {
  if (left == 0) return out;
  const unsigned a = next[0];
  const unsigned b = left == 2 ? next[1] : 0U;
  out[0] = EncodeValue(a >> 2);
  out[1] = EncodeValue((a & 0x3U) << 4 | b >> 4);
  out[2] = left == 2 ? EncodeValue((b & 0xFU) << 2) : kPad;
  out[3] = kPad;
  out += 4;
  if (groupsBeforeLineBreak == 1) {
    out[0] = u'\r';
    out[1] = u'\n';
    out += 2;
  }
  return out;
}

}  // namespace

LineEncoder LineEncoderFor(sys::VectorPath path) {
  if constexpr (kAvx2KernelsBuilt) {
    if (path == sys::VectorPath::kAvx512) return EncodeLinesAvx512;
    if (path == sys::VectorPath::kAvx2) return EncodeLinesAvx2;
  }
  if constexpr (kNeonKernelsBuilt) {
    if (path == sys::VectorPath::kNeon) return EncodeLinesNeon;
  }
  return nullptr;
}

// The groups of three whole bytes are encoded without looking for missing bytes; a countdown
// stands for the line rule (after the first group, then after every 19th).
String16 ReferenceEncode(const std::vector<unsigned char>& bytes) {
  String16 text(EncodedLength(bytes.size()), u'\0');
  char16_t* out = text.data();
  const unsigned char* next = bytes.data();
  const unsigned char* const wholeGroupsEnd = next + bytes.size() / 3 * 3;
  std::size_t groupsBeforeLineBreak = 1;
  for (; next != wholeGroupsEnd; next += 3) {
    out = EncodeGroup(next, out);
    if (--groupsBeforeLineBreak == 0) {
      out[0] = u'\r';
      out[1] = u'\n';
      out += 2;
      groupsBeforeLineBreak = kGroupsPerLineBreak;
    }
  }
  EncodeLastBytes(next, bytes.size() % 3, groupsBeforeLineBreak, out);
  return text;
}

// Filtering the UTF-16 units directly keeps exactly what filtering the text's UTF-8 form would:
// a unit below 128 is the same single byte in UTF-8, and every other unit (a lone surrogate
// included) turns into bytes of 128 and above, none of which is a Base64 character.
std::vector<unsigned char> ReferenceDecode(const String16& text) {
  // At most three bytes for every four units; the block is cut to what was written.
  std::vector<unsigned char> bytes((text.size() + 3) / 4 * 3);
  unsigned char* out = bytes.data();
  const char16_t* next = text.data();
  const char16_t* const end = next + text.size();
  std::array<std::uint8_t, 4> group{};
  std::size_t filled = 0;
  while (next != end) {
    if (filled == 0) next = DecodePlainGroups(next, end, out);
    if (next == end) break;
    const std::uint8_t kind = Classify(*next++);
    if (kind == kSkipped) continue;
    group[filled++] = kind;
    if (filled == group.size()) {
      out = WriteGroup(group, out);
      filled = 0;
    }
  }
  if (filled != 0) {
    // Characters missing from the last group count as 'A': value 0, dropping nothing.
    for (std::size_t index = filled; index < group.size(); ++index) group[index] = 0;
    out = WriteGroup(group, out);
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

namespace {

// Encodes `bytes` into `out`, which has room for their whole text; returns the text's end.
char16_t* EncodeInto(const std::vector<unsigned char>& bytes, LineEncoder encodeLines,
                     char16_t* out) {
  const unsigned char* next = bytes.data();
  const unsigned char* const end = next + bytes.size();
  std::size_t groupsBeforeLineBreak = 1;
  while (Distance(next, end) >= 3) {
    if (encodeLines != nullptr && groupsBeforeLineBreak == kGroupsPerLineBreak) {
      const std::size_t lines = Distance(next, end) / kLineBytes;
      if (lines != 0) {
        encodeLines(next, lines, out);
        next += lines * kLineBytes;
        out += lines * kLineUnits;
        continue;
      }
    }
    out = EncodeGroup(next, out);
    next += 3;
    if (--groupsBeforeLineBreak == 0) {
      out[0] = u'\r';
      out[1] = u'\n';
      out += 2;
      groupsBeforeLineBreak = kGroupsPerLineBreak;
    }
  }
  return EncodeLastBytes(next, Distance(next, end), groupsBeforeLineBreak, out);
}

// Where a decoding stands: the next unit, and the classified characters of an unfinished group.
struct DecodeCursor {
  const char16_t* next;
  const char16_t* end;
  std::array<std::uint8_t, 4> group{};
  std::size_t filled = 0;
};

unsigned char* FillDecoded(DecodeCursor& cursor, BlockDecoder decodePlainBlocks, unsigned char* out,
                           unsigned char* chunkEnd) {
  while (cursor.next != cursor.end && Distance(out, chunkEnd) >= 3) {
    if (cursor.filled == 0) {
      if (decodePlainBlocks != nullptr) {
        decodePlainBlocks(cursor.next, cursor.end, out, Distance(out, chunkEnd));
      }
      // Whole groups, as many as the chunk has room for.
      const std::size_t units =
          std::min(Distance(cursor.next, cursor.end), Distance(out, chunkEnd) / 3 * 4);
      cursor.next = DecodePlainGroups(cursor.next, cursor.next + units, out);
      if (cursor.next == cursor.end || Distance(out, chunkEnd) < 3) continue;
    }
    const std::uint8_t kind = Classify(*cursor.next++);
    if (kind == kSkipped) continue;
    cursor.group[cursor.filled++] = kind;
    if (cursor.filled == cursor.group.size()) {
      out = WriteGroup(cursor.group, out);
      cursor.filled = 0;
    }
  }
  return out;
}

}  // namespace

// The text is written once, straight into the string, sized for it without being written
// first (platform/string_overwrite.h).
String16 Encode(const std::vector<unsigned char>& bytes, sys::VectorPath path) {
  const LineEncoder encodeLines = LineEncoderFor(path);
  String16 text;
  sys::ResizeAndOverwrite(text, EncodedLength(bytes.size()), [&](char16_t* data, std::size_t) {
    return Distance(data, EncodeInto(bytes, encodeLines, data));
  });
  return text;
}

std::vector<unsigned char> Decode(const String16& text, sys::VectorPath path) {
  const BlockDecoder decodePlainBlocks = BlockDecoderFor(path);
  std::vector<unsigned char> bytes;
  bytes.reserve((text.size() + 3) / 4 * 3);
  DecodeCursor cursor{text.data(), text.data() + text.size()};
  constexpr std::size_t kChunkSize = 64 * kLineBytes;
  unsigned char chunk[kChunkSize + kDecodeSlack];
  while (cursor.next != cursor.end) {
    unsigned char* const filled = FillDecoded(cursor, decodePlainBlocks, chunk, chunk + kChunkSize);
    bytes.insert(bytes.end(), chunk, filled);
  }
  if (cursor.filled != 0) {
    // Characters missing from the last group count as 'A': value 0, dropping nothing.
    for (std::size_t index = cursor.filled; index < cursor.group.size(); ++index) {
      cursor.group[index] = 0;
    }
    unsigned char* const filled = WriteGroup(cursor.group, chunk);
    bytes.insert(bytes.end(), chunk, filled);
  }
  return bytes;
}

}  // namespace base64

String16 Encode(const std::vector<unsigned char>& bytes) {
  return base64::Encode(bytes, sys::FastestVectorPath());
}

std::vector<unsigned char> Decode(const String16& text) {
  return base64::Decode(text, sys::FastestVectorPath());
}

bool IsBase64(char character) {
  return base64::Classify(static_cast<char16_t>(static_cast<unsigned char>(character))) !=
         base64::kSkipped;
}

}  // namespace Korrin
