// Base64's fast paths (with and without the vector kernels, where the processor runs them) against
// the reference versions, over every length from 0 to 4096: random blocks, their text, and
// text damaged with padding, line breaks and units outside the alphabet anywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "strings/base64_kernels.h"

namespace {

using namespace Korrin::base64;
using Bytes = std::vector<unsigned char>;

constexpr std::size_t kLongest = 4096;

// The paths with kernels of their own: one group at a time, AVX2, AVX-512 and NEON.
constexpr sys::VectorPath kPaths[] = {sys::VectorPath::kPortable, sys::VectorPath::kAvx2,
                                      sys::VectorPath::kAvx512, sys::VectorPath::kNeon};

std::vector<sys::VectorPath> RunnablePaths() {
  std::vector<sys::VectorPath> paths;
  for (sys::VectorPath path : kPaths) {
    if (sys::CanRun(path)) paths.push_back(path);
  }
  return paths;
}

Bytes RandomBytes(std::size_t size, std::mt19937& random) {
  Bytes bytes(size);
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
  return bytes;
}

// Encoded text cut or padded to `size` units, with (for odd sizes) one unit in 40 replaced by
// '=', a line break, a space, or a unit outside 7-bit text (some of which pack to alphabet
// bytes if only their low byte were looked at).
String16 RandomText(std::size_t size, std::mt19937& random) {
  String16 text = ReferenceEncode(RandomBytes(size, random));
  text.resize(size, u'A');
  if (size % 2 == 1) {
    static constexpr char16_t kOdd[] = {u'=',   u'\r',  u'\n',  u' ', 0x0141,
                                        0x8041, 0xFF2F, 0x00C1, 0};
    for (char16_t& unit : text) {
      if (random() % 40 == 0) unit = kOdd[random() % std::size(kOdd)];
    }
  }
  return text;
}

TEST(Base64Paths, EncodeGivesTheReferenceTextAtEveryLength) {
  std::mt19937 random(42);
  for (std::size_t size = 0; size <= kLongest; ++size) {
    const Bytes bytes = RandomBytes(size, random);
    const String16 expected = ReferenceEncode(bytes);
    for (sys::VectorPath path : RunnablePaths()) {
      ASSERT_EQ(Encode(bytes, path), expected) << size << " bytes, " << sys::VectorPathName(path);
    }
  }
}

TEST(Base64Paths, DecodeGivesTheReferenceBytesAtEveryLength) {
  std::mt19937 random(4242);
  for (std::size_t size = 0; size <= kLongest; ++size) {
    const String16 text = RandomText(size, random);
    const Bytes expected = ReferenceDecode(text);
    for (sys::VectorPath path : RunnablePaths()) {
      ASSERT_EQ(Decode(text, path), expected) << size << " units, " << sys::VectorPathName(path);
    }
  }
}

// The vector decoder takes the encoder's lines whole, and anything else a block at a time: a
// unit replaced, a line break added or a unit removed at every place of the first lines (so
// that lines are cut short, made longer, shifted off their groups, or lose their break), with
// the whole lines after them, must give the reference bytes on every path.
TEST(Base64Paths, DecodeGivesTheReferenceBytesWhateverBreaksALine) {
  std::mt19937 random(76);
  const String16 text = ReferenceEncode(RandomBytes(6 * kLineBytes + 10, random));
  static constexpr char16_t kReplacements[] = {u'=', u'\r', u'\n', u' ', u'A', 0x0141, 0xFF2F, 0};
  std::vector<String16> variants;
  for (std::size_t place = 0; place < 3 * kLineUnits; ++place) {
    for (char16_t replacement : kReplacements) {
      String16 replaced = text;
      replaced[place] = replacement;
      variants.push_back(replaced);
    }
    String16 broken = text;
    broken.insert(place, u"\r\n");
    variants.push_back(broken);
    String16 shortened = text;
    shortened.erase(place, 1);
    variants.push_back(shortened);
  }
  for (const String16& variant : variants) {
    const Bytes expected = ReferenceDecode(variant);
    for (sys::VectorPath path : RunnablePaths()) {
      ASSERT_EQ(Decode(variant, path), expected)
          << "variant " << (&variant - variants.data()) << ", " << sys::VectorPathName(path);
    }
  }
}

// Text in one line, with no breaks, goes to the vector decoder a block at a time: a unit
// outside the alphabet at every place of its first blocks (the AVX-512 path's 64 units and the
// AVX2 path's 32) must stop the block at the right group and give the reference bytes.
TEST(Base64Paths, DecodeStopsAtAnOddUnitAnywhereInABlock) {
  std::mt19937 random(64);
  String16 line;
  for (std::size_t group = 0; group < 80; ++group) {
    const String16 text = ReferenceEncode(RandomBytes(3, random));
    line += text;
  }
  static constexpr char16_t kOdd[] = {u'=', u'\r', u' ', 0x0141, 0x00C1, 0};
  for (std::size_t place = 0; place < std::size_t{3} * 64; ++place) {
    for (char16_t odd : kOdd) {
      String16 damaged = line;
      damaged[place] = odd;
      const Bytes expected = ReferenceDecode(damaged);
      for (sys::VectorPath path : RunnablePaths()) {
        ASSERT_EQ(Decode(damaged, path), expected)
            << "unit " << static_cast<unsigned>(odd) << " at " << place << ", "
            << sys::VectorPathName(path);
      }
    }
  }
}

// The tests above compare every path this processor runs; this one says when the widest
// kernels could not be among them, and checks them on a long text where they are.
TEST(Base64Paths, TheAvx512KernelsRunWhereTheProcessorHasThem) {
  if (!sys::CanRun(sys::VectorPath::kAvx512)) {
    GTEST_SKIP() << "this processor lacks one of AVX-512 F, BW, VL, VBMI, VBMI2 or BMI2: "
                    "the AVX-512 kernels are not tested here";
  }
  std::mt19937 random(512);
  const Bytes bytes = RandomBytes(300001, random);
  const String16 text = ReferenceEncode(bytes);
  EXPECT_EQ(Encode(bytes, sys::VectorPath::kAvx512), text);
  EXPECT_EQ(Decode(text, sys::VectorPath::kAvx512), bytes);
}

// Longer than one output chunk, so that the chunk boundaries fall inside lines and groups.
TEST(Base64Paths, LongBlocksAndTextsCrossTheChunks) {
  std::mt19937 random(7);
  for (std::size_t size : {std::size_t{100000}, std::size_t{100001}, std::size_t{200002}}) {
    const Bytes bytes = RandomBytes(size, random);
    const String16 text = ReferenceEncode(bytes);
    String16 damaged = RandomText(size, random);
    for (sys::VectorPath path : RunnablePaths()) {
      ASSERT_EQ(Encode(bytes, path), text) << size;
      ASSERT_EQ(Decode(text, path), bytes) << size;
      ASSERT_EQ(Decode(damaged, path), ReferenceDecode(damaged)) << size;
    }
  }
}

// Each path on its own, over plain characters without line breaks (several blocks of every
// vector decoder), with a unit that stops a block at every place and the blocks starting at every
// alignment (skipped spaces before them). A path this processor does not run is reported as
// skipped.
class Base64Kernels : public testing::TestWithParam<sys::VectorPath> {
protected:
  void SetUp() override {
    if (!sys::CanRun(GetParam())) {
      GTEST_SKIP() << "this processor does not run the " << sys::VectorPathName(GetParam())
                   << " kernels";
    }
  }
};

TEST_P(Base64Kernels, DecodeStopsAtAnOddUnitAnywhereInABlock) {
  std::mt19937 random(99);
  String16 plain;
  for (char16_t unit : ReferenceEncode(RandomBytes(std::size_t{3} * 64, random))) {
    if (unit != u'\r' && unit != u'\n') plain += unit;
  }
  static constexpr char16_t kOdd[] = {u'=', u'\r', u' ', 0x0141, 0xFF2F, 0};
  for (std::size_t lead = 0; lead < 8; ++lead) {
    for (std::size_t place = 0; place <= plain.size(); ++place) {
      for (char16_t odd : kOdd) {
        String16 text = String16(lead, u' ') + plain;
        if (place != plain.size()) text[lead + place] = odd;
        ASSERT_EQ(Decode(text, GetParam()), ReferenceDecode(text))
            << lead << " spaces, unit " << static_cast<unsigned>(odd) << " at " << place;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, Base64Kernels, testing::ValuesIn(kPaths),
                         [](const auto& parameter) {
                           // A test name takes letters and digits only: "AVX-512" is AVX512.
                           std::string name(sys::VectorPathName(parameter.param));
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
