// The place of a virtual member function in its class's virtual table. Components built apart
// from the library call through these tables, so the tests pin the order of their entries.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <optional>

namespace zavo_test {

// Under the Itanium C++ ABI a virtual destructor takes two entries (the complete and the
// deleting destructor).
inline constexpr std::ptrdiff_t kSlotsOfADestructor = 2;

// The table index of a virtual member function, read from the Itanium C++ ABI's pointer to
// member (the x86-64 form keeps 1 + the byte offset, the ARM form the offset and an odd
// adjustment); nothing under another ABI.
template <class Member>
std::optional<std::ptrdiff_t> VirtualSlot(Member member) {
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

// Expects the members at consecutive slots from `first`; skips the test under another ABI.
template <class... Members>
void ExpectSlotsFrom(std::ptrdiff_t first, Members... members) {
  std::ptrdiff_t expected = first;
  for (const std::optional<std::ptrdiff_t> slot : {VirtualSlot(members)...}) {
    if (!slot) GTEST_SKIP() << "not the Itanium C++ ABI";
    EXPECT_EQ(*slot, expected);
    ++expected;
  }
}

}  // namespace zavo_test
