// The public headers after <windows.h>, as a plug-in written for Windows includes them: none
// of their names may be taken by the system's macros (DELETE, ERROR, IN, OUT, ...). mingw-w64
// leaves out the SDK's min and max macros in C++, so they are defined here as the SDK has them.
#include <windows.h>

// Everything else after it.
#include <gtest/gtest.h>

#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif

#include "zavo/zavo.h"

namespace {

TEST(PublicHeadersAfterWindowsH, CompileAndKeepTheirNames) {
  const Zavo::Message message(7);
  EXPECT_EQ(message.GetID(), 7u);
  EXPECT_EQ(max(2, 3), 3);  // the macros were in force over the headers
  EXPECT_EQ(DELETE, 0x00010000L);
}

}  // namespace
