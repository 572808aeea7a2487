// The write stream: the buffer of pending bytes and when it reaches the port, byte orders,
// positions beyond 4 GiB, zero padding and failures of the port.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "recording_port.h"
#include "zavo/frame/result_codes.h"
#include "zavo/io.h"

namespace {

using io_test::CountingBytes;
using io_test::PortCall;
using io_test::RecordingPort;
using io_test::RecordingPortEx;
using io_test::Write;
using Korrin::CWriteStream;
using Korrin::kByteOrder_BigEndian;
using Korrin::kByteOrder_LittleEndian;
using Bytes = std::vector<unsigned char>;

constexpr std::uint32_t kBuffer = 4096;
// Neither of the two named orders.
constexpr auto kSomeOtherOrder = static_cast<Korrin::KorrByteOrdering>(7);

struct WriteFixture {
  explicit WriteFixture(Korrin::KorrByteOrdering order = kByteOrder_LittleEndian,
                        std::uint32_t start = 0)
      : stream(port, order, kBuffer, start, false) {}
  std::vector<PortCall> Calls() const { return port.record.Transfers(); }
  // What reached the port, once the stream has handed everything on.
  const Bytes& Flushed() {
    EXPECT_EQ(stream.Flush(0), 0u);
    return port.record.content;
  }
  std::uint32_t Position() const {
    std::uint32_t position = 0;
    EXPECT_EQ(stream.GetPos(&position), 0u);
    return position;
  }

  RecordingPort port;
  CWriteStream stream;
};

TEST(WriteStream, CollectsSmallWritesUntilTheBufferOverflows) {
  WriteFixture fixture;
  for (std::uint32_t count = 0; count < kBuffer; ++count) {
    ASSERT_EQ(fixture.stream.PutByte(static_cast<unsigned char>(count)), 0u);
  }
  EXPECT_TRUE(fixture.Calls().empty());
  ASSERT_EQ(fixture.stream.PutByte(0xAB), 0u);
  EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Write(0, 4096)});
  EXPECT_EQ(fixture.port.record.content, CountingBytes(4096));
}

TEST(WriteStream, PutsValuesInTheStreamsByteOrder) {
  struct Case {
    Korrin::KorrByteOrdering order;
    Bytes shortBytes, intBytes, longBytes;
  };
  const Case cases[] = {
      {kByteOrder_LittleEndian,
       {0x02, 0x01},
       {0x04, 0x03, 0x02, 0x01},
       {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
      {kByteOrder_BigEndian,
       {0x01, 0x02},
       {0x01, 0x02, 0x03, 0x04},
       {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
      // Every order but little-endian writes big-endian.
      {kSomeOtherOrder,
       {0x01, 0x02},
       {0x01, 0x02, 0x03, 0x04},
       {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.order));
    WriteFixture fixture(test.order);
    // Values are converted exactly when the stream's order is not the machine's.
    EXPECT_EQ(fixture.stream.FlipBytes(),
              (test.order != kByteOrder_LittleEndian) != (std::endian::native == std::endian::big));
    ASSERT_EQ(fixture.stream.PutShort(0x0102), 0u);
    ASSERT_EQ(fixture.stream.PutInt(0x01020304), 0u);
    ASSERT_EQ(fixture.stream.PutInt64(0x0102030405060708LL), 0u);
    Bytes expected = test.shortBytes;
    expected.insert(expected.end(), test.intBytes.begin(), test.intBytes.end());
    expected.insert(expected.end(), test.longBytes.begin(), test.longBytes.end());
    EXPECT_EQ(fixture.Flushed(), expected);
  }
}

TEST(WriteStream, PutsFloatsBooleansAndBytes) {
  for (const auto order : {kByteOrder_BigEndian, kByteOrder_LittleEndian, kSomeOtherOrder}) {
    SCOPED_TRACE(static_cast<int>(order));
    WriteFixture fixture(order);
    ASSERT_EQ(fixture.stream.PutFloat(1.5f), 0u);    // 0x3FC00000
    ASSERT_EQ(fixture.stream.PutDouble(-2.25), 0u);  // 0xC002000000000000
    ASSERT_EQ(fixture.stream.PutBool(2), 0u);        // as given, not squeezed to 1
    Bytes expected{0x3F, 0xC0, 0, 0, 0xC0, 0x02, 0, 0, 0, 0, 0, 0, 2};
    if (order == kByteOrder_LittleEndian) {
      std::reverse(expected.begin(), expected.begin() + 4);
      std::reverse(expected.begin() + 4, expected.begin() + 12);
    }
    EXPECT_EQ(fixture.Flushed(), expected);
  }
}

TEST(WriteStream, ReportsThePositionOfPendingBytes) {
  WriteFixture fixture(kByteOrder_LittleEndian, 100);
  const Bytes ten(10, 7);
  ASSERT_EQ(fixture.stream.Write(10, ten.data()), 0u);
  EXPECT_EQ(fixture.Position(), 110u);
  EXPECT_TRUE(fixture.port.record.calls.empty());  // not even the size was asked
  EXPECT_EQ(fixture.stream.GetPos(nullptr), kErr_NullPointer);
  EXPECT_EQ(fixture.stream.GetPosW(nullptr), kErr_NullPointer);
}

TEST(WriteStream, SetPosFlushesOnlyWhenThePositionChanges) {
  WriteFixture fixture;
  const Bytes three{1, 2, 3};
  ASSERT_EQ(fixture.stream.Write(3, three.data()), 0u);
  ASSERT_EQ(fixture.stream.SetPos(3), 0u);
  EXPECT_TRUE(fixture.Calls().empty());
  ASSERT_EQ(fixture.stream.SetPos(10), 0u);
  EXPECT_EQ(fixture.Calls(), (std::vector<PortCall>{Write(0, 3), io_test::Flush()}));
  ASSERT_EQ(fixture.stream.PutByte(9), 0u);
  EXPECT_EQ(fixture.Flushed(), (Bytes{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 9}));
}

TEST(WriteStream, FlushWithNothingPendingLeavesThePortAlone) {
  WriteFixture fixture;
  EXPECT_EQ(fixture.stream.Flush(1), 0u);
  EXPECT_TRUE(fixture.Calls().empty());
  ASSERT_EQ(fixture.stream.PutByte(1), 0u);
  fixture.port.record.flushResult = kErr_Failed;
  EXPECT_EQ(fixture.stream.Flush(1), kErr_Failed);
  EXPECT_EQ(fixture.Calls(), (std::vector<PortCall>{Write(0, 1), io_test::Flush()}));
}

TEST(WriteStream, ZeroPadding) {
  WriteFixture fixture;
  EXPECT_EQ(fixture.stream.PutZeroPadding(0), 0u);
  EXPECT_EQ(fixture.stream.PutZeroPadding(-5), 0u);
  EXPECT_EQ(fixture.Position(), 0u);
  ASSERT_EQ(fixture.stream.PutByte(1), 0u);
  ASSERT_EQ(fixture.stream.PutZeroPadding(3), 0u);
  EXPECT_EQ(fixture.Flushed(), (Bytes{1, 0, 0, 0}));
}

// The padding goes on after a failed byte and answers with the last byte's result, which is the
// failure again: a stream whose port refused a write puts nothing more.
TEST(WriteStream, ZeroPaddingGoesOnPastAFailure) {
  for (const int count : {2, 3}) {
    SCOPED_TRACE(count);
    WriteFixture fixture;
    const Bytes fill(kBuffer - 1, 0);
    ASSERT_EQ(fixture.stream.Write(kBuffer - 1, fill.data()), 0u);
    fixture.port.record.writeResult = kErr_FileWrite;
    // The first zero fills the buffer, the second's flush fails, a third is refused.
    EXPECT_EQ(fixture.stream.PutZeroPadding(count), kErr_FileWrite);
    EXPECT_EQ(fixture.Position(), kBuffer);
    EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Write(0, kBuffer)});
  }
}

TEST(WriteStream, BlocksFillTheBufferAndLargeRestsGoStraightToThePort) {
  const Bytes block = CountingBytes(20000);
  WriteFixture buffered;
  ASSERT_EQ(buffered.stream.Write(3000, block.data()), 0u);
  EXPECT_TRUE(buffered.Calls().empty());

  WriteFixture fixture;
  ASSERT_EQ(fixture.stream.Write(5000, block.data()), 0u);
  EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Write(0, 4096)});
  EXPECT_EQ(fixture.Position(), 5000u);  // 904 bytes wait in the buffer
  ASSERT_EQ(fixture.stream.Write(9000, block.data() + 5000), 0u);
  EXPECT_EQ(fixture.Calls(),
            (std::vector<PortCall>{Write(0, 4096), Write(4096, 4096), Write(8192, 5808)}));
  EXPECT_EQ(fixture.Position(), 14000u);
  EXPECT_EQ(fixture.port.record.content, CountingBytes(14000));
}

TEST(WriteStream, PortFailuresCountTheBytesAsWritten) {
  WriteFixture fixture;
  const Bytes block(5000, 1);
  fixture.port.record.writeResult = kErr_FileWrite;
  EXPECT_EQ(fixture.stream.Write(5000, block.data()), kErr_FileWrite);  // the flush fails
  EXPECT_EQ(fixture.Position(), 4096u);
  EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Write(0, 4096)});
}

// A port that refused one write, even once (a passing I/O error, a disk that has room again),
// has a hole where the refused bytes were meant to go. Nothing the stream wrote after it could
// make the file right, so every later operation that puts or moves answers the same failure,
// reaches the port no more, and leaves the position where the failure left it; the stream's
// destruction writes nothing either.
TEST(WriteStream, AStreamWhosePortRefusedAWriteStaysFailed) {
  const Bytes block(9000, 7);
  struct Case {
    const char* name;
    ResultCode (*operation)(CWriteStream& stream, const Bytes& block);
  };
  const Case cases[] = {
      {"Write into the buffer",
       [](CWriteStream& s, const Bytes& b) { return s.Write(10, b.data()); }},
      {"Write past the buffer",
       [](CWriteStream& s, const Bytes& b) { return s.Write(9000, b.data()); }},
      {"PutByte", [](CWriteStream& s, const Bytes&) { return s.PutByte(1); }},
      {"PutInt", [](CWriteStream& s, const Bytes&) { return s.PutInt(1); }},
      {"PutInt64", [](CWriteStream& s, const Bytes&) { return s.PutInt64(1); }},
      {"PutDouble", [](CWriteStream& s, const Bytes&) { return s.PutDouble(1.0); }},
      {"PutZeroPadding", [](CWriteStream& s, const Bytes&) { return s.PutZeroPadding(4); }},
      {"Flush", [](CWriteStream& s, const Bytes&) { return s.Flush(0); }},
      {"Flush with the port", [](CWriteStream& s, const Bytes&) { return s.Flush(1); }},
      {"SetPos back", [](CWriteStream& s, const Bytes&) { return s.SetPos(0); }},
      {"SetPosW ahead", [](CWriteStream& s, const Bytes&) { return s.SetPosW(1ull << 33); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RecordingPort port;
    {
      CWriteStream stream(port, kByteOrder_LittleEndian, kBuffer, 0, false);
      ASSERT_EQ(stream.Write(100, block.data()), 0u);
      port.record.writeResult = kErr_FileWrite;
      ASSERT_EQ(stream.Flush(0), kErr_FileWrite);
      port.record.writeResult = 0;  // the port would take bytes again

      EXPECT_EQ(test.operation(stream, block), kErr_FileWrite);
      EXPECT_EQ(test.operation(stream, block), kErr_FileWrite);
      unsigned long long position = 0;
      ASSERT_EQ(stream.GetPosW(&position), 0u);
      EXPECT_EQ(position, 100u);
    }
    EXPECT_EQ(port.record.Transfers(), std::vector<PortCall>{Write(0, 100)});
    EXPECT_TRUE(port.record.content.empty());
  }
}

TEST(WriteStream, BigEndianIntegersStopAtTheFirstFailure) {
  WriteFixture fixture(kByteOrder_BigEndian);
  const Bytes fill(kBuffer - 2, 0);
  ASSERT_EQ(fixture.stream.Write(static_cast<std::uint32_t>(fill.size()), fill.data()), 0u);
  fixture.port.record.writeResult = kErr_FileWrite;
  EXPECT_EQ(fixture.stream.PutInt(0x01020304), kErr_FileWrite);
  // Two bytes fitted and went with the failed flush; the other two were never put.
  EXPECT_EQ(fixture.Position(), kBuffer);
  EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Write(0, 4096)});
}

// Big-endian integers go byte by byte through the PutByte slot: a stream that overrides it sees
// every byte, and a buffer smaller than the value flushes as single bytes would.
TEST(WriteStream, BigEndianIntegersGoThroughPutByte) {
  struct CountingStream : CWriteStream {
    using CWriteStream::CWriteStream;
    ResultCode PutByte(unsigned char value) override {
      bytes.push_back(value);
      return CWriteStream::PutByte(value);
    }
    Bytes bytes;
  };
  RecordingPort port;
  CountingStream stream(port, kByteOrder_BigEndian, 3, 0, false);
  ASSERT_EQ(stream.PutInt(0x01020304), 0u);
  EXPECT_EQ(stream.bytes, (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(port.record.Transfers(), std::vector<PortCall>{Write(0, 3)});
  ASSERT_EQ(stream.PutShort(0x0506), 0u);
  EXPECT_EQ(stream.bytes.size(), 6u);
}

// A stream of exactly the library's type puts a typed value straight into its buffer when it
// fits; a derived stream goes through the slots, which every typed put must reach: a byte or a
// big-endian integer through PutByte and then Write, any other value through Write with its
// size. Both must leave the same bytes and make the same port calls at every buffer size,
// those smaller than a value included, and stop at the same failure.
TEST(WriteStream, TypedValuesLeaveWhatTheSlotsWouldAtEveryBufferSize) {
  struct SlotStream : CWriteStream {
    using CWriteStream::CWriteStream;
    ResultCode PutByte(unsigned char value) override {
      slots.emplace_back("PutByte");
      return CWriteStream::PutByte(value);
    }
    // A Write that the library's Write makes for the rest of its bytes is not noted.
    ResultCode Write(std::uint32_t length, const void* source) override {
      if (inWrite) return CWriteStream::Write(length, source);
      slots.push_back("Write " + std::to_string(length));
      inWrite = true;
      const ResultCode result = CWriteStream::Write(length, source);
      inWrite = false;
      return result;
    }
    std::vector<std::string> slots;
    bool inWrite = false;
  };
  struct Outcome {
    std::vector<ResultCode> results;
    std::vector<PortCall> calls;
    Bytes content;
    std::vector<std::string> firstSlots;  // the first two slots of each typed put
  };
  const auto run = [](auto& stream, RecordingPort& port) {
    Outcome outcome;
    const auto note = [&](ResultCode result) {
      outcome.results.push_back(result);
      if constexpr (requires { stream.slots; }) {
        stream.slots.resize(std::min<std::size_t>(stream.slots.size(), 2));
        std::string first;
        for (const std::string& slot : stream.slots) first += slot + ";";
        outcome.firstSlots.push_back(first);
        stream.slots.clear();
      }
    };
    for (int round = 0; round < 3; ++round) {
      // The port refuses the writes of the second round.
      port.record.writeResult = round == 1 ? kErr_FileWrite : 0;
      note(stream.PutByte(0x11));
      note(stream.PutBool(2));
      note(stream.PutShort(0x2233));
      note(stream.PutInt(0x44556677));
      note(stream.PutInt64(0x0102030405060708LL));
      note(stream.PutFloat(1.5f));
      note(stream.PutDouble(-2.25));
    }
    outcome.results.push_back(stream.Flush(0));
    outcome.calls = port.record.Transfers();
    outcome.content = port.record.content;
    return outcome;
  };
  for (const auto order : {kByteOrder_LittleEndian, kByteOrder_BigEndian}) {
    const bool big = order == kByteOrder_BigEndian;
    const std::string byteSlots = "PutByte;Write 1;";
    std::vector<std::string> slotsOfEachPut;
    for (int round = 0; round < 3; ++round) {
      slotsOfEachPut.insert(
          slotsOfEachPut.end(),
          {byteSlots, byteSlots, big ? byteSlots : "Write 2;", big ? byteSlots : "Write 4;",
           big ? byteSlots : "Write 8;", "Write 4;", "Write 8;"});
    }
    for (std::uint32_t size = 1; size <= 20; ++size) {
      SCOPED_TRACE(testing::Message() << "order " << order << ", buffer " << size);
      RecordingPort ownPort, slotPort;
      CWriteStream own(ownPort, order, size, 0, false);
      SlotStream slots(slotPort, order, size, 0, false);
      const Outcome ownOutcome = run(own, ownPort);
      const Outcome slotOutcome = run(slots, slotPort);
      EXPECT_EQ(ownOutcome.results, slotOutcome.results);
      EXPECT_EQ(ownOutcome.calls, slotOutcome.calls);
      EXPECT_EQ(ownOutcome.content, slotOutcome.content);
      EXPECT_EQ(slotOutcome.firstSlots, slotsOfEachPut);
    }
  }
}

TEST(WriteStream, ReachesPastFourGigabytesOnA64BitPort) {
  RecordingPortEx port;
  CWriteStream stream(port, kByteOrder_LittleEndian, kBuffer, 0, false);
  const unsigned long long far = (5ULL << 30) + 3;
  ASSERT_EQ(stream.SetPosW(far), 0u);
  ASSERT_EQ(stream.PutInt(1), 0u);
  unsigned long long wide = 0;
  std::uint32_t narrow = 0;
  ASSERT_EQ(stream.GetPosW(&wide), 0u);
  ASSERT_EQ(stream.GetPos(&narrow), 0u);
  EXPECT_EQ(wide, far + 4);
  EXPECT_EQ(narrow, static_cast<std::uint32_t>(far + 4));
  ASSERT_EQ(stream.Flush(0), 0u);
  EXPECT_EQ(port.record.Transfers(), std::vector<PortCall>{Write(far, 4)});
}

// Beyond 4 GiB the low 32 bits of the position name another place: SetPos to them moves there.
TEST(WriteStream, SetPosBelowFourGigabytesLeavesAPositionBeyondThem) {
  RecordingPortEx port;
  CWriteStream stream(port, kByteOrder_LittleEndian, kBuffer, 0, false);
  const unsigned long long far = (1ULL << 32) + 5;
  ASSERT_EQ(stream.SetPosW(far), 0u);
  ASSERT_EQ(stream.SetPos(5), 0u);
  ASSERT_EQ(stream.PutByte(7), 0u);
  ASSERT_EQ(stream.Flush(0), 0u);
  EXPECT_EQ(port.record.Transfers(), std::vector<PortCall>{Write(5, 1)});
}

TEST(WriteStream, AThirtyTwoBitPortGetsTheLowBitsOfThePosition) {
  WriteFixture fixture;
  ASSERT_EQ(fixture.stream.SetPosW((1ULL << 32) + 8), 0u);
  ASSERT_EQ(fixture.stream.PutByte(1), 0u);
  ASSERT_EQ(fixture.stream.Flush(0), 0u);
  EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Write(8, 1)});
}

TEST(WriteStream, DestructionWritesPendingBytesBeforeClosingAnOwnedPort) {
  bool destroyed = false;
  std::vector<PortCall> calls;
  auto* port = new RecordingPort();
  port->record.destroyed = &destroyed;
  port->record.transfersAtDestruction = &calls;
  auto* stream = new CWriteStream(static_cast<Korrin::CPort*>(port), kByteOrder_LittleEndian,
                                  kBuffer, 0, false);
  ASSERT_EQ(stream->PutInt(5), 0u);
  EXPECT_TRUE(port->record.Transfers().empty());
  EXPECT_EQ(stream->Release(), 0xFFFFFFFFu);  // never given an AddRef
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(calls, (std::vector<PortCall>{Write(0, 4), io_test::Close()}));
}

TEST(WriteStream, DestructionFlushesIntoABorrowedPortAndClosesItWhenAsked) {
  RecordingPort port;
  {
    CWriteStream stream(port, kByteOrder_LittleEndian, kBuffer, 0, true);
    ASSERT_EQ(stream.PutInt(5), 0u);
    EXPECT_EQ(stream.AddRef(), 1u);
  }
  EXPECT_EQ(port.record.Transfers(), (std::vector<PortCall>{Write(0, 4), io_test::Close()}));
  EXPECT_EQ(port.record.content, (Bytes{5, 0, 0, 0}));
}

TEST(WriteStream, QueryInterfaceHandsOutNothing) {
  WriteFixture fixture;
  const Korrin::_VGUID id{};
  void* out = &fixture;
  EXPECT_EQ(fixture.stream.QueryInterface(id, &out), kErr_NoInterface);
  EXPECT_EQ(out, &fixture);
}

}  // namespace

namespace {

TEST(WriteStream, RefusesANullSourceAndAMissingPort) {
  WriteFixture fixture;
  EXPECT_EQ(fixture.stream.Write(4, nullptr), kErr_NullPointer);
  EXPECT_EQ(fixture.stream.Write(0, nullptr), 0u);
  EXPECT_EQ(fixture.Position(), 0u);

  CWriteStream portless(static_cast<Korrin::CPort*>(nullptr), kByteOrder_BigEndian, kBuffer, 0,
                        false);
  EXPECT_EQ(portless.PutInt(1), 0u);  // buffered
  EXPECT_EQ(portless.Flush(1), kErr_NullPointer);
}

}  // namespace
