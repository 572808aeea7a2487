// The kernels every processor runs (eight bytes or four units at a time in a 64-bit word), and
// the table of each path's kernels.
#include <cstdint>
#include <cstring>

#include "ostrum/transcoding/kernels.h"

namespace ostrum::utility::transcoding {
namespace {

// Copies the ASCII run at the start of a text between bytes and UTF-16 units, a 64-bit word at a
// time, and leaves the rest to CopyAsciiFrom. KernelsFor maps a path to its table and falls back
// to the portable one.
constexpr std::uint64_t kByteHighBits = 0x8080808080808080ull;
// A unit is ASCII when its bits 7 to 15 are clear: 0x00E9 & 0xFF80 leaves 0x0080, so its block is
// refused.
constexpr std::uint64_t kUnitHighBits = 0xFF80FF80FF80FF80ull;

std::size_t WidenAscii(const char8_t* in, std::size_t count, char16_t* out) {
  std::size_t done = 0;
  for (; count - done >= 8; done += 8) {
    std::uint64_t block;
    std::memcpy(&block, in + done, sizeof block);
    // Nothing of a mixed block is written here; the scalar loop copies its ASCII start, so three
    // ASCII bytes before a high one give done + 3.
    if ((block & kByteHighBits) != 0) break;
    for (std::size_t index = 0; index < 8; ++index) out[done + index] = in[done + index];
  }
  return CopyAsciiFrom(done, in, count, out);
}

std::size_t NarrowAscii(const char16_t* in, std::size_t count, char8_t* out) {
  std::size_t done = 0;
  for (; count - done >= 4; done += 4) {
    std::uint64_t block;
    std::memcpy(&block, in + done, sizeof block);
    if ((block & kUnitHighBits) != 0) break;
    for (std::size_t index = 0; index < 4; ++index) {
      out[done + index] = static_cast<char8_t>(in[done + index]);
    }
  }
  return CopyAsciiFrom(done, in, count, out);
}

}  // namespace

const Kernels kPortableKernels = {WidenAscii, NarrowAscii, nullptr, nullptr, nullptr};

const Kernels& KernelsFor(Path path) {
#if defined(__x86_64__)
  if (path == Path::kAvx512) return kAvx512Kernels;
  if (path == Path::kAvx2) return kAvx2Kernels;
  if (path == Path::kSse2) return kSse2Kernels;
#endif
  (void)path;
  return kPortableKernels;
}

}  // namespace ostrum::utility::transcoding
