// Every transcoding path this processor runs against the reference transcoders, over random
// valid and malformed text of every length from 0 to 4096, and the block kernels at every
// alignment against the portable ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ostrum/transcoding/transcoders.h"
#include "test_support.h"

namespace {

using namespace ostrum::utility::transcoding;

constexpr std::size_t kLongest = 4096;

std::uint32_t Below(std::mt19937& random, std::size_t bound) {
  return static_cast<std::uint32_t>(random() % bound);
}

constexpr Path kPaths[] = {Path::kPortable, Path::kSse2, Path::kAvx2, Path::kAvx512, Path::kNeon};

std::vector<Path> RunnablePaths() {
  std::vector<Path> paths;
  for (Path path : kPaths) {
    if (CanRun(path)) paths.push_back(path);
  }
  return paths;
}

void AppendUTF8(char32_t value, String8& text) {
  char8_t bytes[4];
  const std::size_t size = value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
  if (size == 1) {
    bytes[0] = static_cast<char8_t>(value);
  } else {
    static constexpr unsigned kLeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (std::size_t index = size - 1; index > 0; --index) {
      bytes[index] = static_cast<char8_t>(0x80 | (value & 0x3F));
      value >>= 6;
    }
    bytes[0] = static_cast<char8_t>(kLeadMarks[size] | value);
  }
  text.append(bytes, size);
}

// Text of `size` bytes. Kind 0: long ASCII runs; kind 1: characters of every length drawn
// at random; kind 2: the same with damage (bytes dropped, replaced, or taken from the ranges
// that make bad sequences: stray continuations, overlong and surrogate leads, F5-FF).
String8 RandomUTF8(std::size_t size, int kind, std::mt19937& random) {
  String8 text;
  std::uniform_int_distribution<int> percent(0, 99);
  while (text.size() < size) {
    const int roll = percent(random);
    if (kind == 0 && roll < 97) {
      text += static_cast<char8_t>(0x20 + Below(random, 0x5F));
    } else if (roll < 50) {
      text += static_cast<char8_t>(Below(random, 0x80));
    } else if (roll < 70) {
      AppendUTF8(0x80 + Below(random, (0x800 - 0x80)), text);
    } else if (roll < 88) {
      char32_t value = 0x800 + Below(random, (0x10000 - 0x800));
      if (value >= 0xD800 && value <= 0xDFFF) value -= 0x800;
      AppendUTF8(value, text);
    } else if (roll < 95 || kind != 2) {
      AppendUTF8(0x10000 + Below(random, (0x110000 - 0x10000)), text);
    } else {
      static constexpr char8_t kBad[] = {0x80, 0xBF, 0xC0, 0xC1, 0xE0,
                                         0xED, 0xF0, 0xF4, 0xF5, 0xFF};
      text += kBad[Below(random, std::size(kBad))];
      if (!text.empty() && random() % 2 == 0)
        text[Below(random, text.size())] = kBad[Below(random, 4)];
    }
  }
  text.resize(size);
  return text;
}

// Units of `size`: kind 0 long ASCII runs, kind 1 every range with pairs, kind 2 with lone
// leads and trails as well, kind 3 every range but the surrogates.
String16 RandomUTF16(std::size_t size, int kind, std::mt19937& random) {
  String16 text;
  std::uniform_int_distribution<int> percent(0, 99);
  while (text.size() < size) {
    const int roll = percent(random);
    if (kind == 0 && roll < 97) {
      text += static_cast<char16_t>(0x20 + Below(random, 0x5F));
    } else if (roll < 50) {
      text += static_cast<char16_t>(Below(random, 0x80));
    } else if (roll < 70) {
      text += static_cast<char16_t>(0x80 + Below(random, (0x800 - 0x80)));
    } else if (roll < 85 || kind == 3) {
      text += static_cast<char16_t>(roll % 2 == 0 ? 0xE000 + Below(random, 0x2000)
                                                  : 0x800 + Below(random, 0xD000));
    } else if (roll < 95 || kind != 2) {
      text += static_cast<char16_t>(0xD800 + Below(random, 0x400));
      text += static_cast<char16_t>(0xDC00 + Below(random, 0x400));
    } else {
      text += static_cast<char16_t>(0xD800 + Below(random, 0x800));
    }
  }
  text.resize(size);
  return text;
}

TEST(TranscodingPaths, UTF8to16GivesTheReferenceResultAtEveryLength) {
  std::mt19937 random(1234);
  for (std::size_t size = 0; size <= kLongest; ++size) {
    const String8 text = RandomUTF8(size, static_cast<int>(size % 3), random);
    const String16 expected = ReferenceUTF8to16(text);
    for (Path path : RunnablePaths()) {
      ASSERT_EQ(UTF8to16(text, path), expected) << VectorPathName(path) << ", " << size << " bytes";
    }
  }
}

TEST(TranscodingPaths, UTF16to8GivesTheReferenceResultAtEveryLength) {
  std::mt19937 random(5678);
  for (std::size_t size = 0; size <= kLongest; ++size) {
    const String16 text = RandomUTF16(size, static_cast<int>(size % 4), random);
    const String8 expected = ReferenceUTF16to8(text);
    for (Path path : RunnablePaths()) {
      ASSERT_EQ(UTF16to8(text, path), expected) << VectorPathName(path) << ", " << size << " units";
    }
  }
}

// Past one chunk of the transcoder's output, so that characters and vector blocks straddle the
// chunks' ends.
TEST(TranscodingPaths, UTF8to16GivesTheReferenceResultOverSeveralChunks) {
  std::mt19937 random(4321);
  for (std::size_t size : {4097u, 8191u, 8192u, 8195u, 3 * 4096u + 7u, 70001u}) {
    for (int kind = 0; kind < 3; ++kind) {
      const String8 text = RandomUTF8(size, kind, random);
      const String16 expected = ReferenceUTF8to16(text);
      for (Path path : RunnablePaths()) {
        ASSERT_EQ(UTF8to16(text, path), expected)
            << VectorPathName(path) << ", " << size << " bytes of kind " << kind;
      }
    }
  }
}

// Where the first ill-formed sequence of `text` starts (its size if there is none): each
// character, its length read from its lead, is decoded alone by the reference transcoder.
std::size_t FirstIllFormed(const String8& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() - at < length) return at;
    const String16 units = ReferenceUTF8to16(text.substr(at, length));
    const bool good = units.size() == (length == 4 ? 2u : 1u) &&
                      (units[0] != u'\uFFFD' || text.compare(at, length, u8"\uFFFD") == 0);
    if (!good) return at;
    at += length;
  }
  return at;
}

// The vector decoder alone, where a path has one, at every offset in a 64-byte window of input
// and output, over mixed valid text and the same text with a bad byte at each of its positions
// in turn: what it decodes must be a prefix of whole characters decoded as the reference does,
// it must stop at the first ill-formed sequence (or a well-formed character just before it) or
// within a block of the end, and it must write nothing past out + count.
TEST(TranscodingPaths, TheVectorDecoderStopsOnlyAtBadSequencesOrTheEnd) {
  constexpr char8_t kBadBytes[] = {0x80, 0xBF, 0xC0, 0xC1, 0xE0, 0xED, 0xF0, 0xF4, 0xF5, 0xFF};
  constexpr char16_t kGuard = u'\x5A5A';
  std::mt19937 random(2468);
  std::size_t reachedEnd = 0;
  std::size_t stoppedAtDamage = 0;
  for (Path path : RunnablePaths()) {
    const Kernels& kernels = KernelsFor(path);
    if (kernels.decodeUTF8 == nullptr) continue;
    SCOPED_TRACE(VectorPathName(path));
    for (std::size_t trial = 0; trial < 64; ++trial) {
      const std::size_t offset = trial;
      const String8 valid = RandomUTF8(48 + Below(random, 80), 1, random);
      for (std::size_t damaged = 0; damaged <= valid.size(); ++damaged) {
        String8 text = valid;
        if (damaged != valid.size())
          text[damaged] = kBadBytes[(trial + damaged) % std::size(kBadBytes)];
        std::vector<char8_t> in(offset + text.size());
        std::copy(text.begin(), text.end(), in.begin() + static_cast<std::ptrdiff_t>(offset));
        std::vector<char16_t> out(offset + text.size() + 32, kGuard);
        std::size_t written = 0;
        const std::size_t decoded =
            kernels.decodeUTF8(in.data() + offset, text.size(), out.data() + offset, written);
        SCOPED_TRACE(testing::Message() << text.size() << " bytes at " << offset << ", damage at "
                                        << damaged << ", decoded " << decoded);
        const std::size_t firstBad = FirstIllFormed(text);
        ASSERT_LE(decoded, firstBad);
        ASSERT_TRUE(firstBad - decoded <= 4 || text.size() - decoded < 16);
        const String16 expected = ReferenceUTF8to16(text.substr(0, decoded));
        ASSERT_EQ(String16(out.data() + offset, written), expected);
        ASSERT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(offset + text.size()),
                                out.end(), [](char16_t unit) { return unit == kGuard; }));
        (firstBad == text.size() ? reachedEnd : stoppedAtDamage) += decoded != 0;
      }
    }
  }
  if (CanRun(Path::kAvx2)) {
    EXPECT_GT(reachedEnd, 0u);
    EXPECT_GT(stoppedAtDamage, 0u);
  }
}

String8 Bytes(std::string_view bytes) {
  String8 text;
  for (char byte : bytes) text += static_cast<char8_t>(byte);
  return text;
}

// The block stage of the vector decoder alone, with each sequence of the table at every place
// of three blocks: after `before` whole characters taken in turn from a cycle of all four
// lengths (from each starting point of the cycle, so that the sequence starts at every byte of
// a block, or after ASCII alone, whose blocks take a step of their own), and before characters
// from every point of the cycle or before ASCII alone (so that a cut-short sequence is followed
// by each kind of start, and one cut short at a block's end by a block of ASCII, which the
// stage takes in one step when the byte before it is ASCII too). The sequences: well-formed
// ones at the edges of their ranges, each kind of bad pair, bad leads, stray continuations,
// and characters cut short. What the stage decodes must be the reference's result for whole
// characters up to the first bad sequence at most, it must not stop before the block that
// holds that sequence (less the character it then backs up to), or before the last 33 bytes,
// and it must write nothing past out + count. The whole transcoder must give the reference's
// result as well.
TEST(TranscodingPaths, TheBlockDecoderTakesEverySequenceAtEveryPlaceOfABlock) {
  const Kernels& kernels = KernelsFor(Path::kAvx2);
  if (!CanRun(Path::kAvx2) || kernels.decodeUTF8Blocks == nullptr) GTEST_SKIP();
  const std::string_view kSequences[] = {"\xC2\x80",
                                         "\xDF\xBF",
                                         "\xE0\xA0\x80",
                                         "\xED\x9F\xBF",
                                         "\xEE\x80\x80",
                                         "\xEF\xBF\xBF",
                                         "\xF0\x90\x80\x80",
                                         "\xF3\xBF\xBF\xBF",
                                         "\xF4\x8F\xBF\xBF",
                                         "\xC0\x80",
                                         "\xC1\xBF",
                                         "\xE0\x9F\xBF",
                                         "\xED\xA0\x80",
                                         "\xED\xBF\xBF",
                                         "\xF0\x8F\xBF\xBF",
                                         "\xF4\x90\x80\x80",
                                         "\xF5\x80\x80\x80",
                                         "\xF8\x80\x80\x80",
                                         "\xFF",
                                         "\x80",
                                         "\xBF\xBF",
                                         "\xC3",
                                         "\xE2\x82",
                                         "\xE2",
                                         "\xF0\x9F\x98",
                                         "\xF0\x9F",
                                         "\xF0",
                                         "\xC3\xA9\x80",
                                         "\xE2\x82\xAC\x80",
                                         "\xF0\x9F\x98\x80\x80"};
  const String8 kCycle[] = {u8"a", u8"\u00E9", u8"\u20AC", u8"\U0001F600"};
  constexpr char16_t kGuard = u'\x5A5A';
  const auto cycle = [&](std::size_t from, std::size_t characters) {
    String8 text;
    for (std::size_t index = 0; index < characters; ++index) text += kCycle[(from + index) % 4];
    return text;
  };
  for (std::size_t from = 0; from <= 4; ++from) {
    for (std::size_t before = 0; before <= 48; ++before) {
      for (std::size_t next = 0; next <= 4; ++next) {
        const String8 head =
            from == 4 ? String8(before * 2 + next % 2, u8'a') : cycle(from, before);
        const String8 tail = next == 4 ? String8(72, u8'z') : cycle(next, 28);
        for (std::string_view sequence : kSequences) {
          // NOLINTNEXTLINE(performance-inefficient-string-concatenation): reads as it is made
          const String8 text = head + Bytes(sequence) + tail;
          SCOPED_TRACE(testing::Message() << text.size() << " bytes, the sequence at "
                                          << head.size() << ", " << sequence.size() << " long");
          const String16 expected = ReferenceUTF8to16(text);
          for (Path path : RunnablePaths()) ASSERT_EQ(UTF8to16(text, path), expected);
          std::vector<char16_t> out(text.size() + 32, kGuard);
          std::size_t written = 0;
          const std::size_t decoded =
              kernels.decodeUTF8Blocks(text.data(), text.size(), out.data(), written);
          const std::size_t firstBad = FirstIllFormed(text);
          const std::size_t blocksEnd = text.size() < 33 ? 0 : (text.size() - 33) / 32 * 32 + 32;
          ASSERT_LE(decoded, firstBad);
          ASSERT_GE(decoded + 4, std::min(firstBad / 32 * 32, blocksEnd)) << decoded;
          ASSERT_EQ(String16(out.data(), written), ReferenceUTF8to16(text.substr(0, decoded)));
          ASSERT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(text.size()), out.end(),
                                  [](char16_t unit) { return unit == kGuard; }));
        }
      }
    }
  }
}

// The kernels read and write through raw pointers: each one at every offset in a 64-byte
// window, over inputs whose first non-ASCII value stands anywhere (or nowhere).
TEST(TranscodingPaths, KernelsAgreeWithThePortableOnesAtEveryAlignment) {
  std::mt19937 random(91011);
  for (std::size_t trial = 0; trial < 400; ++trial) {
    const std::size_t size = Below(random, 300);
    const std::size_t offset = Below(random, 64);
    std::vector<char8_t> bytes(offset + size);
    std::vector<char16_t> units(offset + size);
    for (std::size_t index = offset; index < bytes.size(); ++index) {
      bytes[index] = static_cast<char8_t>(Below(random, 0x80));
      units[index] = static_cast<char16_t>(Below(random, 0x80));
    }
    if (size != 0 && trial % 4 != 0) {
      const std::size_t at = offset + Below(random, size);
      bytes[at] = static_cast<char8_t>(0x80 | Below(random, 0x80));
      units[at] = static_cast<char16_t>(0x80 + Below(random, 0xFF80));
    }
    const char8_t* const byteStart = bytes.data() + offset;
    const char16_t* const unitStart = units.data() + offset;
    std::vector<char16_t> expectedWide(size + 1), wide(size + 1);
    std::vector<char8_t> expectedNarrow(size + 1), narrow(size + 1);
    const std::size_t widened = kPortableKernels.widenAscii(byteStart, size, expectedWide.data());
    const std::size_t narrowed =
        kPortableKernels.narrowAscii(unitStart, size, expectedNarrow.data());
    for (Path path : RunnablePaths()) {
      const Kernels& kernels = KernelsFor(path);
      SCOPED_TRACE(testing::Message() << VectorPathName(path) << ", " << size << " at " << offset);
      ASSERT_EQ(kernels.widenAscii(byteStart, size, wide.data()), widened);
      ASSERT_TRUE(std::equal(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(widened),
                             expectedWide.begin()));
      ASSERT_EQ(kernels.narrowAscii(unitStart, size, narrow.data()), narrowed);
      ASSERT_TRUE(std::equal(narrow.begin(), narrow.begin() + static_cast<std::ptrdiff_t>(narrowed),
                             expectedNarrow.begin()));
    }
  }
}

// The tests here compare every path this processor runs; this one says when the AVX-512
// kernels could not be among them, and where they are, checks their encoder on texts long
// enough for pairs to cross its 32-unit steps many times over.
TEST(TranscodingPaths, TheAvx512KernelsRunWhereTheProcessorHasThem) {
  if (!CanRun(Path::kAvx512)) {
    GTEST_SKIP() << "this processor lacks one of AVX-512 F, BW, VL, VBMI, VBMI2 or BMI2: "
                    "the AVX-512 kernels are not tested here";
  }
  std::mt19937 random(512);
  for (int kind = 0; kind < 4; ++kind) {
    const String16 text = RandomUTF16(100003, kind, random);
    ASSERT_EQ(UTF16to8(text, Path::kAvx512), ReferenceUTF16to8(text)) << "kind " << kind;
  }
}

// Surrogates, paired and not, at every place of the vector encoder's blocks (and across their
// edges), among units of one, two and three bytes.
TEST(TranscodingPaths, UTF16to8PlacesSurrogatesAnywhereInABlock) {
  const std::vector<String16> kPieces = {
      {0xD83C, 0xDFAC},                  // a pair
      {0xD800, 0xDC00, 0xDBFF, 0xDFFF},  // two pairs, the lowest and highest
      {0xD83C},                          // a lone lead
      {0xDFAC},                          // a lone trail
      {0xDFAC, 0xD83C},                  // a trail, then a lead
      {0xD83C, 0xD83C, 0xDFAC},          // a lone lead before a pair
      {0xD83C, 0xDFAC, 0xDFAC},          // a pair before a lone trail
  };
  const String16 background = u"a\u00E9\u65E5b\u0800\uFFFF\u07FFc\uE000z";
  for (const String16& piece : kPieces) {
    for (std::size_t size = piece.size(); size <= 40; ++size) {
      for (std::size_t at = 0; at + piece.size() <= size; ++at) {
        String16 text;
        while (text.size() < size) text += background;
        text.resize(size);
        text.replace(at, piece.size(), piece);
        const String8 expected = ReferenceUTF16to8(text);
        for (Path path : RunnablePaths()) {
          ASSERT_EQ(UTF16to8(text, path), expected)
              << VectorPathName(path) << ", " << size << " units, surrogates at " << at;
        }
      }
    }
  }
}

// The vector encoder against the reference at every offset: it gives the reference's bytes for
// the units it encodes, never splits a pair, stops short of the end only at an unpaired
// surrogate (fewer than eight units are left to the caller otherwise), and writes nothing past
// the slack it is given.
TEST(TranscodingPaths, TheVectorEncoderGoesThroughPairsAndStopsAtLoneSurrogates) {
  std::mt19937 random(121314);
  for (Path path : RunnablePaths()) {
    const Kernels& kernels = KernelsFor(path);
    if (kernels.encodeUTF8 == nullptr) continue;
    for (std::size_t trial = 0; trial < 2000; ++trial) {
      const std::size_t size = Below(random, 200);
      const std::size_t offset = Below(random, 32);
      const String16 text = RandomUTF16(size, trial % 3 == 0 ? 2 : 1, random);
      std::vector<char16_t> shifted(offset);
      shifted.insert(shifted.end(), text.begin(), text.end());
      constexpr char8_t kGuard = 0xAA;
      const std::size_t room = ReferenceUTF16to8(text).size() + kEncodeSlack;
      std::vector<char8_t> out(room + 64, kGuard);
      std::size_t written = 0;
      const std::size_t done =
          kernels.encodeUTF8(shifted.data() + offset, size, out.data(), written);
      SCOPED_TRACE(testing::Message() << VectorPathName(path) << ", " << size << " at " << offset);
      ASSERT_LE(done, size);
      const String16 encoded = text.substr(0, done);
      ASSERT_EQ(String8(out.data(), written), ReferenceUTF16to8(encoded));
      ASSERT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(room), out.end(),
                              [](char8_t byte) { return byte == kGuard; }));
      const auto isLead = [](char16_t unit) { return (unit & 0xFC00) == 0xD800; };
      const auto isTrail = [](char16_t unit) { return (unit & 0xFC00) == 0xDC00; };
      ASSERT_FALSE(done != 0 && done < size && isLead(text[done - 1]) && isTrail(text[done]));
      if (size - done >= 8) {
        const char16_t next = text[done];
        const bool pairStarts = isLead(next) && isTrail(text[done + 1]);
        ASSERT_TRUE((isLead(next) || isTrail(next)) && !pairStarts) << "stopped at " << done;
      }
    }
  }
}

// Each path's ASCII kernels on their own, at every alignment of input and output in a 64-byte
// window and for every count up to five blocks and a tail, with the first other value at every
// place (or nowhere): they count the ASCII values before it, write those, and write nothing past
// out + count. Among the other values are units whose low byte is ASCII. A path this processor
// does not run is reported as skipped.
class TranscodingKernels : public testing::TestWithParam<Path> {
protected:
  void SetUp() override {
    if (!CanRun(GetParam())) {
      GTEST_SKIP() << "this processor does not run the " << VectorPathName(GetParam())
                   << " kernels";
    }
  }
};

TEST_P(TranscodingKernels, AsciiRunsEndAtTheFirstOtherValueAtEveryAlignment) {
  const Kernels& kernels = KernelsFor(GetParam());
  constexpr char8_t kOtherBytes[] = {0x80, 0xC3, 0xFF};
  constexpr char16_t kOtherUnits[] = {0x80, 0xFF, 0x100, 0x4141, 0xD800, 0xFFFF};
  constexpr std::size_t kLongestRun = 5 * 16 + 7;
  constexpr std::size_t kWindow = 64;
  constexpr char8_t kByteGuard = 0xAA;
  constexpr char16_t kUnitGuard = 0xAAAA;
  for (std::size_t offset = 0; offset < kWindow; ++offset) {
    for (std::size_t size = 0; size <= kLongestRun; ++size) {
      for (std::size_t other = 0; other <= size; ++other) {
        SCOPED_TRACE(testing::Message()
                     << size << " at " << offset << ", other value at " << other);
        std::vector<char8_t> bytes(kWindow + kLongestRun);
        std::vector<char16_t> units(kWindow + kLongestRun);
        for (std::size_t index = 0; index < size; ++index) {
          bytes[offset + index] = static_cast<char8_t>((index * 37 + offset) % 0x80);
          units[offset + index] = static_cast<char16_t>((index * 53 + offset) % 0x80);
        }
        if (other != size) {
          bytes[offset + other] = kOtherBytes[(other + offset) % std::size(kOtherBytes)];
          units[offset + other] = kOtherUnits[(other + offset) % std::size(kOtherUnits)];
        }
        std::vector<char16_t> wide(kWindow + kLongestRun + 16, kUnitGuard);
        std::vector<char8_t> narrow(kWindow + kLongestRun + 16, kByteGuard);
        ASSERT_EQ(kernels.widenAscii(bytes.data() + offset, size, wide.data() + offset), other);
        ASSERT_EQ(kernels.narrowAscii(units.data() + offset, size, narrow.data() + offset), other);
        for (std::size_t index = 0; index < other; ++index) {
          ASSERT_EQ(wide[offset + index], bytes[offset + index]) << index;
          ASSERT_EQ(narrow[offset + index], units[offset + index]) << index;
        }
        for (std::size_t index = offset + size; index < wide.size(); ++index) {
          ASSERT_EQ(wide[index], kUnitGuard) << "written at " << index - offset;
          ASSERT_EQ(narrow[index], kByteGuard) << "written at " << index - offset;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, TranscodingKernels, testing::ValuesIn(kPaths),
                         [](const auto& parameter) {
                           // A test name takes letters and digits only: "AVX-512" is AVX512.
                           std::string name(VectorPathName(parameter.param));
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
