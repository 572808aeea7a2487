// The room rule of the re-encode check: strictly more than one and a quarter times the source.
#include <gtest/gtest.h>

#include "encoder/re_encode_room.h"

namespace {

TEST(ReEncodeRoom, NeedsStrictlyMoreThanOneAndAQuarterTimesTheSource) {
  struct Case {
    unsigned long long freeBytes;
    unsigned long long sourceSize;
    bool room;
  };
  const Case cases[] = {
      {1250, 1000, false},   {1251, 1000, true},
      {1249, 1000, false},   {1, 0, true},
      {0, 0, false},         {0, 1, false},
      {5, 4, false},         {6, 4, true},
      {~0ull, ~0ull, false}, {2500000000001ull, 2000000000000ull, true},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Korrin::HasRoomForReEncode(each.freeBytes, each.sourceSize), each.room)
        << each.freeBytes << " free for a source of " << each.sourceSize;
  }
}

}  // namespace
