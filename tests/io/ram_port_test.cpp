// The RAM port: access inside and outside its block, read-only ports and its size.
#include <gtest/gtest.h>

#include <vector>

#include "zavo/frame/result_codes.h"
#include "zavo/io.h"

namespace {

using Korrin::CPort;
using Korrin::CStaticRamFilePort;

TEST(RamPort, ReadsAndWritesInsideTheBlock) {
  unsigned char block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  auto port = CPort::StaticRamPort(block, sizeof block);
  ASSERT_TRUE(port);
  EXPECT_EQ(port->Mode(), Korrin::kAccessMode_ReadWrite);
  EXPECT_EQ(port->OwnsResource(), 0);
  const unsigned char two[] = {9, 9};
  ASSERT_EQ(port->Write(6, 2, two), 0u);
  unsigned char out[4] = {};
  ASSERT_EQ(port->Read(4, 4, out), 0u);
  EXPECT_EQ(std::vector<unsigned char>(out, out + 4), (std::vector<unsigned char>{5, 6, 9, 9}));
  EXPECT_EQ(port->Read(8, 0, out), 0u);  // nothing at the very end
}

TEST(RamPort, RefusesEveryAccessOutsideTheBlock) {
  std::vector<unsigned char> memory(16, 0xEE);
  unsigned char* const block = memory.data() + 4;  // guarded by four bytes on each side
  CStaticRamFilePort port(block, 8, Korrin::kAccessMode_ReadWrite, 0);
  unsigned char out[16] = {};
  const unsigned char in[16] = {};
  struct Case {
    std::uint32_t position;
    std::int32_t length;
  };
  const Case outside[] = {{8, 1},  {5, 4},          {9, 0},         {0, 9},
                          {0, -1}, {0xFFFFFFFF, 2}, {4, 0x7FFFFFFF}};
  for (const Case& test : outside) {
    SCOPED_TRACE(test.position);
    EXPECT_EQ(port.Read(test.position, test.length, out), kErr_FileRead);
    EXPECT_EQ(port.Write(test.position, test.length, in), kErr_FileWrite);
  }
  EXPECT_EQ(memory, std::vector<unsigned char>(16, 0xEE));
}

TEST(RamPort, AReadOnlyPortRefusesWrites) {
  const unsigned char block[4] = {1, 2, 3, 4};
  auto port = CPort::ReadOnlyRamPort(block, sizeof block);
  ASSERT_TRUE(port);
  EXPECT_EQ(port->Mode(), Korrin::kAccessMode_Read);
  const unsigned char byte = 9;
  EXPECT_EQ(port->Write(0, 1, &byte), kErr_FileWrite);
  EXPECT_EQ(block[0], 1);
  unsigned char out = 0;
  ASSERT_EQ(port->Read(3, 1, &out), 0u);
  EXPECT_EQ(out, 4);
}

TEST(RamPort, KeepsItsSizeAndHasNothingToClose) {
  unsigned char block[10] = {};
  CStaticRamFilePort port(block, sizeof block, Korrin::kAccessMode_Write, 1);
  EXPECT_EQ(port.Size(100), 0u);
  EXPECT_EQ(port.Size(), 10u);
  EXPECT_EQ(port.Close(), 0u);
  EXPECT_EQ(port.Flush(), 0u);
  EXPECT_FALSE(port.IsSequential());
  std::int32_t delivered = 0;
  unsigned char out[3] = {};
  block[2] = 7;
  port.ReadSequential(0, 3, delivered, out);
  EXPECT_EQ(delivered, 3);
  EXPECT_EQ(out[2], 7);
}

TEST(AutoPtr, OwnsMovesAndReleases) {
  unsigned char block[1] = {};
  Korrin::CVAutoPtr<CPort> empty;
  EXPECT_FALSE(empty);
  Korrin::CVAutoPtr<CPort> first = CPort::StaticRamPort(block, 1);
  CPort* const port = first.get();
  Korrin::CVAutoPtr<CPort> second(std::move(first));
  EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): empty by contract
  EXPECT_EQ(second.get(), port);
  EXPECT_EQ(second->Size(), 1u);
  EXPECT_EQ(&*second, port);
  CPort* const released = second.release();
  EXPECT_FALSE(second);
  delete released;
}

}  // namespace
