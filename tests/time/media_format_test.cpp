// The media format records, their conversions between timecode, samples and frames, and their
// channel, sample size and colour space values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "zavo/time.h"

namespace {

using Korrin::AudioInfo;
using Korrin::KorrTimeCode;
using Korrin::VideoInfo;

AudioInfo AudioAt(std::int32_t sampleRate) {
  AudioInfo info{};
  info.sampleRate = sampleRate;
  return info;
}

VideoInfo VideoWithFrameDuration(std::uint32_t numerator, std::uint32_t denominator) {
  VideoInfo info{};
  info.frameDurationNum = numerator;
  info.frameDurationDen = denominator;
  return info;
}

TEST(MediaFormat, RecordsKeepTheHostLayout) {
  // The host lays the records out, each field in the machine's byte order; a field read at
  // another offset reads the wrong bytes.
  AudioInfo audio{};
  auto* bytes = reinterpret_cast<unsigned char*>(&audio);
  // Values go in by raw byte offset and are read back by field name, so a field that moves is
  // caught; memcpy keeps the write clear of alignment and aliasing rules.
  const auto place = [bytes](std::size_t offset, std::uint32_t value) {
    std::memcpy(bytes + offset, &value, sizeof value);
  };
  place(12, 0x3F);
  place(20, 64);
  place(24, 48000);
  EXPECT_EQ(audio.audioMode, 0x3Fu);
  EXPECT_EQ(audio.sampleSize, Korrin::kVAudioSampleSize_32BitFloat);
  EXPECT_EQ(audio.sampleRate, 48000);
  EXPECT_EQ(sizeof(AudioInfo), 64u);
  EXPECT_EQ(sizeof(KorrTimeCode), 16u);
}

// Format 0 counts milliseconds (1500 * 48000 / 1000 = 72000) and format 1 units of 100 nanoseconds
// (10000000 is one second, 48000 samples). Format 3 is already a sample count and passes
// unchanged, while 2 and 7 give 0. A negative time keeps its sign.
TEST(MediaFormat, TimeCodeToSamples) {
  struct Case {
    std::int32_t format;
    long long value;
    long long samples;
  };
  // 0x1000005DC is 1500 with one more bit set just above the low 32, so it must give the same
  // 72000 samples.
  const Case cases[] = {
      {0, 1500, 72000},     {0, 0x1000005DCLL, 72000},  // only the low half holds milliseconds
      {1, 10000000, 48000}, {1, -5000000, -24000},     {3, 1234, 1234}, {2, 1234, 0}, {7, 1234, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Korrin::KorrTimeCodeToNumSamples(AudioAt(48000), {c.format, c.value}), c.samples);
  }
}

TEST(MediaFormat, SamplesToMilliseconds) {
  KorrTimeCode second = Korrin::NumSamplesToKorrTimeCode(AudioAt(44100), 44100);
  EXPECT_EQ(second.format, 0);
  EXPECT_EQ(second.value, 1000);
  EXPECT_EQ(Korrin::NumSamplesToKorrTimeCode(AudioAt(44100), 1).value, 0);
  // 72001 samples last about 1500.02 ms and the fraction is lost, so converting back would give
  // 72000: the two conversions do not undo each other exactly.
  EXPECT_EQ(Korrin::NumSamplesToKorrTimeCode(AudioAt(48000), 72001).value, 1500);
  // Without a sample rate there is no duration.
  EXPECT_EQ(Korrin::NumSamplesToKorrTimeCode(AudioAt(0), 44100).value, 0);
}

TEST(MediaFormat, TimeCodeToFrames) {
  // 40000 microseconds a frame: 25 frames a second.
  const VideoInfo pal = VideoWithFrameDuration(40000, 1);
  // 1001000/30 microseconds a frame: 30000/1001 frames a second.
  const VideoInfo ntsc = VideoWithFrameDuration(1001000, 30);
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(pal, {3, 25}), 25u);
  // A frame count needs no frame duration: this record has none, and the count still comes
  // through.
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(VideoInfo{}, {3, 25}), 25u);
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(pal, {2, 25}), 0u);
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(pal, {0, 1000}), 25u);
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(pal, {0, 1019}), 25u);  // 25.475 rounds down
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(pal, {0, 1020}), 26u);  // 25.5 rounds up
  // Both units agree on the same instant.
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(pal, {1, 10000000}), 25u);
  // 60060 ms is 60060000 microseconds, and 60060000 * 30 / 1001000 is 1800 frames.
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(ntsc, {0, 60060}), 1800u);
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(ntsc, {1, 600600000}), 1800u);
  // No frame duration: no frames, rather than a division by zero.
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(VideoWithFrameDuration(40000, 0), {0, 1000}), 0u);
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(VideoWithFrameDuration(0, 0), {0, 1000}), 0u);
  // A zero numerator is a frame of no length, which would divide by zero even with a valid
  // denominator.
  EXPECT_EQ(Korrin::KorrTimeCodeToNumFrames(VideoWithFrameDuration(0, 1), {1, 1000}), 0u);
}

TEST(MediaFormat, ChannelsSampleSizesAndColourSpaces) {
  EXPECT_EQ(Korrin::ZavoAudioModeToNumberOfChannels(0x3), 2u);
  EXPECT_EQ(Korrin::ZavoAudioModeToNumberOfChannels(0x3F), 6u);
  EXPECT_EQ(Korrin::ZavoAudioModeToNumberOfChannels(0), 0u);
  // The top bit counts as a channel just as the lowest does, so the count must cover all 32 bits.
  EXPECT_EQ(Korrin::ZavoAudioModeToNumberOfChannels(0x80000001), 2u);

  struct SizeCase {
    std::uint32_t code;
    std::uint32_t bits;
  };
  // Codes are matched whole, not as masks: 3 is codes 1 and 2 together and gives 0, as does 256.
  const SizeCase sizes[] = {{1, 8},   {2, 16},  {4, 20},  {8, 24}, {16, 32},
                            {32, 64}, {64, 32}, {128, 8}, {3, 0},  {256, 0}};
  for (const SizeCase& c : sizes) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Korrin::ZavoAudioSampleSizeToBitsPerSample(
                  static_cast<Korrin::enumVAudioSampleSize>(c.code)),
              c.bits);
  }
  // The way back is not an exact inverse: code 64 also means 32 bits and code 128 also 8, yet 32
  // and 8 bits return codes 16 and 1. A depth with no code, such as 12 or 0, falls back to code 2
  // (16 bits) rather than to 0.
  const SizeCase reverse[] = {{1, 8},   {4, 20}, {8, 24}, {16, 32},
                              {32, 64}, {2, 16}, {2, 12}, {2, 0}};
  for (const SizeCase& c : reverse) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(Korrin::BitsPerSampleToZavoAudioSampleSize(c.bits), c.code);
  }

  struct ColourCase {
    std::uint32_t code;
    std::uint32_t bytes;
  };
  // 0x24 joins 0x20 and 0x4, both known alone, and gives 0, so these codes cannot be combined
  // either.
  const ColourCase colours[] = {
      {0x4, 1},       {0x20, 3},    {0x40, 3},     {0x800, 3},    {0x1000, 3},   {0x2000, 3},
      {0x4000, 3},    {0x10000, 3}, {0x20000, 3},  {0x40000, 3},  {0x80, 4},     {0x100, 4},
      {0x200, 4},     {0x80000, 4}, {0x100000, 4}, {0x200000, 4}, {0x400000, 4}, {0x800000, 4},
      {0x1000000, 4}, {0x8, 0},     {0x0, 0},      {0x24, 0}};
  for (const ColourCase& c : colours) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Korrin::VColourSpacetoNumberofBytes(c.code), c.bytes);
  }
}

}  // namespace
