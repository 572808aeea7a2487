// A preset file of 100 MiB whose header comes last: the search reads it all, block by block,
// in memory that does not grow with the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "allocation_meter.h"
#include "test_support.h"
#include "zavo/encoder/preset_format_name.h"
#include "zavo/frame/result_codes.h"

namespace {

// Builds a UTF-16 preset file of about 100 MiB and runs the format name search over it, once with
// the header at the very end and once with the header cut off. The fixture writes the file anew
// for each test, so the second test may shorten its own copy. Both tests check the result together
// with the peak of allocated memory.
constexpr std::size_t kMiB = std::size_t{1024} * 1024;
constexpr std::size_t kBlockUnits = 1023;  // the search's block: a marker must not straddle one
// Two bytes a unit make 52428800 units in 100 MiB, hence 51250 whole blocks, or 104857500 bytes.
// The header adds 52 units, 104 bytes.
constexpr std::size_t kFillerBlocks = 100 * kMiB / 2 / kBlockUnits;

// Writes the low byte of each unit first, whatever the byte order of the host.
void PutUnits(std::ofstream& file, const std::u16string& text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Blocks of markup without a header, then one block that starts with the header.
void WriteLargePreset(const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  ASSERT_TRUE(file.is_open());
  std::u16string filler;
  while (filler.size() < kBlockUnits) filler += u"<Setting Name=\"Bitrate\" Value=\"8000\"/>";
  // 27 copies of the 38-unit element make 1026 units. Cutting the last 3 makes every filler block
  // exactly one search block long, so the header starts on a block boundary.
  filler.resize(kBlockUnits);
  for (std::size_t block = 0; block < kFillerBlocks; ++block) PutUnits(file, filler);
  PutUnits(file, u"<Header WriterFormatName=\"Limit Writer\" Version=\"3\">");
  // Closing flushes what the stream still buffers, so a write that fails only then is also caught
  // by the next check.
  file.close();
  ASSERT_FALSE(file.fail());
}

class PresetLimits : public ::testing::Test {
protected:
  // A fatal failure while writing makes gtest skip the test body, so no search runs on a partial
  // file.
  void SetUp() override { WriteLargePreset(temp.path() / "large.vpr"); }

  zavo_test::TempFolder temp;
  const std::string path = (temp.path() / "large.vpr").string();
};

TEST_F(PresetLimits, FormatNameIsFoundAtTheEndOfAHundredMebibyteFile) {
  ASSERT_GE(std::filesystem::file_size(path), 100 * kMiB - 2 * kBlockUnits);
  char16_t name[260] = {};
  const zavo_test::AllocationPeak peak;
  ASSERT_EQ(Korrin::VGetFormatName(path.c_str(), name, 259), 0u);
  // 2 is neither answer, so reading 1 afterwards proves that the call stored it. The second call
  // starts from 1 and must store 0.
  unsigned char forWriter = 2;
  ASSERT_EQ(Korrin::VIsPresetFileForThisWriter(path.c_str(), u"Limit Writer", &forWriter), 0u);
  EXPECT_EQ(forWriter, 1);
  ASSERT_EQ(Korrin::VIsPresetFileForThisWriter(path.c_str(), u"Other Writer", &forWriter), 0u);
  EXPECT_EQ(forWriter, 0);
  RecordProperty("peak_bytes", std::to_string(peak.Bytes()));
  EXPECT_LE(peak.Bytes(), 16 * 1024u) << "the search holds one block";
  EXPECT_EQ(std::u16string(name), u"Limit Writer");
}

TEST_F(PresetLimits, WithoutAHeaderTheWholeFileIsSearchedInVain) {
  // Cuts off just the 104 bytes of the header and leaves the whole filler blocks.
  std::filesystem::resize_file(path, kFillerBlocks * kBlockUnits * 2);
  // The preset text shows that a failed search leaves the caller's buffer alone.
  char16_t name[260] = u"untouched";
  const zavo_test::AllocationPeak peak;
  EXPECT_EQ(Korrin::VGetFormatName(path.c_str(), name, 259), kErr_NotFound);
  RecordProperty("peak_bytes", std::to_string(peak.Bytes()));
  EXPECT_LE(peak.Bytes(), 16 * 1024u);
  EXPECT_EQ(std::u16string(name), u"untouched");
}

}  // namespace
