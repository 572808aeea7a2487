// The kernels in Advanced SIMD (NEON), which every aarch64 processor has: 16 bytes or 8 units
// a register. Being part of the processor's baseline, it needs no compiler option of its own.
#if defined(__aarch64__)
#include <arm_neon.h>

#include <bit>
#include <cstdint>

#include "ostrum/transcoding/kernels.h"

namespace ostrum::utility::transcoding {
namespace {

// The mask below reads a register's bytes as one 64-bit word, which gives them in order only
// on a little-endian processor.
static_assert(std::endian::native == std::endian::little);

// The place of the first byte of `marks` (each byte 0x00 or 0xFF) that is set, or 16 if none:
// narrowing every 16-bit lane by four bits leaves four bits a byte in one 64-bit word.
std::size_t FirstMarked(uint8x16_t marks) {
  const uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(marks), 4);
  const std::uint64_t mask = vget_lane_u64(vreinterpret_u64_u8(nibbles), 0);
  return mask == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(mask)) / 4;
}

// Whole blocks are widened in full; a block with a non-ASCII byte is still written whole (it
// lies inside the range) and the count stops at its first non-ASCII byte.
std::size_t WidenAscii(const char8_t* in, std::size_t count, char16_t* out) {
  std::size_t done = 0;
  for (; count - done >= 16; done += 16) {
    const uint8x16_t bytes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(in + done));
    auto* const units = reinterpret_cast<std::uint16_t*>(out + done);
    vst1q_u16(units, vmovl_u8(vget_low_u8(bytes)));
    vst1q_u16(units + 8, vmovl_high_u8(bytes));
    if (vmaxvq_u8(bytes) >= 0x80) return done + FirstMarked(vcgeq_u8(bytes, vdupq_n_u8(0x80)));
  }
  return CopyAsciiFrom(done, in, count, out);
}

std::size_t NarrowAscii(const char16_t* in, std::size_t count, char8_t* out) {
  std::size_t done = 0;
  for (; count - done >= 16; done += 16) {
    const auto* const units = reinterpret_cast<const std::uint16_t*>(in + done);
    const uint16x8_t first = vld1q_u16(units);
    const uint16x8_t second = vld1q_u16(units + 8);
    vst1q_u8(reinterpret_cast<std::uint8_t*>(out + done), vmovn_high_u16(vmovn_u16(first), second));
    if (vmaxvq_u16(vorrq_u16(first, second)) >= 0x80) {
      const uint16x8_t limit = vdupq_n_u16(0x80);
      const uint8x16_t marks =
          vmovn_high_u16(vmovn_u16(vcgeq_u16(first, limit)), vcgeq_u16(second, limit));
      return done + FirstMarked(marks);
    }
  }
  return CopyAsciiFrom(done, in, count, out);
}

}  // namespace

const Kernels kNeonKernels = {WidenAscii, NarrowAscii, nullptr, nullptr, nullptr};

}  // namespace ostrum::utility::transcoding
#endif
