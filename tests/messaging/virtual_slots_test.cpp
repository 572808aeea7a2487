// The virtual-table layout of Broadcaster and Listener: components built against another build
// of the library call through these slots, so their order is part of the interface.
#include <gtest/gtest.h>

#include "vtable_slots.h"
#include "zavo/messaging.h"

namespace {

using zavo_test::ExpectSlotsFrom;
using zavo_test::kSlotsOfADestructor;

struct ListenerProbe : Zavo::Listener {
  static auto MessageDispatchMember() { return &ListenerProbe::MessageDispatch; }
};

TEST(VirtualSlots, BroadcasterHasTheDestructorThenBroadcastMessage) {
  ExpectSlotsFrom(kSlotsOfADestructor, &Zavo::Broadcaster::BroadcastMessage);
}

TEST(VirtualSlots, ListenerHasTheDestructorThenMessageDispatchThenListenToMessage) {
  ExpectSlotsFrom(kSlotsOfADestructor, ListenerProbe::MessageDispatchMember(),
                  &Zavo::Listener::ListenToMessage);
}

}  // namespace
