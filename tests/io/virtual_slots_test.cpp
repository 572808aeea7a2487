// Components built apart from the library call ports and streams through their virtual tables,
// so the place of every virtual operation in its table is part of the interface.
#include <gtest/gtest.h>

#include "vtable_slots.h"
#include "zavo/io.h"

namespace {

using Korrin::CFilePort;
using Korrin::CFilePortEx;
using Korrin::CPort;
using Korrin::CPortEx;
using Korrin::IVReadStream;
using Korrin::IVWriteStream2;

using zavo_test::ExpectSlotsFrom;
using zavo_test::kSlotsOfADestructor;

// A virtual function inserted, removed or moved in a port class shifts those declared after it, so
// a caller built earlier would reach the wrong one through its old slot number.
TEST(VirtualSlots, PortsKeepTheirOrder) {
  // Counting starts past the destructor's entries, whose number depends on the C++ ABI: two under
  // Itanium, one under Microsoft's. The casts pick one overload each of Size and Open, since a
  // bare &CPort::Size would be ambiguous. The two Open overloads belong to the derived class and
  // so follow the eight operations of its base.
  ExpectSlotsFrom(
      kSlotsOfADestructor, static_cast<ResultCode (CPort::*)(std::uint32_t)>(&CPort::Size),
      static_cast<std::uint32_t (CPort::*)() const>(&CPort::Size), &CPort::Close, &CPort::Read,
      &CPort::Write, &CPort::Flush, &CPort::IsSequential, &CPort::ReadSequential,
      static_cast<ResultCode (CFilePort::*)(const char16_t*)>(&CFilePort::Open),
      static_cast<ResultCode (CFilePort::*)(const char*)>(&CFilePort::Open));
  // The same order holds here, but Size takes and returns unsigned long long, so the casts must
  // name that type to compile.
  ExpectSlotsFrom(kSlotsOfADestructor,
                  static_cast<ResultCode (CPortEx::*)(unsigned long long)>(&CPortEx::Size),
                  static_cast<unsigned long long (CPortEx::*)() const>(&CPortEx::Size),
                  &CPortEx::Close, &CPortEx::Read, &CPortEx::Write, &CPortEx::Flush,
                  &CPortEx::IsSequential, &CPortEx::ReadSequential,
                  static_cast<ResultCode (CFilePortEx::*)(const char16_t*)>(&CFilePortEx::Open),
                  static_cast<ResultCode (CFilePortEx::*)(const char*)>(&CFilePortEx::Open));
}

TEST(VirtualSlots, ReadStreamKeepsItsOrder) {
  // Counting starts at 0 because no destructor precedes QueryInterface; GetPos is then expected in
  // slot 3 and PeekByte in slot 15.
  ExpectSlotsFrom(0, &IVReadStream::QueryInterface, &IVReadStream::AddRef, &IVReadStream::Release,
                  &IVReadStream::GetPos, &IVReadStream::SetPos, &IVReadStream::ReadBool,
                  &IVReadStream::ReadByte, &IVReadStream::ReadShort, &IVReadStream::ReadInt,
                  &IVReadStream::ReadFloat, &IVReadStream::ReadDouble, &IVReadStream::GetSize,
                  &IVReadStream::Read, &IVReadStream::Skip, &IVReadStream::PutBackByte,
                  &IVReadStream::PeekByte);
}

TEST(VirtualSlots, WriteStreamKeepsItsOrder) {
  // GetPosW and SetPosW come last, in slots 14 and 15, so they displace none of the operations
  // before them.
  ExpectSlotsFrom(0, &IVWriteStream2::QueryInterface, &IVWriteStream2::AddRef,
                  &IVWriteStream2::Release, &IVWriteStream2::GetPos, &IVWriteStream2::SetPos,
                  &IVWriteStream2::PutBool, &IVWriteStream2::PutByte, &IVWriteStream2::PutShort,
                  &IVWriteStream2::PutInt, &IVWriteStream2::PutFloat, &IVWriteStream2::PutDouble,
                  &IVWriteStream2::PutZeroPadding, &IVWriteStream2::Write, &IVWriteStream2::Flush,
                  &IVWriteStream2::GetPosW, &IVWriteStream2::SetPosW);
}

}  // namespace
