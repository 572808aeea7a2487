// Conversions of the host's tagged time codes, and the lookup tables of channel masks, sample
// sizes and colour spaces.
#include "zavo/time/media_format.h"

#include <bit>
#include <limits>

namespace Korrin {

namespace {

// trunc(value), held at the 64-bit limits beyond them; not-a-number is 0.
long long SaturatingTruncate(double value) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (value != value) return 0;
  if (value >= kLimit) return std::numeric_limits<long long>::max();
  if (value <= -kLimit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(value);
}

std::uint32_t LowHalf(long long value) {
  return static_cast<std::uint32_t>(static_cast<unsigned long long>(value));
}

}  // namespace

long long KorrTimeCodeToNumSamples(const AudioInfo& info, KorrTimeCode timeCode) {
  const auto sampleRate = static_cast<double>(info.sampleRate);
  switch (timeCode.format) {
    case kKorrTimeCodeFormat_Milliseconds:
      return SaturatingTruncate(static_cast<double>(LowHalf(timeCode.value)) / 1000.0 * sampleRate);
    case kKorrTimeCodeFormat_100Nanoseconds:
      return SaturatingTruncate(static_cast<double>(timeCode.value) / 10000000.0 * sampleRate);
    case kKorrTimeCodeFormat_Count:
      return LowHalf(timeCode.value);
    default:
      return 0;
  }
}

KorrTimeCode NumSamplesToKorrTimeCode(const AudioInfo& info, long long samples) {
  KorrTimeCode timeCode{kKorrTimeCodeFormat_Milliseconds, 0};
  // A stream without a sample rate has no duration to give: 0 milliseconds.
  if (info.sampleRate == 0) return timeCode;
  const auto sampleRate = static_cast<float>(info.sampleRate);
  const long long milliseconds =
      SaturatingTruncate(static_cast<double>(samples) * 1000.0 / static_cast<double>(sampleRate));
  timeCode.value = LowHalf(milliseconds);
  return timeCode;
}

std::uint32_t KorrTimeCodeToNumFrames(const VideoInfo& info, KorrTimeCode timeCode) {
  if (timeCode.format == kKorrTimeCodeFormat_Count) return LowHalf(timeCode.value);
  // The frame duration is read as microseconds per frame, and both time units are brought to
  // microseconds: with that reading the millisecond form (milliseconds × 1000) gives the frame
  // count rounded half up, as the host's counts are. Scaling 100-nanosecond units by 10^7, as
  // the older code did, disagrees with it by 10^8 whatever the ratio's unit, so that form
  // divides by 10 instead. The ratio stays single precision, as the host computes it.
  double microseconds;
  if (timeCode.format == kKorrTimeCodeFormat_Milliseconds)
    microseconds = static_cast<double>(LowHalf(timeCode.value)) * 1000.0;
  else if (timeCode.format == kKorrTimeCodeFormat_100Nanoseconds)
    microseconds = static_cast<double>(timeCode.value) / 10.0;
  else
    return 0;

  const float frameDuration =
      static_cast<float>(info.frameDurationNum) / static_cast<float>(info.frameDurationDen);
  // A zero or undefined frame duration (0/0, n/0) holds no frames.
  if (!(frameDuration > 0.0f) || frameDuration == std::numeric_limits<float>::infinity()) return 0;
  return LowHalf(SaturatingTruncate(microseconds / static_cast<double>(frameDuration) + 0.5));
}

std::uint32_t ZavoAudioModeToNumberOfChannels(std::uint32_t audioMode) {
  return static_cast<std::uint32_t>(std::popcount(audioMode));
}

std::uint32_t ZavoAudioSampleSizeToBitsPerSample(enumVAudioSampleSize sampleSize) {
  switch (sampleSize) {
    case kVAudioSampleSize_8Bit:
    case kVAudioSampleSize_8BitAlternate:
      return 8;
    case kVAudioSampleSize_16Bit:
      return 16;
    case kVAudioSampleSize_20Bit:
      return 20;
    case kVAudioSampleSize_24Bit:
      return 24;
    case kVAudioSampleSize_32Bit:
    case kVAudioSampleSize_32BitFloat:
      return 32;
    case kVAudioSampleSize_64Bit:
      return 64;
  }
  return 0;
}

enumVAudioSampleSize BitsPerSampleToZavoAudioSampleSize(std::uint32_t bitsPerSample) {
  switch (bitsPerSample) {
    case 8:
      return kVAudioSampleSize_8Bit;
    case 20:
      return kVAudioSampleSize_20Bit;
    case 24:
      return kVAudioSampleSize_24Bit;
    case 32:
      return kVAudioSampleSize_32Bit;
    case 64:
      return kVAudioSampleSize_64Bit;
    default:
      return kVAudioSampleSize_16Bit;
  }
}

std::uint32_t VColourSpacetoNumberofBytes(std::uint32_t colourSpace) {
  switch (colourSpace) {
    case 0x4:
      return 1;
    case 0x20:
    case 0x40:
    case 0x800:
    case 0x1000:
    case 0x2000:
    case 0x4000:
    case 0x10000:
    case 0x20000:
    case 0x40000:
      return 3;
    case 0x80:
    case 0x100:
    case 0x200:
    case 0x80000:
    case 0x100000:
    case 0x200000:
    case 0x400000:
    case 0x800000:
    case 0x1000000:
      return 4;
    default:
      return 0;
  }
}

}  // namespace Korrin
