// Components built apart from the library call ports and streams through their virtual tables,
// so the place of every virtual operation in its table is part of the interface.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <optional>

#include "zavo/io.h"

namespace {

using Korrin::CFilePort;
using Korrin::CFilePortEx;
using Korrin::CPort;
using Korrin::CPortEx;
using Korrin::IVReadStream;
using Korrin::IVWriteStream2;

// The table index of a virtual member function, read from the Itanium C++ ABI's pointer to
// member (the x86-64 form keeps 1 + the byte offset, the ARM form the offset and an odd
// adjustment); nothing under another ABI.
template <class Member>
std::optional<std::ptrdiff_t> Slot(Member member) {
  if constexpr (sizeof member != 2 * sizeof(std::ptrdiff_t)) {
    return std::nullopt;
  } else {
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof member);
    constexpr auto kEntry = static_cast<std::ptrdiff_t>(sizeof(void*));
    if ((words[0] & 1) != 0) return (words[0] - 1) / kEntry;
    if ((words[1] & 1) != 0) return words[0] / kEntry;
    return std::nullopt;
  }
}

// Expects the members at consecutive slots from `first`.
template <class... Members>
void ExpectSlotsFrom(std::ptrdiff_t first, Members... members) {
  std::ptrdiff_t expected = first;
  for (const std::optional<std::ptrdiff_t> slot : {Slot(members)...}) {
    if (!slot) GTEST_SKIP() << "not the Itanium C++ ABI";
    EXPECT_EQ(*slot, expected);
    ++expected;
  }
}

// Under the Itanium ABI a virtual destructor takes two entries; the ports begin with it.
constexpr std::ptrdiff_t kAfterDestructor = 2;

TEST(VirtualSlots, PortsKeepTheirOrder) {
  ExpectSlotsFrom(kAfterDestructor, static_cast<ResultCode (CPort::*)(std::uint32_t)>(&CPort::Size),
                  static_cast<std::uint32_t (CPort::*)() const>(&CPort::Size), &CPort::Close,
                  &CPort::Read, &CPort::Write, &CPort::Flush, &CPort::IsSequential,
                  &CPort::ReadSequential,
                  static_cast<ResultCode (CFilePort::*)(const char16_t*)>(&CFilePort::Open),
                  static_cast<ResultCode (CFilePort::*)(const char*)>(&CFilePort::Open));
  ExpectSlotsFrom(kAfterDestructor,
                  static_cast<ResultCode (CPortEx::*)(unsigned long long)>(&CPortEx::Size),
                  static_cast<unsigned long long (CPortEx::*)() const>(&CPortEx::Size),
                  &CPortEx::Close, &CPortEx::Read, &CPortEx::Write, &CPortEx::Flush,
                  &CPortEx::IsSequential, &CPortEx::ReadSequential,
                  static_cast<ResultCode (CFilePortEx::*)(const char16_t*)>(&CFilePortEx::Open),
                  static_cast<ResultCode (CFilePortEx::*)(const char*)>(&CFilePortEx::Open));
}

TEST(VirtualSlots, ReadStreamKeepsItsOrder) {
  ExpectSlotsFrom(0, &IVReadStream::QueryInterface, &IVReadStream::AddRef, &IVReadStream::Release,
                  &IVReadStream::GetPos, &IVReadStream::SetPos, &IVReadStream::ReadBool,
                  &IVReadStream::ReadByte, &IVReadStream::ReadShort, &IVReadStream::ReadInt,
                  &IVReadStream::ReadFloat, &IVReadStream::ReadDouble, &IVReadStream::GetSize,
                  &IVReadStream::Read, &IVReadStream::Skip, &IVReadStream::PutBackByte,
                  &IVReadStream::PeekByte);
}

TEST(VirtualSlots, WriteStreamKeepsItsOrder) {
  ExpectSlotsFrom(0, &IVWriteStream2::QueryInterface, &IVWriteStream2::AddRef,
                  &IVWriteStream2::Release, &IVWriteStream2::GetPos, &IVWriteStream2::SetPos,
                  &IVWriteStream2::PutBool, &IVWriteStream2::PutByte, &IVWriteStream2::PutShort,
                  &IVWriteStream2::PutInt, &IVWriteStream2::PutFloat, &IVWriteStream2::PutDouble,
                  &IVWriteStream2::PutZeroPadding, &IVWriteStream2::Write, &IVWriteStream2::Flush,
                  &IVWriteStream2::GetPosW, &IVWriteStream2::SetPosW);
}

}  // namespace
