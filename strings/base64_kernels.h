// Base64's vector kernels and the paths the tests compare: the fast Encode and Decode on a
// chosen path, and the plain reference they must agree with.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/vector_path.h"
#include "zavo/types.h"

namespace Korrin::base64 {

// Bytes in a full line of encoded text (19 groups of three), and its characters with "\r\n".
inline constexpr std::size_t kLineBytes = 57;
inline constexpr std::size_t kLineUnits = 78;

// Encodes `lines` full lines from `in`, each followed by "\r\n", into `out`.
using LineEncoder = void (*)(const unsigned char* in, std::size_t lines, char16_t* out);
void EncodeLinesAvx2(const unsigned char* in, std::size_t lines, char16_t* out);

// Decodes blocks of 32 units, all of them alphabet characters other than '=', from `in` on,
// 24 bytes a block, skipping the line breaks between them (lines of kLineUnits units as the
// encoder writes them, one step each), until a block holds another unit or `room` bytes are
// written; moves `in` and `out` past what it did. `in` must start a group.
// Writes within the `room` bytes at `out` and kDecodeSlack bytes more.
void DecodePlainBlocksAvx2(const char16_t*& in, const char16_t* end, unsigned char*& out,
                           std::size_t room);
inline constexpr std::size_t kDecodeSlack = 8;

// The same in AVX-512 (with VBMI), a line or 64 units a step.
void EncodeLinesAvx512(const unsigned char* in, std::size_t lines, char16_t* out);
void DecodePlainBlocksAvx512(const char16_t*& in, const char16_t* end, unsigned char*& out,
                             std::size_t room);

// The same in NEON, whose decoder takes blocks of 64 units, 48 bytes a block.
void EncodeLinesNeon(const unsigned char* in, std::size_t lines, char16_t* out);
void DecodePlainBlocksNeon(const char16_t*& in, const char16_t* end, unsigned char*& out,
                           std::size_t room);

// The AVX2, AVX-512 and NEON paths use their own kernels; every other path goes one group at a
// time.
// The line encoder of `path`'s kernels; null where the path goes one group at a time.
[[nodiscard]] LineEncoder LineEncoderFor(sys::VectorPath path);
[[nodiscard]] String16 Encode(const std::vector<unsigned char>& bytes, sys::VectorPath path);
[[nodiscard]] std::vector<unsigned char> Decode(const String16& text, sys::VectorPath path);

[[nodiscard]] String16 ReferenceEncode(const std::vector<unsigned char>& bytes);
[[nodiscard]] std::vector<unsigned char> ReferenceDecode(const String16& text);

}  // namespace Korrin::base64
