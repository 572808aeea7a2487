// Block kernels of the transcoders: the loops over long runs that vector registers speed up.
// Each instruction set has its own set of kernels, each algorithm compiled in a file of its own
// with that set enabled; the seam's probe says which sets the processor runs, and the widest
// is used.
#pragma once

#include <cstddef>

#include "platform/vector_path.h"

namespace ostrum::utility::transcoding {

using Path = sys::VectorPath;

struct Kernels {
  // Widens the ASCII bytes at the start of in[0, count) to UTF-16 and returns their number.
  // May write past that number, but never past out + count.
  std::size_t (*widenAscii)(const char8_t* in, std::size_t count, char16_t* out);
  // Narrows the ASCII units at the start of in[0, count) to bytes and returns their number,
  // writing within out[0, count) as widenAscii does.
  std::size_t (*narrowAscii)(const char16_t* in, std::size_t count, char8_t* out);
  // Where there is one (null otherwise): encodes in[0, count) as UTF-8, a block at a time
  // (surrogate pairs included, never split), up to the first unpaired surrogate or the last
  // seven units or fewer, and returns the units encoded, adding the bytes written to
  // `written`. `out` must have room for the UTF-8 of in[0, count) and kEncodeSlack bytes more.
  std::size_t (*encodeUTF8)(const char16_t* in, std::size_t count, char8_t* out,
                            std::size_t& written);
  // Where there is one (null otherwise): decodes the well-formed characters at the start of
  // in[0, count) to UTF-16, 32-byte blocks while they are well-formed, then a 16-byte window
  // at a time, stopping at the first character that is malformed or is followed by a stray
  // continuation byte, or when fewer than 16 bytes are left; returns the bytes decoded,
  // adding the units written to `written`. Writes within out[0, count) as widenAscii does.
  std::size_t (*decodeUTF8)(const char8_t* in, std::size_t count, char16_t* out,
                            std::size_t& written);
  // Where decodeUTF8 has one (null otherwise): its first stage alone, which decodes whole
  // 32-byte blocks from the start while each is well-formed and 33 bytes are left, then backs
  // up to the end of the last character before the block it stopped at that is followed by a
  // start (so it stops up to 35 bytes before a bad sequence, or 36 before the end). Returns
  // and writes as decodeUTF8 does.
  std::size_t (*decodeUTF8Blocks)(const char8_t* in, std::size_t count, char16_t* out,
                                  std::size_t& written);
};

inline constexpr std::size_t kEncodeSlack = 32;

// The kernels of `path`, which only a processor that runs it may call.
[[nodiscard]] const Kernels& KernelsFor(Path path);

// The kernels of each instruction set; only the ones this build targets are defined.
extern const Kernels kPortableKernels;
extern const Kernels kSse2Kernels;
extern const Kernels kAvx2Kernels;
extern const Kernels kAvx512Kernels;

// Internal to each file that uses it, so that the AVX2 files' copies are never shared with the
// others.
namespace {
// The scalar ends of the ASCII kernels: from `done` on, copies ASCII units one at a time up to
// the first other unit or the end, and returns where it stopped.
template <class In, class Out>
std::size_t CopyAsciiFrom(std::size_t done, const In* in, std::size_t count, Out* out) {
  while (done != count && in[done] < 0x80) {
    out[done] = static_cast<Out>(in[done]);
    ++done;
  }
  return done;
}
}  // namespace

}  // namespace ostrum::utility::transcoding
