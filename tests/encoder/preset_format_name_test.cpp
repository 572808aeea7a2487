// Finding a preset's writer format name in its UTF-16 text, on a stream and in a file.
#include "zavo/encoder/preset_format_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "preset_test_support.h"
#include "test_support.h"
#include "zavo/frame/result_codes.h"

namespace {

using encoder_test::LittleEndianBytes;
using encoder_test::PresetNaming;
using zavo_test::WriteWholeFile;

// Runs VGetFormatName over hand-built preset bytes and pins the name it finds, the result code and
// what it writes to the caller's buffer. Text cases go from Search through SearchBytes, which puts
// the bytes in a fresh temporary file and searches it by its UTF-16 path; the stream and argument
// tests call the function directly. The expected results rest on text being taken 1023 units at a
// time: a marker has to lie within one block, while a header already seen still counts in later
// blocks. The block cases place their text by this constant, so it must equal the block size of
// the search.
constexpr std::size_t kBlockUnits = 1023;

// Text that fills the rest of a block so that the next text starts at `unit`.
std::u16string PaddingTo(std::size_t unit, std::size_t used) {
  // `unit` counts from the start of the text and must not be below `used`, as the unsigned
  // subtraction would wrap to a huge length. With 20 units used, PaddingTo(1023, 20) gives 1003
  // spaces and the next text opens the second block.
  return std::u16string(unit - used, u' ');
}

// The name is empty after a failed search and also for a preset whose name is empty, so the code
// has to be checked to tell them apart.
struct SearchResult {
  ResultCode code;
  std::u16string name;
};

SearchResult SearchBytes(const std::string& bytes, std::uint32_t capacity = 260) {
  zavo_test::TempFolder folder;
  const auto path = folder.path() / "preset.epr";
  WriteWholeFile(path, bytes);
  // The capacity does not count the terminating zero, hence one unit more. The '#' filler shows
  // which units the search wrote.
  std::u16string buffer(capacity + 1, u'#');
  const ResultCode code = Korrin::VGetFormatName(path.u16string().c_str(), buffer.data(), capacity);
  if (code != 0) {
    // A failed search leaves the buffer as it was.
    EXPECT_EQ(buffer, std::u16string(capacity + 1, u'#'));
    return {code, {}};
  }
  // Reads up to the first zero. With capacity 10 and a name of 9 units, the 11 units hold the
  // name, the zero and one '#' that must have survived.
  const std::u16string name(buffer.c_str());
  // Nothing is written after the name's terminating zero.
  EXPECT_EQ(buffer.substr(name.size() + 1), std::u16string(capacity - name.size(), u'#'));
  return {code, name};
}

SearchResult Search(const std::u16string& text, std::uint32_t capacity = 260) {
  return SearchBytes(LittleEndianBytes(text), capacity);
}

TEST(PresetFormatName, CapacityIsTheLongestNameAccepted) {
  const std::u16string preset = PresetNaming(u"MPEG2-DVD");
  // 9 is the exact length of the name and must be enough; 8 has to fail outright rather than give
  // a shortened name.
  for (const std::uint32_t capacity : {9u, 10u, 260u, 5000u}) {
    const SearchResult result = Search(preset, capacity);
    EXPECT_EQ(result.code, 0u) << capacity;
    EXPECT_EQ(result.name, u"MPEG2-DVD") << capacity;
  }
  EXPECT_EQ(Search(preset, 8).code, kErr_NotFound);

  // A zero unit ends the name: the units after it, up to the closing quote, are not counted
  // against the capacity nor copied.
  const std::u16string zeroInName = PresetNaming(u"MPEG2-DVD" + std::u16string(1, u'\0') + u"tail");
  const SearchResult cut = Search(zeroInName, 9);
  EXPECT_EQ(cut.code, 0u);
  EXPECT_EQ(cut.name, u"MPEG2-DVD");
  EXPECT_EQ(Search(zeroInName, 8).code, kErr_NotFound);
}

TEST(PresetFormatName, BlockRules) {
  // The header is 20 units long and the marker up to its equals sign 17; the positions below
  // follow from both.
  const std::u16string header = u"<Header Version=\"3\" ";
  struct Case {
    const char* what;
    std::u16string text;
    ResultCode code;
    std::u16string name;
  };
  // The marker starts at unit 1023, so header and marker are each whole in a block of their own.
  const std::u16string attributeAtBlockTwo =
      header + PaddingTo(kBlockUnits, header.size()) + u"WriterFormatName=\"H.264\"";
  // The marker starts at unit 1018: its first five units end one block and the rest opens the
  // next, so neither block holds all of it.
  const std::u16string markerSplit =
      header + PaddingTo(kBlockUnits - 5, header.size()) + u"WriterFormatName=\"H.264\"";
  // Only the header's first three units fit in the first block.
  const std::u16string headerSplit =
      PaddingTo(kBlockUnits - 3, 0) + header + u"WriterFormatName=\"H.264\"";
  // The marker starts at unit 1002 and the quote is unit 1019, which leaves units 1020 to 1022 for
  // "H.2". The end of the block ends the name without an error.
  const std::u16string nameCutAtBlockEnd =
      header + PaddingTo(kBlockUnits - 21, header.size()) + u"WriterFormatName=\"H.264\"";
  // The marker starts at unit 1005, so the quote is unit 1022 and no unit of the name is in the
  // same block.
  const std::u16string quoteIsLastUnit =
      header + PaddingTo(kBlockUnits - 18, header.size()) + u"WriterFormatName=\"H.264\"";
  // The marker starts at 20 + 40920 + 1 = 40941, well inside the 41st block, so the header must be
  // remembered across 40 blocks.
  const std::u16string manyBlocksLater =
      header + std::u16string(40 * kBlockUnits, u'x') + u" " + u"WriterFormatName=\"Far Away\"";
  const std::u16string zero(1, u'\0');
  // The zero-unit rows differ by place: a zero hides a header or marker behind it, but not the
  // opening quote, and inside the name it ends the name.
  const Case cases[] = {
      {"empty", u"", kErr_NotFound, u""},
      {"zero unit before the header", zero + u"<Header WriterFormatName=\"A\"", kErr_NotFound, u""},
      {"zero unit before the marker", u"<Header " + zero + u"WriterFormatName=\"A\"", kErr_NotFound,
       u""},
      {"zero unit after the marker", u"<Header WriterFormatName=" + zero + u"\"A\"", 0, u"A"},
      {"zero unit in the name", u"<Header WriterFormatName=\"A" + zero + u"B\"", 0, u"A"},
      {"no header", u"<Preset WriterFormatName=\"H.264\"/>", kErr_NotFound, u""},
      {"marker before header", u"<P WriterFormatName=\"A\"/><Header Version=\"1\"/>", kErr_NotFound,
       u""},
      {"marker after header", u"<P WriterFormatName=\"A\"/><Header WriterFormatName=\"B\"/>", 0,
       u"B"},
      {"no quote", u"<Header WriterFormatName=H.264/>", kErr_NotFound, u""},
      {"no closing quote", u"<Header WriterFormatName=\"H.264", 0, u"H.264"},
      {"empty name", u"<Header WriterFormatName=\"\"/>", 0, u""},
      {"attribute in the next block", attributeAtBlockTwo, 0, u"H.264"},
      {"attribute many blocks later", manyBlocksLater, 0, u"Far Away"},
      {"marker split between blocks", markerSplit, kErr_NotFound, u""},
      {"header split between blocks", headerSplit, kErr_NotFound, u""},
      {"closing quote in the next block", nameCutAtBlockEnd, 0, u"H.2"},
      {"opening quote is the block's last unit", quoteIsLastUnit, kErr_NotFound, u""},
      {"longest name", u"<Header WriterFormatName=\"" + std::u16string(259, u'n') + u"\"", 0,
       std::u16string(259, u'n')},
      {"name longer than the value buffer",
       u"<Header WriterFormatName=\"" + std::u16string(260, u'n') + u"\"", kErr_NotFound, u""},
  };
  for (const auto& each : cases) {
    // A capacity of 1000 holds even the 260-unit name, so its rejection comes from the search's
    // own limit of 259 units.
    const SearchResult result = Search(each.text, 1000);
    EXPECT_EQ(result.code, each.code) << each.what;
    EXPECT_EQ(result.name, each.name) << each.what;
  }
}

TEST(PresetFormatName, BytesThatAreNotAPresetInUTF16) {
  const std::string text = "<Header WriterFormatName=\"MPEG2-DVD\"/>";
  std::string binary;
  for (int index = 0; index < 5000; ++index) binary.push_back(static_cast<char>(index * 37 + 11));
  const std::string bigEndian = [] {
    std::string bytes = LittleEndianBytes(u"<Header WriterFormatName=\"MPEG2-DVD\"/>");
    // Swapping each pair puts the high byte first, so '<' is read as 0x3C00 and the header is
    // never matched.
    for (std::size_t index = 0; index + 1 < bytes.size(); index += 2) {
      std::swap(bytes[index], bytes[index + 1]);
    }
    return bytes;
  }();
  for (const auto& bytes : {text, binary, bigEndian}) {
    EXPECT_EQ(SearchBytes(bytes).code, kErr_NotFound);
  }

  // A trailing odd byte is no unit: a file cut inside the name's last unit loses that unit.
  const std::string cut = LittleEndianBytes(u"<Header WriterFormatName=\"ABC");
  EXPECT_EQ(SearchBytes(cut.substr(0, cut.size() - 1)).name, u"AB");
  EXPECT_EQ(SearchBytes(LittleEndianBytes(PresetNaming(u"AB")) + "x").name, u"AB");
}

TEST(PresetFormatName, StreamIsLeftWhereTheSearchStopped) {
  zavo_test::TempFolder folder;
  const auto path = folder.path() / "preset.epr";
  const std::u16string preset = PresetNaming(u"Wave");
  // The filler makes the text longer than three blocks, so the position checked below cannot be
  // the end of the file.
  WriteWholeFile(path, LittleEndianBytes(preset + std::u16string(3 * kBlockUnits, u' ')));

  std::FILE* stream = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  char16_t name[261];
  EXPECT_EQ(Korrin::VGetFormatName(stream, name, 260), 0u);
  EXPECT_EQ(std::u16string(name), u"Wave");
  // One block of 1023 units is 2046 bytes: the stream stands at the end of the block that held the
  // name, not right behind the name.
  EXPECT_EQ(std::ftell(stream), static_cast<long>(2 * kBlockUnits));
  // From there on the stream holds no further name.
  EXPECT_EQ(Korrin::VGetFormatName(stream, name, 260), kErr_NotFound);
  std::fclose(stream);
}

TEST(PresetFormatName, ReadErrorsAndArguments) {
  zavo_test::TempFolder folder;
  const auto path = folder.path() / "preset.epr";
  WriteWholeFile(path, LittleEndianBytes(PresetNaming(u"Wave")));
  char16_t name[261];

  // Append mode keeps the preset in the file, which the searches by path below still need, but
  // gives a stream that cannot be read.
  std::FILE* writeOnly = std::fopen(path.string().c_str(), "ab");
  ASSERT_NE(writeOnly, nullptr);
  EXPECT_EQ(Korrin::VGetFormatName(writeOnly, name, 260), kErr_Failed);
  // Reading this stream would give kErr_Failed, so kErr_BadParameter shows that the arguments are
  // checked first.
  EXPECT_EQ(Korrin::VGetFormatName(writeOnly, nullptr, 260), kErr_BadParameter);
  EXPECT_EQ(Korrin::VGetFormatName(writeOnly, name, 0), kErr_BadParameter);
  std::fclose(writeOnly);
  EXPECT_EQ(Korrin::VGetFormatName(static_cast<std::FILE*>(nullptr), name, 260), kErr_BadParameter);

  const std::u16string widePath = path.u16string();
  EXPECT_EQ(Korrin::VGetFormatName(path.string().c_str(), name, 260), 0u);
  EXPECT_EQ(std::u16string(name), u"Wave");
  EXPECT_EQ(Korrin::VGetFormatName(static_cast<const char*>(nullptr), name, 260),
            kErr_BadParameter);
  EXPECT_EQ(Korrin::VGetFormatName(widePath.c_str(), nullptr, 260), kErr_BadParameter);
  EXPECT_EQ(Korrin::VGetFormatName(widePath.c_str(), name, 0), kErr_BadParameter);
  const auto missing = folder.path() / "missing.epr";
  EXPECT_EQ(Korrin::VGetFormatName(missing.string().c_str(), name, 260), kErr_FileOpen);
  EXPECT_EQ(Korrin::VGetFormatName(missing.u16string().c_str(), name, 260), kErr_FileOpen);
  // On Linux fopen can open a folder for reading and only the reads fail, yet the expected code is
  // that of a file that cannot be opened.
  EXPECT_EQ(Korrin::VGetFormatName(folder.path().u16string().c_str(), name, 260), kErr_FileOpen);
}

}  // namespace
