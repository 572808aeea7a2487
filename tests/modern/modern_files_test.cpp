// The modern paths, listings, ports, streams and writers: each does what the legacy call it
// makes does, with std::filesystem paths, owners and error codes around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "test_support.h"
#include "zavo/files.h"
#include "zavo/io.h"
#include "zavo/modern.h"

namespace {

namespace fs = std::filesystem;
using zavo_test::ReadWholeFile;
using zavo_test::TempFolder;
using zavo_test::WriteWholeFile;

// Makes a listing comparable with a fixed list: names are relative to the given folder, use
// forward slashes on every platform, and are sorted because the order of a listing is not what
// these tests check. A path that does not exist is reported but still added, so the later
// comparison shows it too.
std::vector<std::string> Names(const std::vector<fs::path>& paths, const fs::path& below) {
  std::vector<std::string> names;
  for (const fs::path& path : paths) {
    EXPECT_TRUE(fs::exists(path)) << path;
    names.push_back(fs::relative(path, below).generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ModernPaths, ConvertToTheLibraryFormAndBackToTheSameFile) {
  TempFolder folder;
  const fs::path file = folder.path() / "a clip.wav";
  // The file has to exist before the checks below, since ExistsOnDisk and fs::equivalent look at
  // the disk and not just at the spelling.
  WriteWholeFile(file, "x");
  const std::u16string library = zavo::to_library_path(file);
  EXPECT_EQ(library, folder.LibraryPath("a clip.wav"));
  EXPECT_EQ(library.find(u'/'), std::u16string::npos);
  EXPECT_TRUE(Korrin::PathUtilities::ExistsOnDisk(library));
  EXPECT_TRUE(fs::equivalent(zavo::to_path(library), file));

  std::error_code error;
  // 0xD800 is the first half of a surrogate pair, and the dot after it cannot be the second half,
  // so the name is not valid UTF-16. Windows paths hold 16-bit units and keep it unit for unit;
  // elsewhere it has no valid UTF-8 form, so the conversion must fail.
  const std::u16string unpaired = folder.LibraryPath() + u"\xD800.wav";
  const fs::path converted = zavo::to_path(unpaired, error);
  if (ZAVO_TEST_ON_WINDOWS) {
    EXPECT_FALSE(error);
    EXPECT_EQ(converted.native().size(), unpaired.size());
  } else {
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
    EXPECT_THROW(static_cast<void>(zavo::to_path(unpaired)), std::system_error);
  }
}

TEST(ModernListing, ListsFilesFilteredByExtensionsWithoutRegardToCase) {
  TempFolder folder;
  fs::create_directory(folder.path() / "day1");
  // The names differ in one respect each: letter case, another extension, no dot at all, or lying
  // in a subfolder. The plain "wav" must not pass for a file with the extension ".wav".
  for (const char* name : {"a.WAV", "b.wav", "c.txt", "wav", "day1/d.Wav", "day1/e.aif"}) {
    WriteWholeFile(folder.path() / name, "x");
  }
  // Default options list every file directly in the folder; neither the subfolder day1 nor its
  // contents appear.
  EXPECT_EQ(Names(zavo::list_files(folder.path()), folder.path()),
            (std::vector<std::string>{"a.WAV", "b.wav", "c.txt", "wav"}));
  EXPECT_EQ(Names(zavo::list_files(folder.path(), {.extensions = {u".wav"}}), folder.path()),
            (std::vector<std::string>{"a.WAV", "b.wav"}));
  // The filter ".AIF" finds "e.aif", so case is ignored in the filter as well as in the file name.
  EXPECT_EQ(
      Names(zavo::list_files(folder.path(), {.recursive = true, .extensions = {u".wav", u".AIF"}}),
            folder.path()),
      (std::vector<std::string>{"a.WAV", "b.wav", "day1/d.Wav", "day1/e.aif"}));
  // The pattern needs one character, then ".w", then anything. "wav" has no dot, and "day1/d.Wav"
  // would fit but lies in a subfolder, which this call does not enter.
  EXPECT_EQ(Names(zavo::find_files(folder.path(), u"?.w*"), folder.path()),
            (std::vector<std::string>{"a.WAV", "b.wav"}));
}

TEST(ModernListing, AMissingFolderIsAnErrorNotAnEmptyList) {
  TempFolder folder;
  WriteWholeFile(folder.path() / "file", "x");
  // The second path exists but is a file, and it must give the same code as a path that is not
  // there.
  for (const fs::path& missing : {folder.path() / "missing", folder.path() / "file"}) {
    std::error_code error;
    EXPECT_TRUE(zavo::list_files(missing, {}, error).empty());
    EXPECT_EQ(error, zavo::make_error_code(kErr_PathNotFound)) << missing;
    EXPECT_THROW(static_cast<void>(zavo::list_files(missing)), std::system_error);
  }
  std::error_code error;
  EXPECT_TRUE(zavo::find_files(folder.path() / "missing", u"*", error).empty());
  EXPECT_EQ(error, zavo::make_error_code(kErr_PathNotFound));
}

TEST(ModernStreams, OwnTheirPortsAndReportAFileThatCannotBeOpened) {
  TempFolder folder;
  const fs::path file = folder.path() / "values.bin";
  {
    auto stream = zavo::create_write_stream(file, {.byteOrder = Korrin::kByteOrder_BigEndian});
    ASSERT_EQ(stream->PutInt(0x01020304), 0u);
  }
  // Building the string from a bare literal works because none of the four bytes is zero; a zero
  // byte would end it early.
  EXPECT_EQ(ReadWholeFile(file), std::string("\x01\x02\x03\x04"));
  {
    auto stream = zavo::open_read_stream(file, {.byteOrder = Korrin::kByteOrder_BigEndian});
    std::int32_t value = 0;
    ASSERT_EQ(stream->ReadInt(&value), 0u);
    EXPECT_EQ(value, 0x01020304);
    // The port is opened while the read stream still has the same file open, so two readers must
    // be able to share it.
    auto port = zavo::open_port(file, Korrin::kAccessMode_Read);
    EXPECT_EQ(port->Size(), 4u);
  }
  EXPECT_TRUE(fs::exists(file)) << "a port of the modern interface never deletes its file";

  // The parent folder is missing, so creating the file fails just as reading it does.
  const fs::path missing = folder.path() / "missing" / "x.bin";
  std::error_code error;
  EXPECT_EQ(zavo::open_read_stream(missing, {}, error), nullptr);
  EXPECT_EQ(error, zavo::make_error_code(kErr_FileOpen));
  EXPECT_EQ(zavo::create_write_stream(missing, {}, error), nullptr);
  EXPECT_EQ(error, zavo::make_error_code(kErr_FileOpen));
  EXPECT_THROW(static_cast<void>(zavo::open_port(missing, Korrin::kAccessMode_Read)),
               std::system_error);
}

// Two mask bits and 16-bit samples give 4 bytes per frame. Both writers get this same description,
// so their headers can be compared byte for byte.
Korrin::AudioInfo Stereo16At48k() {
  Korrin::AudioInfo info{};
  info.audioMode = 0x3;
  info.sampleSize = Korrin::kVAudioSampleSize_16Bit;
  info.sampleRate = 48000;
  return info;
}

// The samples as a WAV file holds them, little-endian.
std::vector<std::byte> LittleEndianBytes(const std::vector<std::int16_t>& samples) {
  std::vector<std::byte> bytes;
  // Shifting and masking work on the value, so the result does not depend on the machine's byte
  // order: -1000 is 0xFC18 and becomes 18 FC.
  for (const std::int16_t sample : samples) {
    bytes.push_back(static_cast<std::byte>(sample & 0xFF));
    bytes.push_back(static_cast<std::byte>((sample >> 8) & 0xFF));
  }
  return bytes;
}

// The legacy writer's file for the same samples, written into a stream the writer owns.
std::string LegacyWave(const fs::path& file, const std::vector<std::byte>& samples) {
  Zavo::PCMFileWriter writer;
  auto port =
      Korrin::CPortEx::FilePort(zavo::to_library_path(file).c_str(), Korrin::kAccessMode_Write);
  // release() gives up the port, so this function no longer deletes it; the stream, in turn, is
  // passed on without an owner here.
  EXPECT_EQ(writer.BeginWriting(new Korrin::CWriteStream(
                                    port.release(), Korrin::kByteOrder_LittleEndian, 4096, 0, true),
                                Stereo16At48k()),
            0u);
  const auto length = static_cast<std::uint32_t>(samples.size());
  EXPECT_EQ(writer.WriteSamples(samples.data(), length), 0u);
  // The writer is still alive when the file is read on return, so EndWriting itself must have
  // completed it.
  EXPECT_EQ(writer.EndWriting(), 0u);
  return ReadWholeFile(file);
}

TEST(ModernWavWriter, WritesTheLegacyWritersFileAndFinishesQuietlyWhenDestroyed) {
  TempFolder folder;
  const std::vector<std::int16_t> samples = {1, -1, 1000, -1000, 32767, -32768};
  const std::vector<std::byte> bytes = LittleEndianBytes(samples);
  const std::string expected = LegacyWave(folder.path() / "legacy.wav", bytes);
  // Six samples make 44 + 12 = 56 bytes. Checking this first keeps the comparisons below from
  // passing on two files that are equally empty or cut short.
  ASSERT_EQ(expected.size(), 44u + samples.size() * 2);

  {
    zavo::wav_writer writer(folder.path() / "finished.wav", Stereo16At48k());
    // The samples go in as two and then four, and the split must leave no trace in the file.
    writer.write(std::span<const std::int16_t>(samples).first(2));
    writer.write(std::span<const std::int16_t>(samples).subspan(2));
    writer.finish();
  }
  EXPECT_EQ(ReadWholeFile(folder.path() / "finished.wav"), expected);
  {
    // No finish() here: the destructor has to complete the sizes in the header. The byte overload
    // takes data already in file order, unlike the typed one above.
    zavo::wav_writer writer(folder.path() / "dropped.wav", Stereo16At48k());
    writer.write(std::span<const std::byte>(bytes));
  }
  EXPECT_EQ(ReadWholeFile(folder.path() / "dropped.wav"), expected);
}

TEST(ModernWavWriter, AFileThatCannotBeMadeThrowsOrSetsTheCode) {
  TempFolder folder;
  const fs::path missing = folder.path() / "missing" / "x.wav";
  EXPECT_THROW(zavo::wav_writer(missing, Stereo16At48k()), std::system_error);
  std::error_code error;
  // The error_code constructor yields an object even when opening fails, so later calls on it must
  // be harmless.
  zavo::wav_writer writer(missing, Stereo16At48k(), error);
  EXPECT_EQ(error, zavo::make_error_code(kErr_FileOpen));
  const std::int16_t sample = 1;
  // error still holds kErr_FileOpen from the constructor, so the check below also proves that a
  // successful call clears the code.
  writer.write(std::span(&sample, 1), error);
  EXPECT_FALSE(error) << "nothing under way: the legacy writer writes nothing and says 0";
  EXPECT_FALSE(fs::exists(missing));
}

TEST(ModernBmp, WritesTheLegacyWritersFileAndChecksThePixelCount) {
  TempFolder folder;
  std::vector<std::byte> pixels(std::size_t{3} * 2 * 3);
  for (std::size_t index = 0; index < pixels.size(); ++index) {
    // The largest value is 17 * 13 = 221, so no byte wraps round and all 18 differ; a swapped row
    // or colour would show.
    pixels[index] = static_cast<std::byte>(index * 13);
  }
  zavo::write_bmp(folder.path() / "modern.bmp", 3, 2, pixels);

  Zavo::BMPFileWriter legacy(zavo::to_library_path(folder.path() / "legacy.bmp").c_str());
  // The 32 does not mean 32-bit pixels: the data has 3 bytes per pixel, and the result must equal
  // the modern default, which is 24-bit.
  ASSERT_EQ(legacy.SetBMPProperties(Korrin::VSize{3, 2}, 32), 0u);
  std::uint32_t unused = 0;
  // Each row is 3 pixels of 3 bytes, hence 9. The legacy writer is still alive at the comparison
  // below, so this call must leave the file complete.
  ASSERT_EQ(legacy.WriteBMP(reinterpret_cast<const unsigned char*>(pixels.data()), 9, 0, unused),
            0u);
  EXPECT_EQ(ReadWholeFile(folder.path() / "modern.bmp"),
            ReadWholeFile(folder.path() / "legacy.bmp"));

  std::error_code error;
  // A 3 by 3 picture needs 27 bytes and only 18 are given. The count is checked before the file is
  // made, so no partial file is left behind.
  zavo::write_bmp(folder.path() / "short.bmp", 3, 3, pixels, zavo::pixel_format::bgr_24, error);
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  EXPECT_FALSE(fs::exists(folder.path() / "short.bmp"));
  EXPECT_THROW(zavo::write_bmp(folder.path() / "missing" / "x.bmp", 3, 2, pixels),
               std::system_error);
}

}  // namespace
