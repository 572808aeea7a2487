// GoogleTest's printer for UTF-8 strings, which Debian's prebuilt library lacks: its headers
// declare it under __cpp_char8_t, but the library was built without char8_t, so an EXPECT_EQ
// on two UTF-8 strings would not link. Built only against that library; a GoogleTest compiled
// with this project (the Windows build) has its own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testing::internal {
void PrintU8StringTo(const std::u8string& text, std::ostream* out) {
  *out << '"' << std::string(text.begin(), text.end()) << '"';
}
}  // namespace testing::internal
