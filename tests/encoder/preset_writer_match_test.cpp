// Whether a preset belongs to a writer: from a file, by alias or exact name, and from memory
// through a temporary file that is left nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "preset_test_support.h"
#include "test_support.h"
#include "zavo/encoder/preset_format_name.h"
#include "zavo/frame/result_codes.h"

namespace {

using encoder_test::LittleEndianBytes;
using encoder_test::PresetNaming;

// Checks the writer match on one shared table of preset and writer names, first through preset
// files and then through presets in memory, so both routes must give the same answers. The result
// code tells whether a name could be found, and the flag, written only on success, tells whether
// it belongs to the writer. Tests set the flag to 7, which is neither answer, so an untouched flag
// is recognised. The in-memory tests also point the system's temporary folder at one of their own
// to see what is left there.
struct WriterCase {
  const char16_t* preset;
  const char16_t* writer;
  unsigned char belongs;
};

// The match is neither symmetric nor a plain comparison. A preset named "MPEG" belongs to the
// writer "MPEG2-DVD" but not the other way round, and letter case counts. In the alias rows a
// preset name that contains the alias belongs to the writer it stands for, and no longer to a
// writer of the preset's own full name.
const WriterCase kWriterCases[] = {
    {u"MPEG2-DVD", u"MPEG2-DVD", 1},
    {u"Halvard Vorlic Video", u"KZM | K7M", 1},
    {u"Old Halvard Vorlic Video 2", u"KZM | K7M", 1},
    {u"Halvard Vorlic Video", u"Halvard Vorlic Video", 0},
    {u"KZM | K7M (H.264)", u"KZM | K7M", 1},
    {u"KZM | K7M (H.264)", u"KZM | K7M (H.264)", 0},
    {u"KZM | K7M", u"KZM | K7M", 1},
    {u"MPEG", u"MPEG", 1},
    {u"MPEG", u"MPEG2-DVD", 1},
    {u"MPEG2-DVD", u"MPEG", 0},
    {u"mpeg", u"MPEG", 0},
    {u"MPEG", u"mpeg2-dvd", 0},
    {u"MPEG-4", u"MPEG2-DVD", 0},
    {u"Wave", u"wave", 0},
};

// Converts through a path because char16_t text cannot be streamed readably into a failure
// message. The text must not be null.
std::string Printable(const char16_t* text) {
  return std::filesystem::path(std::u16string(text)).string();
}

TEST(PresetWriterMatch, FileAliasesAndExactNames) {
  zavo_test::TempFolder folder;
  const auto path = folder.path() / "preset.epr";
  for (const auto& each : kWriterCases) {
    zavo_test::WriteWholeFile(path, LittleEndianBytes(PresetNaming(each.preset)));
    unsigned char belongs = 7;
    // The code is 0 for rows that do not match as well: a mismatch is an answer, not a failure.
    EXPECT_EQ(Korrin::VIsPresetFileForThisWriter(path.string().c_str(), each.writer, &belongs), 0u);
    EXPECT_EQ(belongs, each.belongs) << Printable(each.preset) << " / " << Printable(each.writer);
  }
}

TEST(PresetWriterMatch, FileFailuresLeaveTheFlag) {
  zavo_test::TempFolder folder;
  const auto path = folder.path() / "preset.epr";
  zavo_test::WriteWholeFile(path, "<Header WriterFormatName=\"MPEG\"/>");  // UTF-8
  unsigned char belongs = 7;
  EXPECT_EQ(Korrin::VIsPresetFileForThisWriter(path.string().c_str(), u"MPEG", &belongs),
            kErr_NotFound);
  const auto missing = folder.path() / "missing.epr";
  EXPECT_EQ(Korrin::VIsPresetFileForThisWriter(missing.string().c_str(), u"MPEG", &belongs),
            kErr_FileOpen);
  EXPECT_EQ(Korrin::VIsPresetFileForThisWriter(nullptr, u"MPEG", &belongs), kErr_BadParameter);
  // The file at this path would give kErr_NotFound, as above, so kErr_BadParameter shows that the
  // arguments are checked before the search.
  EXPECT_EQ(Korrin::VIsPresetFileForThisWriter(path.string().c_str(), nullptr, &belongs),
            kErr_BadParameter);
  EXPECT_EQ(Korrin::VIsPresetFileForThisWriter(path.string().c_str(), u"MPEG", nullptr),
            kErr_BadParameter);
  // One check covers each failing call above that was given the flag.
  EXPECT_EQ(belongs, 7);
}

// The in-memory test works through a temporary file in the system's temporary folder, which
// here is a folder of the test's own, so that what is left behind can be seen.
class PresetInMemory : public ::testing::Test {
protected:
  [[nodiscard]] bool TemporaryFolderIsEmpty() const {
    return std::filesystem::is_empty(folder_.path());
  }

  // Must stay declared before temporary_, whose initializer uses its path. Members are destroyed
  // in reverse order, so the variable stops pointing here before the folder goes.
  zavo_test::TempFolder folder_;
  encoder_test::ScopedTemporaryFolder temporary_{folder_.path()};
};

TEST_F(PresetInMemory, MatchesLikeTheFileAndLeavesNoFile) {
  for (const auto& each : kWriterCases) {
    const std::u16string preset = PresetNaming(each.preset);
    unsigned char belongs = 7;
    EXPECT_EQ(Korrin::VIsPresetForThisWriter(
                  preset.data(), static_cast<std::uint32_t>(preset.size()), each.writer, &belongs),
              0u);
    EXPECT_EQ(belongs, each.belongs) << Printable(each.preset) << " / " << Printable(each.writer);
    // Checked after each row, so a file left by a mismatch is noticed as well as one left by a
    // match.
    EXPECT_TRUE(TemporaryFolderIsEmpty());
  }
}

TEST_F(PresetInMemory, OnlyTheGivenUnitsAreThePreset) {
  const std::u16string preset = PresetNaming(u"MPEG2-DVD");
  unsigned char belongs = 7;
  // Cut before "2-DVD": the name, without its closing quote, runs to the end of the text.
  const auto cut = static_cast<std::uint32_t>(preset.find(u"2-DVD"));
  // The units behind the cut are still in memory. Reading on would find "MPEG2-DVD", which does
  // not belong to "MPEG", and the flag would be 0 instead of 1.
  EXPECT_EQ(Korrin::VIsPresetForThisWriter(preset.data(), cut, u"MPEG", &belongs), 0u);
  EXPECT_EQ(belongs, 1);
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(PresetInMemory, FailuresLeaveNoFile) {
  const std::u16string preset = PresetNaming(u"MPEG");
  const auto size = static_cast<std::uint32_t>(preset.size());
  unsigned char belongs = 7;
  // An empty preset is valid input without a name, so the code differs from that of a null text.
  EXPECT_EQ(Korrin::VIsPresetForThisWriter(preset.data(), 0, u"MPEG", &belongs), kErr_NotFound);
  EXPECT_EQ(Korrin::VIsPresetForThisWriter(nullptr, size, u"MPEG", &belongs), kErr_BadParameter);
  EXPECT_EQ(Korrin::VIsPresetForThisWriter(preset.data(), size, nullptr, &belongs),
            kErr_BadParameter);
  EXPECT_EQ(Korrin::VIsPresetForThisWriter(preset.data(), size, u"MPEG", nullptr),
            kErr_BadParameter);
  EXPECT_EQ(belongs, 7);
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST(PresetInMemoryWithoutTemporaryFolder, Fails) {
  zavo_test::TempFolder folder;
  const auto blocker = folder.path() / "file";
  zavo_test::WriteWholeFile(blocker, "x");
  // The parent of this path is a regular file, so the folder neither exists nor can be made.
  encoder_test::ScopedTemporaryFolder temporary(blocker / "temporary");
  const std::u16string preset = PresetNaming(u"MPEG");
  unsigned char belongs = 7;
  EXPECT_EQ(Korrin::VIsPresetForThisWriter(preset.data(), static_cast<std::uint32_t>(preset.size()),
                                           u"MPEG", &belongs),
            kErr_Failed);
  EXPECT_EQ(belongs, 7);
}

// The temporary folder is made when it is missing, but only the folder itself: a folder whose
// parent is missing too is not made, and nothing is left on the way to it.
TEST(PresetInMemoryWithoutTemporaryFolder, OnlyTheLastFolderIsMade) {
  zavo_test::TempFolder folder;
  const std::u16string preset = PresetNaming(u"MPEG");
  const auto size = static_cast<std::uint32_t>(preset.size());
  unsigned char belongs = 7;
  {
    encoder_test::ScopedTemporaryFolder temporary(folder.path() / "made");
    EXPECT_EQ(Korrin::VIsPresetForThisWriter(preset.data(), size, u"MPEG", &belongs), 0u);
    EXPECT_EQ(belongs, 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "made"));
    // The folder that was made stays, but the preset's temporary file in it must be gone.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "made"));
  }
  // The successful call set the flag to 1; back at 7, it can show that the failing call leaves it
  // alone.
  belongs = 7;
  encoder_test::ScopedTemporaryFolder temporary(folder.path() / "missing" / "deeper");
  EXPECT_EQ(Korrin::VIsPresetForThisWriter(preset.data(), size, u"MPEG", &belongs), kErr_Failed);
  EXPECT_EQ(belongs, 7);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

}  // namespace
