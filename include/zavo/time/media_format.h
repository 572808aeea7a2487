// The host's audio and video stream descriptions, its older tagged time code, and the
// conversions and lookup tables over them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zavo/export.h"

namespace Korrin {

// Sample formats, one bit each.
enum enumVAudioSampleSize : std::uint32_t {
  kVAudioSampleSize_8Bit = 1,
  kVAudioSampleSize_16Bit = 2,
  kVAudioSampleSize_20Bit = 4,
  kVAudioSampleSize_24Bit = 8,
  kVAudioSampleSize_32Bit = 16,  // integer
  kVAudioSampleSize_64Bit = 32,
  kVAudioSampleSize_32BitFloat = 64,  // IEEE floating point
  // A second code for 8-bit samples; read as 8 bits, never produced by the library.
  kVAudioSampleSize_8BitAlternate = 128,
};

// An audio stream as the host lays it out. The library reads three fields and carries the
// host's own fields unread (a copy keeps them).
struct AudioInfo {
  std::uint8_t hostFields0[12];     // the host's, carried unread
  std::uint32_t audioMode;          // channel mask: one set bit per channel
  std::uint8_t hostFields1[4];      // the host's, carried unread
  enumVAudioSampleSize sampleSize;  // the sample format
  std::int32_t sampleRate;          // samples per second
  std::uint8_t hostFields2[36];     // the host's, carried unread
};

// A video stream as the host lays it out; the library reads the per-frame ratio.
struct VideoInfo {
  std::uint8_t hostFields[16];     // the host's, carried unread
  std::uint32_t frameDurationNum;  // numerator of the per-frame ratio
  std::uint32_t frameDurationDen;  // denominator of the per-frame ratio
};

inline constexpr std::int32_t kKorrTimeCodeFormat_Milliseconds = 0;    // milliseconds
inline constexpr std::int32_t kKorrTimeCodeFormat_100Nanoseconds = 1;  // 100-nanosecond units
inline constexpr std::int32_t kKorrTimeCodeFormat_Count = 3;           // frames or samples

// A position tagged with its unit. Formats 0 and 3 keep an unsigned 32-bit number in the low
// half of `value`; format 1 uses the whole of it as a signed number. Other formats are not
// converted.
struct KorrTimeCode {
  std::int32_t format;         // the unit: a kKorrTimeCodeFormat value
  alignas(8) long long value;  // the position in that unit
};

static_assert(offsetof(AudioInfo, audioMode) == 12);
static_assert(offsetof(AudioInfo, sampleSize) == 20);
static_assert(offsetof(AudioInfo, sampleRate) == 24);
static_assert(sizeof(AudioInfo) == 64);
static_assert(sizeof(enumVAudioSampleSize) == 4);
static_assert(offsetof(VideoInfo, frameDurationNum) == 16);
static_assert(offsetof(VideoInfo, frameDurationDen) == 20);
static_assert(offsetof(KorrTimeCode, value) == 8);
static_assert(sizeof(KorrTimeCode) == 16);

// Samples at the stream's rate: milliseconds and 100-nanosecond units are scaled (truncated),
// a count is returned unchanged, any other format gives 0.
ZAVO_API long long KorrTimeCodeToNumSamples(const AudioInfo& info, KorrTimeCode timeCode);
// The samples as a millisecond time code, truncated.
ZAVO_API KorrTimeCode NumSamplesToKorrTimeCode(const AudioInfo& info, long long samples);
// Frames: a count unchanged; milliseconds and 100-nanosecond units divided by the stream's
// frame duration, rounded half up; any other format gives 0.
ZAVO_API std::uint32_t KorrTimeCodeToNumFrames(const VideoInfo& info, KorrTimeCode timeCode);

// The number of channels: the bits set in the channel mask.
ZAVO_API std::uint32_t ZavoAudioModeToNumberOfChannels(std::uint32_t audioMode);
// 0 for a value that is not a sample format.
ZAVO_API std::uint32_t ZavoAudioSampleSizeToBitsPerSample(enumVAudioSampleSize sampleSize);
// 8, 20, 24, 32 (integer) and 64 bits have their codes; everything else is 16-bit.
ZAVO_API enumVAudioSampleSize BitsPerSampleToZavoAudioSampleSize(std::uint32_t bitsPerSample);
// Bytes per pixel of a colour-space code; 0 for an unknown code.
ZAVO_API std::uint32_t VColourSpacetoNumberofBytes(std::uint32_t colourSpace);

}  // namespace Korrin
