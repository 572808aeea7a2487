// The wave writer: its header for every sample format, read back by libsndfile, files begun
// inside a stream or beyond 4 GiB, the streams it refuses and the failures it reports.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "file_bytes.h"
#include "test_ports.h"
#include "test_support.h"
#include "wave_reading.h"
#include "zavo/frame.h"
#include "zavo/io.h"
#include "zavo/time.h"

namespace {

using writers_test::LittleEndian16;
using writers_test::LittleEndian32;
using writers_test::NewFileStream;
using writers_test::ReadFileBytes;
using writers_test::ReadWaveBytes;
using writers_test::ReadWaveFile;
using writers_test::Text;

// Tests Zavo::PCMFileWriter, which BeginWriting gives a stream and a format, WriteSamples feeds,
// and EndWriting completes by going back to fill in the 44 header bytes left free at the start.
// Results are read from real files, from a port in memory or from a sparse port for positions
// around 4 GiB, then compared with the expected header fields and with what libsndfile decodes.
// The writer is idle before a begin and after a successful end. The last tests pin which failures
// leave the file usable: refused arguments and a failed flush do, a failed write does not.
Korrin::AudioInfo Format(std::uint32_t audioMode, Korrin::enumVAudioSampleSize sampleSize,
                         std::int32_t sampleRate) {
  Korrin::AudioInfo info{};
  info.audioMode = audioMode;
  info.sampleSize = sampleSize;
  info.sampleRate = sampleRate;
  return info;
}

// Two channels of 16 bits: 4 bytes a frame and 192,000 bytes a second, the figures that many
// checks below rely on.
const Korrin::AudioInfo kStereo16At48k = Format(0x3, Korrin::kVAudioSampleSize_16Bit, 48000);

// Deterministic sample bytes that differ from byte to byte and from block to block.
std::vector<unsigned char> SampleBytes(std::size_t count, unsigned seed = 1) {
  std::vector<unsigned char> bytes(count);
  unsigned value = seed;
  for (unsigned char& byte : bytes) {
    // Unsigned arithmetic wraps by definition, so the sequence is the same on every run. The byte
    // comes from bits 16 to 23 because the lowest bits of such a generator repeat after short
    // periods.
    value = value * 1103515245u + 12345u;
    byte = static_cast<unsigned char>(value >> 16);
  }
  return bytes;
}

// The iterators are not checked, so the caller has to make sure that offset + length lies within
// the vector.
std::vector<unsigned char> Slice(const std::vector<unsigned char>& bytes, std::size_t offset,
                                 std::size_t length) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
          bytes.begin() + static_cast<std::ptrdiff_t>(offset + length)};
}

// The header fields a wave header must carry.
struct ExpectedHeader {
  std::uint16_t formatTag;
  std::uint16_t channels;
  std::uint32_t sampleRate;
  std::uint16_t bitsPerSample;
  // Bytes of one frame, which is one sample for each channel: 4 for 16-bit stereo.
  std::uint16_t blockAlign;
  std::uint32_t dataSize;
};

// Checks the 44 header bytes from a given offset, which is not 0 when the wave file lies inside a
// larger stream. The fatal size check keeps the readers below from running past the end, but it
// leaves only this function: the calling test goes on.
void ExpectHeader(const std::vector<unsigned char>& bytes, std::size_t at,
                  const ExpectedHeader& expected) {
  ASSERT_GE(bytes.size(), at + 44);
  EXPECT_EQ(Text(bytes, at + 0, 4), "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36 header bytes and the
  // samples, so 19200 gives 19236.
  EXPECT_EQ(LittleEndian32(bytes, at + 4), expected.dataSize + 36);
  EXPECT_EQ(Text(bytes, at + 8, 4), "WAVE");
  EXPECT_EQ(Text(bytes, at + 12, 4), "fmt ");
  EXPECT_EQ(LittleEndian32(bytes, at + 16), 16u);
  EXPECT_EQ(LittleEndian16(bytes, at + 20), expected.formatTag);
  EXPECT_EQ(LittleEndian16(bytes, at + 22), expected.channels);
  EXPECT_EQ(LittleEndian32(bytes, at + 24), expected.sampleRate);
  // This holds when a sample is a whole number of bytes; the 20-bit formats have their own test
  // because their byte rate and block align round separately.
  EXPECT_EQ(LittleEndian32(bytes, at + 28), expected.sampleRate * expected.blockAlign);
  EXPECT_EQ(LittleEndian16(bytes, at + 32), expected.blockAlign);
  EXPECT_EQ(LittleEndian16(bytes, at + 34), expected.bitsPerSample);
  EXPECT_EQ(Text(bytes, at + 36, 4), "data");
  EXPECT_EQ(LittleEndian32(bytes, at + 40), expected.dataSize);
}

class PCMFileWriterTest : public ::testing::Test {
protected:
  [[nodiscard]] std::filesystem::path FilePath(const std::string& name) const {
    return folder.path() / name;
  }
  // Returns null when the file cannot be made. The writer answers a null stream with an error, so
  // tests that pass the result straight to BeginWriting stop there.
  Korrin::CWriteStream* NewStream(const std::string& name) {
    return NewFileStream(folder.LibraryPath(name));
  }
  // A stream over `port`, which it borrows.
  static Korrin::CWriteStream* NewStream(Korrin::CPort& port, std::uint32_t bufferSize = 4096) {
    // The port should be declared before the writer, so that it still exists when the writer's
    // destructor ends a file in progress.
    return new Korrin::CWriteStream(port, Korrin::kByteOrder_LittleEndian, bufferSize, 0, false);
  }

  zavo_test::TempFolder folder;
};

TEST_F(PCMFileWriterTest, StereoSixteenBitFileHasTheStatedHeaderAndReadsBackInLibsndfile) {
  const std::vector<unsigned char> samples = SampleBytes(19200);
  Zavo::PCMFileWriter writer;
  Korrin::CWriteStream* stream = NewStream("stereo.wav");
  ASSERT_NE(stream, nullptr);

  ASSERT_EQ(writer.BeginWriting(stream, kStereo16At48k), 0u);
  // Two writes of unequal length, 10,000 and 9,200 bytes, so the data size must be summed over the
  // calls and the samples must join without a gap.
  const std::uint32_t first = 10000;
  const std::uint32_t second = 9200;
  ASSERT_EQ(writer.WriteSamples(samples.data(), first), 0u);
  ASSERT_EQ(writer.WriteSamples(samples.data() + first, second), 0u);
  ASSERT_EQ(writer.EndWriting(), 0u);

  const std::vector<unsigned char> bytes = ReadFileBytes(FilePath("stereo.wav"));
  ASSERT_EQ(bytes.size(), 19244u);
  // These two are plain numbers, apart from ExpectHeader's formulas: 19200 + 36, and 48000 frames
  // of 4 bytes a second.
  EXPECT_EQ(LittleEndian32(bytes, 4), 19236u);
  EXPECT_EQ(LittleEndian32(bytes, 28), 192000u);
  ExpectHeader(bytes, 0, {1, 2, 48000, 16, 4, 19200});
  EXPECT_EQ(Slice(bytes, 44, 19200), samples);

  const auto wave = ReadWaveFile(FilePath("stereo.wav"));
  ASSERT_TRUE(wave.opened) << wave.error;
  EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(wave.info.channels, 2);
  EXPECT_EQ(wave.info.samplerate, 48000);
  EXPECT_EQ(wave.info.frames, 4800);
  ASSERT_EQ(wave.samples.size(), 9600u);
  for (std::size_t i = 0; i < wave.samples.size(); ++i) {
    // The low byte comes first, and the cast gives the sign: bytes 00 80 make 0x8000, which
    // becomes -32768.
    const auto expected = static_cast<std::int16_t>(samples[2 * i] | samples[2 * i + 1] << 8);
    ASSERT_EQ(wave.samples[i], expected) << "sample " << i;
  }
}

// What libsndfile should decode from the little-endian sample bytes of one format.
enum class Decoding { kUnsigned8, kSigned16, kSigned24, kSigned32, kFloat32 };

// Computes the expected value from the written bytes without libsndfile, integers in the steps of
// their own format. A double holds each 32-bit integer and each float exactly, so the test can
// compare for equality.
double DecodeSample(const unsigned char* at, Decoding decoding) {
  switch (decoding) {
    case Decoding::kUnsigned8:
      // 8-bit wave samples are unsigned with silence at 128: 0 gives -128 and 255 gives 127.
      return at[0] - 128;
    case Decoding::kSigned16:
      return static_cast<std::int16_t>(at[0] | at[1] << 8);
    case Decoding::kSigned24:
      // The three bytes go to the top of a 32-bit word so that the sign bit is in its place, then
      // an arithmetic shift brings them down: FF FF FF becomes 0xFFFFFF00 and then -1.
      return static_cast<std::int32_t>(
                 static_cast<std::uint32_t>(at[0] << 8 | at[1] << 16 | at[2] << 24)) >>
             8;
    case Decoding::kSigned32:
      return static_cast<std::int32_t>(
          static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
          static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
    case Decoding::kFloat32:
      // Reinterprets the bits; a conversion of the value would turn 0x3F800000 into 1065353216 and
      // not into 1.0.
      return std::bit_cast<float>(
          static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
          static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
  }
  return 0;
}

// Holds the input format and the header it should lead to as separate statements, so that neither
// is derived from the other.
struct FormatCase {
  const char* name;
  Korrin::AudioInfo info;
  ExpectedHeader header;  // dataSize filled in by the test
  int sndfileSubtype;
  Decoding decoding;
};

// The expected channel count equals the number of bits set in the audio mode: 0x4 and 0x1 give 1,
// 0x3 gives 2 and 0x3F gives 6. Float samples expect format tag 3, the integer formats 1.
TEST_F(PCMFileWriterTest, EveryFormatIsDescribedAsLibsndfileReadsIt) {
  const std::uint32_t frames = 1000;
  const FormatCase cases[] = {
      {"mono 8-bit",
       Format(0x4, Korrin::kVAudioSampleSize_8Bit, 22050),
       {1, 1, 22050, 8, 1, 0},
       SF_FORMAT_PCM_U8,
       Decoding::kUnsigned8},
      {"mono 8-bit, second code",
       Format(0x1, Korrin::kVAudioSampleSize_8BitAlternate, 8000),
       {1, 1, 8000, 8, 1, 0},
       SF_FORMAT_PCM_U8,
       Decoding::kUnsigned8},
      {"stereo 24-bit",
       Format(0x3, Korrin::kVAudioSampleSize_24Bit, 96000),
       {1, 2, 96000, 24, 6, 0},
       SF_FORMAT_PCM_24,
       Decoding::kSigned24},
      {"5.1 16-bit",
       Format(0x3F, Korrin::kVAudioSampleSize_16Bit, 48000),
       {1, 6, 48000, 16, 12, 0},
       SF_FORMAT_PCM_16,
       Decoding::kSigned16},
      {"stereo 32-bit integer",
       Format(0x3, Korrin::kVAudioSampleSize_32Bit, 44100),
       {1, 2, 44100, 32, 8, 0},
       SF_FORMAT_PCM_32,
       Decoding::kSigned32},
      {"mono 32-bit float",
       Format(0x1, Korrin::kVAudioSampleSize_32BitFloat, 48000),
       {3, 1, 48000, 32, 4, 0},
       SF_FORMAT_FLOAT,
       Decoding::kFloat32},
  };
  for (const FormatCase& format : cases) {
    SCOPED_TRACE(format.name);
    const std::uint32_t bytesPerSample = format.header.bitsPerSample / 8u;
    const std::uint32_t dataSize = frames * format.header.blockAlign;
    std::vector<unsigned char> samples = SampleBytes(dataSize, dataSize);
    // Arbitrary bits could form NaNs, which compare unequal even to themselves and would fail the
    // check below. The values run from -1.0 (i = 0) through 0.0 (i = 100) to 0.99 (i = 199) and
    // then repeat.
    if (format.decoding == Decoding::kFloat32) {
      for (std::uint32_t i = 0; i < dataSize / 4; ++i) {
        const float value = static_cast<float>(i % 200) / 100.0f - 1.0f;
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (std::uint32_t byte = 0; byte < 4; ++byte) {
          // Shifting puts the low byte first whatever the byte order of the host.
          samples[4 * i + byte] = static_cast<unsigned char>(bits >> (8 * byte));
        }
      }
    }
    const std::string name = std::string(format.name) + ".wav";
    Zavo::PCMFileWriter writer;
    ASSERT_EQ(writer.BeginWriting(NewStream(name), format.info), 0u);
    ASSERT_EQ(writer.WriteSamples(samples.data(), dataSize), 0u);
    ASSERT_EQ(writer.EndWriting(), 0u);

    // A copy, because the table is constant and states the size as 0; the 5.1 case, at 12 bytes a
    // frame, gets 12,000.
    ExpectedHeader header = format.header;
    header.dataSize = dataSize;
    ExpectHeader(ReadFileBytes(FilePath(name)), 0, header);

    const auto wave = ReadWaveFile(FilePath(name));
    ASSERT_TRUE(wave.opened) << wave.error;
    EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | format.sndfileSubtype);
    EXPECT_EQ(wave.info.channels, format.header.channels);
    EXPECT_EQ(wave.info.samplerate, static_cast<int>(format.header.sampleRate));
    EXPECT_EQ(wave.info.frames, frames);
    // The raw bytes show that nothing changed on the way; the decoded values below then show that
    // the header names the right encoding.
    EXPECT_EQ(wave.rawSamples, samples);
    ASSERT_EQ(wave.samples.size(), dataSize / bytesPerSample);
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
      ASSERT_EQ(wave.samples[i], DecodeSample(samples.data() + i * bytesPerSample, format.decoding))
          << "sample " << i;
    }
  }
}

// Sizes whose bits per sample are not whole bytes, or that no reader here decodes: the header
// still follows the formulas, byte rate (bits x channels x rate) / 8 and block align
// (bits x channels) / 8, each rounded down on its own; 64-bit samples carry the PCM tag.
TEST_F(PCMFileWriterTest, HeaderFieldsFollowTheBitsPerSampleOfEverySize) {
  // The byte rate is a column of its own because it need not be rate times block align: mono
  // 20-bit at 48000 gives 960,000 / 8 = 120,000, while its block align of 20 / 8 = 2 would give
  // 96,000.
  struct Case {
    const char* name;
    Korrin::AudioInfo info;
    std::uint16_t formatTag;
    std::uint16_t channels;
    std::uint16_t bits;
    std::uint32_t byteRate;
    std::uint16_t blockAlign;
  };
  const Case cases[] = {
      {"mono 20-bit", Format(0x1, Korrin::kVAudioSampleSize_20Bit, 48000), 1, 1, 20, 120000, 2},
      {"stereo 20-bit", Format(0x3, Korrin::kVAudioSampleSize_20Bit, 44100), 1, 2, 20, 220500, 5},
      {"stereo 64-bit", Format(0x3, Korrin::kVAudioSampleSize_64Bit, 48000), 1, 2, 64, 768000, 16},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    writers_test::MemoryPort port;
    Zavo::PCMFileWriter writer;
    ASSERT_EQ(writer.BeginWriting(NewStream(port), each.info), 0u);
    ASSERT_EQ(writer.EndWriting(), 0u);
    // No samples were written, so the port holds the header alone.
    ASSERT_EQ(port.bytes.size(), 44u);
    EXPECT_EQ(LittleEndian16(port.bytes, 20), each.formatTag);
    EXPECT_EQ(LittleEndian16(port.bytes, 22), each.channels);
    EXPECT_EQ(LittleEndian32(port.bytes, 24), static_cast<std::uint32_t>(each.info.sampleRate));
    EXPECT_EQ(LittleEndian32(port.bytes, 28), each.byteRate);
    EXPECT_EQ(LittleEndian16(port.bytes, 32), each.blockAlign);
    EXPECT_EQ(LittleEndian16(port.bytes, 34), each.bits);
  }
}

// The writer takes the stream's position at the begin, 100, as the start of its file. The header
// must go back to that place, and its sizes must not count the 100 bytes before it.
TEST_F(PCMFileWriterTest, FileBegunInsideAStreamLeavesTheBytesBeforeItAlone) {
  Korrin::CWriteStream* stream = NewStream("inside.bin");
  const std::vector<unsigned char> before(100, 0xAB);
  ASSERT_EQ(stream->Write(100, before.data()), 0u);
  const std::vector<unsigned char> samples = SampleBytes(400);

  Zavo::PCMFileWriter writer;
  ASSERT_EQ(writer.BeginWriting(stream, kStereo16At48k), 0u);
  ASSERT_EQ(writer.WriteSamples(samples.data(), 400), 0u);
  ASSERT_EQ(writer.EndWriting(), 0u);

  const std::vector<unsigned char> bytes = ReadFileBytes(FilePath("inside.bin"));
  ASSERT_EQ(bytes.size(), 100u + 44u + 400u);
  EXPECT_EQ(Slice(bytes, 0, 100), before);
  ExpectHeader(bytes, 100, {1, 2, 48000, 16, 4, 400});
  EXPECT_EQ(Slice(bytes, 144, 400), samples);

  // Cutting out 44 + 400 bytes gives a wave file that stands alone; its 400 sample bytes are 100
  // frames.
  const auto wave = ReadWaveBytes(Slice(bytes, 100, 444));
  ASSERT_TRUE(wave.opened) << wave.error;
  EXPECT_EQ(wave.info.frames, 100);
  EXPECT_EQ(wave.rawSamples, samples);
}

// With no samples the data size is 0 and the RIFF size 36, and the file must still open as a wave
// without frames.
TEST_F(PCMFileWriterTest, EndingAtOnceWritesAnEmptyFile) {
  Zavo::PCMFileWriter writer;
  ASSERT_EQ(writer.BeginWriting(NewStream("empty.wav"), kStereo16At48k), 0u);
  ASSERT_EQ(writer.EndWriting(), 0u);

  const std::vector<unsigned char> bytes = ReadFileBytes(FilePath("empty.wav"));
  ASSERT_EQ(bytes.size(), 44u);
  EXPECT_EQ(LittleEndian32(bytes, 4), 36u);
  ExpectHeader(bytes, 0, {1, 2, 48000, 16, 4, 0});
  const auto wave = ReadWaveFile(FilePath("empty.wav"));
  ASSERT_TRUE(wave.opened) << wave.error;
  EXPECT_EQ(wave.info.frames, 0);
}

TEST_F(PCMFileWriterTest, OneWriterWritesSeveralFilesInTurnAndIsIdleBetweenThem) {
  const std::vector<unsigned char> first = SampleBytes(4000, 7);
  const std::vector<unsigned char> second = SampleBytes(3000, 8);
  const Korrin::AudioInfo mono24At44k = Format(0x4, Korrin::kVAudioSampleSize_24Bit, 44100);
  Zavo::PCMFileWriter writer;

  ASSERT_EQ(writer.BeginWriting(NewStream("first.wav"), kStereo16At48k), 0u);
  ASSERT_EQ(writer.WriteSamples(first.data(), 4000), 0u);
  ASSERT_EQ(writer.EndWriting(), 0u);
  // Idle: nothing to write to, and nothing to end.
  EXPECT_EQ(writer.WriteSamples(second.data(), 3000), 0u);
  // An end without a begin is not an error. The size of 4044 checked below shows that the 3000
  // bytes offered while idle did not reach the first file.
  EXPECT_EQ(writer.EndWriting(), 0u);

  // Rate, sample size and channel count all differ, so that a field kept from the first file would
  // show; 3000 bytes at 3 a frame are 1000 frames.
  ASSERT_EQ(writer.BeginWriting(NewStream("second.wav"), mono24At44k), 0u);
  ASSERT_EQ(writer.WriteSamples(second.data(), 3000), 0u);
  ASSERT_EQ(writer.EndWriting(), 0u);

  const auto firstWave = ReadWaveFile(FilePath("first.wav"));
  ASSERT_TRUE(firstWave.opened) << firstWave.error;
  EXPECT_EQ(firstWave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(firstWave.info.channels, 2);
  EXPECT_EQ(firstWave.info.frames, 1000);
  EXPECT_EQ(firstWave.rawSamples, first);
  EXPECT_EQ(ReadFileBytes(FilePath("first.wav")).size(), 4044u);

  const auto secondWave = ReadWaveFile(FilePath("second.wav"));
  ASSERT_TRUE(secondWave.opened) << secondWave.error;
  EXPECT_EQ(secondWave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
  EXPECT_EQ(secondWave.info.channels, 1);
  EXPECT_EQ(secondWave.info.samplerate, 44100);
  EXPECT_EQ(secondWave.info.frames, 1000);
  EXPECT_EQ(secondWave.rawSamples, second);
}

// The destructor does the work of EndWriting, header included. The inner block makes it run before
// the file is read.
TEST_F(PCMFileWriterTest, WriterDestroyedWhileWritingCompletesTheFile) {
  const std::vector<unsigned char> samples = SampleBytes(4800);
  {
    Zavo::PCMFileWriter writer;
    ASSERT_EQ(writer.BeginWriting(NewStream("unfinished.wav"), kStereo16At48k), 0u);
    ASSERT_EQ(writer.WriteSamples(samples.data(), 4800), 0u);
  }
  const auto wave = ReadWaveFile(FilePath("unfinished.wav"));
  ASSERT_TRUE(wave.opened) << wave.error;
  EXPECT_EQ(wave.info.frames, 1200);
  EXPECT_EQ(wave.rawSamples, samples);
}

TEST_F(PCMFileWriterTest, StreamsItCannotWriteAreRefusedAndNotKept) {
  writers_test::MemoryPort port;
  Zavo::PCMFileWriter writer;
  EXPECT_EQ(writer.BeginWriting(nullptr, kStereo16At48k), kErr_NullPointer);

  auto* bigEndian = new Korrin::CWriteStream(port, Korrin::kByteOrder_BigEndian, 4096, 0, false);
  EXPECT_EQ(writer.BeginWriting(bigEndian, kStereo16At48k), kErr_Generic);
  const std::uint32_t samplesLength = 4;
  // The refused begin left the writer idle, and an idle writer drops samples and answers 0.
  EXPECT_EQ(writer.WriteSamples("abcd", samplesLength), 0u);
  EXPECT_EQ(writer.EndWriting(), 0u);
  // Asked after EndWriting, so that a reference taken earlier and not given back would show. The
  // Release that follows frees the stream.
  EXPECT_EQ(bigEndian->AddRef(), 1u) << "the refused stream was given a reference";
  bigEndian->Release();
  EXPECT_TRUE(port.writes.empty());
}

// The refusal must not touch the file in progress: the first stream is still ended properly, and
// the second gets neither a byte nor a reference.
TEST_F(PCMFileWriterTest, SecondBeginWhileWritingIsRefusedAndTheFirstFileCompletes) {
  writers_test::MemoryPort otherPort;
  const std::vector<unsigned char> samples = SampleBytes(400);
  Zavo::PCMFileWriter writer;
  ASSERT_EQ(writer.BeginWriting(NewStream("first.wav"), kStereo16At48k), 0u);
  ASSERT_EQ(writer.WriteSamples(samples.data(), 400), 0u);

  Korrin::CWriteStream* other = NewStream(otherPort);
  EXPECT_EQ(writer.BeginWriting(other, kStereo16At48k), kErr_Generic);
  ASSERT_EQ(writer.EndWriting(), 0u);
  EXPECT_EQ(other->AddRef(), 1u) << "the refused stream was given a reference";
  other->Release();
  EXPECT_TRUE(otherPort.writes.empty());

  const auto wave = ReadWaveFile(FilePath("first.wav"));
  ASSERT_TRUE(wave.opened) << wave.error;
  EXPECT_EQ(wave.rawSamples, samples);
}

TEST_F(PCMFileWriterTest, LargeSampleBlocksReachThePortWithoutACopy) {
  writers_test::MemoryPort port;
  const std::vector<unsigned char> samples = SampleBytes(1 << 20);
  Zavo::PCMFileWriter writer;
  ASSERT_EQ(writer.BeginWriting(NewStream(port), kStereo16At48k), 0u);
  const auto length = static_cast<std::uint32_t>(samples.size());
  ASSERT_EQ(writer.WriteSamples(samples.data(), length), 0u);
  ASSERT_EQ(writer.EndWriting(), 0u);

  // Apart from the stream's one buffer of 4096 bytes, the port reads the caller's own block.
  std::size_t straightFromTheCaller = 0;
  // The port notes the address that each write was read from; an address inside samples means that
  // the data was not copied into the stream's buffer first.
  for (const auto& write : port.writes) {
    const auto* source = static_cast<const unsigned char*>(write.source);
    if (source >= samples.data() && source < samples.data() + samples.size()) {
      straightFromTheCaller += static_cast<std::size_t>(write.length);
    }
  }
  // One buffer's worth may be copied, since the 44 bytes of header room are already waiting there:
  // of 1,048,576 bytes at least 1,044,480 must come straight from the caller.
  EXPECT_GE(straightFromTheCaller, samples.size() - 4096);
  ASSERT_EQ(port.bytes.size(), 44u + samples.size());
  EXPECT_EQ(Slice(port.bytes, 44, samples.size()), samples);
  ExpectHeader(port.bytes, 0, {1, 2, 48000, 16, 4, length});
}

TEST_F(PCMFileWriterTest, DataTheRiffSizesCannotDescribeIsRefusedWritingNothing) {
  // 4 GiB of samples through a port that keeps only small writes: blocks larger than half the
  // stream's buffer go to the port directly, so this copies almost nothing.
  writers_test::SparsePortEx port;
  auto* stream = new Korrin::CWriteStream(port, Korrin::kByteOrder_LittleEndian, 4096, 0, false);
  // One block of 64 MiB is written again and again, so the test does not need 4 GiB of memory for
  // its samples.
  const std::uint32_t block = 64u << 20;
  const std::vector<unsigned char> samples(block, 0x5A);
  // The largest data size whose RIFF size, 36 more, still fits in 32 bits: 4,294,967,259.
  const std::uint32_t largestDataSize = 0xFFFFFFFFu - 36u;
  Zavo::PCMFileWriter writer;
  ASSERT_EQ(writer.BeginWriting(stream, kStereo16At48k), 0u);
  for (int i = 0; i < 63; ++i) ASSERT_EQ(writer.WriteSamples(samples.data(), block), 0u);

  unsigned long long positionBefore = 0;
  ASSERT_EQ(stream->GetPosW(&positionBefore), 0u);
  // The 63 blocks are 4,227,858,432 bytes; a 64th would make 4,294,967,296, which is 37 too many.
  // The block must be refused whole and not cut short, which the unchanged position proves.
  EXPECT_EQ(writer.WriteSamples(samples.data(), block), kErr_FileWrite);
  unsigned long long positionAfter = 0;
  ASSERT_EQ(stream->GetPosW(&positionAfter), 0u);
  EXPECT_EQ(positionAfter, positionBefore) << "a refused block was written";

  // These 67,108,827 bytes, 37 short of a block, fill the file to its limit. That they are
  // accepted shows that a refused size, unlike a failed write, does not fail the file.
  const std::uint32_t rest = largestDataSize - 63u * block;
  ASSERT_EQ(writer.WriteSamples(samples.data(), rest), 0u);
  const std::uint32_t oneMore = 1;
  EXPECT_EQ(writer.WriteSamples(samples.data(), oneMore), kErr_FileWrite);
  ASSERT_EQ(writer.EndWriting(), 0u);

  // The header's place is written twice, as room at the begin and as the header at the end. The
  // ull suffix matters, because the sum does not fit in 32 bits.
  EXPECT_EQ(port.bytesWritten, 44ull + largestDataSize + 44ull);  // the room, samples, header
  const std::vector<unsigned char> header = port.BytesAt(0, 44);
  // 36 + 4,294,967,259 is exactly the largest 32-bit value.
  EXPECT_EQ(LittleEndian32(header, 4), 0xFFFFFFFFu);
  EXPECT_EQ(LittleEndian32(header, 40), largestDataSize);
}

TEST_F(PCMFileWriterTest, HeaderOfAFileBegunBeyondFourGiBGoesBackToItsOwnPlace) {
  writers_test::SparsePortEx port;
  auto* stream = new Korrin::CWriteStream(port, Korrin::kByteOrder_LittleEndian, 4096, 0, false);
  // The low 32 bits of this position are 100, so a position cut to 32 bits would send the header
  // there.
  const unsigned long long start = (1ull << 32) + 100;
  ASSERT_EQ(stream->SetPosW(start), 0u);
  const std::vector<unsigned char> samples = SampleBytes(400);

  Zavo::PCMFileWriter writer;
  ASSERT_EQ(writer.BeginWriting(stream, kStereo16At48k), 0u);
  ASSERT_EQ(writer.WriteSamples(samples.data(), 400), 0u);
  ASSERT_EQ(writer.EndWriting(), 0u);

  const std::vector<unsigned char> file = port.BytesAt(start, 444);
  ExpectHeader(file, 0, {1, 2, 48000, 16, 4, 400});
  EXPECT_EQ(Slice(file, 44, 400), samples);
  // The test expects 0xEE from places that were never written.
  EXPECT_EQ(port.BytesAt(100, 44), std::vector<unsigned char>(44, 0xEE))
      << "the header landed at the low 32 bits of its position";
}

TEST_F(PCMFileWriterTest, FailedWritesAreReportedAndAFailedEndCanBeRetried) {
  const std::vector<unsigned char> samples = SampleBytes(5000);
  const std::uint32_t length = 5000;
  {
    SCOPED_TRACE("failing sample write");
    writers_test::MemoryPort port;
    port.failingWrites = -1;
    Zavo::PCMFileWriter writer;
    // Succeeds over a failing port because the 44 bytes of room stay in the stream's buffer; the
    // 5000 sample bytes are more than it holds, so their write must reach the port.
    ASSERT_EQ(writer.BeginWriting(NewStream(port), kStereo16At48k), 0u);
    EXPECT_EQ(writer.WriteSamples(samples.data(), length), kErr_FileWrite);
    port.failingWrites = 0;
  }
  {
    SCOPED_TRACE("failing port flush");
    writers_test::MemoryPort port;
    Zavo::PCMFileWriter writer;
    ASSERT_EQ(writer.BeginWriting(NewStream(port), kStereo16At48k), 0u);
    ASSERT_EQ(writer.WriteSamples(samples.data(), length), 0u);
    port.failFlush = true;
    // A failed flush keeps the stream, so the same EndWriting can be tried again. The port had
    // accepted the bytes by then, which is why this failure, unlike a failed write, can be
    // recovered from.
    EXPECT_EQ(writer.EndWriting(), kErr_FileWrite);
    port.failFlush = false;
    ASSERT_EQ(writer.EndWriting(), 0u);
    ExpectHeader(port.bytes, 0, {1, 2, 48000, 16, 4, 5000});
    EXPECT_EQ(Slice(port.bytes, 44, 5000), samples);
  }
  {
    // Going back to the header flushes the last samples; when that fails, the header must not
    // be written where the stream happens to be (after the samples), nor over samples that
    // never reached the file, and the failure must show however often the end is tried.
    SCOPED_TRACE("failing move back to the header");
    writers_test::MemoryPort port;
    Zavo::PCMFileWriter writer;
    ASSERT_EQ(writer.BeginWriting(NewStream(port), kStereo16At48k), 0u);
    ASSERT_EQ(writer.WriteSamples(samples.data(), length), 0u);  // 4096 bytes reach the port
    // Of 44 + 5000 = 5044 bytes 948 are still in the buffer, and their write is the one that
    // fails.
    port.failingWrites = 1;
    EXPECT_EQ(writer.EndWriting(), kErr_FileWrite);
    // The single failure is used up by now, so this second answer is the remembered one.
    EXPECT_EQ(writer.EndWriting(), kErr_FileWrite);
    EXPECT_EQ(port.bytes.size(), 4096u) << "the header was written after the samples";
    // The zeros are the room left at the begin: no header has replaced them.
    EXPECT_EQ(Slice(port.bytes, 0, 44), std::vector<unsigned char>(44, 0))
        << "a header describes samples that are not in the file";
  }
}

// Twenty blocks of 20,000 sample bytes through a port that fails: once, with the caller
// writing the block again, or for want of room, with the caller writing on. The stream cannot
// say how much of a refused flush reached the file, so the first failure fails the file: every
// later call answers it, nothing more reaches the port, and no header is ever written, so that
// no reader takes the file for a complete one.
TEST_F(PCMFileWriterTest, AFailedWriteFailsTheFileForGood) {
  constexpr std::uint32_t kBlock = 20000;
  constexpr std::uint32_t kBlocks = 20;
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing and so convert
    // to it.
    void (*breakPort)(writers_test::MemoryPort& port);
    // Block 6 for the full disk: 44 + 6 * 20,000 = 120,044 bytes fit into the room of 120,144, and
    // the 100 bytes left are too few for the next block.
    std::uint32_t failingBlock;  // the first block whose write fails
    bool retry;                  // the caller writes a failed block again
  };
  const Case cases[] = {
      {"one I/O error, the block written again",
       [](writers_test::MemoryPort& port) { port.failingWrites = 1; }, 1, true},
      {"a full disk", [](writers_test::MemoryPort& port) { port.room = 44 + 6 * kBlock + 100; }, 6,
       false},
  };
  const std::vector<unsigned char> samples = SampleBytes(std::size_t{kBlock} * kBlocks);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    writers_test::MemoryPort port;
    std::size_t writesAtFailure = 0;
    {
      Zavo::PCMFileWriter writer;
      ASSERT_EQ(writer.BeginWriting(NewStream(port), kStereo16At48k), 0u);
      std::optional<std::uint32_t> firstFailure;
      for (std::uint32_t block = 0; block < kBlocks; ++block) {
        // Block 0 reaches a working port, so the failure meets a file that already holds samples.
        if (block == 1) test.breakPort(port);
        const unsigned char* data = samples.data() + std::size_t{block} * kBlock;
        ResultCode result = writer.WriteSamples(data, kBlock);
        if (result != 0 && !firstFailure) {
          firstFailure = block;
          // Noted before the retry below, so that a retry which reached the port would raise the
          // count.
          writesAtFailure = port.writes.size();
        }
        // A block written again is judged by its second result: the port has recovered, and the
        // write must still fail.
        if (result != 0 && test.retry) result = writer.WriteSamples(data, kBlock);
        if (firstFailure) {
          EXPECT_EQ(result, kErr_FileWrite) << "block " << block;
        }
      }
      // An empty firstFailure is unequal to any number, so a run in which no write failed is
      // caught here too.
      EXPECT_EQ(firstFailure, test.failingBlock);
      const std::uint32_t none = 0;
      // A length of 0 is otherwise accepted with 0; after a failure even this call must report it.
      EXPECT_EQ(writer.WriteSamples(samples.data(), none), kErr_FileWrite);
      EXPECT_EQ(writer.EndWriting(), kErr_FileWrite);
      EXPECT_EQ(writer.EndWriting(), kErr_FileWrite);
    }
    // Checked after the writer is gone, so that writes made by its destructor would count as well.
    EXPECT_EQ(port.writes.size(), writesAtFailure) << "bytes reached the port after the failure";
    // The file still begins with the room left at the begin, without a RIFF tag, so libsndfile
    // must not open it as a wave.
    const auto wave = ReadWaveBytes(port.bytes);
    EXPECT_FALSE(wave.opened) << "a reader takes the failed file for a wave of "
                              << wave.rawSamples.size() << " sample bytes";
  }
}

// A destructor has no result through which to report the failure; it must still release the
// stream, which deletes the port it owns.
TEST_F(PCMFileWriterTest, WriterDestroyedOverAFailingPortStillLetsTheStreamGo) {
  bool portDestroyed = false;
  auto* port = new writers_test::MemoryPort(&portDestroyed);
  {
    Zavo::PCMFileWriter writer;
    ASSERT_EQ(writer.BeginWriting(
                  new Korrin::CWriteStream(port, Korrin::kByteOrder_LittleEndian, 4096, 0, false),
                  kStereo16At48k),
              0u);
    // Set after the begin, so that only the destructor meets the failures. The port must not be
    // used past the inner block.
    port->failingWrites = -1;
    port->failFlush = true;
  }
  EXPECT_TRUE(portDestroyed);
}

// A null pointer is an error only together with a length. Neither call harms the file: the end
// succeeds with a data size of 0.
TEST_F(PCMFileWriterTest, NullSamplesWithALengthAreRefused) {
  writers_test::MemoryPort port;
  Zavo::PCMFileWriter writer;
  ASSERT_EQ(writer.BeginWriting(NewStream(port), kStereo16At48k), 0u);
  const std::uint32_t length = 16;
  EXPECT_EQ(writer.WriteSamples(nullptr, length), kErr_NullPointer);
  const std::uint32_t none = 0;
  EXPECT_EQ(writer.WriteSamples(nullptr, none), 0u);
  ASSERT_EQ(writer.EndWriting(), 0u);
  EXPECT_EQ(LittleEndian32(port.bytes, 40), 0u);
}

}  // namespace
