// The modern read stream over files up to the size its 32-bit positions can cover, and the
// WAV writer's refusal of formats no reader can take.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "test_support.h"
#include "zavo/io.h"
#include "zavo/modern.h"

namespace {

namespace fs = std::filesystem;
using zavo_test::ReadWholeFile;
using zavo_test::TempFolder;
using zavo_test::WriteWholeFile;

constexpr unsigned long long kGiB = 1ull << 30;

using Tail = std::array<unsigned char, 8>;
constexpr Tail kTail = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

// A sparse file of `size` bytes whose last eight bytes are kTail.
void MakeFileEndingInTail(const fs::path& path, unsigned long long size) {
  auto port = zavo::open_port(path, Korrin::kAccessMode_Write);
  ASSERT_EQ(port->Write(size - kTail.size(), static_cast<std::int32_t>(kTail.size()), kTail.data()),
            0u);
  ASSERT_EQ(port->Size(), size);
}

// Up to 4 GiB - 1 bytes the stream reaches every byte, past 2 GiB too, and reports the size;
// a larger file would be seen as its low 32 bits, so it is refused as too large.
TEST(ModernReadStream, ReadsFilesItsPositionsCoverAndRefusesLargerOnes) {
  struct Case {
    const char* name;
    unsigned long long size;
    bool opens;
  };
  const Case cases[] = {
      {"3 GiB", 3 * kGiB + 17, true},
      {"4 GiB - 1", 4 * kGiB - 1, true},
      {"4 GiB", 4 * kGiB, false},
      {"5 GiB", 5 * kGiB, false},
  };
  TempFolder folder;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path file = folder.path() / "large.bin";
    MakeFileEndingInTail(file, test.size);
    std::error_code error;
    auto stream = zavo::open_read_stream(file, {}, error);
    if (!test.opens) {
      EXPECT_EQ(stream, nullptr);
      EXPECT_EQ(error, zavo::make_error_code(kErr_FileTooLarge));
      EXPECT_THROW(static_cast<void>(zavo::open_read_stream(file)), std::system_error);
      continue;
    }
    if (stream == nullptr) {
      ADD_FAILURE() << error.message();
      continue;
    }
    std::uint32_t size = 0;
    EXPECT_EQ(stream->GetSize(&size), 0u);
    EXPECT_EQ(size, test.size);
    const auto tailStart = static_cast<std::uint32_t>(test.size - kTail.size());
    EXPECT_EQ(stream->SetPos(tailStart), 0u);
    Tail tail{};
    EXPECT_EQ(stream->Read(static_cast<std::uint32_t>(tail.size()), tail.data()), 0u);
    EXPECT_EQ(tail, kTail);
    unsigned char beyond = 0;
    EXPECT_NE(stream->ReadByte(&beyond), 0u) << "a byte was read past the end";
  }
}

Korrin::AudioInfo Format(std::uint32_t audioMode, Korrin::enumVAudioSampleSize sampleSize,
                         std::int32_t sampleRate) {
  Korrin::AudioInfo info{};
  info.audioMode = audioMode;
  info.sampleSize = sampleSize;
  info.sampleRate = sampleRate;
  return info;
}

// A format no reader can take is refused before the file is made or touched; the formats the
// header describes in whole bytes are written.
TEST(ModernWavWriter, RefusesFormatsNoReaderCanTakeBeforeTouchingTheFile) {
  struct Case {
    const char* name;
    Korrin::AudioInfo info;
    bool refused;
  };
  const Case cases[] = {
      {"all zero", Korrin::AudioInfo{}, true},
      {"no channel", Format(0, Korrin::kVAudioSampleSize_16Bit, 48000), true},
      {"no rate", Format(0x3, Korrin::kVAudioSampleSize_16Bit, 0), true},
      {"negative rate", Format(0x3, Korrin::kVAudioSampleSize_16Bit, -48000), true},
      {"20-bit samples", Format(0x3, Korrin::kVAudioSampleSize_20Bit, 48000), true},
      {"unknown sample size", Format(0x3, static_cast<Korrin::enumVAudioSampleSize>(3), 48000),
       true},
      {"mono 8-bit", Format(0x1, Korrin::kVAudioSampleSize_8Bit, 8000), false},
      {"stereo 64-bit", Format(0x3, Korrin::kVAudioSampleSize_64Bit, 96000), false},
  };
  TempFolder folder;
  const std::string earlier = "an earlier file";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path existing = folder.path() / "existing.wav";
    const fs::path missing = folder.path() / "missing.wav";
    WriteWholeFile(existing, earlier);
    fs::remove(missing);

    std::error_code error;
    { zavo::wav_writer writer(existing, test.info, error); }
    if (!test.refused) {
      EXPECT_FALSE(error) << error.message();
      EXPECT_EQ(ReadWholeFile(existing).size(), 44u);
      continue;
    }
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
    EXPECT_EQ(ReadWholeFile(existing), earlier);
    EXPECT_THROW(zavo::wav_writer(missing, test.info), std::system_error);
    EXPECT_FALSE(fs::exists(missing));
  }
}

}  // namespace
