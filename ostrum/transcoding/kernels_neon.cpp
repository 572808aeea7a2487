// The kernels in Advanced SIMD (NEON), which every aarch64 processor has: 16 bytes or 8 units
// a register. Being part of the processor's baseline, it needs no compiler option of its own.
#if defined(__aarch64__)
#include <arm_neon.h>

#include <bit>
#include <cstdint>

#include "ostrum/transcoding/kernels.h"

namespace ostrum::utility::transcoding {
namespace {

// HighBytes reads a register's bytes as one 64-bit word, which gives them in order only
// on a little-endian processor.
static_assert(std::endian::native == std::endian::little);

// Four bits for each byte of `bytes` whose high bit is set, in order in one 64-bit word: the
// bytes become 0x00 or 0xFF, and narrowing every 16-bit lane by four bits keeps half of each.
std::uint64_t HighBytes(uint8x16_t bytes) {
  const uint8x16_t marks = vcltzq_s8(vreinterpretq_s8_u8(bytes));
  return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(marks), 4)), 0);
}

std::size_t FirstHighByte(std::uint64_t high) {
  return static_cast<std::size_t>(std::countr_zero(high)) / 4;
}

// Where the first high byte of two registers stands (16 and up: in the second), given that
// one of them has one.
std::size_t FirstHighByte(uint8x16_t first, uint8x16_t second) {
  const std::uint64_t high = HighBytes(first);
  return high != 0 ? FirstHighByte(high) : 16 + FirstHighByte(HighBytes(second));
}

void StoreWidened(uint8x16_t bytes, char16_t* out) {
  auto* const units = reinterpret_cast<std::uint16_t*>(out);
  vst1q_u16(units, vmovl_u8(vget_low_u8(bytes)));
  vst1q_u16(units + 8, vmovl_high_u8(bytes));
}

// Widens the 16 bytes at `in` to `out` and returns how many of them are ASCII before the
// first that is not (16 if all are).
std::size_t WidenBlock(const std::uint8_t* in, char16_t* out) {
  const uint8x16_t block = vld1q_u8(in);
  StoreWidened(block, out);
  const std::uint64_t high = HighBytes(block);
  return high != 0 ? FirstHighByte(high) : 16;
}

// Whole blocks are widened in full; a block with a non-ASCII byte is still written whole (it
// lies inside the range) and the count stops at its first non-ASCII byte. One register comes
// first, in which a short run ends at less cost; then two a step while 32 values are left, and
// one more where 16 are.
std::size_t WidenAscii(const char8_t* in, std::size_t count, char16_t* out) {
  const auto* const bytes = reinterpret_cast<const std::uint8_t*>(in);
  if (count < 16) return CopyAsciiFrom(0, in, count, out);
  std::size_t done = WidenBlock(bytes, out);
  if (done != 16) return done;
  for (; count - done >= 32; done += 32) {
    const uint8x16_t first = vld1q_u8(bytes + done);
    const uint8x16_t second = vld1q_u8(bytes + done + 16);
    StoreWidened(first, out + done);
    StoreWidened(second, out + done + 16);
    if (HighBytes(vorrq_u8(first, second)) != 0) return done + FirstHighByte(first, second);
  }
  if (count - done >= 16) {
    const std::size_t ascii = WidenBlock(bytes + done, out + done);
    done += ascii;
    if (ascii != 16) return done;
  }
  return CopyAsciiFrom(done, in, count, out);
}

// Narrowing with saturation leaves a unit from 0x80 to 0xFF as it is and makes every larger
// one 0xFF: the bytes' high bits mark the units that are not ASCII.
uint8x16_t Narrowed(const std::uint16_t* units) {
  return vqmovn_high_u16(vqmovn_u16(vld1q_u16(units)), vld1q_u16(units + 8));
}

// As WidenBlock, for 16 units.
std::size_t NarrowBlock(const std::uint16_t* in, std::uint8_t* out) {
  const uint8x16_t block = Narrowed(in);
  vst1q_u8(out, block);
  const std::uint64_t high = HighBytes(block);
  return high != 0 ? FirstHighByte(high) : 16;
}

// In the same steps as WidenAscii.
std::size_t NarrowAscii(const char16_t* in, std::size_t count, char8_t* out) {
  const auto* const units = reinterpret_cast<const std::uint16_t*>(in);
  auto* const bytes = reinterpret_cast<std::uint8_t*>(out);
  if (count < 16) return CopyAsciiFrom(0, in, count, out);
  std::size_t done = NarrowBlock(units, bytes);
  if (done != 16) return done;
  for (; count - done >= 32; done += 32) {
    const uint8x16_t first = Narrowed(units + done);
    const uint8x16_t second = Narrowed(units + done + 16);
    vst1q_u8(bytes + done, first);
    vst1q_u8(bytes + done + 16, second);
    if (HighBytes(vorrq_u8(first, second)) != 0) return done + FirstHighByte(first, second);
  }
  if (count - done >= 16) {
    const std::size_t ascii = NarrowBlock(units + done, bytes + done);
    done += ascii;
    if (ascii != 16) return done;
  }
  return CopyAsciiFrom(done, in, count, out);
}

}  // namespace

const Kernels kNeonKernels = {WidenAscii, NarrowAscii, nullptr, nullptr, nullptr};

}  // namespace ostrum::utility::transcoding
#endif
