// The stream helpers: arrays and strings written to and read from streams in their byte order.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "recording_port.h"
#include "zavo/frame/result_codes.h"
#include "zavo/io.h"

namespace {

using io_test::RecordingPort;
using Korrin::CReadStream;
using Korrin::CWriteStream;
using Korrin::kByteOrder_BigEndian;
using Korrin::kByteOrder_LittleEndian;
using Bytes = std::vector<unsigned char>;

// The bytes a stream of the given order hands to its port.
class Written {
public:
  // The 64-byte buffer is larger than what these tests write, so the bytes stay in the stream
  // until bytes() flushes it.
  explicit Written(Korrin::KorrByteOrdering order) : stream_(port_, order, 64, 0, false) {}
  CWriteStream& stream() { return stream_; }
  // Flushes first, since the port has nothing before that. The reference is to the port's live
  // content, so it must not outlast this object.
  const Bytes& bytes() {
    EXPECT_EQ(stream_.Flush(0), 0u);
    return port_.record.content;
  }

private:
  // Declared before the stream that uses it, so it is built first and destroyed last.
  RecordingPort port_;
  CWriteStream stream_;
};

TEST(WriteBufferToStream, WritesEveryElementInTheStreamsOrder) {
  // Held in the machine's order, so 0x0102 must come out as 1, 2 for big-endian and 2, 1 for
  // little-endian whichever machine runs the test.
  const std::uint16_t values[] = {0x0102, 0x0304, 0x0506};
  const Bytes bigEndian{1, 2, 3, 4, 5, 6};
  const Bytes littleEndian{2, 1, 4, 3, 6, 5};
  for (const auto& [order, expected] :
       {std::pair{kByteOrder_BigEndian, bigEndian},
        std::pair{kByteOrder_LittleEndian, littleEndian},
        std::pair{static_cast<Korrin::KorrByteOrdering>(7), bigEndian}}) {  // as big-endian
    SCOPED_TRACE(testing::Message() << "order " << order);
    Written written(order);
    ASSERT_EQ(Korrin::WriteBufferToStream(values, 2, 3, &written.stream()), 0u);
    EXPECT_EQ(written.bytes(), expected);
  }
}

// Elements of any size are taken to hold a value in the machine's order: each is reversed
// exactly when the stream's order is not the machine's, and single bytes never are.
TEST(WriteBufferToStream, ReversesEveryElementOfAnySizeForAnOrderNotTheMachines) {
  const unsigned char bytes[] = {1, 2, 3, 4, 5, 6};
  // Chosen from the machine, so the same table holds everywhere: on a little-endian one, other is
  // big-endian and own is little-endian.
  const auto other =
      std::endian::native == std::endian::little ? kByteOrder_BigEndian : kByteOrder_LittleEndian;
  const auto own = other == kByteOrder_BigEndian ? kByteOrder_LittleEndian : kByteOrder_BigEndian;
  struct Case {
    Korrin::KorrByteOrdering order;
    std::uint32_t elementSize, elementCount;
    Bytes expected;
  };
  // Each row covers all six bytes. Sizes 3 and 6 match no usual integer type, so a swap written
  // just for 2, 4 and 8 bytes would fail here.
  const Case cases[] = {
      {other, 3, 2, {3, 2, 1, 6, 5, 4}},
      {other, 6, 1, {6, 5, 4, 3, 2, 1}},
      {other, 1, 6, {1, 2, 3, 4, 5, 6}},
      {own, 3, 2, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "order " << test.order << ", " << test.elementSize);
    Written written(test.order);
    ASSERT_EQ(
        Korrin::WriteBufferToStream(bytes, test.elementSize, test.elementCount, &written.stream()),
        0u);
    EXPECT_EQ(written.bytes(), test.expected);
    EXPECT_EQ(Bytes(bytes, bytes + 6), (Bytes{1, 2, 3, 4, 5, 6}));  // the source is kept
  }
}

TEST(WriteBufferToStream, RefusesEmptyMissingAndOverflowingArrays) {
  const unsigned char bytes[] = {1, 2};
  Written written(kByteOrder_BigEndian);
  // An empty array counts as a bad parameter, not as a write with nothing to do.
  EXPECT_EQ(Korrin::WriteBufferToStream(bytes, 2, 0, &written.stream()), kErr_BadParameter);
  EXPECT_EQ(Korrin::WriteBufferToStream(bytes, 0, 1, &written.stream()), kErr_BadParameter);
  EXPECT_EQ(Korrin::WriteBufferToStream(nullptr, 2, 1, &written.stream()), kErr_BadParameter);
  EXPECT_EQ(Korrin::WriteBufferToStream(bytes, 2, 1, nullptr), kErr_BadParameter);
  // 0x10000 * 0x10000 wraps to 0 and 0x10001 * 0x10000 to 0x10000 in 32 bits.
  EXPECT_EQ(Korrin::WriteBufferToStream(bytes, 0x10000, 0x10000, &written.stream()),
            kErr_BadParameter);
  // This product wraps to a value other than 0, so a check for a zero product alone would let it
  // through. The array has two bytes, so the refusal must come before any element is read.
  EXPECT_EQ(Korrin::WriteBufferToStream(bytes, 0x10001, 0x10000, &written.stream()),
            kErr_BadParameter);
  // The refused calls share this stream, and none may have left a byte in it.
  EXPECT_TRUE(written.bytes().empty());
}

TEST(StringsOnStreams, WriteUnitsInTheStreamsOrder) {
  struct Case {
    Korrin::KorrByteOrdering order;
    // When 1, a zero unit of two bytes follows the text; when 0, nothing does.
    unsigned char terminate;
    Bytes expected;
  };
  const Case cases[] = {
      {kByteOrder_LittleEndian, 1, {0x41, 0, 0x42, 0, 0, 0}},
      {kByteOrder_LittleEndian, 0, {0x41, 0, 0x42, 0}},
      {kByteOrder_BigEndian, 1, {0, 0x41, 0, 0x42, 0, 0}},
      {static_cast<Korrin::KorrByteOrdering>(7), 1, {0, 0x41, 0, 0x42, 0, 0}},  // as big-endian
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "order " << test.order);
    Written written(test.order);
    ASSERT_EQ(Korrin::VUtilsWriteStringToStream(written.stream(), u"AB", test.terminate), 0u);
    EXPECT_EQ(written.bytes(), test.expected);
  }
}

TEST(StringsOnStreams, WritingReportsTheStreamsFailure) {
  RecordingPort port;
  port.record.writeResult = kErr_FileWrite;
  // The buffer holds two bytes, exactly one unit, so the second unit forces the first out to the
  // port.
  CWriteStream stream(port, kByteOrder_LittleEndian, 2, 0, false);
  EXPECT_EQ(Korrin::VUtilsWriteStringToStream(stream, u"ABC", 1), kErr_FileWrite);
  // Putting "B" handed "A" to the port, which refused it; from then on the stream refused "B",
  // "C" and the terminator, so that nothing lands behind the hole.
  std::uint32_t position = 0;
  ASSERT_EQ(stream.GetPos(&position), 0u);
  // Just "A" moved the position; the refused units did not.
  EXPECT_EQ(position, 2u);
  // The port logs a write before refusing it, so a single entry proves that the stream did not try
  // again.
  EXPECT_EQ(port.record.Transfers(), (std::vector<io_test::PortCall>{io_test::Write(0, 2)}));
}

TEST(StringsOnStreams, ReadStopsAtTheZeroOrTheMaximum) {
  // Five little-endian units. The "D" behind the zero shows whether a read runs on past the end of
  // the string.
  const unsigned char units[] = {'A', 0, 'B', 0, 'C', 0, 0, 0, 'D', 0};
  auto port = Korrin::CPort::ReadOnlyRamPort(units, sizeof units);
  CReadStream stream(*port, kByteOrder_LittleEndian, 64, 0, false);
  String16 text = u"old";
  // Reaching the maximum before a zero is a success, and the old text is replaced, not appended
  // to.
  ASSERT_EQ(Korrin::VUtilsReadStringFromStream(stream, text, 2), 0u);
  EXPECT_EQ(text, u"AB");
  std::uint32_t position = 0;
  ASSERT_EQ(stream.GetPos(&position), 0u);
  EXPECT_EQ(position, 4u);  // before "C"

  ASSERT_EQ(stream.SetPos(0), 0u);
  ASSERT_EQ(Korrin::VUtilsReadStringFromStream(stream, text, 10), 0u);
  EXPECT_EQ(text, u"ABC");
  ASSERT_EQ(stream.GetPos(&position), 0u);
  EXPECT_EQ(position, 8u);  // after the zero unit

  EXPECT_EQ(Korrin::VUtilsReadStringFromStream(stream, text, 0), kErr_BadParameter);
  // A refused read keeps the text of the call before.
  EXPECT_EQ(text, u"ABC");
}

TEST(StringsOnStreams, ReadReportsAStreamThatEndsFirst) {
  const unsigned char units[] = {'A', 0, 'B', 0};
  auto port = Korrin::CPort::ReadOnlyRamPort(units, sizeof units);
  CReadStream stream(*port, kByteOrder_LittleEndian, 64, 0, false);
  String16 text = u"old";
  // Two units arrive, then the data ends before a zero or the tenth unit. What was read so far is
  // dropped and the caller's text stays as it was.
  EXPECT_EQ(Korrin::VUtilsReadStringFromStream(stream, text, 10), kErr_FileRead);
  EXPECT_EQ(text, u"old");
}

TEST(StringsOnStreams, RoundTripInBothOrders) {
  // Ten units: U+1F600 takes two as a surrogate pair, and U+FFFE is the byte order mark with its
  // bytes swapped, which must pass through as plain text.
  const String16 original = u"Gr\u00FC\u00DFe \U0001F600 \uFFFE";
  for (const auto order : {kByteOrder_BigEndian, kByteOrder_LittleEndian}) {
    RecordingPort port;
    {
      // Never flushed by hand: 11 units and the marker byte make 23 bytes, more than the buffer of
      // 16, and the rest must reach the port when the stream is destroyed at the end of the block.
      CWriteStream stream(port, order, 16, 0, false);
      ASSERT_EQ(Korrin::VUtilsWriteStringToStream(stream, original, 1), 0u);
      ASSERT_EQ(stream.PutByte(0x99), 0u);
    }
    CReadStream stream(port, order, 16, 0, false);
    String16 text;
    // The maximum is one more than the text so that the zero unit is consumed too. With 10, the
    // read would stop before it and the next byte would be 0, not the marker.
    ASSERT_EQ(Korrin::VUtilsReadStringFromStream(stream, text,
                                                 static_cast<std::uint32_t>(original.size() + 1)),
              0u);
    EXPECT_EQ(text, original);
    unsigned char next = 0;
    ASSERT_EQ(stream.ReadByte(&next), 0u);
    EXPECT_EQ(next, 0x99);  // exactly the units written were consumed
  }
}

}  // namespace
