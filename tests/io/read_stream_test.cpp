// The read stream: refills, direct reads, positions within and beyond the buffer, byte orders,
// peeking and putting back, and reads that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "recording_port.h"
#include "zavo/frame/result_codes.h"
#include "zavo/io.h"

namespace {

using io_test::CountingBytes;
using io_test::PortCall;
using io_test::Read;
using io_test::ReadSequential;
using io_test::RecordingPort;
using Korrin::CReadStream;
using Korrin::kByteOrder_BigEndian;
using Korrin::kByteOrder_LittleEndian;

constexpr std::uint32_t kBuffer = 4096;

// A stream borrowing a recording port of `size` counting bytes.
struct ReadFixture {
  explicit ReadFixture(std::size_t size, std::uint32_t bufferSize = kBuffer,
                       std::uint32_t start = 0,
                       Korrin::KorrByteOrdering order = kByteOrder_LittleEndian)
      : port(CountingBytes(size)), stream(port, order, bufferSize, start, false) {}
  std::vector<PortCall> Calls() const { return port.record.Transfers(); }
  std::uint32_t Position() const {
    std::uint32_t position = 0;
    EXPECT_EQ(stream.GetPos(&position), 0u);
    return position;
  }

  RecordingPort port;
  CReadStream stream;
};

TEST(ReadStream, OneRefillServesTheSmallReadsThatFollow) {
  ReadFixture fixture(10);
  unsigned char byte = 0xEE;
  for (unsigned char expected = 0; expected < 10; ++expected) {
    ASSERT_EQ(fixture.stream.ReadByte(&byte), 0u);
    EXPECT_EQ(byte, expected);
  }
  EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Read(0, 10)});
  // The size known says there is nothing more: the port is not asked past it.
  byte = 0xEE;
  EXPECT_EQ(fixture.stream.ReadByte(&byte), kErr_FileRead);
  EXPECT_EQ(byte, 0xEE);
  EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Read(0, 10)});
}

TEST(ReadStream, ConvertsFromTheStreamsByteOrder) {
  const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  struct Case {
    Korrin::KorrByteOrdering order;
    std::int16_t shortValue;
    std::int32_t intValue;
    long long longValue;
  };
  const Case cases[] = {
      {kByteOrder_BigEndian, 0x0102, 0x01020304, 0x0102030405060708LL},
      {kByteOrder_LittleEndian, 0x0201, 0x04030201, 0x0807060504030201LL},
      {static_cast<Korrin::KorrByteOrdering>(7), 0x0102, 0x01020304, 0x0102030405060708LL},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.order));
    auto port = Korrin::CPort::ReadOnlyRamPort(bytes, sizeof bytes);
    CReadStream stream(*port, test.order, kBuffer, 0, false);
    // Values are converted exactly when the stream's order is not the machine's.
    EXPECT_EQ(stream.FlipBytes(),
              (test.order != kByteOrder_LittleEndian) != (std::endian::native == std::endian::big));
    std::int16_t shortValue = 0;
    std::int32_t intValue = 0;
    long long longValue = 0;
    ASSERT_EQ(stream.ReadShort(&shortValue), 0u);
    EXPECT_EQ(shortValue, test.shortValue);
    ASSERT_EQ(stream.SetPos(0), 0u);
    ASSERT_EQ(stream.ReadInt(&intValue), 0u);
    EXPECT_EQ(intValue, test.intValue);
    ASSERT_EQ(stream.SetPos(0), 0u);
    ASSERT_EQ(stream.ReadInt(&longValue), 0u);
    EXPECT_EQ(longValue, test.longValue);
  }
}

TEST(ReadStream, ReadsFloatsInTheStreamsByteOrder) {
  // 1.5f is 0x3FC00000 and -2.25 is 0xC002000000000000.
  const unsigned char big[12] = {0x3F, 0xC0, 0, 0, 0xC0, 0x02, 0, 0, 0, 0, 0, 0};
  const unsigned char little[12] = {0, 0, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0x02, 0xC0};
  for (const auto& [bytes, order] :
       {std::pair{big, kByteOrder_BigEndian}, std::pair{little, kByteOrder_LittleEndian}}) {
    SCOPED_TRACE(static_cast<int>(order));
    auto port = Korrin::CPort::ReadOnlyRamPort(bytes, 12);
    CReadStream stream(*port, order, kBuffer, 0, false);
    float readFloat = 0;
    double readDouble = 0;
    ASSERT_EQ(stream.ReadFloat(&readFloat), 0u);
    ASSERT_EQ(stream.ReadDouble(&readDouble), 0u);
    EXPECT_EQ(readFloat, 1.5f);
    EXPECT_EQ(readDouble, -2.25);
  }
}

TEST(ReadStream, PositionStartsWhereTheCallerSaid) {
  ReadFixture fixture(200, kBuffer, 100);
  EXPECT_EQ(fixture.Position(), 100u);
  std::int32_t value = 0;
  ASSERT_EQ(fixture.stream.ReadInt(&value), 0u);
  EXPECT_EQ(value, 0x67666564);  // bytes 100..103
  EXPECT_EQ(fixture.Position(), 104u);
  EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Read(100, 100)});
  EXPECT_EQ(fixture.stream.GetPos(nullptr), kErr_BadParameter);
}

TEST(ReadStream, MovesInsideTheBufferWithoutPortCalls) {
  ReadFixture fixture(10000);
  std::vector<unsigned char> block(100);
  ASSERT_EQ(fixture.stream.Read(100, block.data()), 0u);
  ASSERT_EQ(fixture.stream.SetPos(10), 0u);  // backwards, still buffered
  unsigned char byte = 0;
  ASSERT_EQ(fixture.stream.ReadByte(&byte), 0u);
  EXPECT_EQ(byte, 10);
  ASSERT_EQ(fixture.stream.SetPos(4096), 0u);  // the end of the buffered bytes
  ASSERT_EQ(fixture.stream.Skip(0), 0u);
  EXPECT_EQ(fixture.Calls(), std::vector<PortCall>{Read(0, 4096)});

  // Outside the buffer: emptied, and the next read refills from the new position.
  ASSERT_EQ(fixture.stream.SetPos(9000), 0u);
  EXPECT_EQ(fixture.Calls().size(), 1u);
  ASSERT_EQ(fixture.stream.ReadByte(&byte), 0u);
  EXPECT_EQ(byte, static_cast<unsigned char>(9000));
  EXPECT_EQ(fixture.Calls(), (std::vector<PortCall>{Read(0, 4096), Read(9000, 1000)}));
  EXPECT_EQ(fixture.Position(), 9001u);
}

TEST(ReadStream, PositionsUpToTheSizeButNotBeyond) {
  ReadFixture fixture(10);
  EXPECT_EQ(fixture.stream.SetPos(10), 0u);
  unsigned char byte = 0;
  EXPECT_EQ(fixture.stream.ReadByte(&byte), kErr_FileRead);
  EXPECT_EQ(fixture.stream.SetPos(11), kErr_FileRead);
  EXPECT_EQ(fixture.Position(), 10u);  // unchanged by the refused move
  EXPECT_TRUE(fixture.Calls().empty());
}

TEST(ReadStream, LargeReadsGoStraightToThePort) {
  ReadFixture fixture(10000);
  std::vector<unsigned char> block(3000);
  ASSERT_EQ(fixture.stream.Read(3000, block.data()), 0u);
  EXPECT_EQ(block, std::vector<unsigned char>(CountingBytes(3000)));
  EXPECT_EQ(fixture.Calls(), (std::vector<PortCall>{Read(0, 3000), Read(3000, 4096)}));

  ReadFixture half(10000);
  std::vector<unsigned char> halfBlock(2048);
  ASSERT_EQ(half.stream.Read(2048, halfBlock.data()), 0u);
  EXPECT_EQ(half.Calls(), std::vector<PortCall>{Read(0, 4096)});

  // Buffered bytes first, then the rest directly.
  ReadFixture mixed(10000);
  unsigned char byte = 0;
  ASSERT_EQ(mixed.stream.ReadByte(&byte), 0u);
  ASSERT_EQ(mixed.stream.Skip(4000), 0u);
  std::vector<unsigned char> span(3000);
  ASSERT_EQ(mixed.stream.Read(3000, span.data()), 0u);
  EXPECT_EQ(span[0], static_cast<unsigned char>(4001));
  EXPECT_EQ(span[2999], static_cast<unsigned char>(7000));
  EXPECT_EQ(mixed.Calls(),
            (std::vector<PortCall>{Read(0, 4096), Read(4096, 2905), Read(7001, 2999)}));
}

TEST(ReadStream, NeverAsksTheRandomAccessPortPastItsSize) {
  ReadFixture fixture(100);
  std::vector<unsigned char> block(3000, 0xEE);
  EXPECT_EQ(fixture.stream.Read(3000, block.data()), kErr_FileRead);
  EXPECT_TRUE(fixture.Calls().empty());
  EXPECT_EQ(fixture.Position(), 0u);

  std::int32_t value = 0;
  ASSERT_EQ(fixture.stream.SetPos(98), 0u);
  EXPECT_EQ(fixture.stream.ReadInt(&value), kErr_FileRead);  // only two bytes are left
  EXPECT_TRUE(fixture.Calls().empty());
}

// After a refill the rest of a read is served through the Read slot, so a stream that overrides
// it sees that call too.
TEST(ReadStream, TheRestOfARefilledReadGoesThroughTheReadSlot) {
  struct CountingStream : CReadStream {
    using CReadStream::CReadStream;
    ResultCode Read(std::uint32_t length, const void* destination) const override {
      lengths.push_back(length);
      return CReadStream::Read(length, destination);
    }
    mutable std::vector<std::uint32_t> lengths;
  };
  RecordingPort port(CountingBytes(100));
  CountingStream stream(port, kByteOrder_LittleEndian, 16, 0, false);
  unsigned char block[5] = {};
  ASSERT_EQ(stream.Read(2, block), 0u);
  EXPECT_EQ(stream.lengths, (std::vector<std::uint32_t>{2, 2}));  // refilled, then served
  stream.lengths.clear();
  ASSERT_EQ(stream.Read(5, block), 0u);
  EXPECT_EQ(stream.lengths, (std::vector<std::uint32_t>{5}));  // from the buffer alone
  stream.lengths.clear();
  ASSERT_EQ(stream.Skip(7), 0u);
  ASSERT_EQ(stream.Read(5, block), 0u);  // two buffered bytes, then three after the refill
  EXPECT_EQ(stream.lengths, (std::vector<std::uint32_t>{5, 3}));
  EXPECT_EQ(std::vector<unsigned char>(block, block + 5),
            (std::vector<unsigned char>{14, 15, 16, 17, 18}));
}

// A stream of exactly the library's type takes a typed value straight from its buffer when it
// holds it; a derived stream goes through the Read slot, which every typed read must reach,
// first with the value's size. Both must deliver the same values and results and make the
// same port calls at every buffer size, up to and past the port's end.
TEST(ReadStream, TypedValuesReadAsTheSlotsWouldAtEveryBufferSize) {
  struct SlotStream : CReadStream {
    using CReadStream::CReadStream;
    ResultCode Read(std::uint32_t length, const void* destination) const override {
      lengths.push_back(length);
      return CReadStream::Read(length, destination);
    }
    mutable std::vector<std::uint32_t> lengths;
  };
  struct Outcome {
    std::vector<ResultCode> results;
    std::vector<long long> values;
    std::vector<PortCall> calls;
    std::vector<std::uint32_t> firstSlotLengths;  // of each typed read, 0 for none
  };
  const auto run = [](auto& stream, const RecordingPort& port) {
    Outcome outcome;
    const auto note = [&](ResultCode result, long long value) {
      outcome.results.push_back(result);
      outcome.values.push_back(value);
      if constexpr (requires { stream.lengths; }) {
        outcome.firstSlotLengths.push_back(stream.lengths.empty() ? 0 : stream.lengths.front());
        stream.lengths.clear();
      }
    };
    // 6 rounds of 28 bytes run past the 100 bytes of the port.
    for (int round = 0; round < 6; ++round) {
      unsigned char byte = 0xEE, flag = 0xEE;
      std::int16_t shortValue = -1;
      std::int32_t intValue = -1;
      long long longValue = -1;
      float floatValue = -1;
      double doubleValue = -1;
      note(stream.ReadByte(&byte), byte);
      note(stream.ReadBool(&flag), flag);
      note(stream.ReadShort(&shortValue), shortValue);
      note(stream.ReadInt(&intValue), intValue);
      note(stream.ReadInt(&longValue), longValue);
      note(stream.ReadFloat(&floatValue), std::bit_cast<std::int32_t>(floatValue));
      note(stream.ReadDouble(&doubleValue), std::bit_cast<long long>(doubleValue));
    }
    outcome.calls = port.record.Transfers();
    return outcome;
  };
  std::vector<std::uint32_t> sizesOfEachRead;
  for (int round = 0; round < 6; ++round) {
    sizesOfEachRead.insert(sizesOfEachRead.end(), {1, 1, 2, 4, 8, 4, 8});
  }
  for (const auto order : {kByteOrder_LittleEndian, kByteOrder_BigEndian}) {
    for (std::uint32_t size = 1; size <= 20; ++size) {
      SCOPED_TRACE(testing::Message() << "order " << order << ", buffer " << size);
      RecordingPort ownPort(CountingBytes(100)), slotPort(CountingBytes(100));
      CReadStream own(ownPort, order, size, 0, false);
      SlotStream slots(slotPort, order, size, 0, false);
      const Outcome ownOutcome = run(own, ownPort);
      const Outcome slotOutcome = run(slots, slotPort);
      EXPECT_EQ(ownOutcome.results, slotOutcome.results);
      EXPECT_EQ(ownOutcome.values, slotOutcome.values);
      EXPECT_EQ(ownOutcome.calls, slotOutcome.calls);
      EXPECT_EQ(slotOutcome.firstSlotLengths, sizesOfEachRead);
    }
  }
}

TEST(ReadStream, PeekAndPutBack) {
  ReadFixture fixture(10);
  unsigned char byte = 0xEE;
  EXPECT_EQ(fixture.stream.PutBackByte(0x55), 0u);  // nothing before the first byte
  EXPECT_EQ(fixture.Position(), 0u);
  ASSERT_EQ(fixture.stream.PeekByte(&byte), 0u);
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(fixture.Position(), 0u);
  ASSERT_EQ(fixture.stream.ReadByte(&byte), 0u);
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(fixture.Position(), 1u);

  ASSERT_EQ(fixture.stream.PutBackByte(0x55), 0u);  // need not be the byte read
  EXPECT_EQ(fixture.Position(), 0u);
  ASSERT_EQ(fixture.stream.ReadByte(&byte), 0u);
  EXPECT_EQ(byte, 0x55);

  ASSERT_EQ(fixture.stream.SetPos(10), 0u);
  byte = 0xEE;
  EXPECT_EQ(fixture.stream.PeekByte(&byte), kErr_FileRead);
  EXPECT_EQ(byte, 0);  // a failed peek reports 0
}

TEST(ReadStream, BooleansAndFailedReadsLeaveTheirOuts) {
  const unsigned char bytes[] = {0, 2};
  auto port = Korrin::CPort::ReadOnlyRamPort(bytes, sizeof bytes);
  CReadStream stream(*port, kByteOrder_BigEndian, kBuffer, 0, false);
  unsigned char flag = 7;
  ASSERT_EQ(stream.ReadBool(&flag), 0u);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(stream.ReadBool(&flag), 0u);
  EXPECT_EQ(flag, 1);
  flag = 7;
  EXPECT_EQ(stream.ReadBool(&flag), kErr_FileRead);
  EXPECT_EQ(flag, 0);  // false after a failure

  ASSERT_EQ(stream.SetPos(0), 0u);
  std::int32_t value = 1234;
  double real = 5.5;
  EXPECT_EQ(stream.ReadInt(&value), kErr_FileRead);
  EXPECT_EQ(stream.ReadDouble(&real), kErr_FileRead);
  EXPECT_EQ(value, 1234);
  EXPECT_EQ(real, 5.5);
}

TEST(ReadStream, SkipsInsideTheBufferOrByMoving) {
  ReadFixture fixture(10000);
  unsigned char byte = 0;
  ASSERT_EQ(fixture.stream.ReadByte(&byte), 0u);
  ASSERT_EQ(fixture.stream.Skip(4095), 0u);
  EXPECT_EQ(fixture.Calls().size(), 1u);
  ASSERT_EQ(fixture.stream.Skip(5000), 0u);
  EXPECT_EQ(fixture.Position(), 9096u);
  EXPECT_EQ(fixture.Calls().size(), 1u);
  EXPECT_EQ(fixture.stream.Skip(905), kErr_FileRead);         // past the end
  EXPECT_EQ(fixture.stream.Skip(0xFFFFFFFF), kErr_FileRead);  // would wrap backwards
  EXPECT_EQ(fixture.Position(), 9096u);
}

TEST(ReadStream, ReportsTheLivePortSize) {
  ReadFixture fixture(10);
  fixture.port.record.content.resize(50);
  std::uint32_t size = 0;
  ASSERT_EQ(fixture.stream.GetSize(&size), 0u);
  EXPECT_EQ(size, 50u);
}

TEST(ReadStream, PassesOnPortFailuresAndEmptiesTheBuffer) {
  ReadFixture fixture(10000);
  unsigned char byte = 0;
  fixture.port.record.readResult = kErr_Failed;
  EXPECT_EQ(fixture.stream.ReadByte(&byte), kErr_Failed);
  std::vector<unsigned char> block(3000);
  EXPECT_EQ(fixture.stream.Read(3000, block.data()), kErr_Failed);
  fixture.port.record.readResult = 0;
  ASSERT_EQ(fixture.stream.ReadByte(&byte), 0u);
  EXPECT_EQ(byte, 0);
}

TEST(ReadStream, ReferenceCountAndRelease) {
  bool destroyed = false;
  std::vector<PortCall> calls;
  auto* port = new RecordingPort(CountingBytes(10));
  port->record.destroyed = &destroyed;
  port->record.transfersAtDestruction = &calls;
  auto* stream = new CReadStream(port, kByteOrder_BigEndian, kBuffer, 0, false);
  EXPECT_EQ(stream->AddRef(), 2u);
  EXPECT_EQ(stream->Release(), 1u);  // ends the stream although a reference remains
  EXPECT_TRUE(destroyed);            // and, owning its port, closes and deletes the port
  EXPECT_EQ(calls, std::vector<PortCall>{io_test::Close()});
}

TEST(ReadStream, QueryInterfaceHandsOutNothing) {
  ReadFixture fixture(10);
  const Korrin::_VGUID id{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  void* out = &fixture;
  EXPECT_EQ(fixture.stream.QueryInterface(id, &out), kErr_NoInterface);
  EXPECT_EQ(out, &fixture);
}

TEST(ReadStream, BorrowedPortsAreClosedOnlyWhenAsked) {
  RecordingPort kept(CountingBytes(10));
  { CReadStream stream(kept, kByteOrder_BigEndian, kBuffer, 0, false); }
  EXPECT_TRUE(kept.record.Transfers().empty());

  RecordingPort closed(CountingBytes(10));
  { CReadStream stream(closed, kByteOrder_BigEndian, kBuffer, 0, true); }
  EXPECT_EQ(closed.record.Transfers(), std::vector<PortCall>{io_test::Close()});
}

TEST(ReadStream, RefillsFromASequentialPortAsFarAsItDelivers) {
  RecordingPort port(CountingBytes(100));
  port.record.sequential = true;
  port.record.sequentialLimit = 3;
  CReadStream stream(port, kByteOrder_LittleEndian, 16, 0, false);
  unsigned char block[8] = {};
  ASSERT_EQ(stream.Read(8, block), 0u);
  EXPECT_EQ(std::vector<unsigned char>(block, block + 8), CountingBytes(8));
  EXPECT_EQ(
      port.record.Transfers(),
      (std::vector<PortCall>{ReadSequential(0, 16), ReadSequential(3, 16), ReadSequential(6, 16)}));
}

// A sequential port says how much it delivered, so once the stream has passed the size it knew
// (a port that does not know its size reports 0) it still asks for a full buffer.
TEST(ReadStream, ASequentialPortPastItsKnownSizeIsStillReadAFullBufferAtATime) {
  RecordingPort port;
  port.record.sequential = true;
  CReadStream stream(port, kByteOrder_LittleEndian, 16, 0, false);
  port.record.content = CountingBytes(100);  // grown after the stream took its size
  unsigned char byte = 0xEE;
  for (unsigned char expected = 0; expected < 5; ++expected) {
    ASSERT_EQ(stream.ReadByte(&byte), 0u);
    EXPECT_EQ(byte, expected);
  }
  EXPECT_EQ(port.record.Transfers(),
            (std::vector<PortCall>{ReadSequential(0, 1), ReadSequential(1, 16)}));
}

TEST(ReadStream, ASequentialPortThatDeliversNothingEndsTheRead) {
  RecordingPort port(CountingBytes(2));
  port.record.sequential = true;
  CReadStream stream(port, kByteOrder_LittleEndian, 16, 0, false);
  std::int32_t value = 0;
  EXPECT_EQ(stream.ReadInt(&value), kErr_FileRead);
  EXPECT_EQ(port.record.Transfers(),
            (std::vector<PortCall>{ReadSequential(0, 4), ReadSequential(2, 2)}));
}

TEST(ReadStream, MovesOnASequentialPortOnlyForward) {
  RecordingPort port(CountingBytes(100));
  port.record.sequential = true;
  CReadStream stream(port, kByteOrder_LittleEndian, 16, 0, false);
  unsigned char byte = 0;
  ASSERT_EQ(stream.ReadByte(&byte), 0u);
  ASSERT_EQ(stream.SetPos(50), 0u);  // reads forward in buffer-sized steps
  ASSERT_EQ(stream.ReadByte(&byte), 0u);
  EXPECT_EQ(byte, 50);
  EXPECT_EQ(stream.SetPos(10), kErr_Seek);
  std::uint32_t position = 0;
  ASSERT_EQ(stream.GetPos(&position), 0u);
  EXPECT_EQ(position, 51u);
  EXPECT_EQ(port.record.Transfers(),
            (std::vector<PortCall>{ReadSequential(0, 16), Read(16, 16), Read(32, 16), Read(48, 2),
                                   ReadSequential(50, 16)}));
}

TEST(ReadStream, ThreadsSharingAStreamEachGetWholeValues) {
  constexpr int kThreads = 4;
  constexpr int kValuesEach = 2000;
  std::vector<unsigned char> bytes(std::size_t{kThreads} * kValuesEach * 4);
  for (std::size_t index = 0; index < bytes.size() / 4; ++index) {
    for (std::size_t byte = 0; byte < 4; ++byte) {
      bytes[index * 4 + byte] = static_cast<unsigned char>(index >> (8 * byte));
    }
  }
  auto port =
      Korrin::CPort::ReadOnlyRamPort(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CReadStream stream(*port, kByteOrder_LittleEndian, 100, 0, false);  // refills mid-value
  std::vector<std::vector<std::int32_t>> seen(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(kThreads));
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&stream, &seen, thread] {
      for (int count = 0; count < kValuesEach; ++count) {
        std::int32_t value = -1;
        if (stream.ReadInt(&value) == 0) seen[static_cast<std::size_t>(thread)].push_back(value);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<std::int32_t> all;
  for (const auto& values : seen) all.insert(values.begin(), values.end());
  EXPECT_EQ(all.size(), std::size_t{kThreads} * kValuesEach);
  EXPECT_EQ(*all.rbegin(), kThreads * kValuesEach - 1);
}

}  // namespace

namespace {

TEST(ReadStream, RefusesNullOutsAndAMissingPort) {
  ReadFixture fixture(10);
  EXPECT_EQ(fixture.stream.ReadByte(nullptr), kErr_BadParameter);
  EXPECT_EQ(fixture.stream.ReadInt(static_cast<std::int32_t*>(nullptr)), kErr_BadParameter);
  EXPECT_EQ(fixture.stream.PeekByte(nullptr), kErr_BadParameter);
  EXPECT_EQ(fixture.stream.GetSize(nullptr), kErr_BadParameter);
  EXPECT_EQ(fixture.stream.Read(4, nullptr), kErr_BadParameter);
  EXPECT_EQ(fixture.stream.Read(0, nullptr), 0u);
  EXPECT_TRUE(fixture.Calls().empty());

  CReadStream portless(static_cast<Korrin::CPort*>(nullptr), kByteOrder_BigEndian, kBuffer, 0,
                       false);
  unsigned char byte = 0;
  std::uint32_t size = 0;
  EXPECT_EQ(portless.ReadByte(&byte), kErr_NullPointer);
  EXPECT_EQ(portless.GetSize(&size), kErr_NullPointer);
  EXPECT_EQ(portless.SetPos(5), kErr_NullPointer);
}

}  // namespace
