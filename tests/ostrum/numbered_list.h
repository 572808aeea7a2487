// The property lists that the concurrent-save tests write. Each is known by the writer that
// saved it and the round of that writer, and holds enough text over several children that a
// torn or mixed file cannot pass for a whole one.
#pragma once

#include <optional>

#include "ostrum/proplist.h"

namespace zavo_test {

struct ListNumber {
  unsigned writer = 0;
  unsigned round = 0;
};

// Fills an empty `list` with the list of `number`.
void FillNumberedList(ostrum::proplist::PropList& list, ListNumber number);

// The number of `list` when it is exactly one of the numbered lists, else nothing.
std::optional<ListNumber> NumberOfList(const ostrum::proplist::PropList& list);

}  // namespace zavo_test
