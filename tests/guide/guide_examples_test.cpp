// The guide (docs/guide.md) shows code only as taken from the examples: a block is announced
// by a line "<!-- example: <file> -->" right before its fence, and its lines must stand in that
// file in the same order, each run of lines one after another; a line "// ..." or "# ..." in
// the block leaves out any number of the file's lines. Indentation is not compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSourceDir = ZAVO_SOURCE_DIR;

struct Block {
  std::string file;
  std::vector<std::string> lines;
  int guideLine;
};

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Block> GuideBlocks(const std::vector<std::string>& guide) {
  const std::string marker = "<!-- example: ";
  std::vector<Block> blocks;
  for (std::size_t i = 0; i + 1 < guide.size(); ++i) {
    if (guide[i].rfind(marker, 0) != 0) continue;
    const std::size_t end = guide[i].find(" -->");
    Block block{guide[i].substr(marker.size(), end - marker.size()), {}, static_cast<int>(i + 1)};
    std::size_t line = i + 1;
    if (guide[line].rfind("```", 0) != 0) {
      ADD_FAILURE() << "guide line " << i + 1 << ": no code block after the marker";
      continue;
    }
    for (++line; line < guide.size() && guide[line].rfind("```", 0) != 0; ++line) {
      block.lines.push_back(guide[line]);
    }
    blocks.push_back(block);
  }
  return blocks;
}

bool IsGap(const std::string& line) {
  const std::string text = Trimmed(line);
  return text == "// ..." || text == "# ...";
}

// Whether the block's lines stand in the file as the header of this file says; `why` tells
// the first line that does not.
bool StandsIn(const Block& block, const std::vector<std::string>& file, std::string& why) {
  std::size_t at = 0;    // the file line the next block line is looked for from
  bool anywhere = true;  // the next line may come after any number of file lines
  for (const std::string& line : block.lines) {
    if (IsGap(line)) {
      anywhere = true;
      continue;
    }
    const std::string wanted = Trimmed(line);
    if (anywhere) {
      while (at < file.size() && Trimmed(file[at]) != wanted) ++at;
    }
    if (at >= file.size() || Trimmed(file[at]) != wanted) {
      why = "\"" + wanted + "\"";
      return false;
    }
    ++at;
    anywhere = false;
  }
  return true;
}

TEST(GuideExamples, EveryBlockStandsInTheFileItNames) {
  const std::vector<Block> blocks = GuideBlocks(ReadLines(kSourceDir / "docs" / "guide.md"));
  ASSERT_FALSE(blocks.empty());
  for (const Block& block : blocks) {
    const std::filesystem::path file = kSourceDir / block.file;
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << block.file;
    EXPECT_FALSE(block.lines.empty()) << "guide line " << block.guideLine;
    std::string why;
    EXPECT_TRUE(StandsIn(block, ReadLines(file), why))
        << "guide line " << block.guideLine << ": " << why << " is not where it should be in "
        << block.file;
  }
}

TEST(GuideExamples, EveryFamilyOfTheTourGivesOne) {
  std::set<std::string> shown;
  for (const Block& block : GuideBlocks(ReadLines(kSourceDir / "docs" / "guide.md"))) {
    shown.insert(block.file);
  }
  int families = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSourceDir / "examples" / "tour")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("tour_", 0) != 0 || entry.path().extension() != ".cpp") continue;
    ++families;
    EXPECT_EQ(shown.count("examples/tour/" + name), 1u) << name << " has no example in the guide";
  }
  EXPECT_GE(families, 8);
}

// The checker itself: a block out of order, or a run broken without a gap, is refused.
TEST(GuideExamples, AMovedOrBrokenBlockIsRefused) {
  const std::vector<std::string> file = {"int a = 1;", "  int b = 2;", "int c = 3;"};
  std::string why;
  EXPECT_TRUE(StandsIn({"f", {"int a = 1;", "int b = 2;"}, 1}, file, why));
  EXPECT_TRUE(StandsIn({"f", {"int a = 1;", "// ...", "int c = 3;"}, 1}, file, why));
  EXPECT_FALSE(StandsIn({"f", {"int a = 1;", "int c = 3;"}, 1}, file, why));
  EXPECT_FALSE(StandsIn({"f", {"int b = 2;", "// ...", "int a = 1;"}, 1}, file, why));
  EXPECT_FALSE(StandsIn({"f", {"int d = 4;"}, 1}, file, why));
  EXPECT_EQ(why, "\"int d = 4;\"");
}

}  // namespace
