// The virtual-table layout of Broadcaster and Listener: components built against another build
// of the library call through these slots, so their order is part of the interface.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zavo/messaging.h"

namespace {

// The slot of a virtual member function, read from its pointer-to-member under the Itanium C++
// ABI that every supported compiler uses: the pointer holds the slot's byte offset, plus 1 in
// the generic form, or with the virtual mark in the adjustment in the ARM form.
template <class MemberFunction>
std::ptrdiff_t SlotOf(MemberFunction member) {
  struct Representation {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
  };
  static_assert(sizeof(MemberFunction) == sizeof(Representation));
  Representation representation{};
  std::memcpy(&representation, &member, sizeof representation);
  const std::uintptr_t offset =
      (representation.adjustment & 1) != 0 ? representation.pointer : representation.pointer - 1;
  return static_cast<std::ptrdiff_t>(offset / sizeof(void*));
}

// The destructor takes the first two slots (complete and deleting destructor).
constexpr std::ptrdiff_t kFirstSlotAfterTheDestructor = 2;

struct ListenerProbe : Zavo::Listener {
  static auto MessageDispatchMember() { return &ListenerProbe::MessageDispatch; }
};

TEST(VirtualSlots, BroadcasterHasTheDestructorThenBroadcastMessage) {
  EXPECT_EQ(SlotOf(&Zavo::Broadcaster::BroadcastMessage), kFirstSlotAfterTheDestructor);
}

TEST(VirtualSlots, ListenerHasTheDestructorThenMessageDispatchThenListenToMessage) {
  EXPECT_EQ(SlotOf(ListenerProbe::MessageDispatchMember()), kFirstSlotAfterTheDestructor);
  EXPECT_EQ(SlotOf(&Zavo::Listener::ListenToMessage), kFirstSlotAfterTheDestructor + 1);
}

}  // namespace
